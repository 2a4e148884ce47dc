#pragma once
// Parameters of an IGES conic arc (type 104).
#include "CParam_.h"

class CParam_104 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double A() const { return RealValue(0); }  // coefficients of A x^2 + B xy + C y^2 + D x + E y + F = 0
  double B() const { return RealValue(1); }
  double C() const { return RealValue(2); }
  double D() const { return RealValue(3); }
  double E() const { return RealValue(4); }
  double F() const { return RealValue(5); }
  double ZT() const { return RealValue(6); }  // plane displacement
  double X1() const { return RealValue(7); }  // start point
  double Y1() const { return RealValue(8); }
  double X2() const { return RealValue(9); }  // end point
  double Y2() const { return RealValue(10); }
};
