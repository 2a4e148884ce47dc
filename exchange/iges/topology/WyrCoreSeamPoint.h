#pragma once
// A point where a boundary of a face meets a seam of its closed surface.
#include "WyrCoreTypes.h"

struct WyrCoreSeamPoint {
  ON_2dPoint point;     // (u, v) on the seam
  ON_2dPoint opposite;  // the same point with its seam coordinate at the other end of the domain
  int kind = 0;         // as ON_Surface::IsAtSeam: 0 none, 1 on a u seam, 2 on a v seam, 3 both
};
