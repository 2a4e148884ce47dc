/*
 * Reads three reals, the colour percentages that the accessors return unscaled, and leaves the
 * conversion to the behavior.
 */
#include "CParam_314.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_314::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertColorDefinition(this); }

int CParam_314::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadReals(3);
  return 0;
}
