/*
 * Reads the centre pointer and radius, then two form-dependent directions.
 */
#include "CParam_196.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_196::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertSphericalSurface(this); }

int CParam_196::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadInteger();
  ReadReal();
  // The axis must be read before the reference direction, since both calls take the next pointer
  // in the record.
  m_axis = ReadPointerUnlessFormZero();
  m_refDir = ReadPointerUnlessFormZero();
  return 0;
}
