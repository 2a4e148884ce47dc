#pragma once
// Placing the seam of a surface of revolution where no boundary of a face crosses it: a boundary
// given in model space only that runs across the seam would otherwise be cut there and its face
// made as two faces, one on each side.
#include <memory>
#include <vector>

#include "WyrCoreTypes.h"

// A copy of the surface turned about its axis so that its seam lies in the middle of the widest
// angle that none of the boundaries (each a list of 3-D curves) covers; boundaries that run all
// the way round do not count. When the profile is closed and a boundary runs along or across its
// seam, the profile's seam moves too: to the free stretch of the profile that the boundaries'
// senses put off the face (a face lies on the left of its boundaries in the surface's parameters),
// else to the widest free stretch. Null when the surface is no full surface of revolution with a
// profile in one plane through its axis, or when neither seam need or can move.
std::unique_ptr<ON_Surface> SurfaceWithSeamClearOf(const ON_Surface& surface,
                                                   const std::vector<WyrCoreCurveList>& boundaries);
