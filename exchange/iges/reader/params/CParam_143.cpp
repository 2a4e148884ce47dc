/*
 * Reads two integers, a count and that many boundary pointers, stopping early at the end of the
 * record.
 */
#include "CParam_143.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_143::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertBoundedSurface(this); }

int CParam_143::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(2);
  const int n = ReadInteger();
  // The result is dropped here because Boundary(i) looks the value up at position 3 + i.
  for (int i = 0; i < n && !AtEnd(); ++i) ReadInteger();
  return 0;
}
