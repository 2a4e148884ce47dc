#include "WyrIGESSplineParts.h"

#include <cmath>

#include "opennurbs_defines.h"

bool ParameterPartInside(const ON_Interval& domain, double t0, double t1, ON_Interval& part) {
  const double tolerance = ON_SQRT_EPSILON * domain.Length();
  const bool cutStart = t0 > domain[0] + tolerance && t0 < domain[1];
  const bool cutEnd = t1 < domain[1] - tolerance && t1 > domain[0];
  if (!cutStart && !cutEnd) return false;
  const ON_Interval inside(cutStart ? t0 : domain[0], cutEnd ? t1 : domain[1]);
  if (!(inside.Length() > tolerance)) return false;
  part = inside;
  return true;
}

namespace {

// The ratio of the weights of rows a and a + 1 when it is one ratio for the whole row (within a
// rounding); false when a weight is not positive or the ratios differ.
bool RowWeightRatio(const std::vector<double>& weights, int width, int a, double& scale) {
  for (int j = 0; j < width; ++j) {
    const size_t first = static_cast<size_t>(a) * width + j, second = first + width;
    const double wa = weights[first], wb = weights[second];
    if (!(wa > 0.0 && wb > 0.0)) return false;
    const double ratio = wa / wb;
    if (j == 0) scale = ratio;
    else if (std::fabs(ratio - scale) > 1e-12 * scale) return false;
  }
  return true;
}

// Rows a and a + 1 hold the same points (the weights already in one ratio).
bool RowsMeet(const std::vector<ON_3dPoint>& points, const std::vector<double>& weights, int width, int a,
              double tolerance) {
  for (int j = 0; j < width; ++j) {
    const size_t first = static_cast<size_t>(a) * width + j, second = first + width;
    if ((points[first] / weights[first]).DistanceTo(points[second] / weights[second]) > tolerance) return false;
  }
  return true;
}

// Row a becomes the middle of rows a and a + 1 (both homogeneous, the weights of a + 1 already
// scaled to those of a): where a writer left the pieces a little apart, each piece moves by half
// the gap at its end.
void MeetHalfway(std::vector<ON_3dPoint>& points, std::vector<double>& weights, int width, int a) {
  for (int j = 0; j < width; ++j) {
    const size_t first = static_cast<size_t>(a) * width + j, second = first + width;
    const double w = 0.5 * (weights[first] + weights[second]);
    const ON_3dPoint middle = 0.5 * (points[first] / weights[first] + points[second] / weights[second]);
    points[first] = middle * w;
    weights[first] = w;
  }
}

}  // namespace

bool IsUsableKnotVector(int degree, long long count, const std::vector<double>& knots) {
  if (degree < 1 || count < 1 || static_cast<long long>(knots.size()) != degree + count - 1) return false;
  for (size_t i = 0; i < knots.size(); ++i)
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
  return true;
}

void JoinSplinePieces(int degree, std::vector<double>& knots, int& count, int width, std::vector<ON_3dPoint>& points,
                      std::vector<double>& weights, double tolerance) {
  if (degree < 1 || width < 1 || static_cast<long long>(count) * width != static_cast<long long>(points.size()) ||
      points.size() != weights.size() || knots.size() != static_cast<size_t>(count + degree - 1))
    return;
  size_t s = 1;  // the first knot of a run; runs at the ends are not breaks
  while (s < knots.size()) {
    size_t end = s;
    while (end < knots.size() && knots[end] == knots[s]) ++end;
    double scale = 1.0;
    const bool inner = knots[s - 1] != knots[s] && end < knots.size();
    const int a = static_cast<int>(s);  // the last row before the break
    if (inner && end - s == static_cast<size_t>(degree) + 1 && a + 1 < count &&
        RowWeightRatio(weights, width, a, scale)) {
      for (size_t k = static_cast<size_t>(a + 1) * width; k < points.size(); ++k) {
        points[k] = points[k] * scale;
        weights[k] *= scale;
      }
      if (!RowsMeet(points, weights, width, a, tolerance)) MeetHalfway(points, weights, width, a);
      points.erase(points.begin() + static_cast<long>(a + 1) * width, points.begin() + static_cast<long>(a + 2) * width);
      weights.erase(weights.begin() + static_cast<long>(a + 1) * width,
                    weights.begin() + static_cast<long>(a + 2) * width);
      knots.erase(knots.begin() + static_cast<long>(s));
      --count;
      continue;  // the run is now degree long: looked at again, it is no break
    }
    s = end;
  }
}

void PowerToBezier(const double* a, int degree, double h, double* b) {
  static const double kBinomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  for (int i = 0; i <= degree; ++i) {
    double value = 0.0, scale = 1.0;  // scale = h^j
    for (int j = 0; j <= i; ++j, scale *= h) value += kBinomial[i][j] / kBinomial[degree][j] * a[j] * scale;
    b[i] = value;
  }
}
