/*
 * Reads two pointers, then the form-dependent reference direction, which is kept in a member
 * because form 0 has none.
 */
#include "CParam_190.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_190::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertPlaneSurface(this); }

int CParam_190::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(2);
  m_refDir = ReadPointerUnlessFormZero();
  return 0;
}
