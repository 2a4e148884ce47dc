#pragma once
// Parameters of an IGES ruled surface (type 118).
#include "CParam_.h"

class CParam_118 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int DE1() const { return IntegerValue(0); }  // first curve
  int DE2() const { return IntegerValue(1); }  // second curve
  int DIRFLG() const { return IntegerValue(2); }  // direction flag
  int DEVFLG() const { return IntegerValue(3); }  // developable surface flag
};
