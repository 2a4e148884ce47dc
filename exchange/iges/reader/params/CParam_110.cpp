#include "CParam_110.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_110::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertLine(this); }

int CParam_110::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(6);
  return 0;
}
