#pragma once
// Parameters of an IGES trimmed parametric surface (type 144): PTS, N1, N2, PTO, then N2 inner
// boundaries.
#include "CParam_.h"

class CParam_144 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int PTS() const { return IntegerValue(0); }  // surface
  int N1() const { return IntegerValue(1); }   // 0: the outer boundary is the domain's
  int N2() const { return IntegerValue(2); }   // inner boundaries, as the file says
  int PTO() const { return IntegerValue(3); }  // outer boundary
  // The inner boundaries the record holds (at most N2).
  int InnerCount() const { return ValueCount() > 4 ? ValueCount() - 4 : 0; }
  // Inner boundary i's directory pointer; -1 for i outside 0..InnerCount()-1.
  int Inner(int i) const { return i >= 0 && i < InnerCount() ? IntegerValue(4 + i) : -1; }
};
