#pragma once
// Parameters of an IGES curve on a parametric surface (type 142).
#include "CParam_.h"

class CParam_142 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int CRTN() const { return IntegerValue(0); }  // how the curve was created
  int SPTR() const { return IntegerValue(1); }  // surface
  int BPTR() const { return IntegerValue(2); }  // parameter-space curve
  int CPTR() const { return IntegerValue(3); }  // model-space curve
  int PREF() const { return IntegerValue(4); }  // preferred representation
};
