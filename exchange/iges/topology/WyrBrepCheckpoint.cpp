/*
 * Undoes additions to a brep by element counts: the constructor notes the array sizes, and Restore
 * cuts the arrays back to them, then drops what still refers to the cut elements. This relies on
 * new elements being appended, so that an index at or above the noted count is a new one.
 */
#include "WyrBrepCheckpoint.h"

#include <algorithm>

namespace {

template <class Array>
void PopOwned(Array& array, int count) {
  // Remove only drops the pointer from the array, so the object is deleted first.
  while (array.Count() > count) {
    delete array[array.Count() - 1];
    array.Remove();
  }
}

void DropIndicesFrom(ON_SimpleArray<int>& indices, int first_new) {
  // Runs backwards because Remove moves the later elements down.
  for (int k = indices.Count() - 1; k >= 0; k--) {
    if (indices[k] >= first_new) indices.Remove(k);
  }
}

}  // namespace

WyrBrepCheckpoint::WyrBrepCheckpoint(const ON_Brep& brep)
    : m_S(brep.m_S.Count()),
      m_C2(brep.m_C2.Count()),
      m_C3(brep.m_C3.Count()),
      m_V(brep.m_V.Count()),
      m_E(brep.m_E.Count()),
      m_T(brep.m_T.Count()),
      m_L(brep.m_L.Count()),
      m_F(brep.m_F.Count()) {}

void WyrBrepCheckpoint::Restore(ON_Brep& brep, WyrBrepVertexList* vertices, WyrBrepEdgeCurveMap* edge_curves,
                                WyrBrepEdgeMap* edges) const {
  while (brep.m_F.Count() > m_F) brep.m_F.Remove();
  while (brep.m_L.Count() > m_L) brep.m_L.Remove();
  while (brep.m_T.Count() > m_T) brep.m_T.Remove();
  while (brep.m_E.Count() > m_E) brep.m_E.Remove();
  while (brep.m_V.Count() > m_V) brep.m_V.Remove();
  // Curves and surfaces go after the trims, edges and faces that refer to them.
  PopOwned(brep.m_C2, m_C2);
  PopOwned(brep.m_C3, m_C3);
  PopOwned(brep.m_S, m_S);
  // Older edges can have gained trims: with m_T = 12, indices from 12 up go.
  for (int ei = 0; ei < brep.m_E.Count(); ei++) DropIndicesFrom(brep.m_E[ei].m_ti, m_T);
  for (int vi = 0; vi < brep.m_V.Count(); vi++) DropIndicesFrom(brep.m_V[vi].m_ei, m_E);
  if (vertices != nullptr) {
    vertices->erase(std::remove_if(vertices->begin(), vertices->end(), [&](int vi) { return vi >= m_V; }),
                    vertices->end());
  }
  if (edge_curves != nullptr) {
    for (auto it = edge_curves->begin(); it != edge_curves->end();) it = (it->second >= m_C3) ? edge_curves->erase(it) : ++it;
  }
  if (edges != nullptr) {
    // The key is an edge curve index, hence m_C3 and not m_E.
    for (auto it = edges->begin(); it != edges->end();) it = (it->first >= m_C3) ? edges->erase(it) : ++it;
  }
  brep.SetTrimTypeFlags(false);  // trims of shared edges were made mated by the new ones
  brep.ClearBoundingBox();
}
