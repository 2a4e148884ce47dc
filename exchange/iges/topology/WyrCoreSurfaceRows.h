#pragma once
// Points of a surface along rows of constant s at a fixed list of t values, each point exactly as
// ON_Surface::PointAt gives it (the same bits). On a NURBS surface the t values' basis functions
// are computed once and each row's control points are combined in s once, so that a point then
// costs one combination in t instead of a whole evaluation; on a surface of revolution the profile
// points and the angles' sines and cosines are computed once per row or column; on a plane the
// row's start and the columns' steps along the plane's axes are computed once; on a sum surface
// (an extrusion) each of its two curves is evaluated once per row or column. Other surfaces are
// evaluated point by point. For walks over a grid of stations.
#include <vector>

#include "WyrCoreTypes.h"

class WyrCoreSurfaceRows {
 public:
  // surface is not owned and must outlive the object; ts are the t values of every row.
  WyrCoreSurfaceRows(const ON_Surface& surface, const std::vector<double>& ts);

  // points[k] = surface.PointAt(s, ts[k]) for the first count values of ts (all when count < 0).
  void Row(double s, std::vector<ON_3dPoint>& points, int count = -1) const;

 private:
  // The parts of a point of revolution that depend on the profile point only.
  struct ProfilePoint {
    bool ok = false;  // the profile could be evaluated
    ON_3dVector axial, radial, perp;
  };
  // The angle's cosine and sine.
  struct Turn {
    double c = 1.0, s = 0.0;
  };

  bool FastRow(double s, std::vector<ON_3dPoint>& points, int count) const;
  template <int CVSIZE>
  void CombineRow(double s, std::vector<ON_3dPoint>& points, int count) const;
  void RevolvedRow(double s, std::vector<ON_3dPoint>& points, int count) const;
  void PlaneRow(double s, std::vector<ON_3dPoint>& points, int count) const;
  void SumRow(double s, std::vector<ON_3dPoint>& points, int count) const;
  ProfilePoint ProfileAt(double curve_param) const;
  Turn TurnAt(double angle_param) const;
  ON_3dPoint Revolve(const ProfilePoint& profile, const Turn& turn) const;

  const ON_Surface& m_surface;
  std::vector<double> m_ts;
  const ON_NurbsSurface* m_nurbs = nullptr;  // set when the NURBS path applies
  const ON_RevSurface* m_rev = nullptr;      // set when the revolution path applies
  const ON_PlaneSurface* m_plane = nullptr;  // set when the plane path applies
  const ON_SumSurface* m_sum = nullptr;      // set when the sum path applies
  ON_3dVector m_axis_direction;              // unit
  std::vector<int> m_spans;      // per t value: its span index in the t knots
  std::vector<double> m_values;  // per t value: the order values of the basis functions not zero there
  mutable std::vector<double> m_row_cvs;  // per control point column: the row's combination in s
  mutable std::vector<double> m_basis;
  std::vector<ProfilePoint> m_column_profiles;  // revolution, not transposed: t is the profile parameter
  std::vector<Turn> m_column_turns;             // revolution, transposed: t is the angle parameter
  std::vector<ON_3dVector> m_column_steps;      // plane: each t's step along the plane's y axis
  std::vector<ON_3dPoint> m_column_points;      // sum: the second curve's point at each t
  std::vector<char> m_column_ok;                // sum: whether that point could be evaluated
};
