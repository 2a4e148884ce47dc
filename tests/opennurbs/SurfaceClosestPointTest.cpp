#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SurfaceTestSupport.h"
#include "opennurbs.h"

using namespace surface_test;

namespace {

// Distance from (rho, z) to the segment from (0, 0) to (r, h) in the meridian half-plane.
double ConeDistance(double rho, double z, double r, double h) {
  const double len = std::hypot(r, h);
  double a = (rho * r + z * h) / len;
  a = std::min(std::max(a, 0.0), len);
  return std::hypot(rho - a * r / len, z - a * h / len);
}

double Closest(const ON_Surface& s, const ON_3dPoint& p, double* u = nullptr, double* v = nullptr) {
  double a = 0, b = 0;
  EXPECT_TRUE(s.GetClosestPoint(p, &a, &b)) << p.x << "," << p.y << "," << p.z;
  if (u) *u = a;
  if (v) *v = b;
  return s.PointAt(a, b).DistanceTo(p);
}

}  // namespace

TEST(SurfaceClosestPointTest, SphereIncludingThePolesAndTheAxis) {
  const ON_3dPoint c(1, -1, 0.5);
  const double R = 2.0;
  const ON_NurbsSurface sphere = MakeSphere(c, R);
  const ON_3dVector dirs[] = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},     {0, 1, 0},     {-1, -1, 0}, {1, 2, 3},
                              {0, 0, 1e-7} /* near the axis */, {1e-9, 0, -1}, {-3, 0.2, -0.1}, {0.3, -0.4, 0.866}};
  for (const ON_3dVector& d : dirs) {
    for (double dist : {0.3, 1.9, 2.0, 2.7, 40.0}) {
      const ON_3dPoint p = c + dist * d.UnitVector();
      double u, v;
      const double got = Closest(sphere, p, &u, &v);
      EXPECT_NEAR(got, std::fabs(dist - R), 1e-9) << d.x << "," << d.y << "," << d.z << " at " << dist;
      EXPECT_LE(sphere.PointAt(u, v).DistanceTo(c + R * d.UnitVector()), 1e-7);
      EXPECT_TRUE(sphere.Domain(0).Includes(u) && sphere.Domain(1).Includes(v));
    }
  }
  // The centre is equally near every point of the sphere.
  EXPECT_NEAR(Closest(sphere, c), R, 1e-9);
}

TEST(SurfaceClosestPointTest, ConeIncludingTheApex) {
  const ON_3dPoint apex(0, 0, 1);
  const double h = 3.0, r = 1.5;
  const ON_NurbsSurface cone = MakeCone(apex, h, r);
  struct Case {
    double rho, phi, z;  // test point in cylindrical coordinates about the apex
  };
  const Case cases[] = {
      {0.0, 0.0, -1.0},   // on the axis behind the apex: the apex
      {0.5, 1.0, -2.0},   // behind the apex, off the axis: still the apex
      {1e-8, 2.0, -0.5},  // just off the axis behind the apex
      {0.0, 0.0, 1.0},    // on the axis inside: every meridian is as near
      {0.0, 0.0, 2.5},    // on the axis, nearer the rim
      {2.0, 0.7, 1.0},    // outside, along the slant
      {0.4, 3.0, 2.0},    // inside
      {3.0, 4.0, 5.0},    // beyond the rim: the rim circle
      {1e-3, 5.5, 1e-3},  // next to the apex
  };
  for (const Case& k : cases) {
    const ON_3dPoint p = apex + ON_3dVector(k.rho * std::cos(k.phi), k.rho * std::sin(k.phi), k.z);
    EXPECT_NEAR(Closest(cone, p), ConeDistance(k.rho, k.z, r, h), 1e-9) << k.rho << "," << k.phi << "," << k.z;
  }
}

TEST(SurfaceClosestPointTest, FreeformAnswersAreFootPointsNoFartherThanADenseGrid) {
  const ON_NurbsSurface wavy = MakeWavyPatch();
  const ON_NurbsSurface rational = MakeRationalPatch();
  const ON_3dPoint wavy_points[] = {{4, 1, 3}, {2, 2, -2}, {-3, -1, 0}, {9, 5, 1}, {6.1, 0.3, 0.2}, {4.5, 2.2, 8}};
  const ON_3dPoint rational_points[] = {{1.5, 1, 2}, {0, 0, -1}, {3, 3, 0.5}, {-1, 4, 2}, {2.2, 1.9, -0.7}};
  std::vector<CheckItem> items(2);
  items[0].surface = &wavy;
  items[1].surface = &rational;
  for (const ON_3dPoint& p : wavy_points) {
    double u, v;
    ASSERT_TRUE(wavy.GetClosestPoint(p, &u, &v));
    items[0].closest.push_back({p, u, v});
  }
  for (const ON_3dPoint& p : rational_points) {
    double u, v;
    ASSERT_TRUE(rational.GetClosestPoint(p, &u, &v));
    items[1].closest.push_back({p, u, v});
  }
  const QJsonArray results = RunSurfaceCheck(items);
  ASSERT_EQ(results.size(), 2);
  for (int k = 0; k < 2; k++) {
    const ON_Surface& s = *items[k].surface;
    const QJsonArray closest = results.at(k).toObject()["closest"].toArray();
    ASSERT_EQ(closest.size(), static_cast<int>(items[k].closest.size()));
    for (size_t i = 0; i < items[k].closest.size(); i++) {
      const ClosestQuery& q = items[k].closest[i];
      const QJsonObject r = closest.at(static_cast<int>(i)).toObject();
      const ON_3dPoint their_point = JsonPoint(r["point"]);
      const double ours = their_point.DistanceTo(q.p);
      // Never worse than the best of 160,000 samples of the other kernel (up to sampling error).
      EXPECT_LE(ours, r["grid"].toDouble() + 1e-12) << k << ":" << i;
      // Inside the domain the answer is a foot point: the offset is along the normal.
      const bool interior = s.Domain(0).Includes(q.s, true) && s.Domain(1).Includes(q.t, true);
      if (interior && ours > 1e-9) {
        const ON_3dVector n(JsonPoint(r["normal"]));
        const ON_3dVector offset = (q.p - their_point) / ours;
        EXPECT_GT(std::fabs(offset * n), 1.0 - 1e-9) << k << ":" << i;
      }
    }
  }
}

TEST(SurfaceClosestPointTest, SubDomainsAndMaximumDistance) {
  const ON_NurbsSurface sphere = MakeSphere(ON_3dPoint::Origin, 1.0);
  double u = 0, v = 0;
  // Point over the north pole; the search limited to the southern half ends on the equator.
  const ON_Interval south(-ON_PI / 2, 0.0);
  ASSERT_TRUE(sphere.GetClosestPoint(ON_3dPoint(0.1, 0, 3), &u, &v, 0.0, nullptr, &south));
  EXPECT_NEAR(v, 0.0, 1e-9);
  EXPECT_LE(sphere.PointAt(u, v).DistanceTo(ON_3dPoint(1, 0, 0)), 1e-6);  // u = 0 or the seam 2 pi
  EXPECT_FALSE(sphere.GetClosestPoint(ON_3dPoint(0, 0, 3), &u, &v, 1.5)) << "2 away, limit 1.5";
  EXPECT_TRUE(sphere.GetClosestPoint(ON_3dPoint(0, 0, 3), &u, &v, 2.5));
  EXPECT_NEAR(v, ON_PI / 2, 1e-7);
  EXPECT_FALSE(sphere.GetClosestPoint(ON_3dPoint::UnsetPoint, &u, &v));
}

TEST(SurfaceClosestPointTest, PlaneSurfaceProjectsAndClampsToItsRectangle) {
  ON_PlaneSurface plane(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 1)));
  plane.SetExtents(0, ON_Interval(-2, 4));
  plane.SetExtents(1, ON_Interval(0, 1));
  plane.SetDomain(0, 10, 20);  // parameters differ from plane coordinates
  struct Case {
    ON_3dPoint p;
    double s, t, distance;
  };
  const Case cases[] = {
      {{2, 2.5, 7}, 10 + 10 * 3.0 / 6.0, 0.5, 4.0},
      {{-5, 2.5, 3}, 10, 0.5, 4.0},          // beyond the west side
      {{10, 10, 3}, 20, 1, std::hypot(5.0, 7.0)},  // beyond the north-east corner
  };
  for (const Case& c : cases) {
    double s, t;
    ASSERT_TRUE(plane.GetClosestPoint(c.p, &s, &t));
    EXPECT_NEAR(s, c.s, 1e-12);
    EXPECT_NEAR(t, c.t, 1e-12);
    EXPECT_NEAR(plane.PointAt(s, t).DistanceTo(c.p), c.distance, 1e-12);
    // The general search agrees with the exact one.
    double s2, t2;
    ASSERT_TRUE(plane.ON_Surface::GetClosestPoint(c.p, &s2, &t2));
    EXPECT_NEAR(s2, c.s, 1e-9);
    EXPECT_NEAR(t2, c.t, 1e-9);
  }
}
