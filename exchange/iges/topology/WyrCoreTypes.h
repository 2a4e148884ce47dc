#pragma once
// Containers shared by the trimmed-face topology of the IGES import.
//
// Parameter-space points are held as 3-D points (u, v, 0); parameter-space curves are curves in the
// plane z = 0. Curve lists hold pointers the lists do not own.
#include <map>
#include <vector>

#include "opennurbs.h"

using WyrCorePointList = std::vector<ON_3dPoint>;
using WyrCoreParameterList = std::vector<double>;
using WyrCoreCurveList = std::vector<ON_Curve*>;
using WyrCoreCurveLists = std::vector<WyrCoreCurveList>;

// Index of a point in a point list -> its pole kind: 1 the point lies on a singular side along which
// u is undefined (south or north), 2 on one along which v is undefined (east or west).
using WyrCorePoleMarks = std::map<int, int>;
