#include "opennurbs_revsurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "opennurbs_arccurve.h"
#include "opennurbs_curve.h"
#include "opennurbs_knot.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_surface_bspline.h"
#include "opennurbs_textlog.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(ON_RevSurface, ON_Surface, "A16220D3-163B-11d4-8000-0010830122F0")

namespace {

// Direction 0 or 1 of the surface as "angle" (0) or "curve" (1) direction.
int RevDir(const ON_RevSurface& srf, int dir) { return srf.m_bTransposed ? 1 - dir : dir; }

ON_3dVector UnitAxis(const ON_Line& axis) {
  ON_3dVector a = axis.to - axis.from;
  a.Unitize();
  return a;
}

// The parts of a profile vector (a point less the axis origin, or a derivative) that the rotation
// treats apart: along the unit axis A, away from it, and A crossed with it.
struct AxisParts {
  ON_3dVector axial, radial, perp;
};

AxisParts SplitAlongAxis(const ON_3dVector& V, const ON_3dVector& A) {
  // (V * A) * A, V - axial and A x V, coordinate by coordinate in the vector operators' order (it is
  // evaluated very often).
  const double along = V.x * A.x + V.y * A.y + V.z * A.z;
  AxisParts parts;
  parts.axial.Set(A.x * along, A.y * along, A.z * along);
  parts.radial.Set(V.x - parts.axial.x, V.y - parts.axial.y, V.z - parts.axial.z);
  parts.perp.Set(A.y * V.z - V.y * A.z, A.z * V.x - V.z * A.x, A.x * V.y - V.x * A.y);
  return parts;
}

// The profile vector turned by the angle whose cosine and sine are ca and sa: axial + ca * radial +
// sa * perp, coordinate by coordinate in the vector operators' order (it is evaluated very often).
ON_3dVector Turned(const AxisParts& parts, double ca, double sa) {
  const ON_3dVector& a = parts.axial;
  const ON_3dVector& r = parts.radial;
  const ON_3dVector& p = parts.perp;
  return ON_3dVector((a.x + r.x * ca) + p.x * sa, (a.y + r.y * ca) + p.y * sa, (a.z + r.z * ca) + p.z * sa);
}

// The angle (radians) at an angle parameter; da = its derivative by the parameter.
double AngleAt(const ON_RevSurface& srf, double angle_param, double& da) {
  da = 1.0;
  if (srf.m_t != srf.m_angle && srf.m_t[1] != srf.m_t[0]) {
    da = srf.m_angle.Length() / srf.m_t.Length();
    return srf.m_angle.ParameterAt(srf.m_t.NormalizedParameterAt(angle_param));
  }
  return angle_param;
}

}  // namespace

ON_RevSurface* ON_RevSurface::New() { return new ON_RevSurface(); }

ON_RevSurface* ON_RevSurface::New(const ON_RevSurface& rev_surface) { return new ON_RevSurface(rev_surface); }

ON_RevSurface::ON_RevSurface() : m_angle(0.0, 2.0 * ON_PI), m_t(0.0, 2.0 * ON_PI) {}

ON_RevSurface::ON_RevSurface(const ON_RevSurface& src) : ON_Surface(src) { *this = src; }

ON_RevSurface::~ON_RevSurface() { Destroy(); }

ON_RevSurface& ON_RevSurface::operator=(const ON_RevSurface& src) {
  if (this == &src) return *this;
  ON_Surface::operator=(src);
  delete m_curve;
  m_curve = src.m_curve ? src.m_curve->DuplicateCurve() : nullptr;
  m_axis = src.m_axis;
  m_angle = src.m_angle;
  m_t = src.m_t;
  m_bTransposed = src.m_bTransposed;
  m_bbox = src.m_bbox;
  return *this;
}

void ON_RevSurface::Destroy() {
  delete m_curve;
  m_curve = nullptr;
  m_axis = ON_Line();
  m_angle.Set(0.0, 2.0 * ON_PI);
  m_t = m_angle;
  m_bTransposed = false;
  m_bbox.Destroy();
}

bool ON_RevSurface::SetAngleRadians(double start_angle_radians, double end_angle_radians) {
  const double length = end_angle_radians - start_angle_radians;
  if (!(length > ON_ZERO_TOLERANCE) || length > 2.0 * ON_PI + ON_ZERO_TOLERANCE) return false;
  m_angle.Set(start_angle_radians, end_angle_radians);
  m_t = m_angle;
  m_bbox.Destroy();
  return true;
}

bool ON_RevSurface::SetAngleDegrees(double start_angle_degrees, double end_angle_degrees) {
  return SetAngleRadians(start_angle_degrees * ON_DEGREES_TO_RADIANS, end_angle_degrees * ON_DEGREES_TO_RADIANS);
}

bool ON_RevSurface::IsValid(ON_TextLog* text_log) const {
  if (!m_curve) {
    if (text_log) text_log->Print("ON_RevSurface.m_curve is null.\n");
    return false;
  }
  if (!m_curve->IsValid(text_log)) {
    if (text_log) text_log->Print("ON_RevSurface.m_curve is not valid.\n");
    return false;
  }
  if (m_curve->Dimension() != 3) {
    if (text_log) text_log->Print("ON_RevSurface.m_curve->Dimension() = %d (should be 3).\n", m_curve->Dimension());
    return false;
  }
  if (!m_axis.IsValid()) {
    if (text_log) text_log->Print("ON_RevSurface.m_axis is not valid.\n");
    return false;
  }
  if (!m_angle.IsIncreasing() || m_angle.Length() > 2.0 * ON_PI + ON_ZERO_TOLERANCE ||
      m_angle.Length() <= ON_ZERO_TOLERANCE) {
    if (text_log) text_log->Print("ON_RevSurface.m_angle = (%g, %g) is not a valid angle interval.\n", m_angle[0], m_angle[1]);
    return false;
  }
  if (!m_t.IsIncreasing()) {
    if (text_log) text_log->Print("ON_RevSurface.m_t = (%g, %g) (should be increasing).\n", m_t[0], m_t[1]);
    return false;
  }
  return true;
}

void ON_RevSurface::Dump(ON_TextLog& dump) const {
  dump.Print("ON_RevSurface\n");
  dump.Print("axis = (%g, %g, %g) to (%g, %g, %g)\n", m_axis.from.x, m_axis.from.y, m_axis.from.z, m_axis.to.x,
             m_axis.to.y, m_axis.to.z);
  dump.Print("angle = [%g, %g] radians, t = [%g, %g], transposed = %d\n", m_angle[0], m_angle[1], m_t[0], m_t[1],
             m_bTransposed ? 1 : 0);
  if (m_curve) m_curve->Dump(dump);
}

int ON_RevSurface::Dimension() const { return 3; }

bool ON_RevSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (!boxmin || !boxmax) return false;
  if (!m_bbox.IsValid()) {
    // The control net of the NURBS form holds the surface.
    ON_NurbsSurface nurbs;
    if (GetNurbForm(nurbs) <= 0) return bGrowBox;
    ON_BoundingBox box;
    if (!nurbs.GetBoundingBox(box)) return bGrowBox;
    const_cast<ON_RevSurface*>(this)->m_bbox = box;
  }
  ON_BoundingBox box = m_bbox;
  if (bGrowBox) box.Union(ON_BoundingBox(ON_3dPoint(boxmin), ON_3dPoint(boxmax)));
  for (int i = 0; i < 3; i++) boxmin[i] = box.m_min[i], boxmax[i] = box.m_max[i];
  return true;
}

void ON_RevSurface::ClearBoundingBox() { m_bbox.Destroy(); }

bool ON_RevSurface::Transform(const ON_Xform& xform) {
  // Only rotations, reflections, translations and uniform scales keep a surface of revolution.
  const int similarity = xform.IsSimilarity();
  if (!m_curve || similarity == 0) return false;
  if (!m_curve->Transform(xform)) return false;
  m_axis.Transform(xform);
  // A reflection reverses the sense of rotation; reversing the axis restores it.
  if (similarity < 0) std::swap(m_axis.from, m_axis.to);
  m_bbox.Destroy();
  return true;
}

bool ON_RevSurface::SetDomain(int dir, double t0, double t1) {
  if (dir < 0 || dir > 1 || !(t0 < t1)) return false;
  m_bbox.Destroy();
  if (RevDir(*this, dir) == 0) {
    m_t.Set(t0, t1);
    return true;
  }
  return m_curve && m_curve->SetDomain(t0, t1);
}

ON_Interval ON_RevSurface::Domain(int dir) const {
  if (dir < 0 || dir > 1) return ON_Interval();
  if (RevDir(*this, dir) == 0) return m_t;
  return m_curve ? m_curve->Domain() : ON_Interval();
}

int ON_RevSurface::SpanCount(int dir) const {
  if (dir < 0 || dir > 1) return 0;
  if (RevDir(*this, dir) == 1) return m_curve ? m_curve->SpanCount() : 0;
  if (!m_t.IsIncreasing()) return 0;
  const double quarter = (0.5 + ON_SQRT_EPSILON) * ON_PI;
  const double a = std::fabs(m_angle.Length());
  return (a <= quarter) ? 1 : (a <= 2.0 * quarter) ? 2 : 4;
}

bool ON_RevSurface::GetSpanVector(int dir, double* s) const {
  if (dir < 0 || dir > 1 || !s) return false;
  if (RevDir(*this, dir) == 1) return m_curve && m_curve->GetSpanVector(s);
  const int n = SpanCount(dir);
  if (n <= 0) return false;
  s[0] = m_t[0];
  for (int i = 1; i < n; i++) s[i] = m_t.ParameterAt(static_cast<double>(i) / n);
  s[n] = m_t[1];
  return true;
}

int ON_RevSurface::Degree(int dir) const {
  if (dir < 0 || dir > 1) return 0;
  if (RevDir(*this, dir) == 0) return 2;
  return m_curve ? m_curve->Degree() : 0;
}

bool ON_RevSurface::GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const {
  if (dir < 0 || dir > 1) return false;
  if (RevDir(*this, dir) == 0)
    return m_t.IsIncreasing() && ON_GetParameterTolerance(m_t[0], m_t[1], t, tminus, tplus);
  return m_curve && m_curve->GetParameterTolerance(t, tminus, tplus);
}

bool ON_RevSurface::IsPlanar(ON_Plane* plane, double tolerance) const {
  // Flat when the profile lies in a plane perpendicular to the axis.
  if (!IsValid()) return false;
  const ON_Plane candidate(m_curve->PointAtStart(), UnitAxis(m_axis));
  if (!m_curve->IsInPlane(candidate, tolerance)) return false;
  if (plane) *plane = candidate;
  return true;
}

bool ON_RevSurface::IsClosed(int dir) const {
  if (dir < 0 || dir > 1) return false;
  if (RevDir(*this, dir) == 0) return m_angle.Length() >= 2.0 * ON_PI - ON_ZERO_TOLERANCE;
  return m_curve && m_curve->IsClosed();
}

bool ON_RevSurface::IsPeriodic(int dir) const {
  if (dir < 0 || dir > 1) return false;
  if (RevDir(*this, dir) == 0) return m_angle.Length() >= 2.0 * ON_PI - ON_ZERO_TOLERANCE;
  return m_curve && m_curve->IsPeriodic();
}

bool ON_RevSurface::IsSingular(int side) const {
  if (side < 0 || side > 3 || !m_curve) return false;
  if (m_bTransposed) {
    static const int untransposed[4] = {3, 2, 1, 0};
    side = untransposed[side];
  }
  // Only the sides at the ends of the profile can collapse: where the profile touches the axis.
  if (side != 0 && side != 2) return false;
  const ON_3dPoint P = (side == 0) ? m_curve->PointAtStart() : m_curve->PointAtEnd();
  const ON_3dVector A = UnitAxis(m_axis);
  const ON_3dPoint Q = m_axis.from + ((P - m_axis.from) * A) * A;
  return P.IsValid() && ON_SurfaceBspline::PointsAreCoincident(3, false, &P.x, &Q.x);
}

bool ON_RevSurface::Reverse(int dir) {
  if (dir < 0 || dir > 1) return false;
  m_bbox.Destroy();
  if (RevDir(*this, dir) == 0) {
    // Rotating the other way about the reversed axis gives the same points.
    std::swap(m_axis.from, m_axis.to);
    const double a0 = m_angle[0], a1 = m_angle[1];
    m_angle.Set(2.0 * ON_PI - a1, 2.0 * ON_PI - a0);
    m_t.Reverse();
    return true;
  }
  return m_curve && m_curve->Reverse();
}

bool ON_RevSurface::Transpose() {
  m_bTransposed = !m_bTransposed;
  return true;
}

bool ON_RevSurface::Evaluate(double s, double t, int num_der, int array_stride, double* v, int quadrant,
                             int* hint) const {
  if (!m_curve || num_der < 0 || array_stride < 3 || !v) return false;
  const int curve_dim = m_curve->Dimension();
  if (curve_dim != 2 && curve_dim != 3) return false;
  double angle_param = s, curve_param = t;
  int curve_side = (quadrant == 3 || quadrant == 4) ? -1 : 1;
  if (m_bTransposed) {
    std::swap(angle_param, curve_param);
    curve_side = (quadrant == 2 || quadrant == 3) ? -1 : 1;
  }
  double da = 1.0;
  const double a = AngleAt(*this, angle_param, da);

  // Evaluation is the inner loop of closest points: derivatives up to kStackOrder need no heap.
  constexpr int kStackOrder = 3;
  const size_t terms = static_cast<size_t>(num_der) + 1;
  double stack_cv[(kStackOrder + 1) * 3] = {};
  AxisParts stack_parts[kStackOrder + 1];
  double stack_powers[kStackOrder + 1];
  std::vector<double> heap_cv, heap_powers;
  std::vector<AxisParts> heap_parts;
  double* cv = stack_cv;
  AxisParts* parts = stack_parts;
  double* powers = stack_powers;
  if (num_der > kStackOrder) {
    heap_cv.assign(terms * 3, 0.0);
    heap_parts.resize(terms);
    heap_powers.resize(terms);
    cv = heap_cv.data();
    parts = heap_parts.data();
    powers = heap_powers.data();
  }
  int curve_hint = hint ? *hint : 0;
  if (!m_curve->Evaluate(curve_param, num_der, 3, cv, curve_side, hint ? &curve_hint : nullptr)) return false;
  if (hint) *hint = curve_hint;
  if (curve_dim == 2)
    for (int l = 0; l <= num_der; l++) cv[static_cast<size_t>(l) * 3 + 2] = 0.0;

  const ON_3dPoint O = m_axis.from;
  const ON_3dVector A = UnitAxis(m_axis);
  // Each curve derivative (the point less the origin) split along the axis once, and each power of
  // da taken once (a power of 1 is 1).
  for (int l = 0; l <= num_der; l++) {
    ON_3dVector V(cv[static_cast<size_t>(l) * 3], cv[static_cast<size_t>(l) * 3 + 1], cv[static_cast<size_t>(l) * 3 + 2]);
    if (l == 0) V = V - ON_3dVector(O);
    parts[l] = SplitAlongAxis(V, A);
    powers[l] = (l == 0 || da == 1.0) ? 1.0 : std::pow(da, l);
  }
  const double ca = std::cos(a), sa = std::sin(a);
  const double cos_der[4] = {ca, -sa, -ca, sa};  // derivatives of cos, cycle of four
  const double sin_der[4] = {sa, ca, -sa, -ca};
  for (int n = 0; n <= num_der; n++) {
    for (int k = 0; k <= n; k++) {
      const int l = n - k;  // k angle derivatives, l curve derivatives
      ON_3dVector D;
      if (k == 0) {
        D = Turned(parts[l], ca, sa);
        if (l == 0) D = D + ON_3dVector(O);
      } else {
        D = powers[k] * (cos_der[k % 4] * parts[l].radial + sin_der[k % 4] * parts[l].perp);
      }
      // Within order n the slot counts derivatives in the second parameter.
      const int slot = m_bTransposed ? k : l;
      double* out = v + static_cast<size_t>(n * (n + 1) / 2 + slot) * array_stride;
      out[0] = D.x;
      out[1] = D.y;
      out[2] = D.z;
    }
  }
  return true;
}

bool ON_RevSurface::EvPointGrid(int s_count, const double* s, int t_count, const double* t, ON_3dPoint* points,
                                bool* evaluated) const {
  if (s_count < 0 || t_count < 0 || (s_count > 0 && !s) || (t_count > 0 && !t) || !points || !evaluated) return false;
  const size_t count = static_cast<size_t>(s_count) * static_cast<size_t>(t_count);
  std::fill(evaluated, evaluated + count, false);
  const int curve_dim = m_curve ? m_curve->Dimension() : 0;
  if (curve_dim != 2 && curve_dim != 3) return false;
  const double* angle_params = m_bTransposed ? t : s;
  const double* curve_params = m_bTransposed ? s : t;
  const int angle_count = m_bTransposed ? t_count : s_count;
  const int curve_count = m_bTransposed ? s_count : t_count;

  std::vector<double> ca(angle_count), sa(angle_count);
  for (int i = 0; i < angle_count; i++) {
    double da = 1.0;
    const double a = AngleAt(*this, angle_params[i], da);
    ca[i] = std::cos(a);
    sa[i] = std::sin(a);
  }
  const ON_3dPoint O = m_axis.from;
  const ON_3dVector A = UnitAxis(m_axis);
  std::vector<AxisParts> profile(curve_count);
  std::vector<char> profile_ok(curve_count, 0);
  int hint = 0;
  for (int j = 0; j < curve_count; j++) {
    double cv[3] = {0.0, 0.0, 0.0};
    if (!m_curve->Evaluate(curve_params[j], 0, 3, cv, 1, &hint)) continue;
    if (curve_dim == 2) cv[2] = 0.0;
    profile[j] = SplitAlongAxis(ON_3dVector(cv[0], cv[1], cv[2]) - ON_3dVector(O), A);
    profile_ok[j] = 1;
  }

  for (int i = 0; i < s_count; i++) {
    for (int j = 0; j < t_count; j++) {
      const int angle = m_bTransposed ? j : i, curve = m_bTransposed ? i : j;
      if (!profile_ok[curve]) continue;
      const ON_3dVector D = Turned(profile[curve], ca[angle], sa[angle]);
      const size_t k = static_cast<size_t>(i) * t_count + j;
      points[k] = ON_3dPoint(D.x + O.x, D.y + O.y, D.z + O.z);
      evaluated[k] = true;
    }
  }
  return true;
}

bool ON_RevSurface::Trim(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || !domain.IsIncreasing()) return false;
  bool rc = false;
  if (RevDir(*this, dir) == 0) {
    ON_Interval d = domain;
    if (!d.Intersection(m_t) || !d.IsIncreasing() || !m_angle.IsIncreasing()) return false;
    const ON_Interval a(m_angle.ParameterAt(m_t.NormalizedParameterAt(d[0])),
                        m_angle.ParameterAt(m_t.NormalizedParameterAt(d[1])));
    if (std::fabs(a.Length()) > ON_ZERO_TOLERANCE && std::fabs(a.Length()) <= 2.0 * ON_PI + ON_ZERO_TOLERANCE) {
      m_angle = a;
      m_t = d;
      rc = true;
    }
  } else if (m_curve) {
    rc = m_curve->Trim(domain);
  }
  if (rc) m_bbox.Destroy();
  return rc;
}

bool ON_RevSurface::Extend(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || IsClosed(dir) || !domain.IsValid()) return false;
  ON_Interval d = Domain(dir);
  bool grow = false;
  if (domain.Min() < d[0]) {
    d[0] = domain.Min();
    grow = true;
  }
  if (domain.Max() > d[1]) {
    d[1] = domain.Max();
    grow = true;
  }
  if (!grow) return false;
  bool rc = false;
  if (RevDir(*this, dir) == 0) {
    ON_Interval a(m_angle.ParameterAt(m_t.NormalizedParameterAt(d[0])),
                  m_angle.ParameterAt(m_t.NormalizedParameterAt(d[1])));
    if (a.Length() > 2.0 * ON_PI + ON_ZERO_TOLERANCE) {
      // At most a full turn: the parameter interval shrinks with the angle.
      a[1] = a[0] + 2.0 * ON_PI;
      d[1] = d[0] + 2.0 * ON_PI * m_t.Length() / m_angle.Length();
    }
    m_angle = a;
    m_t = d;
    rc = true;
  } else if (m_curve) {
    rc = m_curve->Extend(d);
  }
  if (rc) m_bbox.Destroy();
  return rc;
}

ON_Curve* ON_RevSurface::IsoCurve(int dir, double c) const {
  if (dir < 0 || dir > 1 || !m_curve) return nullptr;
  // dir 0: the first parameter varies. Untransposed, that is the angle: a circle of the profile
  // point at c; otherwise the profile rotated to the angle c.
  if (RevDir(*this, dir) == 0) {
    const ON_3dPoint P = m_curve->PointAt(c);
    const ON_3dVector A = UnitAxis(m_axis);
    ON_Circle circle;
    circle.plane.origin = m_axis.from + ((P - m_axis.from) * A) * A;
    circle.plane.zaxis = A;
    circle.plane.xaxis = P - circle.plane.origin;
    circle.radius = circle.plane.xaxis.Length();
    if (!circle.plane.xaxis.Unitize()) {
      // A point on the axis: a circle of radius zero in some plane across the axis.
      const ON_3dPoint M = m_curve->PointAt(m_curve->Domain().Mid());
      circle.plane.xaxis = M - (m_axis.from + ((M - m_axis.from) * A) * A);
      if (!circle.plane.xaxis.Unitize()) circle.plane.xaxis.PerpendicularTo(A);
      circle.plane.xaxis.Unitize();
    }
    circle.plane.yaxis = ON_CrossProduct(circle.plane.zaxis, circle.plane.xaxis);
    circle.plane.yaxis.Unitize();
    circle.plane.UpdateEquation();
    const ON_Arc arc(circle, m_angle);
    return new ON_ArcCurve(arc, m_t[0], m_t[1]);
  }
  ON_Curve* crv = m_curve->DuplicateCurve();
  if (!crv) return nullptr;
  const double a = (m_t != m_angle) ? m_angle.ParameterAt(m_t.NormalizedParameterAt(c)) : c;
  if (a != 0.0) crv->Rotate(a, m_axis.to - m_axis.from, m_axis.from);
  return crv;
}

int ON_RevSurface::HasNurbForm() const { return IsValid() ? 2 : 0; }
