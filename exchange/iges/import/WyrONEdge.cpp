/*
 * Plain storage for one edge use: the setters keep the numbers as given, without checks, and the
 * getters hand them back. A value of -1 stands for a vertex list, vertex index or curve that was
 * not set. Parameter-space curves are kept in the order they were added, and that order is the
 * index by which they are read.
 */
#include "WyrONEdge.h"

ON_OBJECT_IMPLEMENT(WyrONEdge, ON_Object, "6078278A-7204-4e64-B482-BE0E75FBE942");

// Copies carry the object part only; the edge's own fields start over.
WyrONEdge::WyrONEdge(const WyrONEdge& other) : ON_Object(other) {}

WyrONEdge& WyrONEdge::operator=(const WyrONEdge& other) {
  if (this == &other) return *this;
  ON_Object::operator=(other);
  Reset();
  return *this;
}

WyrONEdge::~WyrONEdge() = default;

// Assignment relies on these values being the same as the member initialisers in the header, so
// the two must change together.
void WyrONEdge::Reset() {
  m_startList = m_startIndex = m_endList = m_endIndex = m_curve = -1;
  m_orientation = true;
  m_pcurves.clear();
}

bool WyrONEdge::IsValid(ON_TextLog*) const { return true; }

void WyrONEdge::SetStartVertex(const int& list, const int& index) {
  m_startList = list;
  m_startIndex = index;
}

void WyrONEdge::SetEndVertex(const int& list, const int& index) {
  m_endList = list;
  m_endIndex = index;
}

void WyrONEdge::SetCurve(const int& curve, bool orientation) {
  m_curve = curve;
  m_orientation = orientation;
}

void WyrONEdge::AddPCurve(const int& curve, bool isoparametric) { m_pcurves.emplace_back(curve, isoparametric); }

void WyrONEdge::GetStartVertex(int& list, int& index) const {
  list = m_startList;
  index = m_startIndex;
}

void WyrONEdge::GetEndVertex(int& list, int& index) const {
  list = m_endList;
  index = m_endIndex;
}

// The range test runs before the cast to size_t, so a negative index never becomes a huge
// subscript. With two curves, index 1 gives the second and index 2 gives -1.
int WyrONEdge::GetPCurve(const int& index) const {
  return index >= 0 && index < GetPCurveCount() ? m_pcurves[static_cast<size_t>(index)].first : -1;
}

bool WyrONEdge::IsPCurveIsoparametric(const int& index) const {
  return index >= 0 && index < GetPCurveCount() && m_pcurves[static_cast<size_t>(index)].second;
}
