/*
 * Reads a B-spline surface record front to back into knot, weight and point lists, then answers
 * lookups in them by direction or by (i, j). The base ReadParameters call comes first because the
 * later reads take no text of their own. Convert passes the object to the behavior, which must not
 * be null.
 */
#include "CParam_128.h"

#include <cstdint>

#include "WyrIGESBehavior.h"

ON_Object* CParam_128::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertRationalBSplineSurface(this); }

int CParam_128::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  // The lists grow by push_back, so a second read would append to the first without these clears.
  for (auto& knots : m_knots) knots.clear();
  m_weights.clear();
  m_points.clear();
  const int64_t k1 = ReadInteger();
  const int64_t k2 = ReadInteger();
  const int64_t m1 = ReadInteger();
  const int64_t m2 = ReadInteger();
  ReadIntegers(5);
  // Upper index 3 with degree 3 gives 3 + 3 + 2 = 8 knots; 64-bit sums keep large file values from
  // overflowing.
  const int64_t knotCounts[2] = {k1 + m1 + 2, k2 + m2 + 2};
  for (int dir = 0; dir < 2; ++dir)
    for (int64_t i = 0; i < knotCounts[dir] && !AtEnd(); ++i) m_knots[dir].push_back(ReadReal());
  // Counts of several billions cannot be in any record; the reading stops at its end anyway.
  const int64_t netCount = k1 < 0 || k2 < 0 ? 0 : (k1 + 1) * (k2 + 1);
  // A negative upper index makes netCount 0; otherwise -3 and -3 would multiply to a count of 4.
  for (int64_t i = 0; i < netCount && !AtEnd(); ++i) m_weights.push_back(ReadReal());
  for (int64_t i = 0; i < netCount && !AtEnd(); ++i) {
    // Named locals fix the order x, y, z, as C++ leaves the evaluation order of call arguments
    // open.
    const double x = ReadReal();
    const double y = ReadReal();
    const double z = ReadReal();
    m_points.emplace_back(x, y, z);
  }
  for (double& bound : m_bounds) bound = ReadReal();
  return 0;
}

double CParam_128::Knot(int dir, int i) const {
  const std::vector<double>& knots = m_knots[dir == 0 ? 0 : 1];
  return i >= 0 && i < static_cast<int>(knots.size()) ? knots[static_cast<size_t>(i)] : 0.0;
}

long long CParam_128::NetIndex(int i, int j) const {
  if (i < 0 || j < 0 || i >= PointCount(0) || j >= PointCount(1)) return -1;
  // With K1 = 3, (1, 2) gives 1 + 4 * 2 = 9.
  return i + PointCount(0) * j;
}

double CParam_128::Weight(int i, int j) const {
  const long long k = NetIndex(i, j);
  // A short record leaves fewer weights than the declared net, so k is checked against the list
  // too.
  return k >= 0 && k < WeightCount() ? m_weights[static_cast<size_t>(k)] : 1.0;
}

ON_3dPoint CParam_128::Point(int i, int j) const {
  const long long k = NetIndex(i, j);
  return k >= 0 && k < NetPointCount() ? m_points[static_cast<size_t>(k)] : ON_3dPoint(0.0, 0.0, 0.0);
}
