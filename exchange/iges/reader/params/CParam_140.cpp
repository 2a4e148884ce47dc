/*
 * Reads four reals, then one integer, which puts the surface pointer at position 4, behind the
 * offset direction and distance.
 */
#include "CParam_140.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_140::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertOffsetSurface(this); }

int CParam_140::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(4);
  ReadIntegers(1);
  return 0;
}
