// NURBS form of a surface of revolution: the profile's NURBS form swept by a rational quadratic
// arc of 1, 2 or 4 spans (one span per quarter turn at most).
#include <cmath>

#include "opennurbs_curve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_revsurface.h"

namespace {

struct ArcSpans {
  int count = 0;       // spans
  double half = 0.0;   // half of a span's angle
};

ArcSpans SpansOf(const ON_Interval& angle) {
  ArcSpans a;
  const double quarter = (0.5 + ON_SQRT_EPSILON) * ON_PI;
  const double length = std::fabs(angle.Length());
  a.count = (length <= quarter) ? 1 : (length <= 2.0 * quarter) ? 2 : 4;
  a.half = 0.5 * length / a.count;
  return a;
}

// Span of the angle parameter t and its start angle and NURBS knots.
int SpanIndexOf(const ON_Interval& tdom, int count, double t) {
  int i = static_cast<int>(std::floor(tdom.NormalizedParameterAt(t) * count));
  return std::min(std::max(i, 0), count - 1);
}

}  // namespace

int ON_RevSurface::GetNurbForm(ON_NurbsSurface& srf, double tolerance) const {
  if (!m_curve || !m_angle.IsIncreasing() || !m_t.IsIncreasing() || !m_axis.IsValid()) return 0;
  ON_NurbsCurve c;
  if (m_curve->GetNurbForm(c, tolerance) <= 0) return 0;
  if (c.m_dim == 2) c.ChangeDimension(3);
  if (c.m_dim != 3 || c.m_order < 2 || c.m_cv_count < c.m_order || !c.m_knot || !c.m_cv) return 0;

  const ArcSpans spans = SpansOf(m_angle);
  const int arc_count = 2 * spans.count + 1;
  if (!srf.Create(3, true, 3, c.m_order, arc_count, c.m_cv_count)) return 0;
  for (int i = 0; i <= spans.count; i++) {
    const double k = m_t.ParameterAt(static_cast<double>(i) / spans.count);
    srf.m_knot[0][2 * i] = k;
    srf.m_knot[0][2 * i + 1] = k;
  }
  for (int i = 0; i < c.KnotCount(); i++) srf.m_knot[1][i] = c.m_knot[i];

  ON_3dVector A = m_axis.to - m_axis.from;
  A.Unitize();
  const ON_3dPoint O = m_axis.from;
  const double cos_half = std::cos(spans.half);
  for (int i = 0; i < arc_count; i++) {
    // Arc control point i in the rotation's (cos, sin) coordinates with its weight.
    const double theta = m_angle[0] + i * spans.half;
    const bool middle = (i % 2) == 1;
    const double scale = middle ? 1.0 / cos_half : 1.0;
    const double x = scale * std::cos(theta), y = scale * std::sin(theta);
    const double arc_w = middle ? cos_half : 1.0;
    for (int j = 0; j < c.m_cv_count; j++) {
      ON_4dPoint h;
      c.GetCV(j, h);
      const double cw = (h.w != 0.0) ? h.w : 1.0;
      const ON_3dVector X = ON_3dPoint(h.x / cw, h.y / cw, h.z / cw) - O;
      const ON_3dVector axial = (X * A) * A;
      const ON_3dVector radial = X - axial;
      const ON_3dPoint P = O + axial + x * radial + y * ON_CrossProduct(A, X);
      const double w = arc_w * cw;
      srf.SetCV(i, j, ON_4dPoint(w * P.x, w * P.y, w * P.z, w));
    }
  }

  // Rows whose profile point lies on the axis collapse exactly onto it.
  for (int end = 0; end < 2; end++) {
    const int j = end ? c.m_cv_count - 1 : 0;
    const ON_3dPoint P = end ? c.PointAtEnd() : c.PointAtStart();
    const ON_3dPoint Q = O + ((P - O) * A) * A;
    if (P.DistanceTo(Q) > ON_ZERO_TOLERANCE) continue;
    for (int i = 0; i < arc_count; i++) {
      const double w = srf.Weight(i, j);
      srf.SetCV(i, j, ON_4dPoint(w * Q.x, w * Q.y, w * Q.z, w));
    }
  }
  if (m_bTransposed) srf.Transpose();
  return 2;
}

bool ON_RevSurface::GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                             double* surface_t) const {
  if (!m_curve || !surface_s || !surface_t || !m_t.IsIncreasing()) return false;
  double u = nurbs_s, v = nurbs_t;
  double* su = surface_s;
  double* sv = surface_t;
  if (m_bTransposed) {
    std::swap(u, v);
    std::swap(su, sv);
  }
  // Angle direction: inside span i the rational arc has tan(phi / 2) = tan(half / 2) (2x - 1),
  // phi measured from the span's middle and x its normalised parameter.
  const ArcSpans spans = SpansOf(m_angle);
  const int i = SpanIndexOf(m_t, spans.count, u);
  const ON_Interval span(m_t.ParameterAt(static_cast<double>(i) / spans.count),
                         m_t.ParameterAt(static_cast<double>(i + 1) / spans.count));
  const double x = span.NormalizedParameterAt(u);
  const double phi = 2.0 * std::atan(std::tan(0.5 * spans.half) * (2.0 * x - 1.0));
  const double fraction = (phi + spans.half) / (2.0 * spans.half);
  *su = span.ParameterAt(fraction);
  return m_curve->GetCurveParameterFromNurbFormParameter(v, sv);
}

bool ON_RevSurface::GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                             double* nurbs_t) const {
  if (!m_curve || !nurbs_s || !nurbs_t || !m_t.IsIncreasing()) return false;
  double a = surface_s, b = surface_t;
  double* na = nurbs_s;
  double* nb = nurbs_t;
  if (m_bTransposed) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  const ArcSpans spans = SpansOf(m_angle);
  const int i = SpanIndexOf(m_t, spans.count, a);
  const ON_Interval span(m_t.ParameterAt(static_cast<double>(i) / spans.count),
                         m_t.ParameterAt(static_cast<double>(i + 1) / spans.count));
  const double fraction = span.NormalizedParameterAt(a);
  const double phi = (2.0 * fraction - 1.0) * spans.half;
  const double x = 0.5 * (std::tan(0.5 * phi) / std::tan(0.5 * spans.half) + 1.0);
  *na = span.ParameterAt(x);
  return m_curve->GetNurbFormParameterFromCurveParameter(b, nb);
}
