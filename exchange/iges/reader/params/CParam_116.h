#pragma once
// Parameters of an IGES point (type 116).
#include "CParam_.h"

class CParam_116 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double X() const { return RealValue(0); }  // coordinates
  double Y() const { return RealValue(1); }
  double Z() const { return RealValue(2); }
  int PTR() const { return IntegerValue(3); }  // display symbol
};
