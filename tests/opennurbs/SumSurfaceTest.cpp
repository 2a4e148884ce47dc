#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SurfaceTestSupport.h"
#include "opennurbs.h"

using namespace surface_test;

namespace {

// A rational quarter circle of radius 2 about the origin in the xy plane, then a cubic: not a
// single exact form.
ON_NurbsCurve QuarterCircle() {
  ON_NurbsCurve c(3, true, 3, 3);
  c.m_knot[0] = c.m_knot[1] = 0.0;
  c.m_knot[2] = c.m_knot[3] = 1.0;
  const double w = std::sqrt(0.5);
  c.SetCV(0, ON_4dPoint(2, 0, 0, 1));
  c.SetCV(1, ON_4dPoint(2 * w, 2 * w, 0, w));
  c.SetCV(2, ON_4dPoint(0, 2, 0, 1));
  return c;
}

ON_NurbsCurve Wiggle() {
  ON_NurbsCurve c(3, false, 4, 4);
  for (int i = 0; i < 6; i++) c.m_knot[i] = (i < 3) ? 0.0 : 3.0;
  c.SetCV(0, ON_3dPoint(0, 0, 0));
  c.SetCV(1, ON_3dPoint(0.3, 0.5, 1));
  c.SetCV(2, ON_3dPoint(-0.2, 0.1, 2));
  c.SetCV(3, ON_3dPoint(0, 0.4, 3));
  return c;
}

}  // namespace

TEST(SumSurfaceTest, ExtrusionIsTheCurvePlusTheVectorAndHasAnExactNurbsForm) {
  const ON_NurbsCurve arc = QuarterCircle();
  ON_SumSurface s;
  EXPECT_FALSE(s.Create(arc, ON_3dVector(0, 0, 0))) << "a zero vector makes no surface";
  ASSERT_TRUE(s.Create(arc, ON_3dVector(0, 0, 4)));
  ASSERT_TRUE(s.IsValid());
  EXPECT_EQ(s.Domain(1), ON_Interval(0.0, 4.0));
  for (const ON_2dPoint& p : GridParameters(s, 6)) {
    EXPECT_LE(s.PointAt(p.x, p.y).DistanceTo(arc.PointAt(p.x) + ON_3dVector(0, 0, p.y)), 1e-12);
    ON_3dPoint P;
    ON_3dVector ds, dt;
    ASSERT_TRUE(s.Ev1Der(p.x, p.y, P, ds, dt));
    EXPECT_LE((ds - arc.DerivativeAt(p.x)).Length(), 1e-12);
    EXPECT_LE((dt - ON_3dVector(0, 0, 1)).Length(), 1e-12);
  }
  ON_NurbsSurface n;
  ASSERT_EQ(s.GetNurbForm(n), 1);
  ASSERT_TRUE(n.IsValid());
  for (const ON_2dPoint& p : GridParameters(s, 6)) EXPECT_LE(n.PointAt(p.x, p.y).DistanceTo(s.PointAt(p.x, p.y)), 1e-12);
  // A cylinder part: the closest point is the radial projection.
  double u, v;
  ASSERT_TRUE(s.GetClosestPoint(ON_3dPoint(3, 3, 1.5), &u, &v));
  EXPECT_NEAR(s.PointAt(u, v).DistanceTo(ON_3dPoint(3, 3, 1.5)), std::hypot(3.0, 3.0) - 2.0, 1e-9);
}

TEST(SumSurfaceTest, SweepAlongACurveAndItsRationalNurbsForm) {
  const ON_NurbsCurve arc = QuarterCircle();
  const ON_NurbsCurve path = Wiggle();
  ON_SumSurface s;
  ASSERT_TRUE(s.Create(arc, path));
  ASSERT_TRUE(s.IsValid());
  ON_NurbsSurface n;
  ASSERT_EQ(s.GetNurbForm(n), 1);
  EXPECT_TRUE(n.IsRational());
  std::vector<CheckItem> items = {{&n, GridParameters(n, 5), {}}};
  const QJsonArray r = RunSurfaceCheck(items);
  ASSERT_EQ(r.size(), 1);
  const QJsonArray points = r.at(0).toObject()["points"].toArray();
  for (size_t i = 0; i < items[0].params.size(); i++) {
    const ON_2dPoint p = items[0].params[i];
    // The sum surface, its NURBS form here and the other kernel's evaluation of that form agree.
    const ON_3dPoint expected = arc.PointAt(p.x) + (path.PointAt(p.y) - path.PointAtStart());
    EXPECT_LE(s.PointAt(p.x, p.y).DistanceTo(expected), 1e-12);
    EXPECT_LE(JsonPoint(points.at(static_cast<int>(i))).DistanceTo(expected), 1e-10);
  }
  // Iso curves are copies of one curve moved by a point of the other.
  std::unique_ptr<ON_Curve> iso0(s.IsoCurve(0, 1.5));
  std::unique_ptr<ON_Curve> iso1(s.IsoCurve(1, 0.25));
  ASSERT_TRUE(iso0 && iso1);
  EXPECT_LE(iso0->PointAt(0.6).DistanceTo(s.PointAt(0.6, 1.5)), 1e-12);
  EXPECT_LE(iso1->PointAt(2.2).DistanceTo(s.PointAt(0.25, 2.2)), 1e-12);
}

TEST(SumSurfaceTest, AffineMapsAndEdits) {
  ON_SumSurface s;
  ASSERT_TRUE(s.Create(QuarterCircle(), Wiggle()));
  ON_Xform affine;
  affine.m_xform[0][1] = 0.5;  // a shear
  affine.m_xform[2][2] = 3.0;  // and a stretch
  affine.m_xform[1][3] = -2.0;
  ON_SumSurface moved(s);
  ASSERT_TRUE(moved.Transform(affine));
  for (const ON_2dPoint& p : GridParameters(s, 4)) EXPECT_LE(moved.PointAt(p.x, p.y).DistanceTo(affine * s.PointAt(p.x, p.y)), 1e-11);

  ON_SumSurface t(s);
  ASSERT_TRUE(t.Transpose());
  EXPECT_LE(t.PointAt(2.0, 0.3).DistanceTo(s.PointAt(0.3, 2.0)), 1e-12);
  ON_SumSurface r(s);
  ASSERT_TRUE(r.Reverse(1));
  EXPECT_LE(r.PointAt(0.3, -2.0).DistanceTo(s.PointAt(0.3, 2.0)), 1e-12);
  EXPECT_FALSE(s.IsSingular(0));

  ON_SumSurface broken(s);
  delete broken.m_curve[1];
  broken.m_curve[1] = nullptr;
  EXPECT_FALSE(broken.IsValid());
  EXPECT_EQ(broken.Dimension(), 0);
  EXPECT_FALSE(broken.Evaluate(0.0, 0.0, 1, 3, nullptr));
}
