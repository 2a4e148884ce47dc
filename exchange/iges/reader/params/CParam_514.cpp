/*
 * Reads a shell's pairs in record order and passes its conversion to the behavior.
 */
#include "CParam_514.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_514::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertShell(this); }

int CParam_514::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  // Without this, a second read would add to the first one's count.
  m_count = 0;
  const int n = ReadInteger();
  for (int i = 0; i < n && !AtEnd(); ++i) {
    ReadIntegers(2);
    ++m_count;
  }
  return 0;
}
