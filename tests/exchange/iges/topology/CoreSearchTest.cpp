// The closest-point searches that are prepared once and reused (stations in tiles, a face's
// surface search) and the Newton searches that stop once they come round to an earlier iterate
// must answer exactly (the same bits) as the plain walks and the full runs of steps.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TopologyTestSupport.h"
#include "WyrCoreClosestPoint.h"
#include "WyrCoreStationTiles.h"
#include "WyrCoreSurfaceSearch.h"

using namespace topology_test;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The walk over all stations: the first with the strictly smallest distance.
int WalkedNearest(const std::vector<ON_3dPoint>& points, const ON_3dPoint& p) {
  double best = DBL_MAX;
  int found = 0;
  for (int k = 0; k < static_cast<int>(points.size()); k++) {
    const double d = p.DistanceTo(points[k]);
    if (d < best || k == 0) {
      best = d;
      found = k;
    }
  }
  return found;
}

// Tiles of `side` consecutive stations.
std::vector<std::vector<int>> RunsOf(int count, int side) {
  std::vector<std::vector<int>> tiles;
  for (int k = 0; k < count; k++) {
    if (k % side == 0) tiles.emplace_back();
    tiles.back().push_back(k);
  }
  return tiles;
}

// The plain Newton walk on a surface: every one of its 80 steps taken.
bool FullSurfaceNewton(const ON_Surface& s, const ON_3dPoint& p, double& u, double& v, double tolerance,
                       double& distance) {
  distance = DBL_MAX;
  for (int step = 0; step < 80; step++) {
    ON_3dPoint q;
    ON_3dVector su, sv;
    if (!s.Ev1Der(u, v, q, su, sv)) return false;
    const ON_3dVector e = p - q;
    const double d = e.Length();
    if (d < distance) distance = d;
    const double suu = su * su, suv = su * sv, svv = sv * sv, det = suu * svv - suv * suv;
    if (std::fabs(det) < 2.220446049250313e-16) return d < tolerance;
    const double eu = e * su, ev = e * sv;
    u += (eu * svv - suv * ev) / det;
    v += (suu * ev - suv * eu) / det;
    if (d <= tolerance) return true;
  }
  return false;
}

// The plain Newton walk on a curve from t: every one of its 40 steps taken.
bool FullCurveNewton(const ON_Curve& c, const ON_3dPoint& p, double& t, double tolerance, double& distance) {
  for (int step = 0; step < 40; step++) {
    ON_3dPoint ct;
    ON_3dVector d1;
    if (!c.Ev1Der(t, ct, d1)) return false;
    const ON_3dVector e = p - ct;
    distance = e.Length();
    if (d1.Length() < 2.220446049250313e-16) return distance < tolerance;
    t += (e * d1) / (d1 * d1);
    if (distance < tolerance) return true;
  }
  return false;
}

// A NURBS surface that counts its evaluations.
class CountingNurbsSurface : public ON_NurbsSurface {
 public:
  bool Evaluate(double s, double t, int num_der, int array_stride, double* der_array, int quadrant = 0,
                int* hint = nullptr) const override {
    evaluations++;
    return ON_NurbsSurface::Evaluate(s, t, num_der, array_stride, der_array, quadrant, hint);
  }
  mutable int evaluations = 0;
};

// A NURBS curve that counts its evaluations.
class CountingNurbsCurve : public ON_NurbsCurve {
 public:
  bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0, int* hint = nullptr) const override {
    evaluations++;
    return ON_NurbsCurve::Evaluate(t, der_count, v_stride, v, side, hint);
  }
  mutable int evaluations = 0;
};

}  // namespace

TEST(CoreStationTiles, NearestIsTheFirstNearestOfTheWholeWalk) {
  // Stations on a helix, on a ring round the query points (many equally near), repeated points and
  // points far apart in size.
  std::vector<ON_3dPoint> helix, ring, repeated, scales;
  for (int k = 0; k < 333; k++) helix.emplace_back(std::cos(0.1 * k), std::sin(0.1 * k), 0.01 * k);
  for (int k = 0; k < 120; k++) ring.emplace_back(std::cos(ON_PI * k / 60), std::sin(ON_PI * k / 60), 0.0);
  for (int k = 0; k < 90; k++) repeated.emplace_back((k / 30) * 0.5, 0.0, 1.0);
  for (int k = 0; k < 60; k++) scales.emplace_back(std::ldexp(1.0, k - 30), std::ldexp(-1.0, 20 - k), 3.0);
  const std::vector<ON_3dPoint> queries = {{0.0, 0.0, 0.0},   {0.0, 0.0, 5.0},    {1.0, 0.0, 0.0},
                                           {0.5, 0.0, 1.0},   {0.25, 0.0, 1.0},  {0.3, -0.8, 1.7},
                                           {1e9, -1e9, 1e9}, {kNaN, 0.0, 0.0},  {kInfinity, 1.0, 1.0}};
  for (const auto* points : {&helix, &ring, &repeated, &scales}) {
    for (const int side : {1, 7, 16}) {
      WyrCoreStationTiles tiles;
      tiles.Build(*points, RunsOf(static_cast<int>(points->size()), side));
      for (const ON_3dPoint& q : queries) {
        EXPECT_EQ(WalkedNearest(*points, q), tiles.Nearest(q))
            << points->size() << " stations in tiles of " << side << ", query " << q.x << "," << q.y << "," << q.z;
      }
    }
  }
}

TEST(CoreStationTiles, StationsThatAreNotFiniteAreWalked) {
  // A point that is not a number measures 0 from anything: the walk takes it; a box round it would
  // not.
  std::vector<ON_3dPoint> points;
  for (int k = 0; k < 40; k++) points.emplace_back(k, 0.0, 0.0);
  points[23].Set(kNaN, 0.0, 0.0);
  points[31].Set(kInfinity, 0.0, 0.0);
  WyrCoreStationTiles tiles;
  tiles.Build(points, RunsOf(40, 8));
  for (const double x : {-3.0, 5.2, 30.9, 100.0}) {
    const ON_3dPoint q(x, 1.0, 0.0);
    EXPECT_EQ(WalkedNearest(points, q), tiles.Nearest(q)) << x;
  }
  WyrCoreStationTiles none;
  EXPECT_EQ(-1, none.Nearest(ON_3dPoint(0.0, 0.0, 0.0)));
}

TEST(CoreSurfaceSearch, PreparedSearchesAnswerAsTheSearchesOnTheSurface) {
  const auto sphere = MakeSphere(2.0);
  const auto torus = MakeTorus(3.0, 0.7);
  auto cone = MakeCone(1.5, 4.0);
  cone->Transpose();
  const auto hill = MakeHill();
  const auto plane = MakePlane(-1.0, 2.0, 0.5, 3.5);
  ON_NurbsSurface nurbs_sphere;
  ASSERT_GT(sphere->GetNurbForm(nurbs_sphere), 0);
  const ON_Surface* surfaces[] = {sphere.get(), torus.get(), cone.get(), hill.get(), plane.get(), &nurbs_sphere};
  // On the axes (rings of equally near stations), at the centre of the sphere (every station
  // equally near), on and off the surfaces, and points that are not finite.
  std::vector<ON_3dPoint> points = {{0.0, 0.0, 0.0},  {0.0, 0.0, 1.3},    {0.0, 0.0, -9.0}, {0.01, 0.01, 1.0},
                                    {2.0, 0.0, 0.0},  {1.5, 1.5, 2.5},    {3.7, 0.0, 0.1},  {-2.2, 0.4, 0.3},
                                    {kNaN, 1.0, 0.0}, {0.0, kInfinity, 0.0}};
  for (int k = 0; k < 16; k++) points.emplace_back(2.3 * std::cos(0.7 * k), 2.1 * std::sin(0.7 * k), 0.3 * k - 1.0);
  for (const ON_Surface* s : surfaces) {
    WyrCoreSurfaceSearch search(*s);
    for (const ON_3dPoint& p : points) {
      double u0 = 0.5, v0 = 0.5, u1 = 0.5, v1 = 0.5;
      CoarseClosestSurfaceParameters(s, &p, u0, v0);
      CoarseClosestSurfaceParameters(s, &p, u1, v1, &search);
      EXPECT_TRUE(SameBits(u0, u1) && SameBits(v0, v1)) << p.x << "," << p.y << "," << p.z;
      for (const double tolerance : {1e-9, 0.05}) {
        double a0 = u0, b0 = v0, a1 = u0, b1 = v0, d0 = -1.0, d1 = -1.0;
        const bool r0 = ClosestSurfaceParameters(s, &p, a0, b0, tolerance, d0);
        const bool r1 = ClosestSurfaceParameters(s, &p, a1, b1, tolerance, d1, &search);
        EXPECT_EQ(r0, r1) << p.x << "," << p.y << "," << p.z;
        EXPECT_TRUE(SameBits(a0, a1) && SameBits(b0, b1) && SameBits(d0, d1)) << p.x << "," << p.y << "," << p.z;
      }
    }
  }
}

TEST(CoreSurfaceSearch, CurveStationsAnswerAsTheWalkOverTheCurve) {
  ON_ArcCurve circle(ON_Circle(ON_3dPoint(1.0, -1.0, 0.5), 2.0));  // its centre is equally near every station
  ON_LineCurve line(ON_3dPoint(0.0, 0.0, 0.0), ON_3dPoint(1.0, 0.0, 0.0));
  ON_NurbsCurve nurbs_circle;
  ASSERT_GT(circle.GetNurbForm(nurbs_circle), 0);
  const ON_Curve* curves[] = {&circle, &line, &nurbs_circle};
  const std::vector<ON_3dPoint> points = {{1.0, -1.0, 0.5}, {0.001, 1.0, 0.0}, {3.0, -1.0, 0.5}, {0.4, 0.2, -0.1},
                                          {-5.0, 7.0, 2.0}, {kNaN, 0.0, 0.0}};
  WyrCoreCurveStations stations;
  for (const ON_Curve* c : curves) {
    for (const ON_3dPoint& p : points) {
      double t0 = 0.3, t1 = 0.3;
      CoarseClosestCurveParameter(c, &p, t0);
      CoarseClosestCurveParameter(c, &p, t1, &stations);
      EXPECT_TRUE(SameBits(t0, t1)) << p.x << "," << p.y << "," << p.z;
    }
  }
}

TEST(CoreClosestPoint, NewtonSearchesThatSettleFartherThanTheToleranceStopAtTheFullRunsFootPoint) {
  // Points off a rational NURBS sphere and off a cubic NURBS curve by more than the tolerance: the
  // searches settle at the foot points and go round them by rounding. The surface search stops
  // once it has settled, at the foot point the full run of steps goes round (to the rounding); the
  // curve search skips the steps that come round again and ends bit for bit as the full run.
  const auto sphere = MakeSphere(2.0);
  CountingNurbsSurface surface;
  ASSERT_GT(sphere->GetNurbForm(surface), 0);
  CountingNurbsCurve curve;
  curve.Create(3, false, 4, 6);
  const double knots[] = {0.0, 0.0, 0.0, 0.4, 1.1, 2.0, 2.0, 2.0};
  for (int i = 0; i < 8; i++) curve.m_knot[i] = knots[i];
  for (int i = 0; i < 6; i++) curve.SetCV(i, ON_3dPoint(0.5 + 1.5 * std::cos(1.1 * i), 1.5 * std::sin(1.1 * i), 0.1 * i));
  int full_surface = 0, surface_steps = 0, full_curve = 0, curve_steps = 0;
  for (int k = 0; k < 12; k++) {
    const ON_3dPoint p(2.6 * std::cos(0.5 * k), 2.6 * std::sin(0.5 * k), 0.2 * k - 1.1);
    double u0 = 0.0, v0 = 0.0;
    CoarseClosestSurfaceParameters(&surface, &p, u0, v0);
    double u1 = u0, v1 = v0, d0 = 0.0, d1 = 0.0;
    surface.evaluations = 0;
    const bool r0 = FullSurfaceNewton(surface, p, u0, v0, 1e-6, d0);
    full_surface += surface.evaluations;
    surface.evaluations = 0;
    const bool r1 = ClosestSurfaceParameters(&surface, &p, u1, v1, 1e-6, d1);
    surface_steps += surface.evaluations;
    EXPECT_FALSE(r0);
    EXPECT_EQ(r0, r1) << k;
    EXPECT_NEAR(d0, d1, 1e-14) << k;
    EXPECT_NEAR(u0, u1, 1e-12) << k;
    EXPECT_NEAR(v0, v1, 1e-12) << k;

    const double at = 0.1 + 0.15 * k;
    const ON_3dVector aside = ON_CrossProduct(curve.TangentAt(at), ON_3dVector(0.0, 0.0, 1.0));
    const ON_3dPoint q = curve.PointAt(at) + 0.05 * aside;
    double t0 = 0.0, t1 = 0.0, e0 = 0.0, e1 = 0.0;
    CoarseClosestCurveParameter(&curve, &q, t0);
    curve.evaluations = 0;
    const bool c0 = FullCurveNewton(curve, q, t0, 1e-6, e0);
    full_curve += curve.evaluations;
    curve.evaluations = 0;
    const bool c1 = ClosestCurveParameter(&curve, &q, t1, 1e-6, e1);
    curve_steps += curve.evaluations - 501;  // the coarse walk evaluates every station
    EXPECT_FALSE(c0);
    EXPECT_EQ(c0, c1) << k;
    EXPECT_TRUE(SameBits(t0, t1) && SameBits(e0, e1)) << k;
  }
  EXPECT_EQ(12 * 80, full_surface);
  EXPECT_EQ(12 * 40, full_curve);
  EXPECT_LT(surface_steps, full_surface / 3);
  EXPECT_LT(curve_steps, full_curve * 3 / 4);
}

TEST(CoreClosestPoint, NewtonSearchesOnFarOffSurfacesReachTightTolerances) {
  // A sphere far from the origin: the last Newton steps before the tolerance is reached move the
  // surface point by less than a thousand units in the last place of its coordinates, yet they
  // still bring it nearer, and the search must take them.
  const auto sphere = MakeSphere(2.0);
  ON_NurbsSurface surface;
  ASSERT_GT(sphere->GetNurbForm(surface), 0);
  ASSERT_TRUE(surface.Translate(ON_3dVector(1.0e5, -2.0e5, 0.5e5)));
  const ON_Interval ud = surface.Domain(0), vd = surface.Domain(1);
  int failed = 0;
  for (int k = 0; k < 24; k++) {
    const double u0 = ud.ParameterAt(0.05 + 0.037 * k), v0 = vd.ParameterAt(0.2 + 0.025 * k);
    const ON_3dPoint p = surface.PointAt(u0, v0);
    for (const double offset : {0.01, 0.003, 0.001}) {
      double u = u0 + offset * ud.Length(), v = v0 - offset * vd.Length(), distance = 0.0;
      if (!ClosestSurfaceParameters(&surface, &p, u, v, 1e-10, distance)) failed++;
    }
  }
  EXPECT_EQ(0, failed);
}
