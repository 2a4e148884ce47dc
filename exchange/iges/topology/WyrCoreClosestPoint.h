#pragma once
// Closest-point searches on curves and surfaces: a coarse walk over a grid of stations, then Newton
// steps. Bounded: 501 curve stations, 51 x 51 surface stations, 40 curve and 80 surface steps.
#include <map>
#include <vector>

#include "WyrCoreStationTiles.h"
#include "WyrCoreTypes.h"

class WyrCoreSurfaceSearch;

// The points of curves at the 501 coarse stations, each curve's evaluated once and searched in
// tiles of consecutive stations, for many searches on the same curves (the curves must not change
// while the object is used).
class WyrCoreCurveStations {
 public:
  // The number of the station the coarse walk over the curve finds for point.
  int Nearest(const ON_Curve& curve, const ON_3dPoint& point);

 private:
  std::map<const ON_Curve*, WyrCoreStationTiles> m_curves;
};

// t = the first of 501 evenly spaced stations over the curve's domain whose point is nearest to
// point. Nothing happens without a curve or a point.
void CoarseClosestCurveParameter(const ON_Curve* curve, const ON_3dPoint* point, double& t,
                                 WyrCoreCurveStations* stations = nullptr);

// t = the parameter of the curve point nearest to point: the coarse station, then up to 40 Newton
// steps. True once the distance (measured before a step) falls below tolerance; false without a
// curve or point, for a tolerance below DBL_MIN, on an evaluation failure or without convergence.
// With stations, the coarse walk takes the curve's points from there (same result).
bool ClosestCurveParameter(const ON_Curve* curve, const ON_3dPoint* point, double& t, double tolerance,
                           double& distance, WyrCoreCurveStations* stations = nullptr);

// Up to steps Newton steps on t, kept inside the curve's domain, towards the curve point nearest
// to point, from the incoming t; stops on an evaluation failure, a zero derivative or a step below
// 1e-12 of the domain. Returns the smallest distance seen (DBL_MAX when t cannot be evaluated).
double NewtonCurveDistance(const ON_Curve& curve, const ON_3dPoint& point, double& t, int steps);

// (u, v) = the first of 51 x 51 stations (u outer, v inner) whose surface point is nearest to
// point. Nothing happens without a surface or a point. With a search prepared for the same
// surface, its stations serve (same result).
void CoarseClosestSurfaceParameters(const ON_Surface* surface, const ON_3dPoint* point, double& u, double& v,
                                    WyrCoreSurfaceSearch* search = nullptr);

// Newton steps on (u, v) from the incoming values towards the surface point nearest to point (a
// surface of revolution first tries its own closest-point search). True as soon as the distance is
// within tolerance; false once the steps only stir the rounding of the coordinates too far away for
// the steps left to reach the tolerance (settled farther away). The caller's (u, v) hold the last iterate and distance the smallest distance seen either
// way. With a search prepared for the same surface, the surface's own search runs
// there (same result).
bool ClosestSurfaceParameters(const ON_Surface* surface, const ON_3dPoint* point, double& u, double& v,
                              double tolerance, double& distance, WyrCoreSurfaceSearch* search = nullptr);
