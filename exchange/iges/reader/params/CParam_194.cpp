/*
 * Leaves the reading to the shared ReadAxisFrameLayout, which must fill positions 0-3 for the
 * accessors and returns the reference direction.
 */
#include "CParam_194.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_194::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertConicalSurface(this); }

int CParam_194::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_refDir = ReadAxisFrameLayout();
  return 0;
}
