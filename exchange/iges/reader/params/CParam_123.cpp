#include "CParam_123.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_123::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertDirection(this); }

int CParam_123::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(3);
  return 0;
}
