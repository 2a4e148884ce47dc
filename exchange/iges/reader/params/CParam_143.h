#pragma once
// Parameters of an IGES bounded surface (type 143): TYPE, SPTR, N, then N boundaries.
#include "CParam_.h"

class CParam_143 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int TYPE() const { return IntegerValue(0); }
  int SPTR() const { return IntegerValue(1); }
  // The number of boundaries: N, or fewer when the record ends before them.
  int N() const { return ValueCount() > 3 ? ValueCount() - 3 : 0; }
  // Boundary i's directory pointer; -1 for i outside 0..N()-1.
  int Boundary(int i) const { return i >= 0 && i < N() ? IntegerValue(3 + i) : -1; }
};
