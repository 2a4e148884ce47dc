#include "CParam_120.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_120::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertSurfaceOfRevolution(this); }

int CParam_120::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(2);
  ReadReals(2);
  return 0;
}
