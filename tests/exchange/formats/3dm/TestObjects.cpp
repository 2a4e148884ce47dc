#include "TestObjects.h"

namespace wyr3dm_test {

ON_Mesh MakeMesh(double x_offset) {
  ON_Mesh mesh;
  const ON_3dPoint v[5] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {3, 0.5, 0.25}};
  for (int i = 0; i < 5; i++) {
    mesh.SetVertex(i, v[i] + ON_3dVector(x_offset, 0, 0));
    mesh.SetVertexNormal(i, ON_3dVector(0, 0, 1));
  }
  mesh.SetQuad(0, 0, 1, 2, 3);
  mesh.SetTriangle(1, 1, 4, 2);
  return mesh;
}

ON_NurbsCurve MakeRationalCubic() {
  ON_NurbsCurve curve(3, true, 4, 5);
  const double knots[7] = {0, 0, 0, 1.5, 3, 3, 3};
  for (int i = 0; i < 7; i++) curve.SetKnot(i, knots[i]);
  for (int i = 0; i < 5; i++) curve.SetCV(i, ON_4dPoint(i, (i % 2) * 2.0, 0.5 * i, 1.0 + 0.25 * (i % 2)));
  return curve;
}

ON_NurbsCurve MakeDegree1Curve() {
  ON_NurbsCurve curve(3, false, 2, 4);
  for (int i = 0; i < 4; i++) curve.SetKnot(i, i);
  const ON_3dPoint cv[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 1}};
  for (int i = 0; i < 4; i++) curve.SetCV(i, cv[i]);
  return curve;
}

ON_PolylineCurve MakePolylineCurve() {
  ON_3dPointArray points;
  points.Append(ON_3dPoint(0, 0, 0));
  points.Append(ON_3dPoint(1, 0, 0));
  points.Append(ON_3dPoint(1, 2, 0));
  return ON_PolylineCurve(points);
}

ON_ArcCurve MakeArcCurve() { return ON_ArcCurve(ON_Arc(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(2, 0, 0))); }

ON_PolyCurve MakePolyCurve() {
  const ON_Arc arc(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(2, 0, 0));
  ON_PolyCurve poly;
  poly.Append(new ON_LineCurve(ON_Line(ON_3dPoint(-2, 0, 0), ON_3dPoint(0, 0, 0))));
  poly.Append(new ON_ArcCurve(arc, 2.0, 2.0 + arc.Length()));
  return poly;
}

ON_TextEntity2 MakeText2() {
  ON_TextEntity2 text;
  text.m_usertext = L"Hello \u00e9t\u00e9";
  text.m_plane = ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 1));
  text.m_textheight = 2.5;
  text.m_index = 0;
  return text;
}

ON_LinearDimension2 MakeLinearDimension2() {
  ON_LinearDimension2 linear;
  linear.SetPoint(0, ON_2dPoint(0, 0));
  linear.SetPoint(1, ON_2dPoint(0, 2));
  linear.SetPoint(2, ON_2dPoint(5, 0));
  linear.SetPoint(3, ON_2dPoint(5, 2));
  linear.SetPoint(4, ON_2dPoint(2.5, 2));
  linear.m_index = 0;
  return linear;
}

ON_RadialDimension2 MakeRadialDimension2() {
  ON_RadialDimension2 radial;
  radial.m_type = ON::dtDimRadius;
  radial.m_usertext = ON_RadialDimension2::DefaultRadiusText();
  radial.SetPoint(0, ON_2dPoint(0, 0));
  radial.SetPoint(1, ON_2dPoint(3, 0));
  radial.SetPoint(2, ON_2dPoint(5, 1));
  radial.SetPoint(3, ON_2dPoint(4, 1));
  radial.m_index = 0;
  return radial;
}

ON_AngularDimension2 MakeAngularDimension2() {
  ON_AngularDimension2 angular;
  angular.SetPoint(0, ON_2dPoint(1, 1));
  angular.SetPoint(1, ON_2dPoint(4, 0));
  angular.SetPoint(2, ON_2dPoint(0, 4));
  angular.SetPoint(3, ON_2dPoint(2.8, 2.8));
  angular.m_angle = 0.5 * ON_PI;
  angular.m_radius = 4.0;
  angular.m_index = 0;
  return angular;
}

ON_Leader2 MakeLeader2() {
  ON_Leader2 leader;
  leader.m_points.Append(ON_2dPoint(0, 0));
  leader.m_points.Append(ON_2dPoint(2, 2));
  leader.m_points.Append(ON_2dPoint(4, 2));
  leader.m_usertext = L"Leader";
  leader.m_index = 0;
  return leader;
}

ON_TextDot MakeTextDot() {
  ON_TextDot dot;
  dot.m_point = ON_3dPoint(7, 8, 9);
  dot.m_text = L"Dot";
  dot.m_height = 18;
  return dot;
}

ON_NurbsSurface MakeRationalPatch() {
  ON_NurbsSurface surface(3, true, 3, 3, 4, 3);
  const double knots0[] = {0, 0, 0.4, 1, 1};
  const double knots1[] = {2, 2, 5, 5};
  for (int i = 0; i < 5; i++) surface.m_knot[0][i] = knots0[i];
  for (int i = 0; i < 4; i++) surface.m_knot[1][i] = knots1[i];
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 3; j++) {
      const double w = 0.5 + 0.3 * ((i + 2 * j) % 3);
      const ON_3dPoint p(i, j + 0.5 * i, (i - 1.5) * (j - 1.0));
      surface.SetCV(i, j, ON_4dPoint(w * p.x, w * p.y, w * p.z, w));
    }
  }
  return surface;
}

ON_PlaneSurface MakePlaneSurface() {
  ON_PlaneSurface plane(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 1, 1)));
  plane.SetExtents(0, ON_Interval(-2, 5));
  plane.SetDomain(0, 0, 1);
  return plane;
}

ON_RevSurface MakeRevSurface() {
  ON_RevSurface torus;
  torus.m_curve = new ON_ArcCurve(ON_Circle(ON_Plane(ON_3dPoint(3, 0, 0), ON_3dVector(0, 1, 0)), 1.0));
  torus.m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  torus.SetAngleRadians(0.0, 1.5 * ON_PI);
  return torus;
}

ON_SumSurface MakeSumSurface() {
  ON_SumSurface sum;
  sum.Create(MakeArcCurve(), ON_3dVector(0, 3, 1));
  return sum;
}

ON_Brep MakeBrep() {
  const ON_RevSurface torus = MakeRevSurface();
  std::unique_ptr<ON_Brep> brep(torus.BrepForm());
  return brep ? *brep : ON_Brep();
}

ON_CurveOnSurface MakeCurveOnSurface() {
  return ON_CurveOnSurface(new ON_LineCurve(ON_2dPoint(0.1, 0.2), ON_2dPoint(0.8, 0.5)), nullptr,
                           new ON_PlaneSurface(MakePlaneSurface()));
}

}  // namespace wyr3dm_test
