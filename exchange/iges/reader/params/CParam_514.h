#pragma once
// Parameters of an IGES shell (type 514): N, then N (face, orientation) pairs.
#include "CParam_.h"

class CParam_514 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The number of faces: N, or fewer when the record ends before them.
  int N() const { return m_count; }
  // Face i's directory pointer (-1 outside 0..N()-1) and its orientation flag (true: the face
  // normal agrees with its surface's).
  int Face(int i) const { return i >= 0 && i < m_count ? IntegerValue(1 + 2 * i) : -1; }
  bool Orientation(int i) const { return i >= 0 && i < m_count && IntegerValue(2 + 2 * i) != 0; }

 private:
  int m_count = 0;
};
