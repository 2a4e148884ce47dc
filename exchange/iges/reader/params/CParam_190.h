#pragma once
// Parameters of an IGES plane surface (type 190): LOCATION, NORMAL and, in form 1, REFDIR.
#include "CParam_.h"

class CParam_190 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int LOCATION() const { return IntegerValue(0); }  // point
  int NORMAL() const { return IntegerValue(1); }    // direction
  int RefDir() const { return m_refDir; }           // direction; -1 in form 0

 private:
  int m_refDir = -1;
};
