#pragma once
// Global NURBS interpolation through points (chord-length parameters, averaged knots, a banded
// collocation system solved without pivoting).
//
// The basis-function values, their knot differences and the loop counters live in process-wide
// work storage: the interpolation is not re-entrant and must not run on two threads at once.
#include "WyrCoreTypes.h"

// An n x n band matrix with ml sub- and mu super-diagonals: rows and columns count from 1 and
// element (i, j) is held at [mu + 1 + i - j][j]; ml + mu + 2 rows of n + 1 doubles (row and column 0
// unused).
using WyrCoreBandMatrix = std::vector<std::vector<double>>;

// w0 = 0, wi = w(i-1) + |Pi - P(i-1)| / L (L the total chord length), w(n-1) = 1; all 0 when L is 0.
void ChordLengthParameters(const WyrCorePointList& points, WyrCoreParameterList& parameters);

// The clamped knot vector of n + degree + 1 values: degree + 1 zeros, the averages of degree
// consecutive interior parameters, degree + 1 ones.
void AveragedKnots(const WyrCoreParameterList& parameters, int degree, WyrCoreParameterList& knots);

// The degree + 1 basis functions that do not vanish at u in knot span `span` (knots[span] <= u <
// knots[span + 1]). status is 0, or -1 when a denominator vanishes (the values are then unusable).
std::vector<double> BSplineBasisFunctions(int degree, const WyrCoreParameterList& knots, double u, int span,
                                          int& status);

// LU factors of the band matrix in place, without pivoting. status 1 done, 2 singular (an exactly
// zero pivot), 0 when the storage does not fit n, ml and mu.
void BandedLUDecompose(WyrCoreBandMatrix& matrix, int n, int ml, int mu, int& status);
// Solves the factored system for the right-hand side b (b[1] .. b[n]) in place.
void BandedLUSolve(const WyrCoreBandMatrix& matrix, int n, int ml, int mu, std::vector<double>& b);

// A new non-rational NURBS curve of dimension 3 (the caller's) through all points, on the domain
// [0, 1]. A negative degree chooses min(n - 1, 3) and writes the choice back. None for fewer than
// two points, a degree below 1 or a singular system (for example three coincident points).
ON_NurbsCurve* InterpolateNurbsCurve(const WyrCorePointList& points, int& degree);
