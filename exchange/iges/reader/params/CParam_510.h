#pragma once
// Parameters of an IGES face (type 510): SURF, N, OF (outer loop flag), then N loops.
#include "CParam_.h"

class CParam_510 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int SURF() const { return IntegerValue(0); }
  // The number of loops: N, or fewer when the record ends before them.
  int N() const { return ValueCount() > 3 ? ValueCount() - 3 : 0; }
  bool IsOuter() const { return IntegerValue(2) != 0; }
  // Loop i's directory pointer; -1 for i outside 0..N()-1.
  int Loop(int i) const { return i >= 0 && i < N() ? IntegerValue(3 + i) : -1; }
};
