/*
 * Reads five integers in the order of the accessors' positions 0-4, then leaves the conversion to
 * the behavior through Convert.
 */
#include "CParam_142.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_142::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertCurveOnParametricSurface(this); }

int CParam_142::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(5);
  return 0;
}
