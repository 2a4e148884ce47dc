#pragma once
// Small geometry builders of the IGES import's curve converters, shared with the surface and
// B-rep converters. Each returns a new object (the caller owns it) or null; none writes messages.
#include <vector>

#include "opennurbs_plane.h"
#include "opennurbs_point.h"

class ON_ArcCurve;
class ON_Curve;
class ON_LineCurve;
class ON_NurbsCurve;
class ON_Point;
class ON_PolyCurve;
class ON_PolylineCurve;

ON_Point* CreatePoint(const ON_3dPoint& point);
// The line between the two points, with the kernel's default domain (0 to its length).
ON_LineCurve* CreateLineCurve(const ON_Point& start, const ON_Point& end);
// A polyline on count points given as count x 3 doubles; null without points or for count < 2.
ON_PolylineCurve* CreatePolylineCurve(int dimension, int count, const double* points);
// The arc of the circle of the radius on the plane over the angles [t0, t1], with that domain; null
// when no such arc exists.
ON_ArcCurve* CreateArcCurve(const ON_Plane& plane, double radius, double t0, double t1);
// The ellipse arc with semi-axes r1 (along the plane's x axis) and r2 over the angles [t0, t1], as
// a NURBS curve with the domain [t0, t1]: the arc of radius r1 scaled by r2 / r1 in the world's y
// direction (the plane is the world's x-y plane moved along z). The tolerance is not used.
ON_NurbsCurve* CreateEllipseCurve(const ON_Plane& plane, double r1, double r2, double t0, double t1,
                                  double tolerance);
// The arc of the conic A x^2 + B x y + C y^2 + D x + E y + F = 0 in the plane z (coefficients in
// that order) from start to end, as one rational quadratic piece: its middle control point where
// the conic's tangents at the ends meet, its weight from the conic's point between them. For arcs
// of a parabola or of one branch of a hyperbola (which turn by less than half a turn); null when
// the ends coincide, the tangents do not meet or no conic point lies between them (ends on two
// branches).
ON_NurbsCurve* CreateConicArcCurve(const double coefficients[6], double z, const ON_2dPoint& start,
                                   const ON_2dPoint& end);
// A NURBS curve of dimension 3 of the degree on the control points, with the kernel's knots (the
// IGES knot vector without its first and last knot) and, when rational, the weights; the points
// are in homogeneous form (multiplied by their weights). [v0, v1] is the part of the curve in use:
// when it starts or ends strictly inside the knot range the curve is cut there, keeping its
// parameters; otherwise (both ends on the knot range's ends, or outside it) the domain is set to
// [v0, v1] when possible. Null when the counts do not fit together (knots = degree + points - 1, degree below
// the point count, a weight for each point when rational) or the kernel refuses a value. The closed
// and periodic flags are not used.
ON_NurbsCurve* CreateNurbsCurve(int degree, bool closed, bool rational, bool periodic, const std::vector<double>& knots,
                                const std::vector<ON_3dPoint>& points, const std::vector<double>& weights, double v0,
                                double v1);
// Joins the curves into a poly-curve whose segments are the curves themselves: the list is put
// in the order the kernel's curve sort finds and curves it flags are reversed in place (the list
// is replaced by the sorted one). Null for an empty list, a null entry or a curve that cannot be
// appended (the curves then stay the caller's).
ON_PolyCurve* CreatePolyCurve(std::vector<ON_Curve*>& curves);
