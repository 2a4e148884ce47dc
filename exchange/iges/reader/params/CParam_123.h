#pragma once
// Parameters of an IGES direction (type 123).
#include "CParam_.h"

class CParam_123 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double X() const { return RealValue(0); }  // components
  double Y() const { return RealValue(1); }
  double Z() const { return RealValue(2); }
};
