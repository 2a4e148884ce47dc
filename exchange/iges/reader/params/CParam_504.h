#pragma once
// Parameters of an IGES edge list (type 504): N, then per edge its curve, start vertex (list and
// index) and terminate vertex (list and index).
#include "CParam_.h"

class CParam_504 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The number of edges: N, or fewer when the record ends before them.
  int N() const { return m_count; }
  // Edge i's fields (i 0-based); 0 outside 0..N()-1.
  int Curve(int i) const { return EdgeValue(i, 0); }
  int StartVertexList(int i) const { return EdgeValue(i, 1); }
  int StartVertex(int i) const { return EdgeValue(i, 2); }
  int EndVertexList(int i) const { return EdgeValue(i, 3); }
  int EndVertex(int i) const { return EdgeValue(i, 4); }

 private:
  int EdgeValue(int i, int field) const { return i >= 0 && i < m_count ? IntegerValue(1 + 5 * i + field) : 0; }

  int m_count = 0;
};
