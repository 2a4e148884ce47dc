/*
 * Reads depth, name and child count, then the child pointers, up to the end of the record.
 */
#include "CParam_308.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_308::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertSubfigureDefinition(this); }

int CParam_308::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadInteger();
  // The name is kept apart, yet counts as position 1, so children start at 3.
  m_name = ReadString();
  const int n = ReadInteger();
  for (int i = 0; i < n && !AtEnd(); ++i) ReadInteger();
  return 0;
}
