/*
 * Supplies the behaviour shared by surfaces on top of a few virtual queries: Domain, SpanCount,
 * Degree, Dimension and Evaluate. The Ev functions call Evaluate with a packed buffer and unpack
 * it into points and vectors, and PointAt, NormalAt and FrameAt are built on those. Closure,
 * planarity and size are judged by sampling, so they cost many evaluations and are as fine as
 * their sample grids. Operations that depend on the concrete surface, such as Trim, Extend and
 * GetNurbForm, report failure until a derived class overrides them. The array class at the end
 * owns its surfaces and deletes them.
 */
#include "opennurbs_surface.h"

#include <cmath>

#include "opennurbs_array.h"
#include "opennurbs_knot.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_surface_bspline.h"

ON_VIRTUAL_OBJECT_IMPLEMENT(ON_Surface, ON_Geometry, "4ED7D4E1-E947-11d3-BFE5-0010830122F0")

ON_Surface* ON_Surface::DuplicateSurface() const { return ON_Surface::Cast(DuplicateObject()); }

ON::object_type ON_Surface::ObjectType() const { return ON::surface_object; }

// The ends are written even when the domain is empty or decreasing; only the return value tells
// whether they are usable.
bool ON_Surface::GetDomain(int dir, double* t0, double* t1) const {
  const ON_Interval d = Domain(dir);
  if (t0) *t0 = d[0];
  if (t1) *t1 = d[1];
  return d.IsIncreasing();
}

bool ON_Surface::SetDomain(int dir, ON_Interval domain) { return SetDomain(dir, domain[0], domain[1]); }

bool ON_Surface::SetDomain(int, double, double) { return false; }

bool ON_Surface::GetSurfaceSize(double* width, double* height) const {
  // Longest of a few parameter lines in each direction, measured as polylines.
  const int samples = 16;
  // A chord is never longer than the curve it spans, so these lengths approach the true ones from
  // below.
  double size[2] = {0.0, 0.0};
  for (int dir = 0; dir < 2; dir++) {
    const ON_Interval d = Domain(dir);
    const ON_Interval other = Domain(1 - dir);
    if (!d.IsIncreasing() || !other.IsIncreasing()) return false;
    for (int k = 0; k <= 4; k++) {
      // The five lines lie at 0, 0.25, 0.5, 0.75 and 1 of the other domain, so both boundary sides
      // are measured too.
      const double c = other.ParameterAt(0.25 * k);
      double length = 0.0;
      ON_3dPoint prev = (dir == 0) ? PointAt(d[0], c) : PointAt(c, d[0]);
      for (int i = 1; i <= samples; i++) {
        const double x = d.ParameterAt(static_cast<double>(i) / samples);
        const ON_3dPoint p = (dir == 0) ? PointAt(x, c) : PointAt(c, x);
        length += prev.DistanceTo(p);
        prev = p;
      }
      if (length > size[dir]) size[dir] = length;
    }
  }
  if (width) *width = size[0];
  if (height) *height = size[1];
  return true;
}

bool ON_Surface::GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const {
  const ON_Interval d = Domain(dir);
  return d.IsIncreasing() && ON_GetParameterTolerance(d.Min(), d.Max(), t, tminus, tplus);
}

ON_Surface::ISO ON_Surface::IsIsoparametric(const ON_BoundingBox& bbox) const {
  // The box is that of a curve in the parameter plane, with x as s and y as t, so it must have no
  // extent in z.
  if (bbox.m_min.z != bbox.m_max.z) return not_iso;
  const double ds = bbox.m_max.x - bbox.m_min.x;
  const double dt = bbox.m_max.y - bbox.m_min.y;
  const ON_Interval sd = Domain(0);
  const ON_Interval td = Domain(1);
  const double s0 = sd.Min(), s1 = sd.Max(), t0 = td.Min(), t1 = td.Max();
  const double stol = (s1 - s0) / 32.0;
  const double ttol = (t1 - t0) / 32.0;
  // At least one extent must be within 1/32 of its domain; a larger box cannot count as a line of
  // constant parameter.
  if (!(s0 < s1 && t0 < t1) || !(ds <= stol || dt <= ttol)) return not_iso;
  double a = 0.0, b = 0.0;
  ISO iso = not_iso;
  // The extents are compared as fractions of their domains, cross-multiplied to avoid division.
  // With both domains of length 32, a box 0.5 wide and 10 high is treated as s = constant.
  if (ds * (t1 - t0) <= dt * (s1 - s0)) {
    // s = constant
    if (bbox.m_max.x <= s0 + stol) {
      GetParameterTolerance(0, s0, &a, &b);
      if (a <= bbox.m_min.x && bbox.m_max.x <= b) iso = W_iso;
    } else if (bbox.m_min.x >= s1 - stol) {
      GetParameterTolerance(0, s1, &a, &b);
      if (a <= bbox.m_min.x && bbox.m_max.x <= b) iso = E_iso;
    }
    // A box close to an edge but outside that edge's tolerance can still be an interior line, so
    // the test is repeated around the middle of the box.
    if (iso == not_iso) {
      GetParameterTolerance(0, 0.5 * (bbox.m_min.x + bbox.m_max.x), &a, &b);
      if (a <= bbox.m_min.x && bbox.m_max.x <= b) iso = x_iso;
    }
  } else {
    // t = constant (the lower bound is exclusive here, as OpenNURBS has it)
    if (bbox.m_max.y <= t0 + ttol) {
      GetParameterTolerance(1, t0, &a, &b);
      if (a < bbox.m_min.y && bbox.m_max.y <= b) iso = S_iso;
    } else if (bbox.m_min.y >= t1 - ttol) {
      GetParameterTolerance(1, t1, &a, &b);
      if (a < bbox.m_min.y && bbox.m_max.y <= b) iso = N_iso;
    }
    if (iso == not_iso) {
      GetParameterTolerance(1, 0.5 * (bbox.m_min.y + bbox.m_max.y), &a, &b);
      if (a < bbox.m_min.y && bbox.m_max.y <= b) iso = y_iso;
    }
  }
  return iso;
}

bool ON_Surface::IsPlanar(ON_Plane* plane, double tolerance) const {
  // A grid of points over every span must lie in the plane through three of them.
  const ON_Interval sd = Domain(0), td = Domain(1);
  if (!sd.IsIncreasing() || !td.IsIncreasing()) return false;
  // The grid is refined with spans and degree: 2 spans of degree 3 give 25 samples. Zero or
  // negative counts are taken as 1, so ns - 1 below is at least 4.
  const int ns = 4 * (SpanCount(0) > 0 ? SpanCount(0) : 1) * (Degree(0) > 0 ? Degree(0) : 1) + 1;
  const int nt = 4 * (SpanCount(1) > 0 ? SpanCount(1) : 1) * (Degree(1) > 0 ? Degree(1) : 1) + 1;
  ON_3dPoint origin;
  ON_3dVector normal;
  // The candidate plane comes from the point and normal at the middle of the domain; without a
  // usable normal there the surface is reported as not planar.
  if (!EvNormal(sd.Mid(), td.Mid(), origin, normal) || normal.IsZero()) return false;
  ON_Plane p(origin, normal);
  if (!p.IsValid()) return false;
  const double tol = (tolerance > 0.0) ? tolerance : ON_ZERO_TOLERANCE;
  for (int i = 0; i < ns; i++) {
    for (int j = 0; j < nt; j++) {
      const ON_3dPoint q = PointAt(sd.ParameterAt(static_cast<double>(i) / (ns - 1)), td.ParameterAt(static_cast<double>(j) / (nt - 1)));
      if (std::fabs(p.DistanceTo(q)) > tol) return false;
    }
  }
  // The caller's plane is written only on success.
  if (plane) *plane = p;
  return true;
}

bool ON_Surface::IsClosed(int dir) const {
  // The two sides in direction dir agree at points spread over every span of the other direction.
  if (dir < 0 || dir > 1) return false;
  const ON_Interval d = Domain(dir);
  const int other = 1 - dir;
  const int span_count = SpanCount(other);
  const int degree = Degree(other);
  // Above three dimensions EvPoint would drop coordinates, so two different sides could look
  // equal; such surfaces are reported as open.
  if (!d.IsIncreasing() || Dimension() > 3 || span_count <= 0 || degree <= 0) return false;
  ON_SimpleArray<double> spans(span_count + 1);
  spans.SetCount(span_count + 1);
  if (!GetSpanVector(other, spans.Array())) return false;
  const int n = 2 * degree + 1;
  for (int si = 0; si < span_count; si++) {
    const ON_Interval sp(spans[si], spans[si + 1]);
    for (int i = 0; i < n; i++) {
      // Dividing by n rather than n - 1 leaves out the span's end, which the next span samples as
      // its start. Degree 3 gives 7 samples per span, at 0, 1/7 and so on to 6/7.
      const double c = sp.ParameterAt(static_cast<double>(i) / n);
      ON_3dPoint P, Q;
      // The quadrants make each side evaluate from within the domain: 1 at the lower ends, 2 at
      // the upper end of s and 4 at the upper end of t.
      const bool ok = (dir == 0) ? (EvPoint(d[0], c, P, 1) && EvPoint(d[1], c, Q, 2))
                                 : (EvPoint(c, d[0], P, 1) && EvPoint(c, d[1], Q, 4));
      if (!ok || !ON_SurfaceBspline::PointsAreCoincident(3, false, &P.x, &Q.x)) return false;
    }
  }
  return true;
}

bool ON_Surface::IsPeriodic(int) const { return false; }

bool ON_Surface::IsSingular(int) const { return false; }

bool ON_Surface::IsSolid() const {
  // A direction also counts as closed when the two sides bounding it both collapse to points. A
  // sphere that is closed in s with both ends of t collapsed passes this way.
  const bool closed0 = IsClosed(0) || (IsSingular(1) && IsSingular(3));
  const bool closed1 = IsClosed(1) || (IsSingular(0) && IsSingular(2));
  return closed0 && closed1;
}

bool ON_Surface::IsAtSingularity(double s, double t, bool bExact) const {
  const ON_Interval sd = Domain(0), td = Domain(1);
  if (bExact) {
    // Sides are numbered 0 at the start of t, 1 at the end of s, 2 at the end of t and 3 at the
    // start of s.
    if (s == sd[0]) {
      if (IsSingular(3)) return true;
    } else if (s == sd[1]) {
      if (IsSingular(1)) return true;
    }
    if (t == td[0]) {
      if (IsSingular(0)) return true;
    } else if (t == td[1]) {
      if (IsSingular(2)) return true;
    }
    return false;
  }
  if (IsAtSingularity(s, t, true)) return true;

  // Near a collapsed side the partial derivative along that side shrinks to nothing.
  bool check[2] = {false, false};
  const double mid[2] = {sd.Mid(), td.Mid()};
  // Only the side in the nearer half of the domain is considered. Sides 3 and 1 run along t, so
  // their collapse shows in the t derivative, index 1.
  if (IsSingular(s < mid[0] ? 3 : 1)) check[1] = true;
  if (!check[1] && IsSingular(t < mid[1] ? 0 : 2)) check[0] = true;
  if (!check[0] && !check[1]) return false;
  ON_3dPoint P;
  ON_3dVector S[2], M[2];
  // The derivatives at the middle of the domain give the scale for the comparison below, which
  // makes the 1e-6 limit independent of model size and parameterization.
  if (!Ev1Der(s, t, P, S[0], S[1]) || !Ev1Der(mid[0], mid[1], P, M[0], M[1])) return false;
  for (int i = 0; i < 2; i++) {
    if (check[i] && S[i].Length() < 1.0e-6 * M[i].Length()) return true;
  }
  return false;
}

int ON_Surface::IsAtSeam(double s, double t) const {
  int rc = 0;
  for (int i = 0; i < 2; i++) {
    if (!IsClosed(i)) continue;
    const double p = (i == 0) ? s : t;
    const ON_Interval d = Domain(i);
    // The contributions add up as bits: 1 on the seam of s, 2 on that of t, and 3 where both meet,
    // as at the corner of a torus domain. The comparison is exact, without tolerance.
    if (p == d[0] || p == d[1]) rc += (i + 1);
  }
  return rc;
}

bool ON_Surface::Trim(int, const ON_Interval&) { return false; }

bool ON_Surface::Extend(int, const ON_Interval&) { return false; }

// A failed evaluation cannot be told from a real point at the origin here; callers that need to
// know should use EvPoint.
ON_3dPoint ON_Surface::PointAt(double s, double t) const {
  ON_3dPoint p(0.0, 0.0, 0.0);
  EvPoint(s, t, p);
  return p;
}

ON_3dVector ON_Surface::NormalAt(double s, double t) const {
  ON_3dVector n(0.0, 0.0, 0.0);
  EvNormal(s, t, n);
  return n;
}

bool ON_Surface::FrameAt(double s, double t, ON_Plane& frame) const {
  ON_3dPoint origin;
  ON_3dVector ds, dt, normal;
  if (!EvNormal(s, t, origin, ds, dt, normal)) return false;
  // The derivatives need not be perpendicular, so one is kept as an axis and the other rebuilt
  // from the unit normal. The frame follows ds unless that has no length, and both orders of the
  // cross product keep the normal as the third axis.
  if (ds.Unitize()) {
    dt = ON_CrossProduct(normal, ds);
  } else if (dt.Unitize()) {
    ds = ON_CrossProduct(dt, normal);
  } else {
    return false;
  }
  return frame.CreateFromFrame(origin, ds, dt) && frame.IsValid();
}

namespace {

// Copies up to three coordinates of a dim-dimensional value into a 3-D vector (zeros above dim).
void CopyValue(int dim, const double* v, double* out) {
  // The destination must hold three doubles. Callers pass the address of x and rely on y and z
  // following it in memory.
  for (int i = 0; i < 3; i++) out[i] = (i < dim) ? v[i] : 0.0;
}

}  // namespace

bool ON_Surface::EvPoint(double s, double t, ON_3dPoint& point, int quadrant, int* hint) const {
  const int dim = Dimension();
  if (dim <= 0) return false;
  // Values of up to 16 dimensions stay on the stack to keep point evaluation free of allocation;
  // the stride passed to Evaluate equals dim, so the buffer is tightly packed.
  double stack[16];
  ON_SimpleArray<double> heap;
  double* v = stack;
  if (dim > 16) {
    heap.SetCapacity(dim);
    heap.SetCount(dim);
    v = heap.Array();
  }
  if (!Evaluate(s, t, 0, dim, v, quadrant, hint)) return false;
  CopyValue(dim, v, &point.x);
  return true;
}

bool ON_Surface::Ev1Der(double s, double t, ON_3dPoint& point, ON_3dVector& ds, ON_3dVector& dt, int quadrant,
                        int* hint) const {
  const int dim = Dimension();
  if (dim <= 0) return false;
  ON_SimpleArray<double> heap;
  // Three packed values are needed, in the order point, ds, dt.
  double stack[3 * 16];
  double* v = stack;
  if (dim > 16) {
    heap.SetCapacity(3 * static_cast<size_t>(dim));
    heap.SetCount(3 * dim);
    v = heap.Array();
  }
  if (!Evaluate(s, t, 1, dim, v, quadrant, hint)) return false;
  CopyValue(dim, v, &point.x);
  CopyValue(dim, v + dim, &ds.x);
  CopyValue(dim, v + 2 * dim, &dt.x);
  return true;
}

bool ON_Surface::Ev2Der(double s, double t, ON_3dPoint& point, ON_3dVector& ds, ON_3dVector& dt, ON_3dVector& dss,
                        ON_3dVector& dst, ON_3dVector& dtt, int quadrant, int* hint) const {
  const int dim = Dimension();
  if (dim <= 0) return false;
  ON_SimpleArray<double> heap;
  // Second order needs six packed values: the point, two first derivatives, then dss, dst and dtt.
  double stack[6 * 16];
  double* v = stack;
  if (dim > 16) {
    heap.SetCapacity(6 * static_cast<size_t>(dim));
    heap.SetCount(6 * dim);
    v = heap.Array();
  }
  if (!Evaluate(s, t, 2, dim, v, quadrant, hint)) return false;
  CopyValue(dim, v, &point.x);
  CopyValue(dim, v + dim, &ds.x);
  CopyValue(dim, v + 2 * dim, &dt.x);
  CopyValue(dim, v + 3 * dim, &dss.x);
  CopyValue(dim, v + 4 * dim, &dst.x);
  CopyValue(dim, v + 5 * dim, &dtt.x);
  return true;
}

bool ON_Surface::EvNormal(double s, double t, ON_3dPoint& point, ON_3dVector& normal, int quadrant, int* hint) const {
  ON_3dVector ds, dt;
  return EvNormal(s, t, point, ds, dt, normal, quadrant, hint);
}

bool ON_Surface::EvNormal(double s, double t, ON_3dVector& normal, int quadrant, int* hint) const {
  ON_3dPoint point;
  ON_3dVector ds, dt;
  return EvNormal(s, t, point, ds, dt, normal, quadrant, hint);
}

bool ON_Surface::EvNormal(double s, double t, ON_3dPoint& point, ON_3dVector& ds, ON_3dVector& dt,
                          ON_3dVector& normal, int quadrant, int* hint) const {
  ON_3dVector dss, dst, dtt;
  if (!Ev2Der(s, t, point, ds, dt, dss, dst, dtt, quadrant, hint)) return false;
  normal = ON_CrossProduct(ds, dt);
  const double ls = ds.Length(), lt = dt.Length();
  // The lengths are compared with each other, so a small surface is not mistaken for a collapsed
  // one. When both are zero the test is also true.
  const bool collapsed = ls <= ON_SQRT_EPSILON * lt || lt <= ON_SQRT_EPSILON * ls;
  // The second condition compares the cross product with the product of the lengths, so nearly
  // parallel derivatives go on to the limit below as well.
  if (!collapsed && normal.Length() > 1.0e-12 * ls * lt && normal.Unitize()) return true;

  // A collapsed side: the normal is the limit from inside the surface. Where Ds vanishes (a side
  // t = constant collapsed), Ds(s, t + h) ~ h Dst, so N ~ sign(h) Dst x Dt; likewise for Dt.
  const ON_Interval sd = Domain(0), td = Domain(1);
  // Each sign points towards the middle of the domain: at t = 1 of [0, 1], ht is -1. It orients
  // the limit normal and also keeps the last-resort step inside.
  const double hs = (s < sd.Mid()) ? 1.0 : -1.0;
  const double ht = (t < td.Mid()) ? 1.0 : -1.0;
  if (ls <= lt) normal = ht * ON_CrossProduct(dst, dt);
  else normal = hs * ON_CrossProduct(ds, dst);
  if (normal.Unitize()) return true;

  // Last resort: the normal a tiny step inside the domain.
  const double s1 = s + hs * 1.0e-6 * sd.Length();
  const double t1 = t + ht * 1.0e-6 * td.Length();
  ON_3dPoint p1;
  ON_3dVector a, b, c, d, e;
  // Only the normal comes from the shifted location; point, ds and dt keep their values at (s, t).
  // The hint is left out of this extra evaluation.
  if (!Ev2Der(s1, t1, p1, a, b, c, d, e)) return false;
  normal = ON_CrossProduct(a, b);
  return normal.Unitize();
}

int ON_Surface::GetNurbForm(ON_NurbsSurface&, double) const { return 0; }

int ON_Surface::HasNurbForm() const { return 0; }

ON_NurbsSurface* ON_Surface::NurbsSurface(ON_NurbsSurface* pNurbsSurface, double tolerance,
                                          const ON_Interval* s_subdomain, const ON_Interval* t_subdomain) const {
  // A surface allocated here belongs to the caller on success and is deleted on failure. One
  // passed in is never deleted, but may have been changed by the time null is returned.
  ON_NurbsSurface* nurbs = pNurbsSurface ? pNurbsSurface : new ON_NurbsSurface();
  bool ok = GetNurbForm(*nurbs, tolerance) > 0;
  // The subdomain is compared with the NURBS form's own domain, so it is read in NURBS parameters.
  // A null or non-increasing interval is ignored and that direction stays whole.
  if (ok && s_subdomain && s_subdomain->IsIncreasing() && *s_subdomain != nurbs->Domain(0))
    ok = nurbs->Trim(0, *s_subdomain);
  if (ok && t_subdomain && t_subdomain->IsIncreasing() && *t_subdomain != nurbs->Domain(1))
    ok = nurbs->Trim(1, *t_subdomain);
  if (!ok) {
    if (!pNurbsSurface) delete nurbs;
    return nullptr;
  }
  return nurbs;
}

// The identity holds when the NURBS form shares this surface's parameterization; a surface whose
// form is parameterized differently must override both conversions.
bool ON_Surface::GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                          double* surface_t) const {
  if (surface_s) *surface_s = nurbs_s;
  if (surface_t) *surface_t = nurbs_t;
  return true;
}

bool ON_Surface::GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                          double* nurbs_t) const {
  if (nurbs_s) *nurbs_s = surface_s;
  if (nurbs_t) *nurbs_t = surface_t;
  return true;
}

ON_SurfaceArray::~ON_SurfaceArray() { Destroy(); }

// The array owns its elements, so a surface stored here must not also be deleted elsewhere.
void ON_SurfaceArray::Destroy() {
  for (int i = Count() - 1; i >= 0; i--) {
    delete m_a[i];
    m_a[i] = nullptr;
  }
  Empty();
}

bool ON_SurfaceArray::Duplicate(ON_SurfaceArray& dst) const {
  // Clearing the destination first would delete the source's own surfaces if both were the same
  // array.
  if (&dst == this) return false;
  dst.Destroy();
  dst.Reserve(Count());
  bool rc = true;
  for (int i = 0; i < Count(); i++) {
    ON_Surface* copy = m_a[i] ? m_a[i]->DuplicateSurface() : nullptr;
    // A failed copy is recorded but the loop goes on, and a null is still appended so that indices
    // in both arrays correspond.
    if (m_a[i] && !copy) rc = false;
    dst.Append(copy);
  }
  return rc;
}
