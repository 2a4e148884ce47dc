#pragma once
// Objects of the kernel's classes with values that differ from the defaults, for the write and read
// tests.
#include <memory>

#include "opennurbs.h"

namespace wyr3dm_test {

ON_Mesh MakeMesh(double x_offset = 0.0);  // a quad and a triangle on five vertices
ON_NurbsCurve MakeRationalCubic();
ON_NurbsCurve MakeDegree1Curve();  // four control points
ON_PolylineCurve MakePolylineCurve();
ON_ArcCurve MakeArcCurve();
ON_PolyCurve MakePolyCurve();  // a line and an arc
ON_TextEntity2 MakeText2();
ON_LinearDimension2 MakeLinearDimension2();
ON_RadialDimension2 MakeRadialDimension2();
ON_AngularDimension2 MakeAngularDimension2();
ON_Leader2 MakeLeader2();
ON_TextDot MakeTextDot();
ON_NurbsSurface MakeRationalPatch();
ON_PlaneSurface MakePlaneSurface();
ON_RevSurface MakeRevSurface();  // part of a torus
ON_SumSurface MakeSumSurface();  // an arc swept along a line
ON_Brep MakeBrep();              // the brep form of the part of a torus
ON_CurveOnSurface MakeCurveOnSurface();  // a line on the plane surface

}  // namespace wyr3dm_test
