#pragma once
// Parameters of an IGES line (type 110).
#include "CParam_.h"
#include "opennurbs_point.h"

class CParam_110 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  double X1() const { return RealValue(0); }  // start point
  double Y1() const { return RealValue(1); }
  double Z1() const { return RealValue(2); }
  double X2() const { return RealValue(3); }  // end point
  double Y2() const { return RealValue(4); }
  double Z2() const { return RealValue(5); }

  ON_3dPoint Start() const { return ON_3dPoint(X1(), Y1(), Z1()); }
  ON_3dPoint End() const { return ON_3dPoint(X2(), Y2(), Z2()); }
};
