#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SurfaceTestSupport.h"
#include "opennurbs.h"

using namespace surface_test;

namespace {

ON_NurbsCurve* LineProfile(const ON_3dPoint& a, const ON_3dPoint& b) {
  ON_NurbsCurve* c = new ON_NurbsCurve(3, false, 2, 2);
  c->m_knot[0] = 0.0;
  c->m_knot[1] = 1.0;
  c->SetCV(0, a);
  c->SetCV(1, b);
  return c;
}

// Rational quadratic arc of the circle with the given centre and radius in the xz plane, through
// the quarter points starting at angle a0 (from +x towards +z), quarters quarter turns.
ON_NurbsCurve* ArcProfile(const ON_3dPoint& center, double radius, double a0, int quarters) {
  ON_NurbsCurve* c = new ON_NurbsCurve(3, true, 3, 2 * quarters + 1);
  for (int i = 0; i <= quarters; i++) c->m_knot[2 * i] = c->m_knot[2 * i + 1] = i;
  const double w = std::sqrt(0.5);
  for (int i = 0; i <= 2 * quarters; i++) {
    const double a = a0 + i * ON_PI / 4;
    const double r = (i % 2) ? radius / w : radius;
    const double weight = (i % 2) ? w : 1.0;
    const ON_3dPoint p = center + ON_3dVector(r * std::cos(a), 0.0, r * std::sin(a));
    c->SetCV(i, ON_4dPoint(weight * p.x, weight * p.y, weight * p.z, weight));
  }
  return c;
}

ON_NurbsCurve* FreeformProfile() {
  ON_NurbsCurve* c = new ON_NurbsCurve(3, false, 4, 5);
  const double k[] = {0, 0, 0, 0.7, 2, 2, 2};
  for (int i = 0; i < 7; i++) c->m_knot[i] = k[i];
  const ON_3dPoint p[] = {{1, 0.2, -1}, {2, 0, -0.5}, {0.5, -0.3, 0.5}, {1.5, 0, 1.2}, {0.8, 0.1, 2}};
  for (int i = 0; i < 5; i++) c->SetCV(i, p[i]);
  return c;
}

struct RevCase {
  const char* name;
  std::function<ON_NurbsCurve*()> profile;
  ON_Line axis;
  double a0, a1;
  bool transposed;
};

std::vector<RevCase> RevCases() {
  const ON_Line z(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  return {
      {"cylinder", [] { return LineProfile({2, 0, -1}, {2, 0, 3}); }, z, 0.0, 2 * ON_PI, false},
      {"cone", [] { return LineProfile({1.5, 0, 0}, {0, 0, 3}); }, z, 0.0, 2 * ON_PI, false},
      {"sphere", [] { return ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2); }, z, 0.0, 2 * ON_PI, false},
      {"torus part", [] { return ArcProfile({3, 0, 0}, 1.0, 0.0, 4); }, z, 0.3, 2.2, false},
      {"transposed sphere", [] { return ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2); }, z, 0.0, 2 * ON_PI, true},
      {"tilted freeform", FreeformProfile, ON_Line(ON_3dPoint(0.5, -0.5, 0), ON_3dPoint(1.0, 0.5, 2.0)), -1.0, 1.5, false},
  };
}

std::unique_ptr<ON_RevSurface> Make(const RevCase& c) {
  std::unique_ptr<ON_RevSurface> s(ON_RevSurface::New());
  s->m_curve = c.profile();
  s->m_axis = c.axis;
  s->SetAngleRadians(c.a0, c.a1);
  s->m_bTransposed = c.transposed;
  return s;
}

// The surface untransposed, for the checker.
std::unique_ptr<ON_RevSurface> Untransposed(const ON_RevSurface& s) {
  std::unique_ptr<ON_RevSurface> u(new ON_RevSurface(s));
  u->m_bTransposed = false;
  return u;
}

}  // namespace

TEST(RevSurfaceTest, EvaluationAndSidePropertiesMatchTheIndependentKernel) {
  std::vector<std::unique_ptr<ON_RevSurface>> surfaces, plain;
  std::vector<CheckItem> items;
  for (const RevCase& c : RevCases()) {
    surfaces.push_back(Make(c));
    ASSERT_TRUE(surfaces.back()->IsValid()) << c.name;
    plain.push_back(Untransposed(*surfaces.back()));
    std::vector<ON_2dPoint> params = GridParameters(*surfaces.back(), 6);
    for (ON_2dPoint& p : params)
      if (c.transposed) std::swap(p.x, p.y);
    items.push_back({plain.back().get(), params, {}});
  }
  const QJsonArray results = RunSurfaceCheck(items);
  ASSERT_EQ(results.size(), static_cast<int>(items.size()));
  const std::vector<RevCase> cases = RevCases();
  for (size_t k = 0; k < items.size(); k++) {
    const ON_RevSurface& s = *surfaces[k];
    const bool tr = cases[k].transposed;
    SCOPED_TRACE(cases[k].name);
    const QJsonObject r = results.at(static_cast<int>(k)).toObject();
    ASSERT_TRUE(r["valid"].toBool());
    const QJsonArray points = r["points"].toArray(), normals = r["normals"].toArray();
    for (size_t i = 0; i < items[k].params.size(); i++) {
      ON_2dPoint p = items[k].params[i];
      if (tr) std::swap(p.x, p.y);  // our parameters
      EXPECT_LE(s.PointAt(p.x, p.y).DistanceTo(JsonPoint(points.at(static_cast<int>(i)))), 1e-10) << p.x << "," << p.y;
      const ON_3dVector theirs(JsonPoint(normals.at(static_cast<int>(i))));
      // Transposing a surface reverses its normal.
      if (theirs.Length() > 0.5) {
        EXPECT_GT((tr ? -1.0 : 1.0) * (s.NormalAt(p.x, p.y) * theirs), 1.0 - 1e-8) << p.x << "," << p.y;
      }
    }
    static const int untransposed_side[4] = {3, 2, 1, 0};
    for (int side = 0; side < 4; side++)
      EXPECT_EQ(s.IsSingular(side), r["singular"].toArray().at(tr ? untransposed_side[side] : side).toBool()) << side;
    for (int dir = 0; dir < 2; dir++) {
      EXPECT_EQ(s.IsClosed(dir), r["closed"].toArray().at(tr ? 1 - dir : dir).toBool()) << dir;
      EXPECT_EQ(s.IsPeriodic(dir), r["periodic"].toArray().at(tr ? 1 - dir : dir).toBool()) << dir;
    }
  }
}

TEST(RevSurfaceTest, NurbsFormHasTheShapeAndConvertsParameters) {
  for (const RevCase& c : RevCases()) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<ON_RevSurface> s = Make(c);
    ON_NurbsSurface n;
    ASSERT_EQ(s->GetNurbForm(n), 2) << "the arc's parameterisation differs from the angle's";
    ASSERT_TRUE(n.IsValid());
    EXPECT_EQ(s->HasNurbForm(), 2);
    for (int dir = 0; dir < 2; dir++) {
      EXPECT_EQ(n.Domain(dir), s->Domain(dir)) << dir;
      EXPECT_EQ(n.IsClosed(dir), s->IsClosed(dir)) << dir;
    }
    for (int side = 0; side < 4; side++) EXPECT_EQ(n.IsSingular(side), s->IsSingular(side)) << side;
    for (const ON_2dPoint& p : GridParameters(*s, 7)) {
      double ns = 0, nt = 0, back_s = 0, back_t = 0;
      ASSERT_TRUE(s->GetNurbFormParameterFromSurfaceParameter(p.x, p.y, &ns, &nt));
      EXPECT_LE(n.PointAt(ns, nt).DistanceTo(s->PointAt(p.x, p.y)), 1e-10) << p.x << "," << p.y;
      ASSERT_TRUE(s->GetSurfaceParameterFromNurbFormParameter(ns, nt, &back_s, &back_t));
      EXPECT_NEAR(back_s, p.x, 1e-10);
      EXPECT_NEAR(back_t, p.y, 1e-10);
    }
  }
}

TEST(RevSurfaceTest, ClosestPointAtThePolesOfASphereAndTheApexOfACone) {
  ON_RevSurface sphere;
  sphere.m_curve = ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2);
  sphere.m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  ON_RevSurface cone;
  cone.m_curve = LineProfile({1.5, 0, 0}, {0, 0, 3});  // apex at (0, 0, 3)
  cone.m_axis = sphere.m_axis;
  struct Case {
    const ON_Surface* srf;
    ON_3dPoint p;
    double distance;
  };
  const double slant = std::hypot(1.5, 3.0);
  const Case cases[] = {
      {&sphere, {0, 0, 5}, 3.0},                    // above the north pole, on the axis
      {&sphere, {0, 0, -2.5}, 0.5},                 // below the south pole
      {&sphere, {1e-9, 0, 3}, 1.0},                 // next to the axis
      {&sphere, {0, 0, 1.2}, 0.8},                  // inside, on the axis
      {&sphere, {3, 4, 0}, 3.0},                    // on the equator's side
      {&cone, {0, 0, 4}, 1.0},                      // beyond the apex on the axis
      {&cone, {0.2, 0.1, 3.5}, std::hypot(std::hypot(0.2, 0.1), 0.5)},  // beyond the apex, off the axis: the apex
      {&cone, {0, 0, 2}, 1.5 / slant},              // inside, on the axis: the slant line's distance
      {&cone, {3, 0, 0}, 1.5},                      // outside at the base: the rim
  };
  for (const Case& c : cases) {
    double u = 0, v = 0;
    ASSERT_TRUE(c.srf->GetClosestPoint(c.p, &u, &v)) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_NEAR(c.srf->PointAt(u, v).DistanceTo(c.p), c.distance, 1e-9) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
  // The pole and the apex are singular points; a point exactly there is on the surface.
  EXPECT_TRUE(sphere.IsAtSingularity(1.0, 2.0, true));  // the profile ends at t = 2
  EXPECT_FALSE(sphere.IsAtSingularity(1.0, 1.0, false));
  EXPECT_TRUE(cone.IsAtSingularity(0.7, 1.0 - 1e-12, false));
  double u = 0, v = 0;
  ASSERT_TRUE(cone.GetClosestPoint(ON_3dPoint(0, 0, 3), &u, &v, 1e-6));
  EXPECT_NEAR(v, 1.0, 1e-9);
}

TEST(RevSurfaceTest, EditsKeepTheShape) {
  struct Edit {
    const char* name;
    std::function<bool(ON_RevSurface&)> apply;
    std::function<ON_2dPoint(double, double)> map;  // edited parameters of an original parameter
  };
  const Edit edits[] = {
      {"reverse angle", [](ON_RevSurface& s) { return s.Reverse(0); }, [](double u, double v) { return ON_2dPoint(-u, v); }},
      {"reverse profile", [](ON_RevSurface& s) { return s.Reverse(1); },
       [](double u, double v) { return ON_2dPoint(u, -v); }},
      {"transpose", [](ON_RevSurface& s) { return s.Transpose(); }, [](double u, double v) { return ON_2dPoint(v, u); }},
      {"angle domain", [](ON_RevSurface& s) { return s.SetDomain(0, 10.0, 11.0); },
       [](double u, double v) { return ON_2dPoint(10.0 + (u - 0.3) / 1.9, v); }},
  };
  RevCase torus = RevCases()[3];
  for (const Edit& e : edits) {
    const std::unique_ptr<ON_RevSurface> original = Make(torus);
    ON_RevSurface edited(*original);
    ASSERT_TRUE(e.apply(edited)) << e.name;
    ASSERT_TRUE(edited.IsValid()) << e.name;
    for (const ON_2dPoint& p : GridParameters(*original, 5)) {
      const ON_2dPoint q = e.map(p.x, p.y);
      EXPECT_LE(original->PointAt(p.x, p.y).DistanceTo(edited.PointAt(q.x, q.y)), 1e-10) << e.name;
    }
  }
  // Trimming and extending the angle keep the rotation of each parameter; at most a full turn.
  const std::unique_ptr<ON_RevSurface> s = Make(torus);
  ON_RevSurface trimmed(*s);
  ASSERT_TRUE(trimmed.Trim(0, ON_Interval(0.5, 1.0)));
  EXPECT_LE(trimmed.PointAt(0.7, 2.0).DistanceTo(s->PointAt(0.7, 2.0)), 1e-12);
  ON_RevSurface extended(*s);
  ASSERT_TRUE(extended.Extend(0, ON_Interval(-10.0, 2.5)));
  EXPECT_NEAR(extended.m_angle.Length(), 2 * ON_PI, 1e-12);
  EXPECT_LE(extended.PointAt(1.0, 2.0).DistanceTo(s->PointAt(1.0, 2.0)), 1e-12);
  EXPECT_FALSE(Make(RevCases()[0])->Extend(0, ON_Interval(-1, 8))) << "a full turn cannot grow";
}

TEST(RevSurfaceTest, IsoCurvesLieOnTheSurface) {
  for (const RevCase& c : RevCases()) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<ON_RevSurface> s = Make(c);
    for (int dir = 0; dir < 2; dir++) {
      const ON_Interval d = s->Domain(dir), other = s->Domain(1 - dir);
      const double k = other.ParameterAt(0.37);
      std::unique_ptr<ON_Curve> iso(s->IsoCurve(dir, k));
      ASSERT_TRUE(iso) << dir;
      EXPECT_EQ(iso->Domain(), d);
      for (double x : {0.0, 0.25, 0.8, 1.0}) {
        const double t = d.ParameterAt(x);
        const ON_3dPoint expected = (dir == 0) ? s->PointAt(t, k) : s->PointAt(k, t);
        EXPECT_LE(iso->PointAt(t).DistanceTo(expected), 1e-9) << dir << " " << x;
      }
    }
  }
}

TEST(RevSurfaceTest, RigidMotionsMoveItAndShearsAreRefused) {
  const std::unique_ptr<ON_RevSurface> s = Make(RevCases()[5]);
  ON_Xform motion;
  motion.Rotation(0.7, ON_3dVector(1, 2, 3), ON_3dPoint(4, 5, 6));
  ON_Xform mirror;
  mirror.Mirror(ON_3dPoint(1, 1, 1), ON_3dVector(0, 1, 1));
  for (const ON_Xform& x : {motion, mirror}) {
    ON_RevSurface moved(*s);
    ASSERT_TRUE(moved.Transform(x));
    for (const ON_2dPoint& p : GridParameters(*s, 4))
      EXPECT_LE(moved.PointAt(p.x, p.y).DistanceTo(x * s->PointAt(p.x, p.y)), 1e-10);
  }
  ON_Xform shear;
  shear.m_xform[0][1] = 0.5;
  ON_RevSurface sheared(*s);
  EXPECT_FALSE(sheared.Transform(shear));
}
