#pragma once
// Parameters of an IGES circular arc (type 100).
#include "CParam_.h"

class CParam_100 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double ZT() const { return RealValue(0); }  // displacement of the arc's plane from the XT-YT plane
  double X1() const { return RealValue(1); }  // centre
  double Y1() const { return RealValue(2); }
  double X2() const { return RealValue(3); }  // start point
  double Y2() const { return RealValue(4); }
  double X3() const { return RealValue(5); }  // end point
  double Y3() const { return RealValue(6); }
};
