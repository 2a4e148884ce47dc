/*
 * Reads five integers, then nine reals, so the accessors find integers at positions 0-4 and reals
 * at 5-13.
 */
#include "CParam_130.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_130::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertOffsetCurve(this); }

int CParam_130::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(5);
  ReadReals(9);
  return 0;
}
