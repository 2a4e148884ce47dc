#pragma once
// ON_NurbsSurface: a tensor-product non-uniform rational B-spline surface.
//
// Control point (i, j) starts at m_cv + i * m_cv_stride[0] + j * m_cv_stride[1] and holds m_dim
// coordinates, followed by the weight when m_is_rat is set; rational points are stored
// homogeneously (w*x, w*y, w*z, w). Each direction has m_order[dir] + m_cv_count[dir] - 2 knots
// (the superfluous first and last knots are not stored); its domain is
// [m_knot[dir][m_order[dir] - 2], m_knot[dir][m_cv_count[dir] - 1]].
#include "opennurbs_surface.h"

class ON_Curve;
class ON_TextLog;

class ON_CLASS ON_NurbsSurface : public ON_Surface {
  ON_OBJECT_DECLARE(ON_NurbsSurface);

 public:
  static ON_NurbsSurface* New();
  static ON_NurbsSurface* New(const ON_NurbsSurface& nurbs_surface);
  static ON_NurbsSurface* New(int dimension, bool bIsRational, int order0, int order1, int cv_count0, int cv_count1);

  ON_NurbsSurface();
  ON_NurbsSurface(int dimension, bool bIsRational, int order0, int order1, int cv_count0, int cv_count1);
  ON_NurbsSurface(const ON_NurbsSurface& src);
  ON_NurbsSurface& operator=(const ON_NurbsSurface& src);
  ~ON_NurbsSurface() override;

  // Allocates knots and control points (values zeroed); false for impossible sizes.
  bool Create(int dimension, bool bIsRational, int order0, int order1, int cv_count0, int cv_count1);
  // Frees the memory and resets every member.
  void Destroy();
  // Forgets the memory without freeing it.
  void EmergencyDestroy();
  void Initialize();
  bool ReserveKnotCapacity(int dir, int knot_capacity);
  bool ReserveCVCapacity(int cv_capacity);

  // ON_Object
  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;
  unsigned int SizeOf() const override;

  // ON_Geometry
  int Dimension() const override;
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  bool Transform(const ON_Xform& xform) override;
  bool SwapCoordinates(int i, int j) override;
  bool IsDeformable() const override;
  bool MakeDeformable() override;

  // ON_Surface
  bool SetDomain(int dir, double t0, double t1) override;
  ON_Interval Domain(int dir) const override;
  // Within the first and the last span the tolerance follows that span's length, as for curves.
  bool GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const override;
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
  ON_Curve* IsoCurve(int dir, double c) const override;
  int GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance = 0.0) const override;
  int HasNurbForm() const override;

  // NURBS access
  bool IsRational() const { return m_is_rat != 0; }
  int CVSize() const { return (m_dim > 0) ? (m_is_rat ? m_dim + 1 : m_dim) : 0; }
  int Order(int dir) const { return (dir == 0 || dir == 1) ? m_order[dir] : 0; }
  int CVCount(int dir) const { return (dir == 0 || dir == 1) ? m_cv_count[dir] : 0; }
  int CVCount() const { return m_cv_count[0] * m_cv_count[1]; }
  int KnotCount(int dir) const;
  // Control point (i, j) (null when out of range).
  double* CV(int i, int j) const;
  ON::point_style CVStyle() const { return m_is_rat ? ON::homogeneous_rational : ON::not_rational; }
  double Weight(int i, int j) const;
  double Knot(int dir, int knot_index) const;
  int KnotMultiplicity(int dir, int knot_index) const;
  // Euclidean control point (the homogeneous one divided by its weight).
  bool GetCV(int i, int j, ON_3dPoint& point) const;
  bool GetCV(int i, int j, ON_4dPoint& point) const;  // homogeneous
  bool GetCV(int i, int j, ON::point_style style, double* cv) const;
  ON_4dPoint ControlPoint(int i, int j) const;
  // Sets the coordinates of control point (i, j); on a rational surface the weight becomes 1.
  bool SetCV(int i, int j, const ON_3dPoint& point);
  // Homogeneous point; on a non-rational surface the point is divided by its weight.
  bool SetCV(int i, int j, const ON_4dPoint& point);
  bool SetCV(int i, int j, ON::point_style style, const double* cv);
  // Sets the weight of a rational surface's control point without changing its coordinates.
  bool SetWeight(int i, int j, double weight);
  bool SetKnot(int dir, int knot_index, double knot_value);
  bool ZeroCVs();
  bool MakeClampedUniformKnotVector(int dir, double delta = 1.0);
  bool MakePeriodicUniformKnotVector(int dir, double delta = 1.0);
  // dir 0, 1 or 2 (both); end 0 start, 1 end, 2 both.
  bool IsClamped(int dir = 2, int end = 2) const;
  double SuperfluousKnot(int dir, int end) const;

  // Changes that keep the shape
  bool MakeRational();
  bool MakeNonRational();
  bool ChangeDimension(int desired_dimension);
  bool InsertKnot(int dir, double knot_value, int knot_multiplicity = 1);
  bool IncreaseDegree(int dir, int desired_degree);
  bool ClampEnd(int dir, int end);
  // The surface joining equal normalised parameters of the two curves (or of their sub-domains)
  // by straight lines: direction 0 along the curves, direction 1 from curve A (t = 0) to curve B
  // (t = 1). 0 on failure, otherwise the larger exactness answer of the two curves' NURBS forms.
  int CreateRuledSurface(const ON_Curve& curveA, const ON_Curve& curveB, const ON_Interval* curveA_domain = nullptr,
                         const ON_Interval* curveB_domain = nullptr);
  // Moves every control point of a side onto one point (default: the side's start).
  bool CollapseSide(int side, ON_3dPoint point = ON_3dPoint::UnsetPoint);

  int m_dim = 0;
  int m_is_rat = 0;
  int m_order[2] = {0, 0};
  int m_cv_count[2] = {0, 0};
  int m_knot_capacity[2] = {0, 0};  // > 0: m_knot[dir] belongs to the surface
  double* m_knot[2] = {nullptr, nullptr};
  int m_cv_stride[2] = {0, 0};
  int m_cv_capacity = 0;  // > 0: m_cv belongs to the surface
  double* m_cv = nullptr;
};
