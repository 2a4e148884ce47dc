#pragma once
// ON_RevSurface: a curve revolved about an axis.
//
// Not transposed, S(s, t) is m_curve(t) rotated about m_axis by the angle that s has in m_t mapped
// onto m_angle: s is the angle parameter (direction 0), t the curve parameter (direction 1).
// m_bTransposed exchanges the two parameters. The rotation is right-handed about the axis
// direction m_axis.from -> m_axis.to.
#include "opennurbs_line.h"
#include "opennurbs_surface.h"

class ON_Curve;

class ON_CLASS ON_RevSurface : public ON_Surface {
  ON_OBJECT_DECLARE(ON_RevSurface);

 public:
  static ON_RevSurface* New();
  static ON_RevSurface* New(const ON_RevSurface& rev_surface);

  ON_RevSurface();
  ON_RevSurface(const ON_RevSurface& src);
  ON_RevSurface& operator=(const ON_RevSurface& src);
  ~ON_RevSurface() override;

  // Deletes the curve and resets the members (full turn, not transposed).
  void Destroy();
  // The angle interval in radians (0 < length <= 2 pi); m_t follows it.
  bool SetAngleRadians(double start_angle_radians, double end_angle_radians);
  bool SetAngleDegrees(double start_angle_degrees, double end_angle_degrees);

  // ON_Object
  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;

  // ON_Geometry
  int Dimension() const override;
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  void ClearBoundingBox() override;
  bool Transform(const ON_Xform& xform) override;

  // ON_Surface
  bool SetDomain(int dir, double t0, double t1) override;
  ON_Interval Domain(int dir) const override;
  int SpanCount(int dir) const override;
  bool GetSpanVector(int dir, double* span_vector) const override;
  int Degree(int dir) const override;
  bool GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const override;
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
  // The points at (s[i], t[j]) for i < s_count, j < t_count, each as EvPoint gives it (the same
  // bits), at points[i * t_count + j], with evaluated[i * t_count + j] false where the profile
  // cannot be evaluated. The profile is evaluated once per profile parameter and the angle's cosine
  // and sine once per angle parameter: for searches that walk a grid of stations. False (nothing
  // evaluated) without a profile of dimension 2 or 3 or without the arrays.
  bool EvPointGrid(int s_count, const double* s, int t_count, const double* t, ON_3dPoint* points,
                   bool* evaluated) const;
  ON_Curve* IsoCurve(int dir, double c) const override;
  // The NURBS form is the revolution of the curve's NURBS form by a rational arc; its angular
  // parameterisation differs from the surface's inside the spans, so the answer is 2.
  int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;
  int HasNurbForm() const override;
  bool GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                double* surface_t) const override;
  bool GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                double* nurbs_t) const override;

  ON_Curve* m_curve = nullptr;  // owned; deleted with the surface
  ON_Line m_axis;
  ON_Interval m_angle;  // radians, increasing, at most 2 pi long
  ON_Interval m_t;      // parameter domain of the angle direction
  bool m_bTransposed = false;
  ON_BoundingBox m_bbox;  // cache of GetBBox
};
