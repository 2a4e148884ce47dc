#pragma once
// Parameters of an IGES manifold solid B-rep object (type 186): SHELL, SOF, N, then N void shells
// with their orientation flags.
#include "CParam_.h"

class CParam_186 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int SHELL() const { return IntegerValue(0); }
  int SOF() const { return IntegerValue(1); }
  bool IsReversed() const { return SOF() == 0; }
  int N() const { return IntegerValue(2); }  // void shells, as the file says
  // The void shells the record holds (at most N).
  int VoidCount() const { return ValueCount() > 3 ? (ValueCount() - 3) / 2 : 0; }
  int Void(int i) const { return i >= 0 && i < VoidCount() ? IntegerValue(3 + 2 * i) : -1; }
  bool IsVoidReversed(int i) const { return i >= 0 && i < VoidCount() && IntegerValue(4 + 2 * i) == 0; }
};
