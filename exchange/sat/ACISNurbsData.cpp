#include "ACISNurbsData.h"

#include <cmath>

#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"

namespace {
constexpr double kSmallestNormal = 2.2250738585072014e-308;

// A homogeneous control point of dimension dim (its weight follows when rational).
bool FromHomogeneous(const double* cv, int dim, bool rational, double point[3], double& weight) {
  if (!cv || dim < 1) return false;
  weight = rational ? cv[dim] : 1.0;
  const double divisor = rational && std::fabs(cv[dim]) > kSmallestNormal ? cv[dim] : 1.0;
  for (int k = 0; k < 3; ++k) point[k] = k < dim ? cv[k] / divisor : 0.0;
  return true;
}
}  // namespace

void ACISDistinctKnots(const double* knots, int count, std::vector<double>& values, std::vector<int>& multiplicities) {
  values.clear();
  multiplicities.clear();
  // The arrays live as long as their entity: counted first, so that each is made once at its size.
  size_t distinct = 0;
  for (int k = 0; knots && k < count; ++k)
    if (k == 0 || knots[k] != knots[k - 1]) ++distinct;
  values.reserve(distinct);
  multiplicities.reserve(distinct);
  for (int k = 0; knots && k < count;) {
    int m = 1;
    while (k + m < count && knots[k + m] == knots[k]) ++m;
    values.push_back(knots[k]);
    multiplicities.push_back(m);
    k += m;
  }
}

bool ACISReadControlPoint(const ON_NurbsCurve& curve, int i, double point[3], double& weight) {
  if (i < 0 || i >= curve.CVCount()) return false;
  return FromHomogeneous(curve.CV(i), curve.Dimension(), curve.IsRational(), point, weight);
}

bool ACISReadControlPoint(const ON_NurbsSurface& surface, int i, int j, double point[3], double& weight) {
  if (i < 0 || i >= surface.CVCount(0) || j < 0 || j >= surface.CVCount(1)) return false;
  return FromHomogeneous(surface.CV(i, j), surface.Dimension(), surface.IsRational(), point, weight);
}
