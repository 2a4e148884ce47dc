#pragma once
// Parameters of an IGES offset curve (type 130).
#include "CParam_.h"

class CParam_130 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int BASE() const { return IntegerValue(0); }  // base curve
  int F() const { return IntegerValue(1); }  // offset distance flag: 1 uniform, 2 linear, 3 function
  int C() const { return IntegerValue(2); }  // distance function curve
  int IDIM() const { return IntegerValue(3); }  // coordinate of the function curve
  int TT() const { return IntegerValue(4); }  // tapered offset type
  double D1() const { return RealValue(5); }  // first offset distance
  double TD1() const { return RealValue(6); }  // its parameter
  double D2() const { return RealValue(7); }  // second offset distance
  double TD2() const { return RealValue(8); }  // its parameter
  double VX() const { return RealValue(9); }  // offset direction
  double VY() const { return RealValue(10); }
  double VZ() const { return RealValue(11); }
  double TT1() const { return RealValue(12); }  // offset curve start parameter
  double TT2() const { return RealValue(13); }  // end parameter
};
