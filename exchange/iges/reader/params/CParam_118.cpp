#include "CParam_118.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_118::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertRuledSurface(this); }

int CParam_118::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(4);
  return 0;
}
