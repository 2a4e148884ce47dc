/*
 * Reads a face's parameters in record order and passes its conversion to the behavior.
 */
#include "CParam_510.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_510::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertFace(this); }

int CParam_510::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadInteger();
  const int n = ReadInteger();
  ReadInteger();
  // n only bounds the reading: N() counts the values held, not this number.
  for (int i = 0; i < n && !AtEnd(); ++i) ReadInteger();
  return 0;
}
