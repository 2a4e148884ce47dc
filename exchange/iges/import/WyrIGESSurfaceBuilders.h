#pragma once
// Surface builders of the IGES import's surface converters. Each returns a new object (the caller
// owns it) or null; none writes messages.
#include <vector>

#include "opennurbs_point.h"

class ON_BoundingBox;
class ON_Brep;
class ON_Curve;
class ON_Plane;
class ON_LineCurve;
class ON_NurbsSurface;
class ON_PlaneSurface;
class ON_RevSurface;
class ON_SumSurface;

// The plane through the origin with the normal, as a plane surface; null for a zero normal.
ON_PlaneSurface* CreatePlaneSurface(const ON_3dPoint& origin, const ON_3dVector& normal);
// The part of the plane under the box (its corners projected onto the plane) with a margin of a
// tenth of its size on every side, as a plane surface whose domain is its extents (the plane's own
// coordinates). Null for an invalid plane or box.
ON_PlaneSurface* CreatePlaneSurfaceOver(const ON_Plane& plane, const ON_BoundingBox& box);
// A brep of one face on a copy of the plane surface, trimmed by the boundary curve (which stays the
// caller's); the face's surface gets the boundary's parameter box as its domain and extents. Null
// when the boundary gives the face no loop.
ON_Brep* CreatePlanarBrep(const ON_PlaneSurface* plane, const ON_Curve* boundary);
// A NURBS surface of dimension 3 with the degrees; points and weights hold count0 x count1 values
// with the second index running fastest (row i holds the points of first index i), the points in
// homogeneous form. [u0, u1] x [v0, v1] is the part of the surface in use: in a direction where it
// starts or ends strictly inside the knot range the surface is cut there, keeping its parameters;
// otherwise that direction's domain is set to [u0, u1] or [v0, v1]. A range whose numbers are the
// knots' ends when read as u0, v0, u1, v1 leaves the surface whole. Null when the counts do not fit
// together or the kernel refuses a value. The closed and periodic flags are not used.
ON_NurbsSurface* CreateNurbsSurface(int degree0, int degree1, bool closed0, bool closed1, bool rational,
                                    bool periodic0, bool periodic1, const std::vector<double>& knots0,
                                    const std::vector<double>& knots1, int count0, int count1,
                                    const std::vector<ON_3dPoint>& points, const std::vector<double>& weights,
                                    double u0, double u1, double v0, double v1);
// The generatrix (copied) revolved about the line from the axis curve's start to its end through
// the full turn, with the angle parameter over [t0, t1]; transposed puts the generatrix's
// parameter first. Null without axis or generatrix.
ON_RevSurface* CreateRevSurface(const ON_LineCurve* axis, const ON_Curve* generatrix, double t0, double t1,
                                bool transposed);
// The curve (copied) extruded along the vector. Null when the kernel refuses it.
ON_SumSurface* CreateSumSurface(const ON_Curve* curve, const ON_3dVector& vector);
