/*
 * Reads two integers and a real, then keeps the form-dependent reference direction in m_refDir;
 * the order follows the record.
 */
#include "CParam_192.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_192::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertCylindricalSurface(this); }

int CParam_192::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  ReadIntegers(2);
  ReadReal();
  m_refDir = ReadPointerUnlessFormZero();
  return 0;
}
