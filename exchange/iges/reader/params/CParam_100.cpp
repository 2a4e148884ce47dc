#include "CParam_100.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_100::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertCircularArc(this); }

int CParam_100::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(7);
  return 0;
}
