#pragma once
// Parameters of an IGES colour definition (type 314).
#include "CParam_.h"

class CParam_314 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double CC1() const { return RealValue(0); }  // red, green and blue in percent
  double CC2() const { return RealValue(1); }
  double CC3() const { return RealValue(2); }
};
