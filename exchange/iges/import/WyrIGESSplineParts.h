#pragma once
// What the IGES spline entities (112, 114, 126, 128) give beyond the kernel's form: the parameter
// range in use, knots repeated once more than the kernel allows where the spline's pieces are given
// separately, and polynomial pieces in the power basis.
#include <vector>

#include "opennurbs_interval.h"
#include "opennurbs_point.h"

// The part of [t0, t1] that lies inside the domain when an end of it lies strictly inside (ends
// within a rounding of the domain's own count as the domain's). False, with part untouched, when
// no end lies inside or the part is empty.
bool ParameterPartInside(const ON_Interval& domain, double t0, double t1, ON_Interval& part);

// Knots in the kernel's form that a spline of this degree with count points along them can take:
// degree + count - 1 finite values, none below the one before it. A corrupted knot vector (values
// out of order, or a record cut short) gives no spline.
bool IsUsableKnotVector(int degree, long long count, const std::vector<double>& knots);

// Joins the pieces of a spline net where an inner knot is repeated degree + 1 times (the pieces
// given one after the other, each with its own end points; the kernel allows no such knot): one
// knot and one row are dropped and the rows after the break are scaled to the weights before it.
// When the rows on either side of the break meet (the same points within the tolerance), that
// changes no piece; when a writer left them apart, the row kept is their middle, so each piece
// moves by at most half the gap. The net has count rows of width points, point(i, j) =
// points[i * width + j] with i along the knots (a curve is a net of width 1); the points are
// homogeneous and knots in the kernel's form. Breaks whose rows' weights are not in one ratio (or
// not positive) stay.
void JoinSplinePieces(int degree, std::vector<double>& knots, int& count, int width, std::vector<ON_3dPoint>& points,
                      std::vector<double>& weights, double tolerance);

// The Bezier coefficients b[0..degree] of the polynomial a[0] + a[1] s + ... + a[degree] s^degree
// over s in [0, h] (degree at most 3): the same polynomial, exactly.
void PowerToBezier(const double* a, int degree, double h, double* b);
