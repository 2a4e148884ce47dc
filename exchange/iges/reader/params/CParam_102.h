#pragma once
// Parameters of an IGES composite curve (type 102): N, then the N member curves.
#include "CParam_.h"

class CParam_102 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The number of members: N, or fewer when the record ends before them.
  int N() const { return ValueCount() > 1 ? ValueCount() - 1 : 0; }
  // Member i's directory pointer; -1 for i outside 0..N()-1.
  int Pointer(int i) const { return i >= 0 && i < N() ? IntegerValue(i + 1) : -1; }
};
