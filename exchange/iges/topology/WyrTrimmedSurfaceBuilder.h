#pragma once
// The trimmed-face topology run for one surface and its IGES boundaries: edges, loops and the face
// are built and one brep is made per outer loop. Writes no messages; the converters report the
// step that failed.
#include <vector>

#include "WyrBrepFaceBuilder.h"
#include "WyrCoreTypes.h"

class WyrCoreFace;

// One boundary curve: its model-space curve and its parameter-space curve (either may be null).
struct WyrBoundaryCurve {
  ON_Curve* curve3d = nullptr;
  ON_Curve* pcurve = nullptr;
};
using WyrBoundary = std::vector<WyrBoundaryCurve>;

enum class WyrTrimmedFaceStep { done, edge, loop, face };

// Adds to face one loop per boundary (one edge per boundary curve) and builds the face; the first
// step that fails ends the work and is returned. The curves the face makes live as long as it.
WyrTrimmedFaceStep BuildCoreFace(WyrCoreFace& face, const std::vector<WyrBoundary>& boundaries, double tolerance);

// One brep face per outer loop of a built face: into brep with the shared tables when brep is given
// (the results are then brep or null), otherwise one new brep each. Null entries mark outer loops
// whose face could not be made.
std::vector<ON_Brep*> AddOuterLoopFaces(const WyrCoreFace& face, const ON_Surface* surface, bool reversed,
                                        ON_Brep* brep = nullptr, WyrBrepVertexList* vertices = nullptr,
                                        WyrBrepEdgeCurveMap* edgeCurves = nullptr, WyrBrepEdgeMap* edges = nullptr);
