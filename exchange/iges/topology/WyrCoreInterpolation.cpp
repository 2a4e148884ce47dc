/*
 * Puts a NURBS curve through a list of points by solving for its control points.
 * InterpolateNurbsCurve drives the rest: chord lengths give each point a parameter, averages of
 * these give the knots, and the basis values at the parameters fill a band matrix. That matrix is
 * factored once and then solved for x, y and z in turn, which is valid only after
 * BandedLUDecompose has reported 1. The steps share g_work, which is emptied at the end.
 */
#include "WyrCoreInterpolation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Process-wide work storage of the interpolation (see the header).
struct InterpolationWork {
  std::vector<double> basis;
  std::vector<double> left;
  std::vector<double> right;
  int i = 0;
  int j = 0;
  int k = 0;

  void Release() {
    std::vector<double>().swap(basis);
    std::vector<double>().swap(left);
    std::vector<double>().swap(right);
    i = j = k = 0;
  }
};

// Several functions count with these shared members, so a loop counting with g_work.j must not
// call BSplineBasisFunctions, which overwrites j and k. BuildCollocationMatrix calls it from a
// loop with a local counter.
InterpolationWork g_work;

bool BandFits(const WyrCoreBandMatrix& matrix, int n, int ml, int mu) {
  if (n < 1 || ml < 0 || mu < 0) return false;
  if (matrix.size() < static_cast<size_t>(ml + mu + 2)) return false;
  for (const std::vector<double>& row : matrix) {
    if (row.size() < static_cast<size_t>(n + 1)) return false;
  }
  return true;
}

// Row index of element (i, j) in band storage.
inline int BandRow(int mu, int i, int j) { return mu + 1 + i - j; }

// The span s of the full knot vector with knots[s] <= u < knots[s + 1], limited to [p, n - 1].
int FindSpan(int n, int p, const WyrCoreParameterList& knots, double u) {
  // At the clamped end the knots are equal and no half-open span holds u, so the span just before
  // the end is taken.
  if (u >= knots[n]) return n - 1;
  if (u <= knots[p]) return p;
  int low = p, high = n;
  int mid = (low + high) / 2;
  for (int guard = 0; guard < 64 && (u < knots[mid] || u >= knots[mid + 1]); guard++) {
    if (u < knots[mid]) {
      high = mid;
    } else {
      low = mid;
    }
    mid = (low + high) / 2;
  }
  return mid;
}

// The collocation matrix of the interpolation: row 1 and row n pin the end points, row i + 1 holds
// the basis values at parameter w(i).
bool BuildCollocationMatrix(const WyrCoreParameterList& w, const WyrCoreParameterList& knots, int p, int ml,
                            int mu, WyrCoreBandMatrix& matrix) {
  const int n = static_cast<int>(w.size());
  matrix.assign(ml + mu + 2, std::vector<double>(n + 1, 0.0));
  matrix[BandRow(mu, 1, 1)][1] = 1.0;
  matrix[BandRow(mu, n, n)][n] = 1.0;
  for (int i = 1; i <= n - 2; i++) {
    const int span = FindSpan(n, p, knots, w[i]);
    int status = 0;
    const std::vector<double> values = BSplineBasisFunctions(p, knots, w[i], span, status);
    if (status != 0) return false;
    const int row = i + 1;
    for (int c = 0; c <= p; c++) {
      const int column = span - p + 1 + c;
      const int r = BandRow(mu, row, column);
      // Some of the p + 1 basis columns can lie outside the band. A zero there may be dropped, but
      // a nonzero value has no storage, so the build fails rather than solve a different system.
      if (r < 1 || r > ml + mu + 1 || column < 1 || column > n) {
        if (values[c] != 0.0) return false;
        continue;
      }
      matrix[r][column] = values[c];
    }
  }
  return true;
}

}  // namespace

void ChordLengthParameters(const WyrCorePointList& points, WyrCoreParameterList& parameters) {
  const size_t n = points.size();
  parameters.assign(n, 0.0);
  if (n < 2) return;
  double total = 0.0;
  for (size_t i = 1; i < n; i++) total += points[i].DistanceTo(points[i - 1]);
  // Dividing by a zero length is avoided by leaving the parameters at 0; for three or more points
  // InterpolateNurbsCurve then finds no curve.
  if (total == 0.0) return;
  for (size_t i = 1; i < n; i++) parameters[i] = parameters[i - 1] + points[i].DistanceTo(points[i - 1]) / total;
  parameters[n - 1] = 1.0;
}

void AveragedKnots(const WyrCoreParameterList& parameters, int degree, WyrCoreParameterList& knots) {
  const int n = static_cast<int>(parameters.size());
  const int p = degree;
  knots.clear();
  if (p < 1 || n < 1) return;
  knots.assign(n + p + 1, 0.0);
  for (int i = n; i <= n + p; i++) knots[i] = 1.0;
  // The parameters 0, 0.2, 0.5, 0.7, 1 at degree 3 leave one interior knot, knots[4] = (0.2 + 0.5
  // + 0.7) / 3, about 0.467. With four points the loop does not run and the curve has a single
  // span.
  for (g_work.j = 1; g_work.j <= n - p - 1; g_work.j++) {
    double sum = 0.0;
    for (g_work.i = g_work.j; g_work.i <= g_work.j + p - 1; g_work.i++) sum += parameters[g_work.i];
    knots[p + g_work.j] = sum / p;
  }
}

std::vector<double> BSplineBasisFunctions(int degree, const WyrCoreParameterList& knots, double u, int span,
                                          int& status) {
  status = 0;
  const int p = degree;
  // The recursion reads knots[span - p + 1] to knots[span + p], so both ends are checked first.
  if (p < 0 || span - p + 1 < 0 || span + p >= static_cast<int>(knots.size())) {
    status = -1;
    return std::vector<double>(std::max(p, 0) + 1, 0.0);
  }
  g_work.basis.assign(p + 1, 0.0);
  g_work.left.assign(p + 1, 0.0);
  g_work.right.assign(p + 1, 0.0);
  g_work.basis[0] = 1.0;
  // Each pass raises the degree by one in place, and saved carries the share of the next function.
  // For degree 1, knots 0 0 1 1, u = 0.25 and span 1, left[1] is 0.25 and right[1] is 0.75, giving
  // the values 0.75 and 0.25.
  for (g_work.j = 1; g_work.j <= p; g_work.j++) {
    g_work.left[g_work.j] = u - knots[span + 1 - g_work.j];
    g_work.right[g_work.j] = knots[span + g_work.j] - u;
    double saved = 0.0;
    for (g_work.k = 0; g_work.k < g_work.j; g_work.k++) {
      const double denominator = g_work.right[g_work.k + 1] + g_work.left[g_work.j - g_work.k];
      if (std::fabs(denominator) < DBL_MIN) {
        status = -1;
        return g_work.basis;
      }
      const double temp = g_work.basis[g_work.k] / denominator;
      g_work.basis[g_work.k] = saved + g_work.right[g_work.k + 1] * temp;
      saved = g_work.left[g_work.j - g_work.k] * temp;
    }
    g_work.basis[g_work.j] = saved;
  }
  return g_work.basis;
}

void BandedLUDecompose(WyrCoreBandMatrix& a, int n, int ml, int mu, int& status) {
  status = 0;
  if (!BandFits(a, n, ml, mu)) return;
  for (g_work.k = 1; g_work.k < n; g_work.k++) {
    const int k = g_work.k;
    const double pivot = a[BandRow(mu, k, k)][k];
    if (pivot == 0.0) {
      status = 2;
      return;
    }
    const int last_row = std::min(k + ml, n);
    const int last_column = std::min(k + mu, n);
    for (g_work.i = k + 1; g_work.i <= last_row; g_work.i++) {
      const int i = g_work.i;
      const double factor = a[BandRow(mu, i, k)][k] / pivot;
      // The multiplier takes the place of the eliminated element, where BandedLUSolve reads it for
      // the right-hand side.
      a[BandRow(mu, i, k)][k] = factor;
      for (g_work.j = k + 1; g_work.j <= last_column; g_work.j++) {
        a[BandRow(mu, i, g_work.j)][g_work.j] -= factor * a[BandRow(mu, k, g_work.j)][g_work.j];
      }
    }
  }
  // The last pivot has nothing below it to eliminate, but the back substitution still divides by
  // it.
  status = (a[BandRow(mu, n, n)][n] == 0.0) ? 2 : 1;
}

void BandedLUSolve(const WyrCoreBandMatrix& a, int n, int ml, int mu, std::vector<double>& b) {
  if (!BandFits(a, n, ml, mu) || b.size() < static_cast<size_t>(n + 1)) return;
  for (g_work.k = 1; g_work.k < n; g_work.k++) {
    const int last_row = std::min(g_work.k + ml, n);
    for (g_work.i = g_work.k + 1; g_work.i <= last_row; g_work.i++) {
      b[g_work.i] -= a[BandRow(mu, g_work.i, g_work.k)][g_work.k] * b[g_work.k];
    }
  }
  for (g_work.k = n; g_work.k >= 1; g_work.k--) {
    b[g_work.k] /= a[BandRow(mu, g_work.k, g_work.k)][g_work.k];
    const int first_row = std::max(1, g_work.k - mu);
    for (g_work.i = first_row; g_work.i < g_work.k; g_work.i++) {
      b[g_work.i] -= a[BandRow(mu, g_work.i, g_work.k)][g_work.k] * b[g_work.k];
    }
  }
}

ON_NurbsCurve* InterpolateNurbsCurve(const WyrCorePointList& points, int& degree) {
  const int n = static_cast<int>(points.size());
  // Two points give degree 1, three give 2, four or more give 3. The choice is written back even
  // when no curve follows.
  if (degree < 0) degree = std::min(n - 1, 3);
  const int p = degree;
  if (p < 1 || n < 2 || p >= n) return nullptr;

  WyrCoreParameterList w, knots;
  ChordLengthParameters(points, w);
  AveragedKnots(w, p, knots);

  // One super-diagonal more than the p - 1 of distinct parameters: repeated parameters (and
  // degree 1) put a basis value there.
  const int ml = p - 1, mu = p;
  WyrCoreBandMatrix matrix;
  int status = 0;
  bool solvable = BuildCollocationMatrix(w, knots, p, ml, mu, matrix);
  if (solvable) {
    BandedLUDecompose(matrix, n, ml, mu, status);
    solvable = (status == 1);
  }
  ON_NurbsCurve* curve = nullptr;
  if (solvable) {
    curve = new ON_NurbsCurve(3, false, p + 1, n);
    std::vector<double> b(n + 1);
    // The same factors serve all three axes; b is refilled each time because the solution
    // overwrites it.
    for (int axis = 0; axis < 3 && curve != nullptr; axis++) {
      for (int i = 0; i < n; i++) b[i + 1] = points[i][axis];
      BandedLUSolve(matrix, n, ml, mu, b);
      for (int i = 0; i < n; i++) curve->m_cv[i * curve->m_cv_stride + axis] = b[i + 1];
    }
    // ON_NurbsCurve leaves out the first and last value of the full knot vector, so 5 points at
    // degree 3 store 7 of the 9 knots, starting at knots[1].
    for (int i = 0; i < n + p - 1; i++) curve->m_knot[i] = knots[i + 1];
    curve->SetDomain(0.0, 1.0);
  }
  g_work.Release();
  return curve;
}
