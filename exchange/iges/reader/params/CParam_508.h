#pragma once
// Parameters of an IGES loop (type 508): N, then per edge use its type (0 edge, 1 vertex), the
// edge or vertex list, the index in that list, the orientation and K parameter-space curves with
// their isoparametric flags.
#include <utility>
#include <vector>

#include "CParam_.h"

struct IGESLoopEdge {
  int type = 0;             // 0 edge, 1 vertex
  int list = 0;             // edge list or vertex list pointer
  int index = 0;            // 1-based index in that list
  bool orientation = true;  // OF non-zero: the edge runs along its curve
  std::vector<std::pair<bool, int>> parameterCurves;  // (isoparametric, curve pointer)
};

class CParam_508 : public CParam_ {
 public:
  ON_Object* Convert(WyrIGESBehavior* behavior) override;
  int ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) override;

  // The edge uses the record holds (at most N).
  int RecordCount() const { return static_cast<int>(m_edges.size()); }
  // Record i, or null outside the list.
  const IGESLoopEdge* Record(int i) const;
  int Type(int i) const;
  int List(int i) const;
  int Index(int i) const;
  bool Orientation(int i) const;
  int ParameterCurveCount(int i) const;
  bool IsIsoparametric(int i, int j) const;
  int ParameterCurve(int i, int j) const;  // -1 outside the lists

 private:
  const std::pair<bool, int>* Pair(int i, int j) const;

  std::vector<IGESLoopEdge> m_edges;
};
