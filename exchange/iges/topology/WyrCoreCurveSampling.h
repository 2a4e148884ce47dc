#pragma once
// Curvature-driven sampling of curves and the curve lengths estimated from it.
#include "WyrCoreTypes.h"

// Appends to parameters the domain start, interior samples about `angle` (radians) of turning apart
// on the osculating circle, and the domain end. A NURBS curve of n control points is sampled at
// least as finely as max(pi/(2n), pi/64). A straight curve gives just its two domain ends; where a
// curve runs straight the next sample is its next span boundary (a polyline gives its corners).
// 0 success, -1 for no curve, an angle below DBL_MIN or an evaluation failure.
int SampleCurveParameters(const ON_Curve* curve, double angle, WyrCoreParameterList& parameters);

// The length of the polygon through the curve's points at its pi/64 samples; 0 without a curve or
// when the sampling fails.
double ApproximateCurveLength(const ON_Curve* curve);

// The smallest ApproximateCurveLength of the non-null curves; DBL_MAX when there is none.
double ShortestCurveLength(const WyrCoreCurveList& curves);
// The same, working on a copy of the list.
double ShortestCurveLengthOfList(WyrCoreCurveList curves);
