#include "opennurbs_surface_bspline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "opennurbs_textlog.h"

namespace ON_SurfaceBspline {

namespace {

const double kRelativeTolerance = 2.27373675443232059478759765625e-13;  // 2^-42

// The textbook knot vector (n + p + 1 values) of a kernel knot vector: the first and last value
// repeated once. The operations below are easier to state on it.
std::vector<double> FullKnots(const Spline& s) {
  std::vector<double> u;
  u.reserve(s.knot.size() + 2);
  u.push_back(s.knot.front());
  u.insert(u.end(), s.knot.begin(), s.knot.end());
  u.push_back(s.knot.back());
  return u;
}

void SetFromFullKnots(Spline& s, const std::vector<double>& u) {
  s.knot.assign(u.begin() + 1, u.end() - 1);
}

// Number of real knots (full indices 1 .. size-2) equal to t.
int Multiplicity(const std::vector<double>& u, double t) {
  int m = 0;
  for (size_t i = 1; i + 1 < u.size(); i++)
    if (u[i] == t) m++;
  return m;
}

// Value of the polar form of span k (full knots u[k] <= t < u[k+1]) at the arguments args[0..p-1].
void Blossom(const Spline& s, const std::vector<double>& u, int k, const double* args, double* out) {
  const int p = s.Degree();
  const int cvs = s.cv_size;
  std::vector<double> d(static_cast<size_t>(p + 1) * cvs);
  for (int j = 0; j <= p; j++) std::copy(s.CV(k - p + j), s.CV(k - p + j) + cvs, d.begin() + static_cast<size_t>(j) * cvs);
  for (int r = 1; r <= p; r++) {
    for (int j = p; j >= r; j--) {
      const int i = k - p + j;
      const double den = u[i + p + 1 - r] - u[i];
      const double a = (den != 0.0) ? (args[r - 1] - u[i]) / den : 0.0;
      double* dj = d.data() + static_cast<size_t>(j) * cvs;
      const double* dm = dj - cvs;
      for (int c = 0; c < cvs; c++) dj[c] = (1.0 - a) * dm[c] + a * dj[c];
    }
  }
  std::copy(d.begin() + static_cast<size_t>(p) * cvs, d.end(), out);
}

// Drops the control points before index first and from index last on (full knots follow).
void KeepControlPoints(Spline& s, std::vector<double>& u, int first, int last) {
  const int p = s.Degree();
  s.cv.erase(s.cv.begin() + static_cast<size_t>(last) * s.cv_size, s.cv.end());
  s.cv.erase(s.cv.begin(), s.cv.begin() + static_cast<size_t>(first) * s.cv_size);
  u.erase(u.begin() + last + p + 1, u.end());
  u.erase(u.begin(), u.begin() + first);
  s.cv_count = last - first;
}

}  // namespace

int KnotCount(int order, int cv_count) { return (order >= 2 && cv_count >= order) ? order + cv_count - 2 : 0; }

bool IsValidKnotVector(int order, int cv_count, const double* knot, ON_TextLog* text_log) {
  if (order < 2 || cv_count < order || !knot) {
    if (text_log) text_log->Print("Knot vector: order=%d, cv_count=%d, knot=%p.\n", order, cv_count, static_cast<const void*>(knot));
    return false;
  }
  const int knot_count = order + cv_count - 2;
  for (int i = 0; i < knot_count; i++) {
    if (!ON_IsValid(knot[i])) {
      if (text_log) text_log->Print("Knot vector knot[%d]=%g is not valid.\n", i, knot[i]);
      return false;
    }
  }
  if (!(knot[order - 2] < knot[order - 1]) || !(knot[cv_count - 2] < knot[cv_count - 1])) {
    if (text_log) text_log->Print("Knot vector has an empty first or last span.\n");
    return false;
  }
  for (int i = 0; i + 1 < knot_count; i++) {
    if (!(knot[i + 1] >= knot[i])) {
      if (text_log) text_log->Print("Knot vector decreases at knot[%d].\n", i + 1);
      return false;
    }
  }
  for (int i = 0; i + order - 1 < knot_count; i++) {
    if (!(knot[i + order - 1] > knot[i])) {
      if (text_log) text_log->Print("Knot vector knot[%d] has a multiplicity above the degree.\n", i);
      return false;
    }
  }
  return true;
}

int SpanIndex(int order, int cv_count, const double* knot, double t, int side, int hint) {
  const double* k = knot + (order - 2);
  const int len = cv_count - order + 2;  // breakpoints of the domain, repeats included
  int j0 = 0;
  if (hint > 0 && hint < len - 1 && k[hint] <= t) j0 = hint;
  // Largest j with k[j] <= t, at most len - 2.
  int lo = j0, hi = len - 1;
  if (t < k[0]) return 0;
  if (t >= k[len - 1]) {
    lo = len - 2;
  } else {
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      if (k[mid] <= t) lo = mid;
      else hi = mid;
    }
  }
  int j = lo;
  if (side < 0) {
    while (j > 0 && t == k[j]) j--;
  }
  // Never land on an empty span from below.
  while (j < len - 2 && k[j] == k[j + 1]) j++;
  return j;
}

void BasisDerivatives(int order, const double* k, double t, int der_count, double* N) {
  const int p = order - 1;
  const int n = order;
  // Orders up to 16 (degree 15) work on the stack; evaluation is on the hot path of closest points.
  double stack_work[16 * 16 + 4 * 16];
  std::vector<double> heap_work;
  double* ndu = stack_work;  // ndu[j * n + r]
  if (n > 16) {
    heap_work.resize(static_cast<size_t>(n) * n + 4 * static_cast<size_t>(n));
    ndu = heap_work.data();
  }
  double* left = ndu + n * n;
  double* right = left + n;
  double* a0 = right + n;
  double* a1 = a0 + n;
  auto NDU = [&](int j, int r) -> double& { return ndu[j * n + r]; };

  NDU(0, 0) = 1.0;
  for (int j = 1; j <= p; j++) {
    left[j] = t - k[p - j];
    right[j] = k[p - 1 + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; r++) {
      NDU(j, r) = right[r + 1] + left[j - r];
      const double temp = (NDU(j, r) != 0.0) ? NDU(r, j - 1) / NDU(j, r) : 0.0;
      NDU(r, j) = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    NDU(j, j) = saved;
  }
  for (int j = 0; j <= p; j++) N[j] = NDU(j, p);

  const int nd = std::min(der_count, p);
  for (int r = 0; r <= p; r++) {
    double* as1 = a0;
    double* as2 = a1;
    as1[0] = 1.0;
    for (int kk = 1; kk <= nd; kk++) {
      double d = 0.0;
      const int rk = r - kk;
      const int pk = p - kk;
      if (r >= kk) {
        as2[0] = as1[0] / NDU(pk + 1, rk);
        d = as2[0] * NDU(rk, pk);
      }
      const int j1 = (rk >= -1) ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? kk - 1 : p - r;
      for (int j = j1; j <= j2; j++) {
        as2[j] = (as1[j] - as1[j - 1]) / NDU(pk + 1, rk + j);
        d += as2[j] * NDU(rk + j, pk);
      }
      if (r <= pk) {
        as2[kk] = -as1[kk - 1] / NDU(pk + 1, r);
        d += as2[kk] * NDU(r, pk);
      }
      N[kk * n + r] = d;
      std::swap(as1, as2);
    }
  }
  double f = p;
  for (int kk = 1; kk <= nd; kk++) {
    for (int j = 0; j <= p; j++) N[kk * n + j] *= f;
    f *= (p - kk);
  }
  for (int kk = nd + 1; kk <= der_count; kk++)
    for (int j = 0; j <= p; j++) N[kk * n + j] = 0.0;
}

int SpanCount(int order, int cv_count, const double* knot) {
  if (!knot) return 0;
  int count = 0;
  for (int i = order - 1; i < cv_count; i++)
    if (knot[i] > knot[i - 1]) count++;
  return count;
}

bool GetSpanVector(int order, int cv_count, const double* knot, double* s) {
  if (!knot || !s) return false;
  int count = 0;
  s[count++] = knot[order - 2];
  for (int i = order - 1; i < cv_count; i++)
    if (knot[i] > knot[i - 1]) s[count++] = knot[i];
  return count > 1;
}

int KnotMultiplicity(int order, int cv_count, const double* knot, int knot_index) {
  const int knot_count = order + cv_count - 2;
  if (!knot || knot_index < 0 || knot_index >= knot_count) return 0;
  while (knot_index > 0 && knot[knot_index] == knot[knot_index - 1]) knot_index--;
  int m = 1;
  while (knot_index + m < knot_count && knot[knot_index] == knot[knot_index + m]) m++;
  return m;
}

bool MakeClampedUniformKnotVector(int order, int cv_count, double* knot, double delta) {
  if (order < 2 || cv_count < order || !knot || !(delta > 0.0)) return false;
  double k = 0.0;
  for (int i = order - 2; i < cv_count; i++, k += delta) knot[i] = k;
  for (int i = 0; i < order - 2; i++) knot[i] = knot[order - 2];
  for (int i = cv_count; i < order + cv_count - 2; i++) knot[i] = knot[cv_count - 1];
  return true;
}

bool MakePeriodicUniformKnotVector(int order, int cv_count, double* knot, double delta) {
  if (order < 2 || cv_count < order || !knot || !(delta > 0.0)) return false;
  const int knot_count = order + cv_count - 2;
  double k = 0.0;
  for (int i = order - 2; i < knot_count; i++, k += delta) knot[i] = k;
  k = -delta;
  for (int i = order - 3; i >= 0; i--, k -= delta) knot[i] = k;
  return true;
}

bool IsKnotVectorClamped(int order, int cv_count, const double* knot, int end) {
  if (order < 2 || cv_count < order || !knot || end < 0 || end > 2) return false;
  bool rc = true;
  if ((end == 0 || end == 2) && knot[0] != knot[order - 2]) rc = false;
  if ((end == 1 || end == 2) && knot[cv_count - 1] != knot[order + cv_count - 3]) rc = false;
  return rc;
}

bool IsKnotVectorPeriodic(int order, int cv_count, const double* knot) {
  if (order < 3 || cv_count < order || !knot) return false;  // degree 1 is never periodic
  if (order <= 4) {
    if (cv_count < order + 2) return false;
  } else if (cv_count < 2 * order - 2) {
    return false;
  }
  double tol = std::fabs(knot[order - 1] - knot[order - 3]) * ON_SQRT_EPSILON;
  tol = std::max(tol, std::fabs(knot[cv_count - 1] - knot[order - 2]) * ON_SQRT_EPSILON);
  const double* k0 = knot;
  const double* k1 = knot + cv_count - order + 1;
  for (int i = 0; i < 2 * (order - 2); i++, k0++, k1++) {
    if (std::fabs(k0[1] - k0[0] + k1[0] - k1[1]) > tol) return false;
  }
  return true;
}

bool SetKnotVectorDomain(int order, int cv_count, double* knot, double t0, double t1) {
  if (order < 2 || cv_count < order || !knot || !(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1)) return false;
  const double k0 = knot[order - 2];
  const double k1 = knot[cv_count - 1];
  if (k0 == t0 && k1 == t1) return true;
  if (!(k0 < k1)) return false;
  const double scale = (t1 - t0) / (k1 - k0);
  const int knot_count = order + cv_count - 2;
  for (int i = 0; i < knot_count; i++) {
    if (knot[i] == k0) knot[i] = t0;
    else if (knot[i] == k1) knot[i] = t1;
    else knot[i] = t0 + (knot[i] - k0) * scale;
  }
  return true;
}

bool PointsAreCoincident(int dim, bool is_rat, const double* a, const double* b) {
  if (dim < 1 || !a || !b) return false;
  double wa = 1.0, wb = 1.0;
  if (is_rat) {
    wa = a[dim];
    wb = b[dim];
    if (wa == 0.0 || wb == 0.0) {
      if (wa == 0.0 && wb == 0.0) return PointsAreCoincident(dim, false, a, b);
      return false;
    }
  }
  for (int i = 0; i < dim; i++) {
    const double x = a[i] / wa;
    const double y = b[i] / wb;
    const double d = std::fabs(x - y);
    if (d <= ON_ZERO_TOLERANCE) continue;
    if (d <= (std::fabs(x) + std::fabs(y)) * kRelativeTolerance) continue;
    return false;
  }
  return true;
}

ON_Interval Spline::Domain() const {
  if (order < 2 || cv_count < order || static_cast<int>(knot.size()) != KnotCount(order, cv_count)) return ON_Interval();
  return ON_Interval(knot[order - 2], knot[cv_count - 1]);
}

bool Spline::IsValid() const {
  return cv_size > 0 && static_cast<int>(knot.size()) == KnotCount(order, cv_count) &&
         cv.size() == static_cast<size_t>(cv_count) * cv_size &&
         IsValidKnotVector(order, cv_count, knot.data(), nullptr);
}

bool Evaluate(const Spline& s, double t, int der_count, double* v, int side) {
  if (!s.IsValid() || der_count < 0 || !v) return false;
  const int span = SpanIndex(s.order, s.cv_count, s.knot.data(), t, side, 0);
  std::vector<double> N(static_cast<size_t>(der_count + 1) * s.order);
  BasisDerivatives(s.order, s.knot.data() + span, t, der_count, N.data());
  for (int d = 0; d <= der_count; d++) {
    double* out = v + static_cast<size_t>(d) * s.cv_size;
    std::fill(out, out + s.cv_size, 0.0);
    for (int i = 0; i < s.order; i++) {
      const double b = N[static_cast<size_t>(d) * s.order + i];
      const double* cv = s.CV(span + i);
      for (int c = 0; c < s.cv_size; c++) out[c] += b * cv[c];
    }
  }
  return true;
}

bool InsertKnot(Spline& s, double t, int multiplicity) {
  if (!s.IsValid()) return false;
  const int p = s.Degree();
  const ON_Interval dom = s.Domain();
  if (!(t >= dom[0] && t <= dom[1])) return false;
  std::vector<double> u = FullKnots(s);
  const int target = std::min(multiplicity, p);
  int have = Multiplicity(u, t);
  const int cvs = s.cv_size;
  while (have < target) {
    const int n = s.cv_count;
    int k = n - 1;  // largest k in [p, n-1] with u[k] <= t
    while (k > p && u[k] > t) k--;
    std::vector<double> q(static_cast<size_t>(n + 1) * cvs);
    for (int i = 0; i <= n; i++) {
      double* qi = q.data() + static_cast<size_t>(i) * cvs;
      if (i <= k - p) {
        std::copy(s.CV(i), s.CV(i) + cvs, qi);
      } else if (i >= k + 1) {
        std::copy(s.CV(i - 1), s.CV(i - 1) + cvs, qi);
      } else {
        const double den = u[i + p] - u[i];
        const double a = (den != 0.0) ? (t - u[i]) / den : 0.0;
        const double* pi = s.CV(i);
        const double* pm = s.CV(i - 1);
        for (int c = 0; c < cvs; c++) qi[c] = a * pi[c] + (1.0 - a) * pm[c];
      }
    }
    u.insert(u.begin() + k + 1, t);
    s.cv.swap(q);
    s.cv_count = n + 1;
    have++;
  }
  SetFromFullKnots(s, u);
  return true;
}

bool ClampEnd(Spline& s, int end) {
  if (!s.IsValid() || end < 0 || end > 2) return false;
  const int p = s.Degree();
  if ((end == 0 || end == 2) && !IsKnotVectorClamped(s.order, s.cv_count, s.knot.data(), 0)) {
    const double t0 = s.Domain()[0];
    if (!InsertKnot(s, t0, p)) return false;
    std::vector<double> u = FullKnots(s);
    int f = 1;
    while (u[f] != t0) f++;
    KeepControlPoints(s, u, f - 1, s.cv_count);
    u[0] = t0;
    SetFromFullKnots(s, u);
  }
  if ((end == 1 || end == 2) && !IsKnotVectorClamped(s.order, s.cv_count, s.knot.data(), 1)) {
    const double t1 = s.Domain()[1];
    if (!InsertKnot(s, t1, p)) return false;
    std::vector<double> u = FullKnots(s);
    int f = 1;
    while (u[f] != t1) f++;
    KeepControlPoints(s, u, 0, f);
    u.back() = t1;
    SetFromFullKnots(s, u);
  }
  return s.IsValid();
}

bool Trim(Spline& s, const ON_Interval& domain) {
  if (!s.IsValid() || !domain.IsIncreasing()) return false;
  const ON_Interval dom = s.Domain();
  const double a = std::max(domain[0], dom[0]);
  const double b = std::min(domain[1], dom[1]);
  if (!(a < b)) return false;
  // Clamped first: a cut at an unclamped end would leave that end's span empty between the two
  // insertions, and the second insertion would find the spline invalid.
  if (!ClampEnd(s, 2)) return false;
  const int p = s.Degree();
  if (!InsertKnot(s, a, p) || !InsertKnot(s, b, p)) return false;
  std::vector<double> u = FullKnots(s);
  int fa = 1;
  while (u[fa] != a) fa++;
  int fb = 1;
  while (u[fb] != b) fb++;
  KeepControlPoints(s, u, fa - 1, fb);
  u.front() = a;
  u.back() = b;
  SetFromFullKnots(s, u);
  return s.IsValid();
}

bool Extend(Spline& s, const ON_Interval& domain) {
  if (!s.IsValid() || !domain.IsIncreasing()) return false;
  const ON_Interval dom = s.Domain();
  const int p = s.Degree();
  const int cvs = s.cv_size;
  if (domain[0] < dom[0]) {
    if (!ClampEnd(s, 0)) return false;
    std::vector<double> u = FullKnots(s);
    const Spline old = s;
    std::vector<double> args(p);
    for (int i = 0; i < p; i++) {
      for (int r = 0; r < p; r++) args[r] = (r < p - i) ? domain[0] : u[p + 1 + (r - (p - i))];
      Blossom(old, u, p, args.data(), s.CV(i));
    }
    for (int i = 0; i <= p; i++) u[i] = domain[0];
    SetFromFullKnots(s, u);
  }
  if (domain[1] > dom[1]) {
    if (!ClampEnd(s, 1)) return false;
    std::vector<double> u = FullKnots(s);
    const Spline old = s;
    const int n = s.cv_count;
    std::vector<double> args(p);
    std::vector<double> out(cvs);
    for (int i = 0; i < p; i++) {
      for (int r = 0; r < p; r++) args[r] = (r < i) ? u[n - i + r] : domain[1];
      Blossom(old, u, n - 1, args.data(), s.CV(n - 1 - i));
    }
    for (int i = n; i <= n + p; i++) u[i] = domain[1];
    SetFromFullKnots(s, u);
  }
  return s.IsValid();
}

void Reverse(Spline& s) {
  const int n = s.cv_count;
  for (int i = 0, j = n - 1; i < j; i++, j--) std::swap_ranges(s.CV(i), s.CV(i) + s.cv_size, s.CV(j));
  std::reverse(s.knot.begin(), s.knot.end());
  for (double& k : s.knot) k = -k;
}

bool IncreaseDegree(Spline& s, int desired_degree) {
  if (!s.IsValid()) return false;
  if (desired_degree < s.Degree()) return false;
  const int cvs = s.cv_size;
  while (s.Degree() < desired_degree) {
    if (!ClampEnd(s, 2)) return false;
    const int p = s.Degree();
    // Bezier segments: every interior breakpoint gets multiplicity p.
    std::vector<double> breaks;
    for (int i = s.order - 1; i < s.cv_count - 1; i++)
      if (breaks.empty() || breaks.back() != s.knot[i]) breaks.push_back(s.knot[i]);
    for (double b : breaks)
      if (!InsertKnot(s, b, p)) return false;
    const int segments = (s.cv_count - 1) / p;
    const int new_count = segments * (p + 1) + 1;
    std::vector<double> q(static_cast<size_t>(new_count) * cvs);
    for (int seg = 0; seg < segments; seg++) {
      const double* P = s.CV(seg * p);
      double* Q = q.data() + static_cast<size_t>(seg) * (p + 1) * cvs;
      for (int i = 0; i <= p + 1; i++) {
        const double a = static_cast<double>(i) / (p + 1);
        for (int c = 0; c < cvs; c++) {
          const double prev = (i > 0) ? P[(i - 1) * cvs + c] : 0.0;
          const double cur = (i <= p) ? P[i * cvs + c] : 0.0;
          Q[i * cvs + c] = a * prev + (1.0 - a) * cur;
        }
      }
    }
    std::vector<double> knots;
    const ON_Interval dom = s.Domain();
    std::vector<double> points;
    points.push_back(dom[0]);
    points.insert(points.end(), breaks.begin(), breaks.end());
    points.push_back(dom[1]);
    for (double v : points) knots.insert(knots.end(), p + 1, v);
    s.order = p + 2;
    s.cv_count = new_count;
    s.cv.swap(q);
    s.knot.swap(knots);
    if (!s.IsValid()) return false;
  }
  return true;
}

bool SetDomain(Spline& s, double t0, double t1) {
  return s.IsValid() && SetKnotVectorDomain(s.order, s.cv_count, s.knot.data(), t0, t1);
}

bool MakeCompatible(Spline& a, Spline& b) {
  if (!a.IsValid() || !b.IsValid() || a.cv_size != b.cv_size) return false;
  if (!ClampEnd(a, 2) || !ClampEnd(b, 2)) return false;
  const int degree = std::max(a.Degree(), b.Degree());
  if (!IncreaseDegree(a, degree) || !IncreaseDegree(b, degree)) return false;
  const ON_Interval dom = a.Domain();
  if (!SetDomain(b, dom[0], dom[1])) return false;

  // Interior breakpoints with their multiplicities; values closer than ktol are taken as one.
  auto breakpoints = [](const Spline& s) {
    std::vector<std::pair<double, int>> v;
    for (int i = s.order - 1; i < s.cv_count - 1;) {
      const int m = KnotMultiplicity(s.order, s.cv_count, s.knot.data(), i);
      v.emplace_back(s.knot[i], m);
      i += m;
    }
    return v;
  };
  const double ktol = ON_SQRT_EPSILON * (dom.Length() + std::fabs(dom[0]) + std::fabs(dom[1]));
  auto ba = breakpoints(a);
  auto bb = breakpoints(b);
  for (auto& kb : bb) {
    for (const auto& ka : ba) {
      if (kb.first != ka.first && std::fabs(kb.first - ka.first) <= ktol) {
        for (double& k : b.knot)
          if (k == kb.first) k = ka.first;
        kb.first = ka.first;
      }
    }
  }
  auto mult = [](const std::vector<std::pair<double, int>>& v, double t) {
    for (const auto& x : v)
      if (x.first == t) return x.second;
    return 0;
  };
  std::vector<double> values;
  for (const auto& x : ba) values.push_back(x.first);
  for (const auto& x : bb) values.push_back(x.first);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  for (double t : values) {
    const int m = std::max(mult(ba, t), mult(bb, t));
    if (!InsertKnot(a, t, m) || !InsertKnot(b, t, m)) return false;
  }
  return a.cv_count == b.cv_count && a.knot == b.knot;
}

}  // namespace ON_SurfaceBspline
