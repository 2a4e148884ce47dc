#pragma once
// ON_PlaneSurface: a rectangle of a plane. The surface point at (s, t) is
// m_plane.PointAt(x, y) with x = m_extents[0] at the position of s in m_domain[0] (the same for
// t and y): the domain is the parameterisation, the extents the rectangle in plane coordinates.
#include "opennurbs_surface.h"

class ON_CLASS ON_PlaneSurface : public ON_Surface {
  ON_OBJECT_DECLARE(ON_PlaneSurface);

 public:
  ON_PlaneSurface() = default;
  // The unit square of the plane: domains and extents [0, 1].
  explicit ON_PlaneSurface(const ON_Plane& plane);
  ON_PlaneSurface(const ON_PlaneSurface&) = default;
  ON_PlaneSurface& operator=(const ON_PlaneSurface&) = default;
  ON_PlaneSurface& operator=(const ON_Plane& plane);
  ~ON_PlaneSurface() override = default;

  // ON_Object
  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;

  // ON_Geometry
  int Dimension() const override;
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  // Similarities only (a sheared rectangle is no rectangle): false for others, nothing changed.
  bool Transform(const ON_Xform& xform) override;

  // ON_Surface
  bool SetDomain(int dir, double t0, double t1) override;
  ON_Interval Domain(int dir) const override;
  bool GetSurfaceSize(double* width, double* height) const override;
  int SpanCount(int dir) const override;
  bool GetSpanVector(int dir, double* span_vector) const override;
  int Degree(int dir) const override;
  bool IsPlanar(ON_Plane* plane = nullptr, double tolerance = ON_ZERO_TOLERANCE) const override;
  bool IsClosed(int dir) const override;
  bool IsPeriodic(int dir) const override;
  bool IsSingular(int side) const override;
  bool Reverse(int dir) override;
  bool Transpose() override;
  bool Evaluate(double s, double t, int num_der, int array_stride, double* der_array, int quadrant = 0,
                int* hint = nullptr) const override;
  bool Trim(int dir, const ON_Interval& domain) override;
  bool Extend(int dir, const ON_Interval& domain) override;
  bool GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance = 0.0,
                       const ON_Interval* sdomain = nullptr, const ON_Interval* tdomain = nullptr) const override;
  ON_Curve* IsoCurve(int dir, double c) const override;
  // Exact: the curve mapped into plane coordinates (when it lies within tolerance of the plane).
  ON_Curve* Pullback(const ON_Curve& curve_3d, double tolerance, const ON_Interval* curve_3d_subdomain = nullptr,
                     ON_3dPoint start_uv = ON_3dPoint::UnsetPoint, ON_3dPoint end_uv = ON_3dPoint::UnsetPoint) const override;
  int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;
  int HasNurbForm() const override;

  // Sets the rectangle in plane coordinates (increasing); bSyncDomain makes the domain equal.
  bool SetExtents(int dir, ON_Interval extents, bool bSyncDomain = false);
  ON_Interval Extents(int dir) const;
  // A plane rectangle that covers the box (for planes meant to be unbounded).
  bool CreatePseudoInfinitePlane(const ON_Plane& plane, const ON_BoundingBox& bbox, double padding = 0.0625);

  ON_Plane m_plane;
  ON_Interval m_domain[2];   // always increasing
  ON_Interval m_extents[2];  // rectangle in m_plane x, y coordinates
};
