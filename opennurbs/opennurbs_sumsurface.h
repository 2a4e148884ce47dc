#pragma once
// ON_SumSurface: the sum of two curves, S(s, t) = m_curve[0](s) + m_curve[1](t) + m_basepoint
// (for an extrusion, m_curve[1] runs from the origin along the extrusion vector).
#include "opennurbs_surface.h"

class ON_Curve;

class ON_CLASS ON_SumSurface : public ON_Surface {
  ON_OBJECT_DECLARE(ON_SumSurface);

 public:
  static ON_SumSurface* New();
  static ON_SumSurface* New(const ON_SumSurface& sum_surface);

  ON_SumSurface();
  ON_SumSurface(const ON_SumSurface& src);
  ON_SumSurface& operator=(const ON_SumSurface& src);
  ~ON_SumSurface() override;

  void Destroy();
  // The extrusion of a copy of the curve along the vector (not zero); the second curve is the
  // line from the origin to the vector with domain [0, |vector|].
  bool Create(const ON_Curve& curve, ON_3dVector extrusion_vector);
  // Takes ownership of the curve.
  bool Create(ON_Curve* curve, ON_3dVector extrusion_vector);
  // The sweep of copies of curve along path_curve (base point: minus the path's start).
  bool Create(const ON_Curve& curve, const ON_Curve& path_curve);
  bool Create(ON_Curve* curve, ON_Curve* path_curve);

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
  bool IsClosed(int dir) const override;
  bool IsPeriodic(int dir) const override;
  bool IsSingular(int side) const override;
  bool Reverse(int dir) override;
  bool Transpose() override;
  bool Evaluate(double s, double t, int num_der, int array_stride, double* der_array, int quadrant = 0,
                int* hint = nullptr) const override;
  bool Trim(int dir, const ON_Interval& domain) override;
  bool Extend(int dir, const ON_Interval& domain) override;
  ON_Curve* IsoCurve(int dir, double c) const override;
  // Exact (1) when both curves have exact NURBS forms.
  int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;
  int HasNurbForm() const override;
  bool GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                double* surface_t) const override;
  bool GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                double* nurbs_t) const override;

  ON_Curve* m_curve[2] = {nullptr, nullptr};  // owned
  ON_3dVector m_basepoint = ON_3dVector(0.0, 0.0, 0.0);
  ON_BoundingBox m_bbox;  // cache of GetBBox
};
