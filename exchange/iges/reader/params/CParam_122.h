#pragma once
// Parameters of an IGES tabulated cylinder (type 122).
#include "CParam_.h"

class CParam_122 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int DE() const { return IntegerValue(0); }  // directrix
  double LX() const { return RealValue(1); }  // terminate point of the generatrix
  double LY() const { return RealValue(2); }
  double LZ() const { return RealValue(3); }
};
