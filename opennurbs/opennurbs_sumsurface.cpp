/*
 * Builds a surface point by adding a point of one curve, a point of a second curve and a constant
 * vector. Parameter s drives only the first curve and t only the second, so domain, span, trim and
 * reverse requests go to the curve of that direction. The object owns both curves: Destroy frees
 * them, assignment duplicates them, and the Create overloads start by destroying the old state. A
 * bounding box is computed on demand and cached, so code that changes the shape must discard it.
 * Functions that need both curves use Dimension() or an explicit null test as their guard.
 */
#include "opennurbs_sumsurface.h"

#include <algorithm>
#include <vector>

#include "opennurbs_curve.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_textlog.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(ON_SumSurface, ON_Surface, "C4CD5359-446D-4690-9FF5-29059732472B")

ON_SumSurface* ON_SumSurface::New() { return new ON_SumSurface(); }

ON_SumSurface* ON_SumSurface::New(const ON_SumSurface& sum_surface) { return new ON_SumSurface(sum_surface); }

ON_SumSurface::ON_SumSurface() = default;

// The in-class initializers have already set both curve pointers to null, so the deletes inside
// the assignment operate on null here.
ON_SumSurface::ON_SumSurface(const ON_SumSurface& src) : ON_Surface(src) { *this = src; }

ON_SumSurface::~ON_SumSurface() { Destroy(); }

ON_SumSurface& ON_SumSurface::operator=(const ON_SumSurface& src) {
  if (this == &src) return *this;
  ON_Surface::operator=(src);
  for (int i = 0; i < 2; i++) {
    // The old curve is freed before the copy is made; this is correct only because self-assignment
    // returned above.
    delete m_curve[i];
    m_curve[i] = src.m_curve[i] ? src.m_curve[i]->DuplicateCurve() : nullptr;
  }
  m_basepoint = src.m_basepoint;
  // The cached box can be copied as it is because the duplicated curves have the same shape.
  m_bbox = src.m_bbox;
  return *this;
}

// Resetting the pointers to null lets this run repeatedly, as it does when one Create calls
// another. After a failed Create the surface is left empty.
void ON_SumSurface::Destroy() {
  for (ON_Curve*& c : m_curve) {
    delete c;
    c = nullptr;
  }
  m_basepoint = ON_3dVector(0.0, 0.0, 0.0);
  m_bbox.Destroy();
}

bool ON_SumSurface::Create(const ON_Curve& curve, ON_3dVector extrusion_vector) {
  Destroy();
  // The vector is tested before the curve is duplicated because the pointer overload does not free
  // its curve on failure, so a late rejection would leak the copy.
  if (extrusion_vector.IsZero() || !extrusion_vector.IsValid()) return false;
  ON_Curve* copy = curve.DuplicateCurve();
  if (!copy) return false;
  return Create(copy, extrusion_vector);
}

// Ownership passes only when this returns true; after false the caller still has to delete the
// curve.
bool ON_SumSurface::Create(ON_Curve* curve, ON_3dVector extrusion_vector) {
  Destroy();
  if (!curve || extrusion_vector.IsZero() || !extrusion_vector.IsValid()) return false;
  ON_LineCurve* path = new ON_LineCurve(ON_Line(ON_3dPoint::Origin, ON_3dPoint(extrusion_vector)));
  // Using the length as the domain makes t a distance along the extrusion: for the vector (0, 3,
  // 4) t runs from 0 to 5.
  path->SetDomain(0.0, extrusion_vector.Length());
  m_curve[0] = curve;
  m_curve[1] = path;
  m_basepoint = ON_3dVector(0.0, 0.0, 0.0);
  return true;
}

bool ON_SumSurface::Create(const ON_Curve& curve, const ON_Curve& path_curve) {
  Destroy();
  ON_Curve* a = curve.DuplicateCurve();
  ON_Curve* b = path_curve.DuplicateCurve();
  // One copy may have succeeded while the other failed; deleting null does nothing, so both can be
  // deleted without asking which.
  if (!a || !b) {
    delete a;
    delete b;
    return false;
  }
  return Create(a, b);
}

bool ON_SumSurface::Create(ON_Curve* curve, ON_Curve* path_curve) {
  Destroy();
  if (!curve || !path_curve) return false;
  m_curve[0] = curve;
  m_curve[1] = path_curve;
  // Subtracting the path's start makes the surface at the start of t coincide with the first
  // curve. A path starting at (1, 2, 0) gives the base point (-1, -2, 0).
  m_basepoint = ON_3dPoint::Origin - path_curve->PointAtStart();
  return true;
}

bool ON_SumSurface::IsValid(ON_TextLog* text_log) const {
  for (int i = 0; i < 2; i++) {
    if (!m_curve[i]) {
      if (text_log) text_log->Print("ON_SumSurface.m_curve[%d] is null.\n", i);
      return false;
    }
    // The null test has to come first, and a curve of another dimension is reported here before
    // its own validity is examined.
    if (m_curve[i]->Dimension() != 3) {
      if (text_log) text_log->Print("ON_SumSurface.m_curve[%d] has dimension %d (should be 3).\n", i, m_curve[i]->Dimension());
      return false;
    }
    if (!m_curve[i]->IsValid(text_log)) {
      if (text_log) text_log->Print("ON_SumSurface.m_curve[%d] is not valid.\n", i);
      return false;
    }
  }
  if (!m_basepoint.IsValid()) {
    if (text_log) text_log->Print("ON_SumSurface.m_basepoint is not valid.\n");
    return false;
  }
  return true;
}

void ON_SumSurface::Dump(ON_TextLog& dump) const {
  dump.Print("ON_SumSurface basepoint = (%g, %g, %g)\n", m_basepoint.x, m_basepoint.y, m_basepoint.z);
  for (int i = 0; i < 2; i++) {
    dump.Print("m_curve[%d]:\n", i);
    if (m_curve[i]) m_curve[i]->Dump(dump);
  }
}

// Zero means a missing curve or two curves of different dimension, so a nonzero result also tells
// callers that both pointers can be dereferenced.
int ON_SumSurface::Dimension() const {
  if (!m_curve[0] || !m_curve[1]) return 0;
  const int dim = m_curve[0]->Dimension();
  return (dim == m_curve[1]->Dimension()) ? dim : 0;
}

bool ON_SumSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (!boxmin || !boxmax || Dimension() != 3) return false;
  // The extremes of a sum of independent terms are the sums of their extremes. If x spans 0 to 2
  // on one curve and 0 to 5 on the other with base 1, the surface spans 1 to 8.
  if (!m_bbox.IsValid()) {
    const ON_BoundingBox a = m_curve[0]->BoundingBox();
    const ON_BoundingBox b = m_curve[1]->BoundingBox();
    if (!a.IsValid() || !b.IsValid()) return bGrowBox;
    // The cache is filled from a const method. Code that writes m_curve or m_basepoint directly
    // must call ClearBoundingBox, or the old box will be returned.
    const_cast<ON_SumSurface*>(this)->m_bbox =
        ON_BoundingBox(a.m_min + b.m_min + m_basepoint, a.m_max + b.m_max + m_basepoint);
  }
  ON_BoundingBox box = m_bbox;
  // Growing works on the local copy, so the caller's box never enters the cache.
  if (bGrowBox) box.Union(ON_BoundingBox(ON_3dPoint(boxmin), ON_3dPoint(boxmax)));
  for (int i = 0; i < 3; i++) boxmin[i] = box.m_min[i], boxmax[i] = box.m_max[i];
  return true;
}

void ON_SumSurface::ClearBoundingBox() { m_bbox.Destroy(); }

bool ON_SumSurface::Transform(const ON_Xform& xform) {
  if (!m_curve[0] || !m_curve[1]) return false;
  // With an affine map T: T(a + b + c) = T(a) + T(b) + (T(a + b + c) - T(a) - T(b)).
  const ON_3dPoint A0 = m_curve[0]->PointAtStart();
  // Both start points must be read before the curves are transformed below, since the new base
  // point is derived from their old positions.
  const ON_3dPoint A1 = m_curve[1]->PointAtStart();
  if (!m_curve[0]->Transform(xform) || !m_curve[1]->Transform(xform)) return false;
  const ON_3dPoint sum = A0 + ON_3dVector(A1) + m_basepoint;
  // For a translation by d both curves move by d, which would shift the sum by 2d; this formula
  // then yields the old base point minus d, leaving a net shift of d.
  m_basepoint = (xform * sum) - (xform * A0) - ON_3dVector(xform * A1);
  m_bbox.Destroy();
  return true;
}

bool ON_SumSurface::SetDomain(int dir, double t0, double t1) {
  // Writing the test as !(t0 < t1) also rejects NaN, which t0 >= t1 would let through.
  if (dir < 0 || dir > 1 || !m_curve[dir] || !(t0 < t1)) return false;
  m_bbox.Destroy();
  return m_curve[dir]->SetDomain(t0, t1);
}

ON_Interval ON_SumSurface::Domain(int dir) const {
  return (dir >= 0 && dir <= 1 && m_curve[dir]) ? m_curve[dir]->Domain() : ON_Interval();
}

int ON_SumSurface::SpanCount(int dir) const {
  return (dir >= 0 && dir <= 1 && m_curve[dir]) ? m_curve[dir]->SpanCount() : 0;
}

bool ON_SumSurface::GetSpanVector(int dir, double* s) const {
  return dir >= 0 && dir <= 1 && m_curve[dir] && m_curve[dir]->GetSpanVector(s);
}

int ON_SumSurface::Degree(int dir) const {
  return (dir >= 0 && dir <= 1 && m_curve[dir]) ? m_curve[dir]->Degree() : 0;
}

bool ON_SumSurface::GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const {
  return dir >= 0 && dir <= 1 && m_curve[dir] && m_curve[dir]->GetParameterTolerance(t, tminus, tplus);
}

bool ON_SumSurface::IsClosed(int dir) const {
  return dir >= 0 && dir <= 1 && m_curve[dir] && m_curve[dir]->IsClosed();
}

bool ON_SumSurface::IsPeriodic(int dir) const {
  return dir >= 0 && dir <= 1 && m_curve[dir] && m_curve[dir]->IsPeriodic();
}

// Each side is a translated copy of one of the curves, so it could collapse only if that curve
// were itself a single point.
bool ON_SumSurface::IsSingular(int) const { return false; }

bool ON_SumSurface::Reverse(int dir) {
  if (dir < 0 || dir > 1 || !m_curve[dir]) return false;
  m_bbox.Destroy();
  return m_curve[dir]->Reverse();
}

// Addition is symmetric, so exchanging the curves exchanges s and t while the base point and the
// cached box stay correct.
bool ON_SumSurface::Transpose() {
  std::swap(m_curve[0], m_curve[1]);
  return true;
}

bool ON_SumSurface::Evaluate(double s, double t, int num_der, int array_stride, double* v, int quadrant,
                             int* hint) const {
  const int dim = Dimension();
  if (dim <= 0 || num_der < 0 || array_stride < dim || !v) return false;
  // The quadrant selects the side from which each curve is evaluated at a break: 2 takes s from
  // below, 4 takes t from below, 3 takes both, and other values take both from above.
  int side0 = 1, side1 = 1;
  if (quadrant == 2) side0 = -1;
  else if (quadrant == 3) side0 = side1 = -1;
  else if (quadrant == 4) side1 = -1;
  // One int carries the hints of both curves: the low 16 bits belong to the s curve and the high
  // 16 bits to the t curve.
  int hints[2] = {0, 0};
  if (hint) {
    hints[0] = *hint & 0xFFFF;
    hints[1] = (*hint >> 16) & 0xFFFF;
  }
  // Evaluation is the inner loop of closest points: small evaluations need no heap.
  const size_t size = static_cast<size_t>(num_der + 1) * dim;
  // Room for two curves of 12 doubles each, which covers dimension 3 up to third derivatives: 2 *
  // (3 + 1) * 3 = 24. Larger requests go to the heap.
  double stack_values[2 * 12] = {};
  std::vector<double> heap_values;
  double* a = stack_values;
  if (2 * size > sizeof(stack_values) / sizeof(stack_values[0])) {
    heap_values.assign(2 * size, 0.0);
    a = heap_values.data();
  }
  double* b = a + size;
  if (!m_curve[0]->Evaluate(s, num_der, dim, a, side0, hint ? &hints[0] : nullptr)) return false;
  if (!m_curve[1]->Evaluate(t, num_der, dim, b, side1, hint ? &hints[1] : nullptr)) return false;
  if (hint) *hint = (hints[0] & 0xFFFF) | ((hints[1] & 0xFFFF) << 16);
  // Derivatives up to order num_der in two variables number 1 + 2 + ... + (num_der + 1), so 6 for
  // second order. Clearing them all first leaves the mixed ones at zero.
  const int count = (num_der + 1) * (num_der + 2) / 2;
  for (int k = 0; k < count; k++)
    for (int j = 0; j < dim; j++) v[static_cast<size_t>(k) * array_stride + j] = 0.0;
  for (int j = 0; j < dim; j++) v[j] = a[j] + b[j] + (j < 3 ? m_basepoint[j] : 0.0);
  // Mixed partials vanish; pure ones come from one curve each.
  for (int n = 1; n <= num_der; n++) {
    // Order n starts at index n(n+1)/2 with the pure s derivative and ends n entries later with
    // the pure t derivative. For n = 2 these are entries 3 and 5, with the mixed one at 4.
    double* ds = v + static_cast<size_t>(n * (n + 1) / 2) * array_stride;
    double* dt = v + static_cast<size_t>(n * (n + 1) / 2 + n) * array_stride;
    for (int j = 0; j < dim; j++) {
      ds[j] = a[static_cast<size_t>(n) * dim + j];
      dt[j] = b[static_cast<size_t>(n) * dim + j];
    }
  }
  return true;
}

bool ON_SumSurface::Trim(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || !m_curve[dir]) return false;
  m_bbox.Destroy();
  return m_curve[dir]->Trim(domain);
}

bool ON_SumSurface::Extend(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || !m_curve[dir] || IsClosed(dir)) return false;
  const ON_Interval d = Domain(dir);
  // A request inside the present domain is not an extension and returns false without touching the
  // curve.
  if (domain.Min() >= d[0] && domain.Max() <= d[1]) return false;
  m_bbox.Destroy();
  // The requested interval is merged with the present one, so this never shortens the curve: [0,
  // 1] with a request of [0.5, 2] becomes [0, 2].
  return m_curve[dir]->Extend(ON_Interval(std::min(d[0], domain.Min()), std::max(d[1], domain.Max())));
}

// The returned curve varies in direction dir, while c is a parameter of the other direction. The
// caller owns the result.
ON_Curve* ON_SumSurface::IsoCurve(int dir, double c) const {
  if (dir < 0 || dir > 1 || !m_curve[0] || !m_curve[1]) return nullptr;
  ON_Curve* iso = m_curve[dir]->DuplicateCurve();
  if (!iso) return nullptr;
  // Holding the other parameter fixed turns its curve into a constant, so the isocurve is this
  // curve moved by that point plus the base point.
  const ON_3dVector offset = ON_3dVector(m_curve[1 - dir]->PointAt(c)) + m_basepoint;
  if (!offset.IsZero() && !iso->Translate(offset)) {
    delete iso;
    return nullptr;
  }
  return iso;
}

int ON_SumSurface::GetNurbForm(ON_NurbsSurface& srf, double tolerance) const {
  if (Dimension() != 3) return 0;
  ON_NurbsCurve nc[2];
  int rc = 1;
  for (int i = 0; i < 2; i++) {
    const int r = m_curve[i]->GetNurbForm(nc[i], tolerance);
    if (r <= 0) return 0;
    // The larger code of the two curves is returned, so 1 requires 1 from both.
    rc = std::max(rc, r);
    if (nc[i].m_dim != 3) return 0;
  }
  // Sum of two rational curves: A/a + B/b = (A b + B a) / (a b), so control point (i, j) is
  // (P_i + Q_j + base) with weight w_i v_j.
  const bool rational = nc[0].m_is_rat || nc[1].m_is_rat;
  if (!srf.Create(3, rational, nc[0].m_order, nc[1].m_order, nc[0].m_cv_count, nc[1].m_cv_count)) return 0;
  for (int d = 0; d < 2; d++)
    for (int k = 0; k < nc[d].KnotCount(); k++) srf.m_knot[d][k] = nc[d].m_knot[k];
  for (int i = 0; i < nc[0].m_cv_count; i++) {
    ON_4dPoint a;
    nc[0].GetCV(i, a);
    // GetCV gives homogeneous coordinates, so they are divided by the weight before adding; a zero
    // weight is replaced by 1 to avoid dividing by zero.
    const double wa = (a.w != 0.0) ? a.w : 1.0;
    for (int j = 0; j < nc[1].m_cv_count; j++) {
      ON_4dPoint b;
      nc[1].GetCV(j, b);
      const double wb = (b.w != 0.0) ? b.w : 1.0;
      const ON_3dPoint P(a.x / wa + b.x / wb + m_basepoint.x, a.y / wa + b.y / wb + m_basepoint.y,
                         a.z / wa + b.z / wb + m_basepoint.z);
      const double w = wa * wb;
      // A rational control point is stored multiplied by its weight: with weights 0.5 and 1 and a
      // summed x of 3, the stored x is 1.5 and the weight 0.5.
      if (rational) srf.SetCV(i, j, ON_4dPoint(w * P.x, w * P.y, w * P.z, w));
      else srf.SetCV(i, j, P);
    }
  }
  return rc;
}

int ON_SumSurface::HasNurbForm() const {
  if (Dimension() != 3) return 0;
  const int a = m_curve[0]->HasNurbForm(), b = m_curve[1]->HasNurbForm();
  return (a == 0 || b == 0) ? 0 : std::max(a, b);
}

// Each direction is converted by its own curve. If the t conversion fails, surface_s may already
// have been written.
bool ON_SumSurface::GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                             double* surface_t) const {
  return m_curve[0] && m_curve[1] && m_curve[0]->GetCurveParameterFromNurbFormParameter(nurbs_s, surface_s) &&
         m_curve[1]->GetCurveParameterFromNurbFormParameter(nurbs_t, surface_t);
}

bool ON_SumSurface::GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                             double* nurbs_t) const {
  return m_curve[0] && m_curve[1] && m_curve[0]->GetNurbFormParameterFromCurveParameter(surface_s, nurbs_s) &&
         m_curve[1]->GetNurbFormParameterFromCurveParameter(surface_t, nurbs_t);
}
