/*
 * Reads the definition pointer, then four reals, so the translation is at positions 1-3 and the
 * scale at 4.
 */
#include "CParam_408.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_408::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertSingularSubfigureInstance(this); }

int CParam_408::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(1);
  ReadReals(4);
  return 0;
}
