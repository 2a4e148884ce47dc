/*
 * Reads three leading integers, then a pointer and orientation flag per void shell.
 */
#include "CParam_186.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_186::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertManifoldSolidBRep(this); }

int CParam_186::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(2);
  const int n = ReadInteger();
  // Void i sits at 3 + 2i and its flag at 4 + 2i; seven values make (7 - 3) / 2 = 2 voids.
  for (int i = 0; i < n && !AtEnd(); ++i) ReadIntegers(2);
  return 0;
}
