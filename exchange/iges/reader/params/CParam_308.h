#pragma once
// Parameters of an IGES subfigure definition (type 308): DEPTH, NAME, N, then N children.
#include <string>

#include "CParam_.h"

class CParam_308 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  int DEPTH() const { return IntegerValue(0); }
  const char* NAME() const { return m_name.c_str(); }
  // The number of children: N, or fewer when the record ends before them.
  int N() const { return ValueCount() > 3 ? ValueCount() - 3 : 0; }
  // Child i's directory pointer; -1 for i outside 0..N()-1.
  int Child(int i) const { return i >= 0 && i < N() ? IntegerValue(3 + i) : -1; }

 private:
  std::string m_name;
};
