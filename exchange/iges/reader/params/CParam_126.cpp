#include "CParam_126.h"

#include <cstdint>

#include "WyrIGESBehavior.h"

ON_Object* CParam_126::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertRationalBSplineCurve(this); }

int CParam_126::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_knots.clear();
  m_weights.clear();
  m_points.clear();
  const int64_t k = ReadInteger();
  const int64_t m = ReadInteger();
  ReadIntegers(4);
  const int64_t knotCount = k + m + 2;
  for (int64_t i = 0; i < knotCount && !AtEnd(); ++i) m_knots.push_back(ReadReal());
  for (int64_t i = 0; i <= k && !AtEnd(); ++i) m_weights.push_back(ReadReal());
  for (int64_t i = 0; i <= k && !AtEnd(); ++i) {
    const double x = ReadReal();
    const double y = ReadReal();
    const double z = ReadReal();
    m_points.emplace_back(x, y, z);
  }
  m_v0 = ReadReal();
  m_v1 = ReadReal();
  ReadReals(3);  // the normal of a planar curve
  return 0;
}
