#pragma once
// Moving the ends of curves so that neighbouring curves meet exactly, and the joints of chains.
#include <memory>

#include "WyrCoreTypes.h"

// Moves the curve's end (end 1) or start (end 0) to p; an arc, and a curve that cannot move its
// ends, is first replaced by its NURBS form. False when the end cannot be moved.
bool MoveCurveEnd(std::unique_ptr<ON_Curve>& curve, int end, const ON_3dPoint& p);

// The point where two curve ends within reach of each other meet: their middle, keeping a
// coordinate that lies exactly on a side of the surface's domain (iso curves along the sides stay
// iso).
ON_3dPoint MeetingPoint(const ON_Surface& surface, const ON_3dPoint& a, const ON_3dPoint& b);

// A poly-curve of several segments may hold no closed segment (a loop that leaves the chain where it
// entered it). Such segments are taken out of the curve (nested poly-curves are flattened first),
// unless nothing else would be left. Other curves are left alone.
void RemoveClosedSegments(ON_Curve& curve);
