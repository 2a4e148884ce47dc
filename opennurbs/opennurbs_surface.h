#pragma once
// ON_Surface: the interface of every parametric surface S(s, t) of the kernel.
//
// Parameters: s is the first parameter (direction 0), t the second (direction 1). The sides of the
// parameter rectangle are numbered 0 south (t = t0), 1 east (s = s1), 2 north (t = t1), 3 west
// (s = s0). Evaluation quadrants: 0 default, 1 from NE, 2 from NW, 3 from SW, 4 from SE.
#include "opennurbs_array.h"
#include "opennurbs_geometry.h"
#include "opennurbs_interval.h"
#include "opennurbs_plane.h"
#include "opennurbs_point.h"

class ON_Brep;
class ON_Curve;
class ON_NurbsSurface;

class ON_CLASS ON_Surface : public ON_Geometry {
  ON_OBJECT_DECLARE(ON_Surface);

 public:
  // How a parameter-space curve or box lies in the parameter rectangle.
  enum ISO {
    not_iso = 0,  // not an isoparametric curve
    x_iso = 1,    // s = constant, inside the domain
    y_iso = 2,    // t = constant, inside the domain
    W_iso = 3,    // s = constant on the west side
    S_iso = 4,    // t = constant on the south side
    E_iso = 5,    // s = constant on the east side
    N_iso = 6,    // t = constant on the north side
    iso_count = 7
  };

  ON_Surface() = default;
  ON_Surface(const ON_Surface&) = default;
  ON_Surface& operator=(const ON_Surface&) = default;
  ~ON_Surface() override = default;

  // A copy of the surface (delete it).
  virtual ON_Surface* DuplicateSurface() const;
  ON::object_type ObjectType() const override;

  bool HasBrepForm() const override;
  // A brep of one face on a copy of the surface, bounded by its four sides (in brep when given).
  ON_Brep* BrepForm(ON_Brep* brep = nullptr) const override;


  // Domains ---------------------------------------------------------------------------------
  virtual ON_Interval Domain(int dir) const = 0;
  bool GetDomain(int dir, double* t0, double* t1) const;
  bool SetDomain(int dir, ON_Interval domain);
  // Reparameterises direction dir linearly onto [t0, t1] (t0 < t1); false when not possible.
  virtual bool SetDomain(int dir, double t0, double t1);
  // Lengths of the surface along its parameter lines (an estimate of the flattened size).
  virtual bool GetSurfaceSize(double* width, double* height) const;
  virtual int SpanCount(int dir) const = 0;
  // SpanCount(dir) + 1 increasing values.
  virtual bool GetSpanVector(int dir, double* span_vector) const = 0;
  virtual int Degree(int dir) const = 0;
  // Parameters near t that cannot be told apart from t numerically.
  virtual bool GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const;

  // Shape tests -----------------------------------------------------------------------------
  // Whether a 2-D parameter-space curve (optionally a part of it) is a straight iso line.
  virtual ISO IsIsoparametric(const ON_Curve& curve, const ON_Interval* curve_domain = nullptr) const;
  // Whether a parameter-space box (z ignored when flat) is a thin box along an iso line.
  virtual ISO IsIsoparametric(const ON_BoundingBox& bbox) const;
  virtual bool IsPlanar(ON_Plane* plane = nullptr, double tolerance = ON_ZERO_TOLERANCE) const;
  // The two sides in direction dir meet (the surface wraps around).
  virtual bool IsClosed(int dir) const;
  virtual bool IsPeriodic(int dir) const;
  // Side collapsed to a point (0 south, 1 east, 2 north, 3 west).
  virtual bool IsSingular(int side) const;
  // Closed or collapsed in both directions.
  bool IsSolid() const;
  // bExact: (s, t) lies on a singular side. Otherwise also near one, where the partial
  // derivative along the side is tiny compared with the middle of the surface.
  bool IsAtSingularity(double s, double t, bool bExact = true) const;
  // 0 none, 1 on a seam of a surface closed in s (s at an end), 2 the same for t, 3 both.
  int IsAtSeam(double s, double t) const;

  // Changes of parameterisation ----------------------------------------------------------------
  // Reverses direction dir: its domain [a, b] becomes [-b, -a].
  virtual bool Reverse(int dir) = 0;
  // Exchanges the two parameters.
  virtual bool Transpose() = 0;
  // Keeps the part inside the sub-interval of Domain(dir).
  virtual bool Trim(int dir, const ON_Interval& domain);
  // Grows the surface (continuing it naturally) so that Domain(dir) includes domain. False when
  // nothing had to change or the surface cannot be extended.
  virtual bool Extend(int dir, const ON_Interval& domain);

  // Evaluation ------------------------------------------------------------------------------
  ON_3dPoint PointAt(double s, double t) const;
  // Unit normal (Ds x Dt); at singular points the limit from inside the surface.
  ON_3dVector NormalAt(double s, double t) const;
  bool FrameAt(double s, double t, ON_Plane& frame) const;
  bool EvPoint(double s, double t, ON_3dPoint& point, int quadrant = 0, int* hint = nullptr) const;
  bool Ev1Der(double s, double t, ON_3dPoint& point, ON_3dVector& ds, ON_3dVector& dt, int quadrant = 0,
              int* hint = nullptr) const;
  bool Ev2Der(double s, double t, ON_3dPoint& point, ON_3dVector& ds, ON_3dVector& dt, ON_3dVector& dss,
              ON_3dVector& dst, ON_3dVector& dtt, int quadrant = 0, int* hint = nullptr) const;
  bool EvNormal(double s, double t, ON_3dPoint& point, ON_3dVector& normal, int quadrant = 0,
                int* hint = nullptr) const;
  bool EvNormal(double s, double t, ON_3dVector& normal, int quadrant = 0, int* hint = nullptr) const;
  bool EvNormal(double s, double t, ON_3dPoint& point, ON_3dVector& ds, ON_3dVector& dt, ON_3dVector& normal,
                int quadrant = 0, int* hint = nullptr) const;
  // Point and partial derivatives up to num_der: S, Ds, Dt, Dss, Dst, Dtt, ... each Dimension()
  // doubles at array_stride spacing ((num_der + 1)(num_der + 2) / 2 of them).
  virtual bool Evaluate(double s, double t, int num_der, int array_stride, double* der_array,
                        int quadrant = 0, int* hint = nullptr) const = 0;

  // Curves on the surface ------------------------------------------------------------------
  // The iso curve at c (delete it): dir 0 gives the curve t -> S(t, c) along the first parameter,
  // dir 1 the curve t -> S(c, t) along the second. Null when the surface cannot make one.
  virtual ON_Curve* IsoCurve(int dir, double c) const;
  // A 2-D curve in the parameter space whose image lies within tolerance of the 3-D curve (or of
  // its sub-domain), with the 3-D curve's parameterisation; null when there is none. start_uv and
  // end_uv, when set, choose the ends' parameters (seams, poles).
  virtual ON_Curve* Pullback(const ON_Curve& curve_3d, double tolerance, const ON_Interval* curve_3d_subdomain = nullptr,
                             ON_3dPoint start_uv = ON_3dPoint::UnsetPoint, ON_3dPoint end_uv = ON_3dPoint::UnsetPoint) const;

  // Closest point ---------------------------------------------------------------------------
  // Parameters (s, t) of the point of the surface (restricted to sdomain x tdomain when given)
  // nearest to test_point. With maximum_distance > 0 the answer is false when the nearest point
  // is farther than that.
  virtual bool GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance = 0.0,
                               const ON_Interval* sdomain = nullptr, const ON_Interval* tdomain = nullptr) const;
  // Newton search for the nearest point from the seed (s, t), staying in the domain.
  bool GetLocalClosestPoint(const ON_3dPoint& test_point, double s_seed, double t_seed, double* s, double* t,
                            const ON_Interval* sdomain = nullptr, const ON_Interval* tdomain = nullptr) const;

  // NURBS form ------------------------------------------------------------------------------
  // 0 none, 1 exact (same parameterisation), 2 approximate within tolerance.
  virtual int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const;
  // 0 none, 1 exact, 2 approximate only.
  virtual int HasNurbForm() const;
  // A new NURBS form (or pNurbsSurface filled), optionally of a part; null when there is none.
  ON_NurbsSurface* NurbsSurface(ON_NurbsSurface* pNurbsSurface = nullptr, double tolerance = 0.0,
                                const ON_Interval* s_subdomain = nullptr, const ON_Interval* t_subdomain = nullptr) const;
  virtual bool GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                        double* surface_t) const;
  virtual bool GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                        double* nurbs_t) const;
};

// An array of surfaces that owns them (null entries allowed), as breps keep their surfaces.
class ON_CLASS ON_SurfaceArray : public ON_SimpleArray<ON_Surface*> {
 public:
  ON_SurfaceArray() = default;
  ON_SurfaceArray(const ON_SurfaceArray&) = delete;
  ON_SurfaceArray& operator=(const ON_SurfaceArray&) = delete;
  ~ON_SurfaceArray() override;
  void Destroy();
  bool Duplicate(ON_SurfaceArray& dst) const;
  bool Write(ON_BinaryArchive& archive) const;
  bool Read(ON_BinaryArchive& archive);
};

