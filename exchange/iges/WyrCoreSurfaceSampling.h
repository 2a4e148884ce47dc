#pragma once
// Properties of a surface found by sampling it: closedness and the parameter tolerance that matches
// a 3-D tolerance.
#include "WyrCoreTypes.h"

// Whether the two opposite sides in direction dir (0: u = umin and u = umax; otherwise v = vmin and
// v = vmax) coincide within tolerance at eleven stations along them. False without a surface.
bool IsClosedBySampling(const ON_Surface* surface, int dir, double tolerance);

// The parameter distance over which the surface moves by tolerance where it moves slowest, over a
// 101 x 101 grid of stations (singular ones skipped); never below 1e-4, exactly 1e-4 without a
// surface.
double SurfaceParameterTolerance(const ON_Surface* surface, double tolerance);

// The factor f of the same grid walk such that SurfaceParameterTolerance(surface, tol) equals
// max(1e-4, tol * f) for tol > 0 (0 when no station moves): lets a caller that asks for many
// tolerances on one surface walk the grid once.
double SurfaceParameterSpeedFactor(const ON_Surface* surface);
