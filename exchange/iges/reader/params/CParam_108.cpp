#include "CParam_108.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_108::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertPlane(this); }

int CParam_108::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(4);
  ReadIntegers(1);
  ReadReals(4);
  return 0;
}
