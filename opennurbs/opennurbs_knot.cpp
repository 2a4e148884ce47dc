#include "opennurbs_knot.h"

#include <algorithm>

int ON_KnotCount(int order, int cv_count) { return (order >= 2 && cv_count >= order) ? order + cv_count - 2 : 0; }

int ON_KnotMultiplicity(int order, int cv_count, const double* knot, int knot_index) {
  const int knot_count = ON_KnotCount(order, cv_count);
  if (!knot || knot_index < 0 || knot_index >= knot_count) return 0;
  int m = 1;
  while (knot_index + m < knot_count && knot[knot_index + m] == knot[knot_index]) m++;
  return m;
}

bool ON_MakeClampedUniformKnotVector(int order, int cv_count, double* knot, double delta) {
  if (order < 2 || cv_count < order || !knot || !(delta > 0.0)) return false;
  // Values by repeated addition, as the kernel has always made them.
  double k = 0.0;
  for (int i = order - 2; i < cv_count; i++, k += delta) knot[i] = k;
  for (int i = 0; i < order - 2; i++) knot[i] = knot[order - 2];
  for (int i = cv_count; i < ON_KnotCount(order, cv_count); i++) knot[i] = knot[cv_count - 1];
  return true;
}

bool ON_MakePeriodicUniformKnotVector(int order, int cv_count, double* knot, double delta) {
  if (order < 2 || cv_count < order || !knot || !(delta > 0.0)) return false;
  const int knot_count = ON_KnotCount(order, cv_count);
  double k = 0.0;
  for (int i = order - 2; i < knot_count; i++, k += delta) knot[i] = k;
  for (int i = order - 3; i >= 0; i--) knot[i] = knot[i + 1] - delta;
  return true;
}

bool ON_IsKnotVectorClamped(int order, int cv_count, const double* knot, int end) {
  if (order < 2 || cv_count < order || !knot) return false;
  if (order == 2) return true;
  const bool start_clamped = knot[0] == knot[order - 2];
  const bool end_clamped = knot[cv_count - 1] == knot[order + cv_count - 3];
  if (end == 0) return start_clamped;
  if (end == 1) return end_clamped;
  return start_clamped && end_clamped;
}

bool ON_IsKnotVectorPeriodic(int order, int cv_count, const double* knot) {
  if (order < 2 || cv_count < order || !knot) return false;
  if (order == 2 || cv_count < 2 * order - 2) return false;  // too few spans to wrap
  // The spacing of the first 2k-3 knots repeats at the end.
  const int knot_count = ON_KnotCount(order, cv_count);
  const double delta = knot[cv_count - 1] - knot[order - 2];
  const double tol = ON_DomainTolerance(knot[order - 2], knot[cv_count - 1]);
  if (!(delta > 0.0)) return false;
  for (int i = 0; i + cv_count - order + 1 < knot_count && i < 2 * order - 2; i++) {
    const double d0 = knot[i + 1] - knot[i];
    const int j = i + cv_count - order + 1;
    if (j + 1 >= knot_count) break;
    const double d1 = knot[j + 1] - knot[j];
    if (std::fabs(d0 - d1) > tol) return false;
  }
  return true;
}

bool ON_IsValidKnotVector(int order, int cv_count, const double* knot) {
  if (order < 2 || cv_count < order || !knot) return false;
  const int knot_count = ON_KnotCount(order, cv_count);
  for (int i = 0; i < knot_count; i++)
    if (!ON_IsValid(knot[i])) return false;
  for (int i = 1; i < knot_count; i++)
    if (knot[i] < knot[i - 1]) return false;
  if (!(knot[order - 2] < knot[order - 1]) || !(knot[cv_count - 2] < knot[cv_count - 1])) return false;
  // No knot may repeat order or more times.
  for (int i = 0; i + order - 1 < knot_count; i++)
    if (knot[i] == knot[i + order - 1]) return false;
  return true;
}

bool ON_GetKnotVectorDomain(int order, int cv_count, const double* knot, double* k0, double* k1) {
  if (order < 2 || cv_count < order || !knot) return false;
  if (k0) *k0 = knot[order - 2];
  if (k1) *k1 = knot[cv_count - 1];
  return true;
}

bool ON_SetKnotVectorDomain(int order, int cv_count, double* knot, double t0, double t1) {
  double k0 = 0.0, k1 = 0.0;
  if (!ON_GetKnotVectorDomain(order, cv_count, knot, &k0, &k1) || !(k0 < k1) || !(t0 < t1)) return false;
  if (k0 == t0 && k1 == t1) return true;
  const int knot_count = ON_KnotCount(order, cv_count);
  const double scale = (t1 - t0) / (k1 - k0);
  for (int i = 0; i < knot_count; i++) {
    // Hit the domain ends exactly.
    if (knot[i] == k0) knot[i] = t0;
    else if (knot[i] == k1) knot[i] = t1;
    else knot[i] = t0 + (knot[i] - k0) * scale;
  }
  return true;
}

bool ON_ReverseKnotVector(int order, int cv_count, double* knot) {
  const int knot_count = ON_KnotCount(order, cv_count);
  if (knot_count <= 0 || !knot) return false;
  std::reverse(knot, knot + knot_count);
  for (int i = 0; i < knot_count; i++) knot[i] = -knot[i];
  return true;
}

int ON_KnotVectorSpanCount(int order, int cv_count, const double* knot) {
  if (order < 2 || cv_count < order || !knot) return 0;
  int n = 0;
  for (int i = order - 2; i < cv_count - 1; i++)
    if (knot[i] < knot[i + 1]) n++;
  return n;
}

bool ON_GetKnotVectorSpanVector(int order, int cv_count, const double* knot, double* span_vector) {
  if (order < 2 || cv_count < order || !knot || !span_vector) return false;
  int n = 0;
  span_vector[n++] = knot[order - 2];
  for (int i = order - 1; i < cv_count; i++)
    if (knot[i] > knot[i - 1]) span_vector[n++] = knot[i];
  return n > 1;
}

int ON_NurbsSpanIndex(int order, int cv_count, const double* knot, double t, int side, int) {
  // The span ends are knot[order-2 .. cv_count-1]: len of them.
  const double* k = knot + (order - 2);
  const int len = cv_count - order + 2;
  // j: the last index with k[j] <= t (-1 before the domain).
  int j = static_cast<int>(std::upper_bound(k, k + len, t) - k) - 1;
  if (j < 0) {
    j = 0;
  } else if (j >= len - 1) {
    j = len - 2;
  } else if (side < 0) {
    // At an interior knot, from below: use the span that ends there.
    while (j > 0 && t == k[j]) j--;
  }
  return j;
}

double ON_DomainTolerance(double a, double b) {
  if (a == b) return 0.0;
  const double tol = (std::fabs(a) + std::fabs(b) + std::fabs(a - b)) * ON_SQRT_EPSILON;
  return tol < ON_EPSILON ? ON_EPSILON : tol;
}

bool ON_GetParameterTolerance(double t0, double t1, double t, double* tminus, double* tplus) {
  if (!(t0 < t1)) return false;
  // Relative to the domain's length, about t clamped into the domain; never more than half the
  // domain. Iso flags of trims (ON_Surface::IsIsoparametric) are decided by it, so it is the figure
  // other OpenNURBS programs use.
  t = std::min(std::max(t, t0), t1);
  double d = (t1 - t0) * 8.0 * ON_SQRT_EPSILON + (std::fabs(t0) + std::fabs(t1)) * ON_EPSILON;
  if (d >= t1 - t0) d = 0.5 * (t1 - t0);
  if (tminus) *tminus = t - d;
  if (tplus) *tplus = t + d;
  return true;
}
