#pragma once
// What a brep and the caller's lookup tables held at one moment, so that the faces added after it
// can be taken back without a trace: a face that cannot be completed, or that would make the brep
// invalid, is removed with everything it added (its surface, curves, vertices, edges, trims and
// loops, and its entries in the tables).
#include "WyrBrepFaceBuilder.h"

class WyrBrepCheckpoint {
 public:
  explicit WyrBrepCheckpoint(const ON_Brep& brep);

  // Removes from the brep and the tables (each may be null) what was added since the checkpoint.
  void Restore(ON_Brep& brep, WyrBrepVertexList* vertices, WyrBrepEdgeCurveMap* edge_curves,
               WyrBrepEdgeMap* edges) const;

 private:
  int m_S, m_C2, m_C3, m_V, m_E, m_T, m_L, m_F;
};
