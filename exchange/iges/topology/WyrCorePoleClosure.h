#pragma once
// Closing a face whose seam points do not pair up: a boundary that runs once round a closed
// surface, with no second one to bound a band, encloses a pole of the surface (the apex of a
// cone, a pole of a sphere), and the face reaches over to it.
#include <vector>

#include "WyrCoreTypes.h"

// A point where a face's boundary meets the seam lines of a closed direction, by its coordinate
// along them; wind is +1 or -1 for a boundary that runs round the surface in the closed direction's
// increasing or decreasing sense (its face lies to its left), 0 for one that only crosses the seam.
struct WyrSeamCrossing {
  double along = 0.0;
  int wind = 0;
};

// For seam points of one kind (1: the seam lines u = umin / u = umax, along v; 2: v = vmin /
// v = vmax, along u) sorted by along and of odd number: the coordinate of the collapsed side that
// closes the face. With collapsed sides at both ends, the one whose region holds the points known to
// lie on the face (inside, by their coordinate along the seam) is taken, else the one the boundary
// next to it has on its left, else the nearer one. False when neither side is collapsed.
bool PoleSideToClose(const ON_Surface& surface, int kind, const std::vector<WyrSeamCrossing>& crossings,
                     const std::vector<double>& inside, double& pole);
