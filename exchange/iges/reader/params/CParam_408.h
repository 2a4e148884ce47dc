#pragma once
// Parameters of an IGES singular subfigure instance (type 408).
#include "CParam_.h"

class CParam_408 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int DE() const { return IntegerValue(0); }  // subfigure definition
  double X() const { return RealValue(1); }  // translation
  double Y() const { return RealValue(2); }
  double Z() const { return RealValue(3); }
  double S() const { return RealValue(4); }  // scale
};
