#pragma once
// Parameters of an IGES right circular conical surface (type 194): LOCATION, AXIS, RADIUS,
// SANGLE (degrees) and, in form 1, REFDIR.
#include "CParam_.h"

class CParam_194 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int LOCATION() const { return IntegerValue(0); }  // point on the axis
  int AXIS() const { return IntegerValue(1); }      // direction
  double RADIUS() const { return RealValue(2); }
  double SANGLE() const { return RealValue(3); }  // semi-angle in degrees
  double AngleRadians() const { return SANGLE() * 0.017453292519943295; }
  int RefDir() const { return m_refDir; }  // direction; -1 in form 0

 private:
  int m_refDir = -1;
};
