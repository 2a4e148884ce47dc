/*
 * Reads a count and that many coordinate triples, counting the triples begun before the record
 * ends.
 */
#include "CParam_502.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_502::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertVertexList(this); }

int CParam_502::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  // Starting from zero keeps a second read from adding to the first count.
  m_count = 0;
  const int n = ReadInteger();
  for (int i = 0; i < n && !AtEnd(); ++i) {
    ReadReals(3);
    ++m_count;
  }
  return 0;
}

ON_3dPoint CParam_502::Vertex(int i) const {
  if (i < 0 || i >= m_count) return ON_3dPoint(0.0, 0.0, 0.0);
  // Position 0 holds the count, so vertex 2 starts at 1 + 3 * 2 = 7.
  const int k = 1 + 3 * i;
  return ON_3dPoint(RealValue(k), RealValue(k + 1), RealValue(k + 2));
}
