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

// As ON_Surface::IsAtSeam (0 none, 1 on a seam of a surface closed in u, 2 in v, 3 both), but a
// coordinate within tolerance of a side counts as on it: the ends of fitted parameter curves miss
// the sides by rounding when they are evaluated.
int SeamKindNear(const ON_Surface* surface, double u, double v, double tolerance);

// The side value of the domain nearest to c when c lies within tolerance of it, else c.
double SnapToSide(const ON_Interval& domain, double c, double tolerance);
