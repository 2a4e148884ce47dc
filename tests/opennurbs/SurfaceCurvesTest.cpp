// Curves and surfaces together: ruled surfaces, pullbacks, iso tests, seams and singular points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SurfaceTestSupport.h"
#include "opennurbs.h"

namespace {

ON_NurbsCurve Cubic() {
  ON_NurbsCurve c(3, false, 4, 5);
  const double k[] = {2, 2, 2, 2.5, 4, 4, 4};
  for (int i = 0; i < 7; i++) c.m_knot[i] = k[i];
  const ON_3dPoint p[] = {{0, 0, 0}, {1, 1, 0}, {2, -1, 0.5}, {3, 0.5, 0}, {4, 0, 0}};
  for (int i = 0; i < 5; i++) c.SetCV(i, p[i]);
  return c;
}

std::unique_ptr<ON_RevSurface> Cylinder() {
  std::unique_ptr<ON_RevSurface> s(ON_RevSurface::New());
  s->m_curve = new ON_LineCurve(ON_3dPoint(2, 0, 0), ON_3dPoint(2, 0, 3));
  s->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  return s;
}

std::unique_ptr<ON_RevSurface> Sphere(double radius) {
  std::unique_ptr<ON_RevSurface> s(ON_RevSurface::New());
  ON_Circle circle(ON_Plane(ON_3dPoint(0, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1)), radius);
  s->m_curve = new ON_ArcCurve(ON_Arc(circle, ON_Interval(-ON_PI / 2, ON_PI / 2)), -ON_PI / 2, ON_PI / 2);
  s->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  return s;
}

}  // namespace

TEST(SurfaceCurvesTest, RuledSurfaceJoinsEqualNormalisedParameters) {
  // A cubic with an interior knot and a line of another domain, both seen through proxies on
  // [0, 1] as the IGES import hands them over.
  const ON_NurbsCurve a = Cubic();
  const ON_LineCurve b(ON_3dPoint(0, 3, 1), ON_3dPoint(5, 4, 2));
  ON_CurveProxy pa(&a), pb(&b);
  pa.SetDomain(0.0, 1.0);
  pb.SetDomain(0.0, 1.0);
  ON_NurbsSurface s;
  ASSERT_EQ(s.CreateRuledSurface(pa, pb), 1);
  ASSERT_TRUE(s.IsValid());
  s.SetDomain(0, 0.0, 1.0);
  s.SetDomain(1, 0.0, 1.0);
  for (double x : {0.0, 0.2, 0.25, 0.6, 1.0}) {
    const ON_3dPoint A = a.PointAt(a.Domain().ParameterAt(x));
    const ON_3dPoint B = b.PointAt(b.Domain().ParameterAt(x));
    for (double t : {0.0, 0.3, 1.0}) EXPECT_LE(s.PointAt(x, t).DistanceTo((1 - t) * A + t * B), 1e-12) << x << " " << t;
  }
  // An arc's NURBS form is not exact in its parameters: the answer says so; the rulings still
  // run from the arc to the line.
  const ON_ArcCurve arc(ON_Arc(ON_Circle(ON_Plane::World_xy, 2.0), ON_Interval(0.0, 2.0)));
  ON_NurbsSurface r;
  ASSERT_EQ(r.CreateRuledSurface(arc, b), 2);
  ASSERT_TRUE(r.IsValid());
  for (double x : {0.0, 0.4, 1.0}) {
    const double u = r.Domain(0).ParameterAt(x);
    const ON_3dPoint P0 = r.PointAt(u, 0.0), P1 = r.PointAt(u, 1.0);
    EXPECT_NEAR(ON_3dVector(P0).Length(), 2.0, 1e-12);
    ON_Line ruling(P0, P1);
    EXPECT_LE(ruling.DistanceTo(r.PointAt(u, 0.37)), 1e-12);
    double t = 0.0;
    b.GetClosestPoint(P1, &t);
    EXPECT_LE(b.PointAt(t).DistanceTo(P1), 1e-12);
  }
  // Sub-domains choose the parts joined.
  const ON_Interval half(2.0, 3.0);
  ASSERT_EQ(s.CreateRuledSurface(a, b, &half, nullptr), 1);
  EXPECT_LE(s.PointAt(s.Domain(0)[1], 0.0).DistanceTo(a.PointAt(3.0)), 1e-12);
}

TEST(SurfaceCurvesTest, PullbacksOfCurvesOnTheSurface) {
  // A plane surface pulls back exactly, with the 3-D curve's parameters.
  ON_PlaneSurface plane(ON_Plane(ON_3dPoint(1, 1, 1), ON_3dVector(1, 0, 0), ON_3dVector(0, 0.6, 0.8)));
  plane.SetExtents(0, ON_Interval(-5, 5));
  plane.SetExtents(1, ON_Interval(-5, 5));
  plane.SetDomain(0, 0, 10);
  plane.SetDomain(1, 100, 110);
  const ON_ArcCurve circle(ON_Circle(plane.m_plane, 2.0));
  std::unique_ptr<ON_Curve> c2(plane.Pullback(circle, 1e-9));
  ASSERT_TRUE(c2);
  EXPECT_EQ(c2->Dimension(), 2);
  for (double x : {0.0, 0.3, 0.7}) {
    const ON_3dPoint uv = c2->PointAt(c2->Domain().ParameterAt(x));
    double t = 0.0;
    circle.GetClosestPoint(plane.PointAt(uv.x, uv.y), &t);
    EXPECT_LE(circle.PointAt(t).DistanceTo(plane.PointAt(uv.x, uv.y)), 1e-9);
  }
  const ON_LineCurve off(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 4));
  EXPECT_EQ(plane.Pullback(off, 1e-6), nullptr) << "a curve off the plane has no pullback";

  // On a sphere: a tilted great circle arc (off the seam and the poles) pulls back within tolerance.
  const std::unique_ptr<ON_RevSurface> sphere = Sphere(3.0);
  ON_Plane tilted(ON_3dPoint::Origin, ON_3dVector(0.3, 0.2, 1.0));
  const ON_ArcCurve great(ON_Arc(ON_Circle(tilted, 3.0), ON_Interval(0.4, 1.9)));
  const double tol = 1e-6;
  std::unique_ptr<ON_Curve> p(sphere->Pullback(great, tol));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Domain(), great.Domain());
  for (int k = 0; k <= 50; k++) {
    const double t = great.Domain().ParameterAt(k / 50.0);
    const ON_3dPoint uv = p->PointAt(t);
    EXPECT_LE(sphere->PointAt(uv.x, uv.y).DistanceTo(great.PointAt(t)), 2 * tol) << t;
  }
  // A curve off the surface has none.
  const ON_ArcCurve bigger(ON_Arc(ON_Circle(tilted, 3.5), ON_Interval(0.4, 1.9)));
  EXPECT_EQ(sphere->Pullback(bigger, tol), nullptr);
}

TEST(SurfaceCurvesTest, IsoparametricCurvesAndBoxes) {
  const ON_NurbsSurface s = surface_test::MakeWavyPatch();  // domain [0, 3] x [0, 3]
  struct Case {
    ON_2dPoint a, b;
    ON_Surface::ISO iso;
  };
  const Case cases[] = {
      {{0, 0}, {3, 0}, ON_Surface::S_iso}, {{3, 0}, {3, 3}, ON_Surface::E_iso}, {{3, 3}, {0, 3}, ON_Surface::N_iso},
      {{0, 3}, {0, 0}, ON_Surface::W_iso}, {{1.5, 0.5}, {1.5, 2.0}, ON_Surface::x_iso},
      {{0.2, 1.0}, {2.9, 1.0}, ON_Surface::y_iso}, {{0, 0}, {3, 3}, ON_Surface::not_iso},
      {{0.001, 0}, {0.001, 3}, ON_Surface::x_iso},  // near the side but not on it
  };
  for (const Case& c : cases) {
    const ON_LineCurve line(c.a, c.b);
    EXPECT_EQ(s.IsIsoparametric(line), c.iso) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
  }
  // A curved curve in a thin box along a side is not an iso curve.
  ON_NurbsCurve bump(2, false, 3, 3);
  bump.m_knot[0] = bump.m_knot[1] = 0;
  bump.m_knot[2] = bump.m_knot[3] = 1;
  bump.SetCV(0, ON_3dPoint(0, 0, 0));
  bump.SetCV(1, ON_3dPoint(1.5, 0.05, 0));
  bump.SetCV(2, ON_3dPoint(3, 0, 0));
  EXPECT_EQ(s.IsIsoparametric(bump), ON_Surface::not_iso);
  // A part of a curve is judged on its own: the first half of an L-shaped polyline is the south side.
  ON_PolylineCurve l_shape;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(3, 3, 0)}) l_shape.m_pline.Append(p);
  l_shape.m_t.Append(0);
  l_shape.m_t.Append(1);
  l_shape.m_t.Append(2);
  l_shape.m_dim = 2;
  const ON_Interval first(0.0, 1.0);
  EXPECT_EQ(s.IsIsoparametric(l_shape), ON_Surface::not_iso);
  EXPECT_EQ(s.IsIsoparametric(l_shape, &first), ON_Surface::S_iso);
}

TEST(SurfaceCurvesTest, SeamsSingularitiesAndPlanarity) {
  const std::unique_ptr<ON_RevSurface> cyl = Cylinder();
  const std::unique_ptr<ON_RevSurface> sphere = Sphere(2.0);
  const ON_NurbsSurface torus_like = surface_test::MakeSphere(ON_3dPoint::Origin, 1.0);
  struct Case {
    const ON_Surface* s;
    double u, v;
    int seam;
    bool exact_singular;
  };
  const double two_pi = 2 * ON_PI;
  const Case cases[] = {
      {cyl.get(), 0.0, 1.0, 1, false},         {cyl.get(), two_pi, 2.0, 1, false},
      {cyl.get(), 1.0, 0.0, 0, false},         {cyl.get(), 1.0, 2.0, 0, false},
      {sphere.get(), 0.0, ON_PI / 2, 1, true}, {sphere.get(), 1.0, -ON_PI / 2, 0, true},
      {sphere.get(), 1.0, 0.0, 0, false},      {&torus_like, two_pi, 0.1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.s->IsAtSeam(c.u, c.v), c.seam) << c.u << "," << c.v;
    EXPECT_EQ(c.s->IsAtSingularity(c.u, c.v, true), c.exact_singular) << c.u << "," << c.v;
  }
  // Near a pole the partial derivative along the collapsed side is tiny.
  EXPECT_TRUE(sphere->IsAtSingularity(1.0, ON_PI / 2 - 1e-9, false));
  EXPECT_FALSE(sphere->IsAtSingularity(1.0, ON_PI / 2 - 0.1, false));

  ON_Plane plane;
  ON_PlaneSurface ps(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(1, 1, 1)));
  EXPECT_TRUE(ps.IsPlanar(&plane));
  EXPECT_LE((plane.Normal() - ON_3dVector(1, 1, 1).UnitVector()).Length(), 1e-12);
  ON_NurbsSurface flat;
  ASSERT_EQ(ps.GetNurbForm(flat), 1);
  EXPECT_TRUE(flat.IsPlanar(&plane));
  EXPECT_LE(std::fabs(plane.DistanceTo(ON_3dPoint(1, 2, 3))), 1e-12);
  EXPECT_FALSE(surface_test::MakeWavyPatch().IsPlanar());
  EXPECT_FALSE(cyl->IsPlanar());
  ON_RevSurface disk;
  disk.m_curve = new ON_LineCurve(ON_3dPoint(0, 0, 1), ON_3dPoint(2, 0, 1));
  EXPECT_TRUE(disk.IsPlanar(&plane));
  EXPECT_NEAR(std::fabs(plane.Normal().z), 1.0, 1e-12);
}

// Iso flags near a side follow OpenNURBS's parameter tolerance: relative to the domain's length
// (8 x sqrt(epsilon) of it), about the parameter clamped into the domain, and for a NURBS curve of
// the span at that end. Surfaces that take their parameters from curves (sum surfaces, the profile
// of a surface of revolution) use the curves' tolerance.
TEST(SurfaceCurvesTest, IsoFlagsFollowTheParameterToleranceOfTheDomainOrEndSpan) {
  ON_SumSurface lines;  // [0, 1] x [0, 1]
  lines.Create(ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0)), ON_3dVector(0, 3, 0));
  lines.SetDomain(0, 0.0, 1.0);
  lines.SetDomain(1, 0.0, 1.0);
  ON_NurbsCurve six_spans(3, false, 2, 7);  // [0, 6], a span per unit
  for (int i = 0; i < 7; i++) {
    six_spans.m_knot[i] = i;
    six_spans.SetCV(i, ON_3dPoint(i, 0.1 * i * i, 0));
  }
  ON_SumSurface spans;
  spans.Create(six_spans, ON_3dVector(0, 0, 2));
  spans.SetDomain(1, 0.0, 1.0);
  std::unique_ptr<ON_RevSurface> cylinder = Cylinder();  // profile [0, 3]
  const struct {
    const char* name;
    const ON_Surface* surface;
    ON_2dPoint a, b;
    ON_Surface::ISO iso;
  } cases[] = {
      {"1.7e-7 below the north side", &lines, {0.93, 1 - 1.7e-7}, {0, 1 - 3e-8}, ON_Surface::y_iso},
      {"1.1e-7 off the west side, within the first span's tolerance", &spans, {1.1e-7, 0}, {1.1e-7, 1}, ON_Surface::W_iso},
      {"2e-7 off the west side, beyond the first span's tolerance", &spans, {2e-7, 0}, {2e-7, 1}, ON_Surface::x_iso},
      {"2e-7 below the end of a profile of length 3", cylinder.get(), {0, 3 - 2e-7}, {2 * ON_PI, 3 - 2e-7}, ON_Surface::N_iso},
  };
  for (const auto& c : cases) {
    const ON_LineCurve line(c.a, c.b);
    EXPECT_EQ(c.surface->IsIsoparametric(line), c.iso) << c.name;
  }
}
