/*
 * Reads a count, then five integers per edge, and counts the edges begun before the record ends.
 */
#include "CParam_504.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_504::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertEdgeList(this); }

int CParam_504::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_count = 0;
  const int n = ReadInteger();
  for (int i = 0; i < n && !AtEnd(); ++i) {
    // Field 2 of edge 1 is at 1 + 5 * 1 + 2 = 8.
    ReadIntegers(5);
    ++m_count;
  }
  return 0;
}
