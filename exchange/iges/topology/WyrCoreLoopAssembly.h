#pragma once
// The steps of loop assembly on a surface's parameter space: orienting and joining parameter
// curves, matching them to 3-D curves and closing the gaps of chains. Curves these functions make
// are kept by the store.
#include "WyrCoreSeamInfo.h"

class WyrCoreCurveStations;

class WyrCoreCurveStore;

// Orients the curves head to tail (reversing them in place), moves seam copies one period across
// the seam, and joins them within ptol; several chains replace the list by their curves (a chain
// narrower than ptol on a seam moved to the other side). False without a surface.
bool AssembleLoopCurves(const ON_Surface* surface, WyrCoreCurveList& plist, const WyrCoreSeamInfo& seam,
                        double tolerance, double ptol, WyrCoreCurveStore& store);

// Joins the parameter curves of plists[0] into chains (within jtol) and matches each chain's
// curves to the 3-D curves of lists3d[0]; both lists of lists are replaced by one entry per chain.
// tolOut is raised to the matching tolerance. 0, or the first error.
int JoinLoopCurves(const ON_Surface* surface, WyrCoreCurveLists& plists, WyrCoreCurveLists& lists3d, double jtol,
                   double tolerance, double& tolOut, WyrCoreCurveStore& store);

// Sorts the chain into order and replaces the candidates by one pick per parameter curve: the one
// matching 3-D candidate, the nearest one when that is ambiguous, or null for pole pieces and
// short bridges. tolOut starts at tolerance and grows to the distance of a far pick. 0.
int MatchChainCurves(const ON_Surface* surface, WyrCoreCurveList& chain, WyrCoreCurveList& candidates,
                     double tolerance, double& tolOut);

// 1 when the image of c2d on the surface runs along c3d, -1 when it runs against it, 0 when they
// differ (by more than tolerance at the ends or the middle, or in direction). distance receives the
// ends' distance (raised by the middle's when that is too far).
// stations, when given, keeps the 3-D curves' coarse search stations for later calls.
int MatchCurveOnSurface(const ON_Surface* surface, const ON_Curve* c2d, const ON_Curve* c3d, double tolerance,
                        double& distance, WyrCoreCurveStations* stations = nullptr);

// Closes gaps between consecutive curves of a chain by parameter lines where the ends meet in 3-D
// or both lie at a pole; gaps between ends on the same seam stay open. False without a surface or
// when a gap is real.
bool CloseLoopGaps(const ON_Surface* surface, WyrCoreCurveList& chain, WyrCoreCurveList& chain3d, double ptol,
                   double tolerance, WyrCoreCurveStore& store);
