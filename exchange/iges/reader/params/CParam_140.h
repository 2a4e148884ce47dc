#pragma once
// Parameters of an IGES offset surface (type 140).
#include "CParam_.h"

class CParam_140 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double NX() const { return RealValue(0); }  // offset indicator
  double NY() const { return RealValue(1); }
  double NZ() const { return RealValue(2); }
  double D() const { return RealValue(3); }  // distance
  int DE() const { return IntegerValue(4); }  // surface
};
