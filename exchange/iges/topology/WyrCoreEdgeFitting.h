#pragma once
// Parameter curves of a 3-D curve on a surface: samples pulled back onto the surface, repaired at
// poles and unwrapped across seams, cut at the domain sides and interpolated piece by piece.
#include "WyrCoreSeamInfo.h"

class WyrCoreCurveStore;
class WyrCoreSurfaceSearch;

// The parameter curves of curve3d (pcurves) and the matching 3-D pieces (pieces3d: curve3d itself,
// or its parts between the seam crossings). A poly-curve is fitted segment by segment. deviation
// receives the largest distance between the curve and its image; fitTol < 0 means 0.01 *
// tolerance. The curves made are kept by store. A search prepared for the same surface, when given,
// serves the closest-point searches (prepared once for all the edges of a face). 0 or -1.
int ComputeEdgeParameterCurves(const ON_Surface* surface, const ON_Curve* curve3d, WyrCoreCurveList& pieces3d,
                               WyrCoreCurveList& pcurves, WyrCoreSeamInfo& seam, double angle, double tolerance,
                               double& deviation, double fitTol, WyrCoreCurveStore& store,
                               WyrCoreSurfaceSearch* search = nullptr);

// The fitting of one curve (not a poly-curve): appends one parameter curve per piece between seam
// crossings to pcurves, lists the ones running along a seam in seam, and sets the seam record's
// unwrapped ranges. The fit of a curve that runs straight (sampled at its ends only) gets more
// samples where its image misses the curve. False when the sampling fails, a sample cannot be
// pulled back within three passes or an interpolation fails.
bool FitParameterCurve(const ON_Surface* surface, const ON_Curve* curve3d, WyrCoreCurveList& pcurves,
                       double tolerance, WyrCoreSeamInfo& seam, double& deviation, double fitTol,
                       WyrCoreCurveStore& store, WyrCoreSurfaceSearch* search = nullptr);
