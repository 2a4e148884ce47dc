/*
 * Turns the boundaries of a trimmed surface into the loops of a face, then makes brep faces from
 * its outer loops. BuildCoreFace has to succeed first, because AddOuterLoopFaces takes the outer
 * loops and the tolerance from the built face.
 */
#include "WyrTrimmedSurfaceBuilder.h"

#include "WyrCoreEdge.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"

WyrTrimmedFaceStep BuildCoreFace(WyrCoreFace& face, const std::vector<WyrBoundary>& boundaries, double tolerance) {
  for (const WyrBoundary& boundary : boundaries) {
    WyrCoreLoop loop(&face);
    for (const WyrBoundaryCurve& c : boundary) {
      WyrCoreEdge edge;
      if (edge.SetCurves(&loop, c.curve3d, tolerance, c.pcurve) != 0) return WyrTrimmedFaceStep::edge;
      loop.AddEdge(edge);
    }
    // The loop is built once all its edges are in, and joins the face only if that works; loops
    // added before a failure stay in the face.
    if (loop.Build(tolerance) != 0) return WyrTrimmedFaceStep::loop;
    face.AddLoop(loop);
  }
  return (face.Build() == 0) ? WyrTrimmedFaceStep::done : WyrTrimmedFaceStep::face;
}

std::vector<ON_Brep*> AddOuterLoopFaces(const WyrCoreFace& face, const ON_Surface* surface, bool reversed,
                                        ON_Brep* brep, WyrBrepVertexList* vertices, WyrBrepEdgeCurveMap* edgeCurves,
                                        WyrBrepEdgeMap* edges) {
  std::vector<ON_Brep*> breps;
  for (int n = 0; n < face.OuterLoopCount(); n++) {
    WyrCoreCurveLists plists, lists3d;
    face.GetOuterLoopCurves(n, plists, lists3d);
    // Null results are kept too, so entry n belongs to outer loop n.
    breps.push_back(
        AddTrimmedFace(surface, reversed, lists3d, plists, face.GetTolerance(), brep, vertices, edgeCurves, edges));
  }
  return breps;
}
