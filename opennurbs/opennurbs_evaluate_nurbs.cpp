#include "opennurbs_evaluate_nurbs.h"

#include <algorithm>
#include <vector>

namespace {

// Derivatives 0..n of the order basis functions of one span at t (the algorithm of Piegl and
// Tiller, "The NURBS Book", A2.3, with the kernel's knot indexing). ders[k * order + j] is the k-th
// derivative of basis function j. Work arrays: ndu (order * order), left and right (order each),
// a (2 * order).
bool BasisDerivatives(int order, const double* knot, double t, int n, double* ders, double* ndu, double* left,
                      double* right, double* a) {
  const int p = order - 1;
  if (!(knot[p - 1] < knot[p])) return false;  // a span of zero length
  auto NDU = [ndu, order](int i, int j) -> double& { return ndu[i * order + j]; };
  NDU(0, 0) = 1.0;
  for (int j = 1; j <= p; j++) {
    left[j] = t - knot[p - j];
    right[j] = knot[p - 1 + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; r++) {
      NDU(j, r) = right[r + 1] + left[j - r];  // knot differences
      const double temp = NDU(r, j - 1) / NDU(j, r);
      NDU(r, j) = saved + right[r + 1] * temp;  // basis functions
      saved = left[j - r] * temp;
    }
    NDU(j, j) = saved;
  }
  for (int j = 0; j <= p; j++) ders[j] = NDU(j, p);
  double* a0 = a;
  double* a1 = a + order;
  for (int r = 0; r <= p; r++) {
    double* s1 = a0;
    double* s2 = a1;
    s1[0] = 1.0;
    for (int k = 1; k <= n; k++) {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        s2[0] = s1[0] / NDU(pk + 1, rk);
        d = s2[0] * NDU(rk, pk);
      }
      const int j1 = (rk >= -1) ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; j++) {
        s2[j] = (s1[j] - s1[j - 1]) / NDU(pk + 1, rk + j);
        d += s2[j] * NDU(rk + j, pk);
      }
      if (r <= pk) {
        s2[k] = -s1[k - 1] / NDU(pk + 1, r);
        d += s2[k] * NDU(r, pk);
      }
      ders[k * order + r] = d;
      std::swap(s1, s2);
    }
  }
  double factor = p;
  for (int k = 1; k <= n; k++) {
    for (int j = 0; j <= p; j++) ders[k * order + j] *= factor;
    factor *= (p - k);
  }
  return true;
}

// Work space for one evaluation: on the stack up to ON_EVALUATE_NURBS_STACK_ORDER, on the heap
// beyond.
class Workspace {
 public:
  explicit Workspace(int order) {
    const size_t need = Size(order);
    if (need <= sizeof(m_stack) / sizeof(m_stack[0])) {
      m_p = m_stack;
    } else {
      m_heap.resize(need);
      m_p = m_heap.data();
    }
    m_order = static_cast<size_t>(order);
  }
  double* ders() { return m_p; }                                   // order * order
  double* ndu() { return m_p + m_order * m_order; }                 // order * order
  double* left() { return m_p + 2 * m_order * m_order; }            // order
  double* right() { return m_p + 2 * m_order * m_order + m_order; }  // order
  double* a() { return m_p + 2 * m_order * m_order + 2 * m_order; }  // 2 * order
  double* weights() { return m_p + 2 * m_order * m_order + 4 * m_order; }  // order

 private:
  static size_t Size(int order) {
    const size_t k = static_cast<size_t>(order);
    return 2 * k * k + 5 * k;
  }
  double m_stack[2 * ON_EVALUATE_NURBS_STACK_ORDER * ON_EVALUATE_NURBS_STACK_ORDER + 5 * ON_EVALUATE_NURBS_STACK_ORDER];
  std::vector<double> m_heap;
  double* m_p;
  size_t m_order;
};

// BasisDerivatives for order 2, step for step the same arithmetic (so the same bits), without
// the work arrays: ders holds 2 values, or 4 with the first derivatives (n = 1).
bool LinearBasisDerivatives(const double* knot, double t, int n, double* ders) {
  if (!(knot[0] < knot[1])) return false;  // a span of zero length
  const double left = t - knot[0], right = knot[1] - t;
  const double sum = right + left;
  const double temp = 1.0 / sum;
  ders[0] = 0.0 + right * temp;
  ders[1] = left * temp;
  if (n >= 1) {
    const double down = -1.0 / sum, up = 1.0 / sum;
    ders[2] = (0.0 + down * 1.0) * 1.0;
    ders[3] = (up * 1.0) * 1.0;
  }
  return true;
}

// The span's point and derivatives 0..der_count (v, v_stride apart) from the basis derivatives
// 0..n (ders, order apart); weight_ders has room for n + 1 values.
bool CombineSpan(int dim, bool is_rat, int order, int cv_stride, const double* cv, int der_count, int n,
                 const double* ders, double* weight_ders, int v_stride, double* v) {
  // Derivatives of the (homogeneous) coordinates, and of the weight for a rational span.
  for (int k = 0; k <= der_count; k++) {
    double* vk = v + static_cast<size_t>(k) * v_stride;
    for (int c = 0; c < dim; c++) vk[c] = 0.0;
    if (k > n) {
      continue;
    }
    const double* basis = ders + static_cast<size_t>(k) * order;
    double wk = 0.0;
    for (int j = 0; j < order; j++) {
      const double* P = cv + static_cast<size_t>(j) * cv_stride;
      for (int c = 0; c < dim; c++) vk[c] += basis[j] * P[c];
      if (is_rat) wk += basis[j] * P[dim];
    }
    if (is_rat) weight_ders[k] = wk;
  }
  if (!is_rat) return true;

  // Quotient rule: C(k) = (A(k) - sum_{i=1..k} binomial(k, i) w(i) C(k-i)) / w(0), computed in
  // place from C(0) upward.
  const double w0 = weight_ders[0];
  if (w0 == 0.0) return false;
  for (int k = 0; k <= der_count; k++) {
    double* vk = v + static_cast<size_t>(k) * v_stride;
    double binomial = 1.0;
    for (int i = 1; i <= k && i <= n; i++) {
      binomial = binomial * (k - i + 1) / i;
      const double f = binomial * weight_ders[i];
      const double* c = v + static_cast<size_t>(k - i) * v_stride;
      for (int d = 0; d < dim; d++) vk[d] -= f * c[d];
    }
    for (int d = 0; d < dim; d++) vk[d] /= w0;
  }
  return true;
}

}  // namespace

bool ON_EvaluateNurbsBasis(int order, const double* knot, double t, double* N) {
  if (order < 1 || !knot || !N) return false;
  if (order == 1) {
    N[0] = 1.0;
    return true;
  }
  Workspace w(order);
  if (!BasisDerivatives(order, knot, t, 0, w.ders(), w.ndu(), w.left(), w.right(), w.a())) return false;
  std::copy(w.ders(), w.ders() + order, N);
  return true;
}

bool ON_EvaluateNurbsSpan(int dim, bool is_rat, int order, const double* knot, int cv_stride, const double* cv,
                          int der_count, double t, int v_stride, double* v) {
  const int cv_size = dim + (is_rat ? 1 : 0);
  if (dim < 1 || order < 2 || !knot || !cv || cv_stride < cv_size || der_count < 0 || v_stride < dim || !v)
    return false;
  const int p = order - 1;
  const int n = std::min(der_count, p);  // higher derivatives of a polynomial of degree p are zero
  if (order == 2) {
    // Lines (the edges and trims of breps made from meshes) are most of what is evaluated.
    double ders[4], weight_ders[2];
    return LinearBasisDerivatives(knot, t, n, ders) &&
           CombineSpan(dim, is_rat, order, cv_stride, cv, der_count, n, ders, weight_ders, v_stride, v);
  }
  Workspace w(order);
  double* ders = w.ders();
  if (!BasisDerivatives(order, knot, t, n, ders, w.ndu(), w.left(), w.right(), w.a())) return false;
  return CombineSpan(dim, is_rat, order, cv_stride, cv, der_count, n, ders, w.weights(), v_stride, v);
}

bool ON_EvaluateQuotientRule(int dim, int der_count, int v_stride, double* v) {
  if (dim < 1 || der_count < 0 || v_stride < dim + 1 || !v) return false;
  const double w0 = v[dim];
  if (w0 == 0.0) return false;
  for (int k = 0; k <= der_count; k++) {
    double* vk = v + static_cast<size_t>(k) * v_stride;
    double binomial = 1.0;
    for (int i = 1; i <= k; i++) {
      binomial = binomial * (k - i + 1) / i;
      const double f = binomial * v[static_cast<size_t>(i) * v_stride + dim];
      const double* c = v + static_cast<size_t>(k - i) * v_stride;
      for (int d = 0; d < dim; d++) vk[d] -= f * c[d];
    }
    for (int d = 0; d < dim; d++) vk[d] /= w0;
  }
  return true;
}
