#include "CParam_114.h"

#include "WyrIGESBehavior.h"

namespace {

constexpr int kPatchValues = 48;  // 16 coefficients in each of x, y and z

}  // namespace

ON_Object* CParam_114::Convert(WyrIGESBehavior* behavior) {
  return behavior->ConvertParametricSplineSurface(this);
}

int CParam_114::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  for (std::vector<double>& points : m_breakPoints) points.clear();
  m_patches.clear();
  ReadIntegers(4);  // CTYPE, PTYPE, M, N
  const int m = M(), n = N();
  for (int i = 0; i <= m && !AtEnd(); ++i) m_breakPoints[0].push_back(ReadReal());
  for (int j = 0; j <= n && !AtEnd(); ++j) m_breakPoints[1].push_back(ReadReal());
  for (int i = 0; i < m && !AtEnd(); ++i) {
    for (int j = 0; j < n && !AtEnd(); ++j) {
      std::array<double, kPatchValues> patch{};
      for (double& value : patch) value = ReadReal();
      m_patches.push_back(patch);
    }
    ReadReals(kPatchValues);  // the unused patch that closes the row
  }
  return 0;
}

double CParam_114::BreakPoint(int dir, int i) const {
  const std::vector<double>& points = m_breakPoints[dir ? 1 : 0];
  return i >= 0 && i < static_cast<int>(points.size()) ? points[static_cast<size_t>(i)] : 0.0;
}

double CParam_114::Coefficient(int i, int j, int coordinate, int p, int q) const {
  const int n = N();
  if (i < 0 || j < 0 || j >= n || coordinate < 0 || coordinate > 2 || p < 0 || p > 3 || q < 0 || q > 3) return 0.0;
  const long long patch = static_cast<long long>(i) * n + j;
  if (patch >= PatchCount()) return 0.0;
  return m_patches[static_cast<size_t>(patch)][static_cast<size_t>(16 * coordinate + 4 * q + p)];
}
