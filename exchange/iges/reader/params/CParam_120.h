#pragma once
// Parameters of an IGES surface of revolution (type 120).
#include "CParam_.h"

class CParam_120 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int L() const { return IntegerValue(0); }  // axis line
  int C() const { return IntegerValue(1); }  // generatrix
  double SA() const { return RealValue(2); }  // start angle
  double TA() const { return RealValue(3); }  // terminate angle
};
