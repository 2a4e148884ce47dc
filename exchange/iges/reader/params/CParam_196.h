#pragma once
// Parameters of an IGES spherical surface (type 196): LOCATION, RADIUS and, in form 1, AXIS and
// REFDIR.
#include "CParam_.h"

class CParam_196 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int LOCATION() const { return IntegerValue(0); }  // centre
  double RADIUS() const { return RealValue(1); }
  int Axis() const { return m_axis; }      // direction; -1 in form 0
  int RefDir() const { return m_refDir; }  // direction; -1 in form 0

 private:
  int m_axis = -1;
  int m_refDir = -1;
};
