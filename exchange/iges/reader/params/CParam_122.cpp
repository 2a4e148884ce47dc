#include "CParam_122.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_122::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertTabulatedCylinder(this); }

int CParam_122::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(1);
  ReadReals(3);
  return 0;
}
