#include "opennurbs_nurbscurve.h"

#include <cstring>
#include <utility>

#include "opennurbs_crc.h"
#include "opennurbs_evaluate_nurbs.h"
#include "opennurbs_memory.h"
#include "opennurbs_textlog.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(ON_NurbsCurve, ON_Curve, "4ED7D4DD-E947-11d3-BFE5-0010830122F0")

ON_NurbsCurve* ON_NurbsCurve::New() { return new ON_NurbsCurve(); }

ON_NurbsCurve* ON_NurbsCurve::New(int dimension, bool bIsRational, int order, int cv_count) {
  return new ON_NurbsCurve(dimension, bIsRational, order, cv_count);
}

ON_NurbsCurve::ON_NurbsCurve() = default;

ON_NurbsCurve::ON_NurbsCurve(int dimension, bool bIsRational, int order, int cv_count) {
  Create(dimension, bIsRational, order, cv_count);
}

ON_NurbsCurve::ON_NurbsCurve(const ON_NurbsCurve& src) : ON_Curve(src) { CopyCurve(src); }

ON_NurbsCurve::ON_NurbsCurve(ON_NurbsCurve&& src) noexcept : ON_Curve(src) { Take(src); }

ON_NurbsCurve& ON_NurbsCurve::operator=(const ON_NurbsCurve& src) {
  if (this != &src) {
    ON_Curve::operator=(src);
    CopyCurve(src);
  }
  return *this;
}

ON_NurbsCurve& ON_NurbsCurve::operator=(ON_NurbsCurve&& src) noexcept {
  if (this != &src) {
    Destroy();
    ON_Curve::operator=(src);
    Take(src);
  }
  return *this;
}

ON_NurbsCurve::~ON_NurbsCurve() { Destroy(); }

void ON_NurbsCurve::CopyCurve(const ON_NurbsCurve& src) {
  const int knot_count = src.KnotCount();
  const int cv_size = src.CVSize();
  if (src.m_dim < 1 || src.m_order < 2 || src.m_cv_count < src.m_order || !src.m_cv || !src.m_knot) {
    Destroy();
    return;
  }
  if (!Create(src.m_dim, src.m_is_rat != 0, src.m_order, src.m_cv_count)) return;
  std::memcpy(m_knot, src.m_knot, static_cast<size_t>(knot_count) * sizeof(double));
  // The copy stores its CVs contiguously, whatever the source's stride.
  for (int i = 0; i < m_cv_count; i++)
    std::memcpy(m_cv + static_cast<size_t>(i) * m_cv_stride, src.m_cv + static_cast<size_t>(i) * src.m_cv_stride,
                static_cast<size_t>(cv_size) * sizeof(double));
}

void ON_NurbsCurve::Take(ON_NurbsCurve& src) {
  m_dim = src.m_dim;
  m_is_rat = src.m_is_rat;
  m_order = src.m_order;
  m_cv_count = src.m_cv_count;
  m_knot_capacity = src.m_knot_capacity;
  m_knot = src.m_knot;
  m_cv_stride = src.m_cv_stride;
  m_cv_capacity = src.m_cv_capacity;
  m_cv = src.m_cv;
  src.m_knot_capacity = src.m_cv_capacity = 0;
  src.m_knot = src.m_cv = nullptr;
  src.Initialize();
}

bool ON_NurbsCurve::Create(int dimension, bool bIsRational, int order, int cv_count) {
  DestroyCurveTree();
  if (dimension < 1 || order < 2 || cv_count < order) return false;
  m_dim = dimension;
  m_is_rat = bIsRational ? 1 : 0;
  m_order = order;
  m_cv_count = cv_count;
  m_cv_stride = m_dim + m_is_rat;
  bool rc = ReserveKnotCapacity(KnotCount());
  if (!ReserveCVCapacity(m_cv_count * m_cv_stride)) rc = false;
  return rc;
}

bool ON_NurbsCurve::CreateClampedUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* point,
                                              double knot_delta) {
  if (dimension < 1 || dimension > 3 || !point || !(knot_delta > 0.0)) return false;
  if (!Create(dimension, false, order, point_count)) return false;
  for (int i = 0; i < point_count; i++) SetCV(i, ON::intrinsic_point_style, &point[i].x);
  return MakeClampedUniformKnotVector(knot_delta);
}

bool ON_NurbsCurve::CreatePeriodicUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* point,
                                               double knot_delta) {
  if (dimension < 1 || dimension > 3 || !point || !(knot_delta > 0.0) || order < 2 || point_count < order) return false;
  // The first order - 1 points repeat at the end, so the curve closes smoothly.
  const int cv_count = point_count + order - 1;
  if (!Create(dimension, false, order, cv_count)) return false;
  for (int i = 0; i < cv_count; i++) SetCV(i, ON::intrinsic_point_style, &point[i % point_count].x);
  return MakePeriodicUniformKnotVector(knot_delta);
}

void ON_NurbsCurve::Destroy() {
  DestroyCurveTree();
  if (m_cv && m_cv_capacity > 0) onfree(m_cv);
  if (m_knot && m_knot_capacity > 0) onfree(m_knot);
  m_cv = m_knot = nullptr;
  m_cv_capacity = m_knot_capacity = 0;
  Initialize();
}

void ON_NurbsCurve::EmergencyDestroy() {
  m_cv = m_knot = nullptr;
  m_cv_capacity = m_knot_capacity = 0;
  Initialize();
}

void ON_NurbsCurve::Initialize() {
  m_dim = 0;
  m_is_rat = 0;
  m_order = 0;
  m_cv_count = 0;
  m_cv_stride = 0;
}

bool ON_NurbsCurve::ReserveCVCapacity(int capacity) {
  if (capacity <= m_cv_capacity) return m_cv != nullptr || capacity <= 0;
  if (m_cv && m_cv_capacity == 0) return false;  // someone else's memory: cannot grow it
  auto* p = static_cast<double*>(onrealloc(m_cv, static_cast<size_t>(capacity) * sizeof(double)));
  if (!p) return false;
  m_cv = p;
  m_cv_capacity = capacity;
  return true;
}

bool ON_NurbsCurve::ReserveKnotCapacity(int capacity) {
  if (capacity <= m_knot_capacity) return m_knot != nullptr || capacity <= 0;
  if (m_knot && m_knot_capacity == 0) return false;
  auto* p = static_cast<double*>(onrealloc(m_knot, static_cast<size_t>(capacity) * sizeof(double)));
  if (!p) return false;
  m_knot = p;
  m_knot_capacity = capacity;
  return true;
}

bool ON_NurbsCurve::ZeroCVs() {
  if (!m_cv) return false;
  for (int i = 0; i < m_cv_count; i++) {
    double* cv = CV(i);
    for (int k = 0; k < m_dim; k++) cv[k] = 0.0;
    if (m_is_rat) cv[m_dim] = 1.0;
  }
  return true;
}

// ON_Object ------------------------------------------------------------------------------------

bool ON_NurbsCurve::IsValid(ON_TextLog* text_log) const {
  auto fail = [text_log](const char* message) {
    if (text_log) text_log->PrintString(message);
    return false;
  };
  if (m_dim < 1) return fail("ON_NurbsCurve.m_dim < 1\n");
  if (m_order < 2) return fail("ON_NurbsCurve.m_order < 2\n");
  if (m_cv_count < m_order) return fail("ON_NurbsCurve.m_cv_count < m_order\n");
  if (m_cv_stride < CVSize()) return fail("ON_NurbsCurve.m_cv_stride < CVSize()\n");
  if (!m_cv) return fail("ON_NurbsCurve.m_cv is null\n");
  if (!m_knot) return fail("ON_NurbsCurve.m_knot is null\n");
  if (!ON_IsValidKnotVector(m_order, m_cv_count, m_knot)) return fail("ON_NurbsCurve.m_knot[] is not valid\n");
  for (int i = 0; i < m_cv_count; i++) {
    const double* cv = CV(i);
    for (int k = 0; k < CVSize(); k++)
      if (!ON_IsValid(cv[k])) return fail("ON_NurbsCurve.m_cv[] has an invalid value\n");
    if (m_is_rat && cv[m_dim] <= 0.0) return fail("ON_NurbsCurve has a weight <= 0\n");
  }
  return true;
}

void ON_NurbsCurve::Dump(ON_TextLog& dump) const {
  dump.Print("ON_NurbsCurve dim = %d is_rat = %d\n        order = %d cv_count = %d\n", m_dim, m_is_rat, m_order,
             m_cv_count);
  dump.Print("Knot Vector ( %d knots )\n", KnotCount());
  dump.PrintKnotVector(m_order, m_cv_count, m_knot);
  dump.Print("Control Points  %d %s points\n  index               value\n", m_cv_count,
             m_is_rat ? "rational" : "non-rational");
  dump.PrintPointList(m_dim, m_is_rat != 0, m_cv_count, m_cv_stride, m_cv, "  CV");
}

unsigned int ON_NurbsCurve::SizeOf() const {
  return static_cast<unsigned int>(sizeof(*this) + (m_knot_capacity + m_cv_capacity) * sizeof(double));
}

ON__UINT32 ON_NurbsCurve::DataCRC(ON__UINT32 current_remainder) const {
  ON__UINT32 crc = ON_CRC32(current_remainder, sizeof(m_dim), &m_dim);
  crc = ON_CRC32(crc, sizeof(m_is_rat), &m_is_rat);
  crc = ON_CRC32(crc, sizeof(m_order), &m_order);
  crc = ON_CRC32(crc, sizeof(m_cv_count), &m_cv_count);
  if (m_knot) crc = ON_CRC32(crc, static_cast<size_t>(KnotCount()) * sizeof(double), m_knot);
  for (int i = 0; m_cv && i < m_cv_count; i++) crc = ON_CRC32(crc, static_cast<size_t>(CVSize()) * sizeof(double), CV(i));
  return crc;
}

// ON_Geometry ----------------------------------------------------------------------------------

bool ON_NurbsCurve::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (m_dim < 1 || m_cv_count < 1 || !m_cv) return false;
  bool have = bGrowBox;
  for (int i = 0; i < m_cv_count; i++) {
    const double* cv = CV(i);
    const double w = m_is_rat ? cv[m_dim] : 1.0;
    if (w == 0.0) continue;
    for (int k = 0; k < m_dim; k++) {
      const double x = cv[k] / w;
      if (!have || x < boxmin[k]) boxmin[k] = x;
      if (!have || x > boxmax[k]) boxmax[k] = x;
    }
    have = true;
  }
  return have;
}

bool ON_NurbsCurve::Transform(const ON_Xform& xform) {
  DestroyCurveTree();
  if (m_dim < 1 || !m_cv) return false;
  const double(*m)[4] = xform.m_xform;
  const bool projective = m[3][0] != 0.0 || m[3][1] != 0.0 || m[3][2] != 0.0 || m[3][3] != 1.0;
  if (projective && !m_is_rat && !MakeRational()) return false;
  const int n = m_dim < 3 ? m_dim : 3;  // coordinates beyond the third are left alone
  for (int i = 0; i < m_cv_count; i++) {
    double* cv = CV(i);
    // Homogeneous points transform linearly: (x, y, z, w) -> M (x, y, z, w); missing coordinates
    // are 0.
    double p[4] = {0.0, 0.0, 0.0, m_is_rat ? cv[m_dim] : 1.0};
    for (int k = 0; k < n; k++) p[k] = cv[k];
    for (int k = 0; k < n; k++) cv[k] = m[k][0] * p[0] + m[k][1] * p[1] + m[k][2] * p[2] + m[k][3] * p[3];
    if (m_is_rat) cv[m_dim] = m[3][0] * p[0] + m[3][1] * p[1] + m[3][2] * p[2] + m[3][3] * p[3];
  }
  return true;
}

bool ON_NurbsCurve::SwapCoordinates(int i, int j) {
  if (i < 0 || j < 0 || i >= m_dim || j >= m_dim) return false;
  for (int k = 0; k < m_cv_count; k++) std::swap(CV(k)[i], CV(k)[j]);
  DestroyCurveTree();
  return true;
}

// ON_Curve -------------------------------------------------------------------------------------

ON_Curve* ON_NurbsCurve::DuplicateCurve() const { return new ON_NurbsCurve(*this); }

ON_Interval ON_NurbsCurve::Domain() const {
  ON_Interval d;
  if (m_order >= 2 && m_cv_count >= m_order && m_knot) d.Set(m_knot[m_order - 2], m_knot[m_cv_count - 1]);
  return d;
}

bool ON_NurbsCurve::GetParameterTolerance(double t, double* tminus, double* tplus) const {
  const ON_Interval d = Domain();
  if (!d.IsIncreasing()) return false;
  double t0 = d[0], t1 = d[1];
  if (t < m_knot[m_order - 1]) {
    t1 = m_knot[m_order - 1];
  } else if (t > m_knot[m_cv_count - 2]) {
    t0 = m_knot[m_cv_count - 2];
  }
  return ON_GetParameterTolerance(t0, t1, t, tminus, tplus);
}

bool ON_NurbsCurve::SetDomain(double t0, double t1) {
  DestroyCurveTree();
  return ON_SetKnotVectorDomain(m_order, m_cv_count, m_knot, t0, t1);
}

bool ON_NurbsCurve::ChangeDimension(int desired_dimension) {
  if (desired_dimension < 1 || !m_cv) return false;
  if (desired_dimension == m_dim) return true;
  DestroyCurveTree();
  const int new_stride = desired_dimension + m_is_rat;
  ON_SimpleArray<double> cvs(static_cast<size_t>(m_cv_count) * new_stride);
  for (int i = 0; i < m_cv_count; i++) {
    const double* cv = CV(i);
    for (int k = 0; k < desired_dimension; k++) cvs.Append(k < m_dim ? cv[k] : 0.0);
    if (m_is_rat) cvs.Append(cv[m_dim]);
  }
  if (m_cv_capacity == 0 && m_cv) return false;  // someone else's memory
  if (!ReserveCVCapacity(m_cv_count * new_stride)) return false;
  std::memcpy(m_cv, cvs.Array(), static_cast<size_t>(cvs.Count()) * sizeof(double));
  m_dim = desired_dimension;
  m_cv_stride = new_stride;
  return true;
}

int ON_NurbsCurve::SpanCount() const { return ON_KnotVectorSpanCount(m_order, m_cv_count, m_knot); }

bool ON_NurbsCurve::GetSpanVector(double* span_vector) const {
  return ON_GetKnotVectorSpanVector(m_order, m_cv_count, m_knot, span_vector);
}

bool ON_NurbsCurve::IsInPlane(const ON_Plane& test_plane, double tolerance) const {
  if (m_dim < 1 || !m_cv) return false;
  for (int i = 0; i < m_cv_count; i++) {
    ON_3dPoint p;
    if (!GetCV(i, p)) return false;
    if (std::fabs(test_plane.DistanceTo(p)) > tolerance) return false;
  }
  return true;
}

bool ON_NurbsCurve::IsClosed() const {
  if (m_dim < 1 || m_cv_count < 4) return false;
  return IsPeriodic() || ON_Curve::IsClosed();
}

bool ON_NurbsCurve::IsPeriodic() const {
  if (!ON_IsKnotVectorPeriodic(m_order, m_cv_count, m_knot)) return false;
  // The last order - 1 CVs repeat the first ones.
  for (int i = 0, j = m_cv_count - m_order + 1; j < m_cv_count; i++, j++)
    if (!ON_PointsAreCoincident(m_dim, m_is_rat != 0, CV(i), CV(j))) return false;
  return true;
}

bool ON_NurbsCurve::Reverse() {
  if (m_order < 2 || m_cv_count < m_order || !m_cv || !m_knot) return false;
  DestroyCurveTree();
  const int cv_size = CVSize();
  for (int i = 0, j = m_cv_count - 1; i < j; i++, j--)
    for (int k = 0; k < cv_size; k++) std::swap(CV(i)[k], CV(j)[k]);
  return ON_ReverseKnotVector(m_order, m_cv_count, m_knot);
}

bool ON_NurbsCurve::Evaluate(double t, int der_count, int v_stride, double* v, int side, int* hint) const {
  if (m_order < 2 || m_cv_count < m_order || !m_cv || !m_knot || m_dim < 1) return false;
  const int span_index = ON_NurbsSpanIndex(m_order, m_cv_count, m_knot, t, side, hint ? *hint : 0);
  const bool rc = ON_EvaluateNurbsSpan(m_dim, m_is_rat != 0, m_order, m_knot + span_index, m_cv_stride,
                                       m_cv + static_cast<size_t>(span_index) * m_cv_stride, der_count, t, v_stride, v);
  if (hint) *hint = span_index;
  return rc;
}

int ON_NurbsCurve::GetNurbForm(ON_NurbsCurve& nurbs_curve, double, const ON_Interval* subdomain) const {
  if (this != &nurbs_curve) nurbs_curve = *this;
  if (subdomain && !(*subdomain == Domain()) && !nurbs_curve.Trim(*subdomain)) return 0;
  return 1;
}

bool ON_NurbsCurve::GetCurveParameterFromNurbFormParameter(double nurbs_t, double* curve_t) const {
  if (curve_t) *curve_t = nurbs_t;
  return true;
}

bool ON_NurbsCurve::GetNurbFormParameterFromCurveParameter(double curve_t, double* nurbs_t) const {
  if (nurbs_t) *nurbs_t = curve_t;
  return true;
}

// Control points and weights ----------------------------------------------------------------

double* ON_NurbsCurve::CV(int cv_index) const {
  return (m_cv && cv_index >= 0 && cv_index < m_cv_count) ? m_cv + static_cast<size_t>(cv_index) * m_cv_stride : nullptr;
}

bool ON_NurbsCurve::SetCV(int cv_index, const ON_3dPoint& point) {
  double* cv = CV(cv_index);
  if (!cv) return false;
  for (int k = 0; k < m_dim; k++) cv[k] = (k < 3) ? point[k] : 0.0;
  if (m_is_rat) cv[m_dim] = 1.0;
  DestroyCurveTree();
  return true;
}

bool ON_NurbsCurve::SetCV(int cv_index, const ON_4dPoint& point) {
  double* cv = CV(cv_index);
  if (!cv) return false;
  bool rc = true;
  double scale = 1.0;
  if (!m_is_rat) {
    // A non-rational curve stores the Euclidean point.
    if (point.w != 0.0) scale = 1.0 / point.w;
    else rc = false;
  }
  for (int k = 0; k < m_dim; k++) cv[k] = (k < 3) ? scale * point[k] : 0.0;
  if (m_is_rat) cv[m_dim] = point.w;
  DestroyCurveTree();
  return rc;
}

bool ON_NurbsCurve::SetCV(int cv_index, ON::point_style style, const double* point) {
  double* cv = CV(cv_index);
  if (!cv || !point) return false;
  switch (style) {
    case ON::not_rational:
      for (int k = 0; k < m_dim; k++) cv[k] = point[k];
      if (m_is_rat) cv[m_dim] = 1.0;
      break;
    case ON::homogeneous_rational:
      if (m_is_rat) {
        for (int k = 0; k <= m_dim; k++) cv[k] = point[k];
      } else {
        const double w = (point[m_dim] != 0.0) ? 1.0 / point[m_dim] : 1.0;
        for (int k = 0; k < m_dim; k++) cv[k] = w * point[k];
      }
      break;
    case ON::euclidean_rational:
      if (m_is_rat) {
        const double w = point[m_dim];
        for (int k = 0; k < m_dim; k++) cv[k] = w * point[k];
        cv[m_dim] = w;
      } else {
        for (int k = 0; k < m_dim; k++) cv[k] = point[k];
      }
      break;
    case ON::intrinsic_point_style:
      for (int k = 0; k < CVSize(); k++) cv[k] = point[k];
      break;
    default:
      return false;
  }
  DestroyCurveTree();
  return true;
}

bool ON_NurbsCurve::GetCV(int cv_index, ON_3dPoint& point) const {
  const double* cv = CV(cv_index);
  if (!cv) return false;
  double w = 1.0;
  if (m_is_rat) {
    if (cv[m_dim] == 0.0) return false;
    w = 1.0 / cv[m_dim];
  }
  point.x = w * cv[0];
  point.y = (m_dim > 1) ? w * cv[1] : 0.0;
  point.z = (m_dim > 2) ? w * cv[2] : 0.0;
  return true;
}

bool ON_NurbsCurve::GetCV(int cv_index, ON_4dPoint& point) const {
  const double* cv = CV(cv_index);
  if (!cv) return false;
  point.x = cv[0];
  point.y = (m_dim > 1) ? cv[1] : 0.0;
  point.z = (m_dim > 2) ? cv[2] : 0.0;
  point.w = m_is_rat ? cv[m_dim] : 1.0;
  return true;
}

bool ON_NurbsCurve::GetCV(int cv_index, ON::point_style style, double* point) const {
  const double* cv = CV(cv_index);
  if (!cv || !point) return false;
  const double w = m_is_rat ? cv[m_dim] : 1.0;
  switch (style) {
    case ON::euclidean_rational:
    case ON::not_rational:
      if (w == 0.0) return false;
      for (int k = 0; k < m_dim; k++) point[k] = cv[k] / w;
      if (style == ON::euclidean_rational) point[m_dim] = w;
      return true;
    case ON::homogeneous_rational:
      for (int k = 0; k < m_dim; k++) point[k] = cv[k];
      point[m_dim] = w;
      return true;
    case ON::intrinsic_point_style:
      for (int k = 0; k < CVSize(); k++) point[k] = cv[k];
      return true;
    default:
      return false;
  }
}

bool ON_NurbsCurve::SetWeight(int cv_index, double weight) {
  DestroyCurveTree();
  if (!m_is_rat && weight != 1.0 && weight > 0.0 && weight < ON_UNSET_POSITIVE_VALUE) MakeRational();
  if (m_is_rat) {
    double* cv = CV(cv_index);
    if (!cv) return false;
    cv[m_dim] = weight;
    return true;
  }
  return weight == 1.0 && CV(cv_index) != nullptr;
}

double ON_NurbsCurve::Weight(int cv_index) const {
  const double* cv = CV(cv_index);
  return (cv && m_is_rat) ? cv[m_dim] : 1.0;
}

bool ON_NurbsCurve::MakeRational() {
  if (m_is_rat) return true;
  if (m_dim < 1 || !m_cv) return false;
  if (m_cv_capacity == 0) return false;  // someone else's memory
  DestroyCurveTree();
  const int old_stride = m_cv_stride;
  const int new_stride = m_dim + 1;
  if (!ReserveCVCapacity(m_cv_count * new_stride)) return false;
  // Spread the CVs out from the last one so nothing is overwritten before it moves.
  for (int i = m_cv_count - 1; i >= 0; i--) {
    double* from = m_cv + static_cast<size_t>(i) * old_stride;
    double* to = m_cv + static_cast<size_t>(i) * new_stride;
    std::memmove(to, from, static_cast<size_t>(m_dim) * sizeof(double));
    to[m_dim] = 1.0;
  }
  m_is_rat = 1;
  m_cv_stride = new_stride;
  return true;
}

bool ON_NurbsCurve::MakeNonRational() {
  if (!m_is_rat) return true;
  if (!m_cv) return false;
  const double w0 = Weight(0);
  for (int i = 1; i < m_cv_count; i++)
    if (Weight(i) != w0) return false;
  if (w0 == 0.0) return false;
  DestroyCurveTree();
  for (int i = 0; i < m_cv_count; i++) {
    const double* from = CV(i);
    double* to = m_cv + static_cast<size_t>(i) * m_dim;
    const double w = 1.0 / from[m_dim];
    for (int k = 0; k < m_dim; k++) to[k] = from[k] * w;
  }
  m_is_rat = 0;
  m_cv_stride = m_dim;
  return true;
}

// Knots ----------------------------------------------------------------------------------------

double ON_NurbsCurve::Knot(int knot_index) const {
  return (m_knot && knot_index >= 0 && knot_index < KnotCount()) ? m_knot[knot_index] : 0.0;
}

bool ON_NurbsCurve::SetKnot(int knot_index, double knot_value) {
  if (!m_knot || knot_index < 0 || knot_index >= KnotCount()) return false;
  m_knot[knot_index] = knot_value;
  DestroyCurveTree();
  return true;
}

int ON_NurbsCurve::KnotMultiplicity(int knot_index) const {
  return ON_KnotMultiplicity(m_order, m_cv_count, m_knot, knot_index);
}

bool ON_NurbsCurve::MakeClampedUniformKnotVector(double delta) {
  DestroyCurveTree();
  return ReserveKnotCapacity(KnotCount()) && ON_MakeClampedUniformKnotVector(m_order, m_cv_count, m_knot, delta);
}

bool ON_NurbsCurve::MakePeriodicUniformKnotVector(double delta) {
  DestroyCurveTree();
  return ReserveKnotCapacity(KnotCount()) && ON_MakePeriodicUniformKnotVector(m_order, m_cv_count, m_knot, delta);
}

bool ON_NurbsCurve::IsClamped(int end) const { return ON_IsKnotVectorClamped(m_order, m_cv_count, m_knot, end); }
