/*
 * Reads a loop as a list of edge uses, each with its own list of parameter-space curves.
 * ReadParameters rebuilds the list, and the accessors reach it through Record and Pair, which
 * return null outside the lists. Convert passes the object to the behavior once it is filled.
 */
#include "CParam_508.h"

#include "WyrIGESBehavior.h"

ON_Object* CParam_508::Convert(WyrIGESBehavior* behavior) { return behavior->ConvertLoop(this); }

int CParam_508::ReadParameters(const char* text, char parameterDelimiter, char recordDelimiter) {
  CParam_::ReadParameters(text, parameterDelimiter, recordDelimiter);
  m_edges.clear();
  const int n = ReadInteger();
  for (int i = 0; i < n && !AtEnd(); ++i) {
    IGESLoopEdge edge;
    edge.type = ReadInteger();
    edge.list = ReadInteger();
    edge.index = ReadInteger();
    edge.orientation = ReadInteger() != 0;
    const int k = ReadInteger();
    for (int j = 0; j < k && !AtEnd(); ++j) {
      // The flag is read into a local first; two reads inside one argument list could run in
      // either order and swap flag and pointer.
      const bool isoparametric = ReadInteger() != 0;
      edge.parameterCurves.emplace_back(isoparametric, ReadInteger());
    }
    m_edges.push_back(std::move(edge));
  }
  return 0;
}

// The pointer refers into m_edges and is invalid after the next ReadParameters.
const IGESLoopEdge* CParam_508::Record(int i) const {
  return i >= 0 && i < RecordCount() ? &m_edges[static_cast<size_t>(i)] : nullptr;
}

// A bad i gives 0, which also means an edge, so check i against RecordCount() where the difference
// matters.
int CParam_508::Type(int i) const { return Record(i) ? Record(i)->type : 0; }
int CParam_508::List(int i) const { return Record(i) ? Record(i)->list : 0; }
int CParam_508::Index(int i) const { return Record(i) ? Record(i)->index : 0; }
bool CParam_508::Orientation(int i) const { return Record(i) ? Record(i)->orientation : true; }

int CParam_508::ParameterCurveCount(int i) const {
  return Record(i) ? static_cast<int>(Record(i)->parameterCurves.size()) : 0;
}

const std::pair<bool, int>* CParam_508::Pair(int i, int j) const {
  const IGESLoopEdge* edge = Record(i);
  return edge && j >= 0 && j < static_cast<int>(edge->parameterCurves.size())
             ? &edge->parameterCurves[static_cast<size_t>(j)]
             : nullptr;
}

// False can mean a missing pair as well as a cleared flag; ParameterCurveCount tells them apart.
bool CParam_508::IsIsoparametric(int i, int j) const { return Pair(i, j) ? Pair(i, j)->first : false; }
int CParam_508::ParameterCurve(int i, int j) const { return Pair(i, j) ? Pair(i, j)->second : -1; }
