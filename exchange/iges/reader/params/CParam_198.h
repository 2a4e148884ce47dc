#pragma once
// Parameters of an IGES toroidal surface (type 198): LOCATION, AXIS, MAJRAD, MINRAD and, in
// form 1, REFDIR.
#include "CParam_.h"

class CParam_198 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int LOCATION() const { return IntegerValue(0); }  // centre
  int AXIS() const { return IntegerValue(1); }      // direction
  double MAJRAD() const { return RealValue(2); }
  double MINRAD() const { return RealValue(3); }
  int RefDir() const { return m_refDir; }  // direction; -1 in form 0

 private:
  int m_refDir = -1;
};
