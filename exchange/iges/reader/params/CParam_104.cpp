#include "CParam_104.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_104::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertConicArc(this); }

int CParam_104::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(11);
  return 0;
}
