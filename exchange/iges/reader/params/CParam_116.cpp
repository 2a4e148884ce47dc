#include "CParam_116.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_116::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertPoint(this); }

int CParam_116::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(3);
  ReadIntegers(1);
  return 0;
}
