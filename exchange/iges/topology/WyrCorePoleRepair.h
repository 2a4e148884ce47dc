#pragma once
// Repair of parameter points that lie on a singular side of a surface, where one coordinate is
// undefined.
#include "WyrCoreTypes.h"

// For the marked points in ascending index order, replaces the undefined coordinate (u for kind 1,
// v for kind 2) with that of the second point (index 0), of the previous point (last index) or
// the mean of the previous (already repaired) and next point. True without marks; false for fewer
// than two points (nothing changes). Marks outside the list are passed over.
bool FixPoleParameters(WyrCorePointList& points, const WyrCorePoleMarks& marks);
