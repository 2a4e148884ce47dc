#include "CParam_102.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_102::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertCompositeCurve(this); }

int CParam_102::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  const int n = ReadInteger();
  for (int i = 0; i < n && !AtEnd(); ++i) ReadInteger();
  return 0;
}
