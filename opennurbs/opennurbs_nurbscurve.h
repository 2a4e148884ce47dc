#pragma once
// Non-uniform rational B-spline curves.
#include "opennurbs_bezier.h"
#include "opennurbs_curve.h"
#include "opennurbs_knot.h"

class ON_CLASS ON_NurbsCurve : public ON_Curve {
  ON_OBJECT_DECLARE(ON_NurbsCurve);

 public:
  // A new curve on the heap (delete it).
  static ON_NurbsCurve* New();
  static ON_NurbsCurve* New(int dimension, bool bIsRational, int order, int cv_count);

  ON_NurbsCurve();
  ON_NurbsCurve(int dimension, bool bIsRational, int order, int cv_count);
  ON_NurbsCurve(const ON_NurbsCurve& src);
  ON_NurbsCurve(ON_NurbsCurve&& src) noexcept;
  ON_NurbsCurve& operator=(const ON_NurbsCurve& src);
  ON_NurbsCurve& operator=(ON_NurbsCurve&& src) noexcept;
  ~ON_NurbsCurve() override;

  // Sets dimension (>= 1), rationality, order (>= 2) and CV count (>= order) and makes room for the
  // CVs and knots (their values are not set). False for invalid sizes.
  bool Create(int dimension, bool bIsRational, int order, int cv_count);
  // A non-rational curve with the given points as control points (the first `dimension`
  // coordinates of each) and clamped uniform knots knot_delta apart. False when dimension is not
  // 1..3, order < 2, fewer points than the order, or knot_delta <= 0.
  bool CreateClampedUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* point,
                                 double knot_delta = 1.0);
  bool CreatePeriodicUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* point,
                                  double knot_delta = 1.0);
  void Destroy();
  void EmergencyDestroy();
  // Empties the curve without freeing memory it owns.
  void Initialize();

  // ON_Object
  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  unsigned int SizeOf() const override;
  ON__UINT32 DataCRC(ON__UINT32 current_remainder) const override;
  // 3DM records (opennurbs_curve_io.cpp).
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;

  // ON_Geometry
  int Dimension() const override { return m_dim; }
  // Box of the control points (it contains the curve).
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  bool Transform(const ON_Xform& xform) override;
  bool IsDeformable() const override { return true; }
  bool MakeDeformable() override { return true; }
  bool SwapCoordinates(int i, int j) override;

  // ON_Curve
  ON_Curve* DuplicateCurve() const override;
  ON_Interval Domain() const override;
  bool SetDomain(double t0, double t1) override;
  // Relative to the first span before it, to the last span after its start, else to the domain.
  bool GetParameterTolerance(double t, double* tminus, double* tplus) const override;
  bool ChangeDimension(int desired_dimension) override;
  int SpanCount() const override;
  bool GetSpanVector(double* span_vector) const override;
  int Degree() const override { return m_order >= 2 ? m_order - 1 : 0; }
  bool IsInPlane(const ON_Plane& test_plane, double tolerance = ON_ZERO_TOLERANCE) const override;
  bool IsClosed() const override;
  bool IsPeriodic() const override;
  bool Reverse() override;
  bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0, int* hint = nullptr) const override;
  int GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance = 0.0, const ON_Interval* subdomain = nullptr) const override;
  int HasNurbForm() const override { return 1; }
  bool GetCurveParameterFromNurbFormParameter(double nurbs_t, double* curve_t) const override;
  bool GetNurbFormParameterFromCurveParameter(double curve_t, double* nurbs_t) const override;

  // Sizes and control points.
  int Order() const { return m_order; }
  int CVCount() const { return m_cv_count; }
  int KnotCount() const { return ON_KnotCount(m_order, m_cv_count); }
  int CVSize() const { return m_dim > 0 ? m_dim + (m_is_rat ? 1 : 0) : 0; }
  bool IsRational() const { return m_is_rat != 0; }
  ON::point_style CVStyle() const { return m_is_rat ? ON::homogeneous_rational : ON::not_rational; }
  // Pointer to CV i (CVSize() values; homogeneous for a rational curve), or null.
  double* CV(int cv_index) const;
  // Sets CV i from a Euclidean point; a rational curve gets weight 1.
  bool SetCV(int cv_index, const ON_3dPoint& point);
  // Sets CV i from a homogeneous point; a non-rational curve gets the point divided by its weight.
  bool SetCV(int cv_index, const ON_4dPoint& point);
  bool SetCV(int cv_index, ON::point_style style, const double* point);
  // CV i as a Euclidean point (divided by its weight); false for a zero weight.
  bool GetCV(int cv_index, ON_3dPoint& point) const;
  // CV i as a homogeneous point (weight 1 for a non-rational curve).
  bool GetCV(int cv_index, ON_4dPoint& point) const;
  bool GetCV(int cv_index, ON::point_style style, double* point) const;
  // Sets the weight of CV i (its homogeneous coordinates stay); a non-rational curve becomes
  // rational when w differs from 1.
  bool SetWeight(int cv_index, double weight);
  double Weight(int cv_index) const;  // 1 for a non-rational curve
  bool MakeRational();
  // Divides out the weights; false when they are not all equal (the shape would change).
  bool MakeNonRational();

  // Knots.
  double Knot(int knot_index) const;
  bool SetKnot(int knot_index, double knot_value);
  int KnotMultiplicity(int knot_index) const;
  const double* Knot() const { return m_knot; }
  bool MakeClampedUniformKnotVector(double delta = 1.0);
  bool MakePeriodicUniformKnotVector(double delta = 1.0);
  // end: 0 start, 1 end, 2 both.
  bool IsClamped(int end = 2) const;

  bool ReserveCVCapacity(int capacity);    // doubles
  bool ReserveKnotCapacity(int capacity);  // knots
  bool ZeroCVs();

  // --- Shape tests, knot operations and cutting (opennurbs_nurbscurve_*.cpp) ---
  // The Bezier curve as a NURBS curve on [0, 1].
  explicit ON_NurbsCurve(const ON_BezierCurve& bezier_curve);
  ON_NurbsCurve& operator=(const ON_BezierCurve& bezier_curve);
  static ON_NurbsCurve* New(const ON_NurbsCurve& nurbs_curve);
  static ON_NurbsCurve* New(const ON_BezierCurve& bezier_curve);

  // Clamped, with every control point on the segment between the end control points and in order
  // (a step back of at most the tolerance is allowed).
  bool IsLinear(double tolerance = ON_ZERO_TOLERANCE) const override;
  // Degree 1 (its control polygon), or Bezier spans whose control points lie evenly on their chords.
  int IsPolyline(ON_SimpleArray<ON_3dPoint>* pline_points = nullptr,
                 ON_SimpleArray<double>* pline_t = nullptr) const override;
  // With tolerance <= ON_ZERO_TOLERANCE only the exact form qualifies: rational, degree 2 or more,
  // Bezier spans. A linear curve is never an arc.
  bool IsArc(const ON_Plane* plane = nullptr, ON_Arc* arc = nullptr,
             double tolerance = ON_ZERO_TOLERANCE) const override;
  bool IsPlanar(ON_Plane* plane = nullptr, double tolerance = ON_ZERO_TOLERANCE) const override;
  // Moves the end control point (clamping the knots first); the end weight stays.
  bool SetStartPoint(ON_3dPoint start_point) override;
  bool SetEndPoint(ON_3dPoint end_point) override;
  bool ChangeClosedCurveSeam(double t) override;
  bool Trim(const ON_Interval& domain) override;
  // Continues the end spans' polynomials to the larger domain.
  bool Extend(const ON_Interval& domain) override;
  bool Split(double t, ON_Curve*& left_side, ON_Curve*& right_side) const override;

  // Inserts knot_value until its multiplicity is knot_multiplicity (1 .. degree); the shape stays.
  bool InsertKnot(double knot_value, int knot_multiplicity);
  // The Bezier form of span span_index (0 .. CVCount() - Order()).
  bool ConvertSpanToBezier(int span_index, ON_BezierCurve& bezier_curve) const;
  bool HasBezierSpans() const;
  // Inserts knots until every span is a Bezier span.
  bool MakePiecewiseBezier(bool bSetEndWeightsToOne = false);
  // Makes the start (end 0), the end (1) or both (2) clamped without changing the shape.
  bool ClampEnd(int end);
  bool IncreaseDegree(int desired_degree);
  // Appends c, whose start is taken to be this curve's end; c is raised to a common degree,
  // dimension and rationality first.
  bool Append(const ON_NurbsCurve& c);
  // Gives the end control points the weights w0 and w1 without changing the locus.
  bool ChangeEndWeights(double w0, double w1);
  double ControlPolygonLength() const;
  double SuperfluousKnot(int end) const;
  double GrevilleAbcissa(int cv_index) const;

  int m_dim = 0;
  int m_is_rat = 0;
  int m_order = 0;
  int m_cv_count = 0;
  // Capacities of the arrays the curve owns; 0 means the array belongs to someone else.
  int m_knot_capacity = 0;
  double* m_knot = nullptr;
  int m_cv_stride = 0;
  int m_cv_capacity = 0;
  double* m_cv = nullptr;

 private:
  void CopyCurve(const ON_NurbsCurve& src);
  void Take(ON_NurbsCurve& src);
};
