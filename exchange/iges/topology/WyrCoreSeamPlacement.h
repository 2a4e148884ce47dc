#pragma once
// Placing the seam of a surface of revolution where no boundary of a face crosses it: a boundary
// given in model space only that runs across the seam would otherwise be cut there and its face
// made as two faces, one on each side.
#include <memory>
#include <vector>

#include "WyrCoreTypes.h"

// A copy of the surface turned about its axis so that its seam lies in the middle of the widest
// angle that none of the boundaries (each a list of 3-D curves) covers; boundaries that run all
// the way round do not count. Null when the surface is no full surface of revolution with a
// profile in one plane through its axis, when the seam already crosses no boundary, or when the
// boundaries leave no angle free.
std::unique_ptr<ON_Surface> SurfaceWithSeamClearOf(const ON_Surface& surface,
                                                   const std::vector<WyrCoreCurveList>& boundaries);
