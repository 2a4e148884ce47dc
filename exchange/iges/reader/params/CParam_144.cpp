/*
 * Reads a fixed head of four integers, then the inner boundary pointers, stopping early if the
 * record ends.
 */
#include "CParam_144.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_144::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertTrimmedParametricSurface(this); }

int CParam_144::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(2);
  const int n2 = ReadInteger();
  // PTO stands between N2 and the inner boundaries, which therefore start at position 4.
  ReadInteger();
  for (int i = 0; i < n2 && !AtEnd(); ++i) ReadInteger();
  return 0;
}
