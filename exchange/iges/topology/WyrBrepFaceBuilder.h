#pragma once
// Turns one trimmed region of a surface, given as trimming loops in the surface's parameter space
// with their matching 3-D curves, into a face of an ON_Brep. A caller that builds several faces
// into one brep passes the same vertex list and maps each time, so that the faces share edges and
// vertices.
#include <map>
#include <vector>

#include "WyrCoreTypes.h"

using WyrBrepVertexList = std::vector<int>;             // indices of the brep vertices made so far
using WyrBrepEdgeCurveMap = std::map<const ON_Curve*, int>;  // 3-D curve -> index of its edge curve
using WyrBrepEdgeMap = std::map<int, int>;              // edge curve index -> index of its edge

// Adds a face on a copy of surface to brep (or to a new brep when brep is null): one loop per
// list, the outer loop first, element k of lists3d[i] the 3-D curve of element k of lists2d[i]
// (null for a trim without an edge: a pole). The brep takes copies of the surface and of all
// curves. The loop with the largest parameter box becomes the outer loop. Returns the brep, or
// null on failure: a brep made here is then deleted, a given one keeps what was added.
ON_Brep* AddTrimmedFace(const ON_Surface* surface, bool reversed, const WyrCoreCurveLists& lists3d,
                        const WyrCoreCurveLists& lists2d, double tolerance, ON_Brep* brep = nullptr,
                        WyrBrepVertexList* vertices = nullptr, WyrBrepEdgeCurveMap* edgeCurves = nullptr,
                        WyrBrepEdgeMap* edges = nullptr);

// The first listed vertex closer to point than 2 * tolerance (its tolerance raised to tolerance),
// or a new vertex appended to the list. -1 without a list or brep.
int FindOrAddVertex(ON_Brep* brep, WyrBrepVertexList* vertices, const ON_3dPoint& point, double tolerance);

// The largest gap between consecutive non-null curves (the nearest of their ends); for a single
// curve the distance between its own ends; 0 for an empty list.
double ChainGap(const WyrCoreCurveList& curves);
double ChainGapOfList(WyrCoreCurveList curves);

// Whether the polygon through the curve's pi/32 samples is no longer than length; true for no
// curve or a curve that cannot be sampled.
bool IsCurveShorterThan(const ON_Curve* curve, double length);
