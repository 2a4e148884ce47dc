#pragma once
// ON_SurfaceProxy: a surface that evaluates another surface it does not own, optionally with its
// two parameters exchanged. Brep faces are surface proxies of the brep's surfaces.
#include "opennurbs_surface.h"

class ON_CLASS ON_SurfaceProxy : public ON_Surface {
  ON_OBJECT_DECLARE(ON_SurfaceProxy);

 public:
  ON_SurfaceProxy() = default;
  explicit ON_SurfaceProxy(const ON_Surface* surface);
  ON_SurfaceProxy(const ON_SurfaceProxy&) = default;
  ON_SurfaceProxy& operator=(const ON_SurfaceProxy&) = default;
  ~ON_SurfaceProxy() override = default;

  // The surface evaluated (not owned); the transposed flag is cleared.
  void SetProxySurface(const ON_Surface* surface);
  const ON_Surface* ProxySurface() const { return m_surface; }
  bool ProxySurfaceIsTransposed() const { return m_bTransposed; }

  // A copy of the referenced surface, transposed when the proxy is (delete it).
  ON_Surface* DuplicateSurface() const override;

  // ON_Object
  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;

  // ON_Geometry
  int Dimension() const override;
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  // A proxy cannot move the surface it does not own.
  bool Transform(const ON_Xform& xform) override;

  // ON_Surface
  ON_Interval Domain(int dir) const override;
  bool GetSurfaceSize(double* width, double* height) const override;
  int SpanCount(int dir) const override;
  bool GetSpanVector(int dir, double* span_vector) const override;
  int Degree(int dir) const override;
  bool GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const override;
  ISO IsIsoparametric(const ON_BoundingBox& bbox) const override;
  ON_Curve* IsoCurve(int dir, double c) const override;
  bool IsPlanar(ON_Plane* plane = nullptr, double tolerance = ON_ZERO_TOLERANCE) const override;
  bool IsClosed(int dir) const override;
  bool IsPeriodic(int dir) const override;
  bool IsSingular(int side) const override;
  bool Reverse(int dir) override;
  bool Transpose() override;
  bool Evaluate(double s, double t, int num_der, int array_stride, double* der_array, int quadrant = 0,
                int* hint = nullptr) const override;
  bool GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance = 0.0,
                       const ON_Interval* sdomain = nullptr, const ON_Interval* tdomain = nullptr) const override;
  int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;
  int HasNurbForm() const override;
  bool GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                double* surface_t) const override;
  bool GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                double* nurbs_t) const override;

 protected:
  const ON_Surface* m_surface = nullptr;
  bool m_bTransposed = false;
};
