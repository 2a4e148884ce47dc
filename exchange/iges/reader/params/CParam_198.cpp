/*
 * Uses the same ReadAxisFrameLayout as the conical surface, with the two radii at positions 2 and
 * 3.
 */
#include "CParam_198.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_198::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertToroidalSurface(this); }

int CParam_198::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_refDir = ReadAxisFrameLayout();
  return 0;
}
