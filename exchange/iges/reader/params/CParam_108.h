#pragma once
// Parameters of an IGES plane (type 108).
#include "CParam_.h"

class CParam_108 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double A() const { return RealValue(0); }  // coefficients of A x + B y + C z = D
  double B() const { return RealValue(1); }
  double C() const { return RealValue(2); }
  double D() const { return RealValue(3); }
  int PTR() const { return IntegerValue(4); }  // bounding curve
  double X() const { return RealValue(5); }  // display symbol position
  double Y() const { return RealValue(6); }
  double Z() const { return RealValue(7); }
  double SIZE() const { return RealValue(8); }  // display symbol size
};
