#pragma once
// Classification of closed loops in a parameter space: winding, point in loop, reversal.
#include "WyrCoreTypes.h"

// Sum over the curves' pi/64 samples of the z component of P(j+1) x P(j): positive for a clockwise
// loop. 0 when a curve cannot be sampled.
double LoopWindingSum(const WyrCoreCurveList& loop);

// Whether the start of b's first curve lies inside the polygon of a's samples: 0 inside, 1
// outside, -1 when it lies on a vertex or a curve cannot be sampled.
int PointInLoopTest(const WyrCoreCurveList& a, const WyrCoreCurveList& b);

// The polygon that PointInLoopTest walks for a loop: each curve's points at its samples but the
// last. False when a curve cannot be sampled.
bool LoopPolygon(const WyrCoreCurveList& loop, WyrCorePointList& polygon);

// PointInLoopTest with a given by its polygon, for tests of many loops against one: 0 inside, 1
// outside, -1 when b has no curve or its first point lies on a vertex.
int PointInPolygonTest(const WyrCorePointList& polygon, const WyrCoreCurveList& b);

// Reverses a closed loop: every parameter curve in place, and the order of both lists' elements
// after the first. 3-D curves keep their direction.
void ReverseLoop(WyrCoreCurveList& list3d, WyrCoreCurveList& plist);
