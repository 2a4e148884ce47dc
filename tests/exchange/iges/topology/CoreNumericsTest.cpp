// Parameter-space numerics of the trimmed-face topology: sampling, lengths, closest points,
// closedness, parameter tolerance, pole repair and interpolation, on analytic shapes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "TopologyTestSupport.h"
#include "WyrCoreClosestPoint.h"
#include "WyrCoreCurveSampling.h"
#include "WyrCoreInterpolation.h"
#include "WyrCorePoleRepair.h"
#include "WyrCoreSurfaceSampling.h"

using namespace topology_test;

namespace {

// The largest angle the curve's tangent turns between consecutive samples.
double LargestTurnBetweenSamples(const ON_Curve& curve, const WyrCoreParameterList& t) {
  // Only neighbouring parameters are compared, so a list with fewer than two entries gives 0.
  double largest = 0.0;
  for (size_t i = 1; i < t.size(); i++) {
    const double c = ON_DotProduct(curve.TangentAt(t[i - 1]), curve.TangentAt(t[i]));
    // Rounding can push the dot product of two nearly equal unit tangents just above 1, where acos
    // gives NaN, so the value is clamped to 1 first.
    largest = std::max(largest, std::acos(std::min(1.0, c)));
  }
  return largest;
}

// A non-rational cubic through n points of the unit circle (n control points).
std::unique_ptr<ON_NurbsCurve> CircleLikeNurbs(int n) {
  WyrCorePointList points;
  for (int i = 0; i < n; i++) {
    const double a = 2.0 * ON_PI * i / (n - 1);
    points.emplace_back(std::cos(a), std::sin(a), 0.0);
  }
  // The interpolator takes the degree by reference and may write back the one it used, so a named
  // variable is needed here and not a literal.
  int degree = 3;
  // The raw pointer passes straight into the unique_ptr, which then owns it. It is null when no
  // curve could be made, so the caller has to check it.
  return std::unique_ptr<ON_NurbsCurve>(InterpolateNurbsCurve(points, degree));
}

}  // namespace

TEST(CoreCurveSampling, StraightPiecesAreSampledAtTheirEndsOnly) {
  ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0));
  // A domain that neither starts at 0 nor ends at 1 shows that the samples are the curve's own
  // parameters and not normalized ones.
  line.SetDomain(2.0, 7.0);
  ON_3dPointArray corners;
  corners.Append(ON_3dPoint(0, 0, 0));
  corners.Append(ON_3dPoint(3, 0, 0));
  corners.Append(ON_3dPoint(3, 4, 0));
  ON_PolylineCurve polyline(corners);
  ON_NurbsCurve degree_one;
  // A result of 1 means that the NURBS form keeps the polyline's parameters. The corner then sits
  // at 1 of [0, 2], and stretching the domain to [10, 12] moves it to 11, the value expected
  // below.
  ASSERT_EQ(polyline.GetNurbForm(degree_one), 1);
  degree_one.SetDomain(10.0, 12.0);
  // A line leading into a quarter circle: sampled along the arc after the straight start.
  ON_PolyCurve line_then_arc;
  line_then_arc.Append(new ON_LineCurve(ON_3dPoint(-1, 1, 0), ON_3dPoint(0, 1, 0)));
  line_then_arc.Append(new ON_ArcCurve(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 1.0), ON_Interval(0.5 * ON_PI, 0.0))));
  struct Case {
    const char* name;
    const ON_Curve* curve;
    WyrCoreParameterList expected;  // empty: more than the span boundaries
    double length;
  } cases[] = {
      {"line", &line, {2.0, 7.0}, 5.0},
      {"L-shaped polyline: its corner", &polyline, {0.0, 1.0, 2.0}, 7.0},
      {"degree-1 NURBS: its corner", &degree_one, {10.0, 11.0, 12.0}, 7.0},
      {"line then arc", &line_then_arc, {}, 1.0 + 0.5 * ON_PI},
  };
  for (const Case& c : cases) {
    WyrCoreParameterList t{-1.0};  // appended to, never replaced
    ASSERT_EQ(SampleCurveParameters(c.curve, ON_PI / 32, t), 0) << c.name;
    if (!c.expected.empty()) {
      WyrCoreParameterList expected{-1.0};
      // The expected list starts with the same -1 that was in t before the call, so one comparison
      // checks both the samples and that the earlier entry survived.
      expected.insert(expected.end(), c.expected.begin(), c.expected.end());
      EXPECT_EQ(t, expected) << c.name;
    } else {
      EXPECT_GT(t.size(), 10u) << c.name;
    }
    EXPECT_NEAR(ApproximateCurveLength(c.curve), c.length, c.length * 1e-3) << c.name;
  }
}

TEST(CoreCurveSampling, TurningPerSampleFollowsTheAngleAndTheControlPointCap) {
  ON_ArcCurve circle(ON_Circle(ON_3dPoint(1, 2, 3), 2.0));
  ON_NurbsCurve rational_circle;
  ASSERT_GT(circle.GetNurbForm(rational_circle), 0);
  // The cap depends on the number of control points, so the expected pi/18 = pi/(2 * 9) holds only
  // if the kernel builds the circle with exactly nine.
  ASSERT_EQ(rational_circle.CVCount(), 9);
  const std::unique_ptr<ON_NurbsCurve> many = CircleLikeNurbs(40);
  ASSERT_TRUE(many);
  // With 40 control points the cap alone would be pi/80. That is below the floor of pi/64, so this
  // curve exercises the floor as well as the cap.
  ASSERT_EQ(many->CVCount(), 40);
  struct Case {
    const char* name;
    const ON_Curve* curve;
    double asked;
    double used;  // pi/(2n) caps a NURBS curve of n control points, but never below pi/64
  } cases[] = {
      {"arc curve, pi/32", &circle, ON_PI / 32, ON_PI / 32},
      {"arc curve, pi/8", &circle, ON_PI / 8, ON_PI / 8},
      {"9 control points, pi/32 (cap pi/18 is larger)", &rational_circle, ON_PI / 32, ON_PI / 32},
      {"9 control points, pi/8 (capped to pi/18)", &rational_circle, ON_PI / 8, ON_PI / 18},
      {"40 control points, pi/32 (capped to pi/64)", many.get(), ON_PI / 32, ON_PI / 64},
  };
  for (const Case& c : cases) {
    WyrCoreParameterList t;
    ASSERT_EQ(SampleCurveParameters(c.curve, c.asked, t), 0) << c.name;
    const ON_Interval d = c.curve->Domain();
    // The end parameters are compared exactly: the first and last samples have to be the domain's
    // ends themselves, not values close to them.
    EXPECT_EQ(t.front(), d[0]) << c.name;
    EXPECT_EQ(t.back(), d[1]) << c.name;
    // A full turn in steps of the used angle; the last interior sample may be dropped.
    const double steps = 2.0 * ON_PI / c.used;
    // The bounds are tight enough to tell the rules apart. For pi/18 a full turn is 36 steps, so
    // 32 to 40 intervals pass, while an uncapped pi/8 would give about 16. For pi/64 it is 128
    // steps, so 115 to 141 pass, while pi/32 would give about 64 and a missing floor about 160.
    EXPECT_GE(static_cast<double>(t.size() - 1), 0.9 * steps - 1.0) << c.name;
    EXPECT_LE(static_cast<double>(t.size() - 1), 1.1 * steps + 1.0) << c.name;
    // Dropping the last interior sample can nearly double the final step, so the limit is 2.5 used
    // angles and not one.
    EXPECT_LT(LargestTurnBetweenSamples(*c.curve, t), 2.5 * c.used) << c.name;
  }
}

TEST(CoreCurveSampling, FailuresAndLengths) {
  WyrCoreParameterList t;
  EXPECT_EQ(SampleCurveParameters(nullptr, ON_PI / 32, t), -1);
  ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0));
  EXPECT_EQ(SampleCurveParameters(&line, 0.0, t), -1);
  // The same list went through both failing calls, so this also shows that a failure appends
  // nothing.
  EXPECT_TRUE(t.empty());

  ON_ArcCurve circle(ON_Circle(ON_3dPoint(0, 0, 0), 2.0));
  EXPECT_NEAR(ApproximateCurveLength(&circle), 4.0 * ON_PI, 4.0 * ON_PI * 1e-3);
  EXPECT_NEAR(ApproximateCurveLength(&line), 5.0, 1e-12);
  EXPECT_EQ(ApproximateCurveLength(nullptr), 0.0);
  // Null entries have to be skipped and not measured: a null curve has length 0 by the check above
  // and would otherwise always win the minimum. Here the line's 5 beats the circle's 4 pi, about
  // 12.57.
  EXPECT_NEAR(ShortestCurveLength({nullptr, &circle, &line, nullptr}), 5.0, 1e-12);
  EXPECT_NEAR(ShortestCurveLengthOfList({&circle}), 4.0 * ON_PI, 4.0 * ON_PI * 1e-3);
  // DBL_MAX stands for "no curve to measure". It is neutral in a further minimum, but a caller
  // must not take it for a real length.
  EXPECT_EQ(ShortestCurveLength({nullptr}), DBL_MAX);
  EXPECT_EQ(ShortestCurveLength({}), DBL_MAX);
}

TEST(CoreClosestPoint, PullbackOfSurfacePointsFromTheCoarseGrid) {
  const auto plane = MakePlane(-2, 5, 1, 4);
  const auto cylinder = MakeCylinder(2.0, 3.0);
  const auto sphere = MakeSphere(1.5);
  const auto cone = MakeCone(1.0, 2.0);
  const auto torus = MakeTorus(3.0, 1.0);
  const auto hill = MakeHill();
  ON_NurbsSurface nurbs_cylinder;
  ASSERT_GT(cylinder->GetNurbForm(nurbs_cylinder), 0);
  struct Case {
    const char* name;
    const ON_Surface* surface;
    double u, v;
  } cases[] = {
      {"plane", plane.get(), 3.3, 1.7},
      {"cylinder", cylinder.get(), 4.0, 2.2},
      {"sphere", sphere.get(), 1.0, 0.7},
      {"sphere, southern", sphere.get(), 5.5, -1.2},
      {"cone", cone.get(), 2.5, 0.6},
      {"torus, inner side", torus.get(), 0.4, 3.0},
      {"NURBS hill", hill.get(), 1.1, 2.6},
      {"NURBS cylinder", &nurbs_cylinder, 1.3, 0.5},
  };
  for (const Case& c : cases) {
    // The point is evaluated on the very surface that is searched, so the original u and v are
    // valid expected values even for the NURBS cylinder, whose u need not equal the angle.
    const ON_3dPoint p = c.surface->PointAt(c.u, c.v);
    double u = 0, v = 0, distance = -1;
    // The order matters: the coarse search fills u and v with the nearest grid station, and the
    // refinement starts from those values and overwrites them.
    CoarseClosestSurfaceParameters(c.surface, &p, u, v);
    ASSERT_TRUE(ClosestSurfaceParameters(c.surface, &p, u, v, 1e-9, distance)) << c.name;
    EXPECT_LE(distance, 1e-9) << c.name;
    // The distance is measured again from the returned parameters, so a reported distance that
    // does not belong to the final u and v would be noticed.
    EXPECT_LE(p.DistanceTo(c.surface->PointAt(u, v)), 1e-9) << c.name;
    EXPECT_NEAR(u, c.u, 1e-6) << c.name;
    EXPECT_NEAR(v, c.v, 1e-6) << c.name;
  }
}

TEST(CoreClosestPoint, PointOffTheSurfaceKeepsTheFootAndTheSmallestDistance) {
  // The NURBS form of a cylinder takes the Newton path; the point lies 0.5 off the surface, so the
  // search never comes within tolerance but ends at the foot point.
  const auto cylinder = MakeCylinder(2.0, 3.0);
  ON_NurbsSurface nurbs;
  ASSERT_GT(cylinder->GetNurbForm(nurbs), 0);
  // Radius 2.5 against the cylinder's 2 puts the foot point at angle 1 and height 1.2, exactly 0.5
  // away.
  const ON_3dPoint p(2.5 * std::cos(1.0), 2.5 * std::sin(1.0), 1.2);
  double u = 0, v = 0, distance = 0;
  CoarseClosestSurfaceParameters(&nurbs, &p, u, v);
  // False means only that the tolerance was not reached. The parameters and the distance are still
  // filled in with the best point found, and a caller may use them.
  EXPECT_FALSE(ClosestSurfaceParameters(&nurbs, &p, u, v, 1e-6, distance));
  EXPECT_NEAR(distance, 0.5, 1e-9);
  EXPECT_NEAR(nurbs.PointAt(u, v).DistanceTo(p), 0.5, 1e-9);

  // A tolerance of zero is rejected as input. The distance becomes DBL_MAX, replacing the 0.5 left
  // by the previous call, so it can't be mistaken for a result.
  EXPECT_FALSE(ClosestSurfaceParameters(&nurbs, &p, u, v, 0.0, distance));
  EXPECT_EQ(distance, DBL_MAX);
  EXPECT_FALSE(ClosestSurfaceParameters(nullptr, &p, u, v, 1e-6, distance));
  EXPECT_FALSE(ClosestSurfaceParameters(&nurbs, nullptr, u, v, 1e-6, distance));
}

TEST(CoreClosestPoint, FirstOfEquallyNearStationsWins) {
  // Stations every 0.002 along the line: the point is exactly as far from 0 as from 0.002.
  ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0));
  // Both stations are at distance sqrt(1 + 0.001^2). A later station must be strictly nearer to
  // replace an earlier one, so 0 is kept.
  const ON_3dPoint p(0.001, 1.0, 0.0);
  double t = 0.5;
  CoarseClosestCurveParameter(&line, &p, t);
  EXPECT_EQ(t, 0.0);
  // Stations every 0.02 on the unit square: four equally near ones around the point.
  const auto plane = MakePlane(0, 1, 0, 1);
  // The tied stations are (0, 0), (0.02, 0), (0, 0.02) and (0.02, 0.02). The first in both
  // directions is expected, whichever direction the search runs through first.
  const ON_3dPoint q(0.01, 0.01, 1.0);
  double u = 0.5, v = 0.5;
  CoarseClosestSurfaceParameters(plane.get(), &q, u, v);
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(v, 0.0);
  // Nothing to search: the variables stay as they were.
  CoarseClosestCurveParameter(nullptr, &p, t = 7.0);
  EXPECT_EQ(t, 7.0);
  // An assignment yields the variable itself, so u and v are set to 7 and 8 and then passed by
  // reference within the same call.
  CoarseClosestSurfaceParameters(plane.get(), nullptr, u = 7.0, v = 8.0);
  EXPECT_EQ(u, 7.0);
  EXPECT_EQ(v, 8.0);
}

TEST(CoreClosestPoint, CurveParameters) {
  ON_ArcCurve circle(ON_Circle(ON_3dPoint(0, 0, 0), 2.0));
  ON_NurbsCurve nurbs_circle;
  ASSERT_GT(circle.GetNurbForm(nurbs_circle), 0);
  ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0));
  struct Case {
    const char* name;
    const ON_Curve* curve;
    ON_3dPoint point;
    bool converges;
    double distance;
  } cases[] = {
      {"on the arc", &circle, ON_3dPoint(2 * std::cos(2.0), 2 * std::sin(2.0), 0), true, 0.0},
      {"on the rational circle", &nurbs_circle, ON_3dPoint(2 * std::cos(4.0), 2 * std::sin(4.0), 0), true, 0.0},
      {"on the line", &line, ON_3dPoint(1.2, 1.6, 0), true, 0.0},
      {"off the line", &line, ON_3dPoint(1.2 + 0.8, 1.6 - 0.6, 0), false, 1.0},
  };
  for (const Case& c : cases) {
    // No coarse search runs first here, unlike for surfaces, and t goes in as 99, outside the
    // domain of each curve. The function therefore has to find its own starting value.
    double t = 99.0, distance = -1.0;
    // The point off the line is moved by (0.8, -0.6), a unit vector perpendicular to (3, 4)
    // because 0.8 * 3 - 0.6 * 4 = 0. Its foot stays at (1.2, 1.6) and its distance is exactly 1,
    // so the search returns false with a valid t.
    EXPECT_EQ(ClosestCurveParameter(c.curve, &c.point, t, 1e-9, distance), c.converges) << c.name;
    EXPECT_NEAR(distance, c.distance, 1e-9) << c.name;
    EXPECT_NEAR(c.curve->PointAt(t).DistanceTo(c.point), c.distance, 1e-9) << c.name;
  }
  double t = 0, distance = 0;
  const ON_3dPoint p(1, 1, 1);
  EXPECT_FALSE(ClosestCurveParameter(&line, &p, t, 0.0, distance));
  EXPECT_FALSE(ClosestCurveParameter(nullptr, &p, t, 1e-6, distance));
}

TEST(CoreSurfaceSampling, ClosednessBySampling) {
  const auto plane = MakePlane(0, 1, 0, 1);
  const auto cylinder = MakeCylinder(2.0, 3.0);
  const auto torus = MakeTorus(3.0, 1.0);
  const auto sphere = MakeSphere(1.0);
  struct Case {
    const char* name;
    const ON_Surface* surface;
    bool closed_u, closed_v;
  } cases[] = {
      {"none", nullptr, false, false},        {"plane", plane.get(), false, false},
      {"cylinder", cylinder.get(), true, false}, {"torus", torus.get(), true, true},
      {"sphere", sphere.get(), true, false},
  };
  for (const Case& c : cases) {
    // Direction 0 is u and 1 is v. The sphere is closed in u only: its v runs from pole to pole,
    // and those two ends are different points. A missing surface counts as open.
    EXPECT_EQ(IsClosedBySampling(c.surface, 0, 1e-9), c.closed_u) << c.name;
    EXPECT_EQ(IsClosedBySampling(c.surface, 1, 1e-9), c.closed_v) << c.name;
  }
  // Half a cylinder: its sides are 4 apart, closed only for a tolerance that covers that.
  auto half = MakeCylinder(2.0, 3.0);
  half->SetAngleRadians(0.0, ON_PI);
  // At angles 0 and pi the sides lie at opposite ends of a diameter, 2 * 2 = 4 apart, so the
  // tolerance of 3.9 just misses and the next one just covers the gap.
  EXPECT_FALSE(IsClosedBySampling(half.get(), 0, 3.9));
  EXPECT_TRUE(IsClosedBySampling(half.get(), 0, 4.0 + 1e-9));
}

TEST(CoreSurfaceSampling, ParameterToleranceFollowsTheSlowestDirection) {
  const auto unit_plane = MakePlane(0, 10, 0, 10);
  auto scaled_plane = MakePlane(0, 10, 0, 40);
  // The result is the tolerance divided by the slower speed: 0.01 / 10 = 0.001 for u against 0.01
  // / 40 = 0.00025 for v. The larger value is taken.
  scaled_plane->SetDomain(0, 0.0, 1.0);  // 10 units of space per unit of u
  scaled_plane->SetDomain(1, 0.0, 1.0);  // 40 per unit of v
  // Here u decides, since 0.01 / 0.5 = 0.02 exceeds 0.01 / 1 for v. Speed is measured along
  // chords, slightly shorter than the arcs, which makes the expected value about 0.0200033.
  const auto cylinder = MakeCylinder(0.5, 3.0);  // u moves 0.5 per radian, v 1 per unit
  const auto sphere = MakeSphere(1.0);
  struct Case {
    const char* name;
    const ON_Surface* surface;
    double tolerance;
    double expected;
  } cases[] = {
      {"no surface", nullptr, 1.0, 1e-4},
      {"plane, tiny tolerance: the floor", unit_plane.get(), 1e-6, 1e-4},
      {"plane", unit_plane.get(), 1e-2, 1e-2},
      {"scaled plane: the slower u", scaled_plane.get(), 1e-2, 1e-3},
      // chord 2 r sin(du / 2) for a step du of 2 pi / 100
      {"cylinder", cylinder.get(), 1e-2, 1e-2 * (0.02 * ON_PI) / (2 * 0.5 * std::sin(0.01 * ON_PI))},
  };
  for (const Case& c : cases) {
    const double result = SurfaceParameterTolerance(c.surface, c.tolerance);
    EXPECT_NEAR(result, c.expected, c.expected * 1e-9) << c.name;
    // The speed factor is parameter change per unit of space, 0.1 for the scaled plane, and the
    // tolerance is its product with the input, raised to the floor. Cases that end at the floor
    // are left out because the floor hides the factor.
    if (c.surface != nullptr && c.expected > 1e-4) {
      EXPECT_NEAR(std::max(1e-4, c.tolerance * SurfaceParameterSpeedFactor(c.surface)), result, result * 1e-12)
          << c.name;
    }
  }
  // A sphere's poles are skipped: the slowest station is one step from a pole, where a step in u
  // moves by a chord of the circle of latitude there.
  const double du = 0.02 * ON_PI, dv = 0.01 * ON_PI;
  // One step from the pole the circle of latitude has radius sin(0.01 pi), about 0.0314, so the
  // chord is about 0.00197 for a step of 0.0628. The tolerance of 1e-3 grows by a factor of about
  // 32, to 0.0318.
  const double chord = 2.0 * std::cos(0.5 * ON_PI - dv) * std::sin(0.5 * du);
  EXPECT_NEAR(SurfaceParameterTolerance(sphere.get(), 1e-3), 1e-3 * du / chord, 1e-3 * du / chord * 1e-6);
}

// A sphere whose profile ends a rounding off its axis (the kernel does not report such poles
// singular) has the parameter tolerance of the true sphere: stations on sides that collapse to
// within a millionth of the surface's size are skipped as poles are.
TEST(CoreSurfaceSampling, ParameterToleranceSkipsSidesCollapsedAlmostToAPoint) {
  const auto sphere = MakeSphere(1.0);
  // Moving the arc's centre 4e-8 off the z axis turns each pole into a tiny circle of that radius.
  const ON_Plane xz(ON_3dPoint(4e-8, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1));
  const ON_Arc arc(ON_Circle(xz, 1.0), ON_Interval(-0.5 * ON_PI, 0.5 * ON_PI));
  const auto offAxis = Revolve(new ON_ArcCurve(arc, -0.5 * ON_PI, 0.5 * ON_PI));
  // If the kernel reported this side as singular, the ordinary pole rule would skip it and the
  // test would prove nothing about nearly collapsed sides.
  ASSERT_FALSE(offAxis->IsSingular(0));
  const double expected = SurfaceParameterTolerance(sphere.get(), 1e-3);
  // Were those stations not skipped, a step in u there would move only 4e-8 per radian and the
  // tolerance would jump to about 1e-3 / 4e-8 = 25000 instead of about 0.03.
  EXPECT_NEAR(expected, SurfaceParameterTolerance(offAxis.get(), 1e-3), 1e-4 * expected);
}

TEST(CorePoleRepair, UndefinedCoordinatesTakenFromNeighbours) {
  // The uneven u values 0, 1, 3, 9 make each rule give a different number. With points 1 and 2
  // both marked, the second becomes (1.5 + 9) / 2 = 5.25; using the unrepaired 1 would give 5.
  const WyrCorePointList points{{0, 5, 0}, {1, 6, 0}, {3, 7, 0}, {9, 8, 0}};
  struct Case {
    const char* name;
    // Each mark is a point's index followed by the undefined coordinate, 1 for u and 2 for v.
    // Indices outside the list are ignored and do not count as a failure.
    WyrCorePoleMarks marks;
    WyrCorePointList expected;
  } cases[] = {
      {"no marks", {}, points},
      {"first point, u", {{0, 1}}, {{1, 5, 0}, {1, 6, 0}, {3, 7, 0}, {9, 8, 0}}},
      {"last point, v", {{3, 2}}, {{0, 5, 0}, {1, 6, 0}, {3, 7, 0}, {9, 7, 0}}},
      {"middle point, u: mean of its neighbours", {{1, 1}}, {{0, 5, 0}, {1.5, 6, 0}, {3, 7, 0}, {9, 8, 0}}},
      // The previous point is taken as repaired, the next one as it was.
      {"two in a row, u", {{1, 1}, {2, 1}}, {{0, 5, 0}, {1.5, 6, 0}, {5.25, 7, 0}, {9, 8, 0}}},
      {"outside the list", {{7, 1}, {-1, 2}}, points},
  };
  for (const Case& c : cases) {
    WyrCorePointList p = points;
    EXPECT_TRUE(FixPoleParameters(p, c.marks)) << c.name;
    EXPECT_EQ(p, c.expected) << c.name;
  }
  // A lone point has no neighbour to take a value from, so a mark on it fails and leaves it
  // unchanged. Without marks there is nothing to repair and the call succeeds.
  WyrCorePointList single{{2, 3, 0}};
  EXPECT_FALSE(FixPoleParameters(single, {{0, 1}}));
  EXPECT_EQ(single[0], ON_3dPoint(2, 3, 0));
  EXPECT_TRUE(FixPoleParameters(single, {}));
}

TEST(CoreInterpolation, DegreeKnotsAndPassageThroughThePoints) {
  struct Case {
    const char* name;
    WyrCorePointList points;
    // A value of -1 lets the interpolator choose: one less than the number of points, but at most
    // 3.
    int degree_in;
    int degree_out;
  } cases[] = {
      {"two points: a line", {{0, 0, 0}, {3, 4, 0}}, -1, 1},
      {"three points: quadratic", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, -1, 2},
      {"four points: cubic", {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 0, 1}}, -1, 3},
      {"seven points: cubic", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 5, 0}, {5, 1, 0}, {6, 0, 2}}, -1, 3},
      {"degree 1 through five points: a polyline", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 3, 0}, {5, 0, 0}}, 1, 1},
      {"repeated interior point, degree 2", {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 0, 0}, {4, 2, 0}}, 2, 2},
  };
  for (const Case& c : cases) {
    int degree = c.degree_in;
    std::unique_ptr<ON_NurbsCurve> curve(InterpolateNurbsCurve(c.points, degree));
    // The degree is checked before the curve because it is written back even when no curve
    // results, as in the repeated-point case.
    EXPECT_EQ(degree, c.degree_out) << c.name;
    // The expected failure is selected by the case's name, so a case meant to fail has to keep a
    // name beginning with "repeated".
    if (std::string(c.name).rfind("repeated", 0) == 0) {
      EXPECT_FALSE(curve) << c.name;  // two equal parameters: the system is singular
      continue;
    }
    ASSERT_TRUE(curve) << c.name;
    const int n = static_cast<int>(c.points.size());
    EXPECT_EQ(curve->Dimension(), 3) << c.name;
    EXPECT_FALSE(curve->IsRational()) << c.name;
    EXPECT_EQ(curve->Order(), c.degree_out + 1) << c.name;
    EXPECT_EQ(curve->CVCount(), n) << c.name;
    EXPECT_EQ(curve->Domain(), ON_Interval(0.0, 1.0)) << c.name;
    EXPECT_EQ(curve->Knot()[0], 0.0) << c.name;
    EXPECT_EQ(curve->Knot()[curve->KnotCount() - 1], 1.0) << c.name;
    WyrCoreParameterList w;
    // The curve has to pass through point i at the i-th of these parameters, not just somewhere,
    // so the test computes them with the same function and evaluates there.
    ChordLengthParameters(c.points, w);
    for (int i = 0; i < n; i++) EXPECT_LE(curve->PointAt(w[i]).DistanceTo(c.points[i]), 1e-12) << c.name << " " << i;
  }
}

TEST(CoreInterpolation, NoCurveForDegenerateInput) {
  struct Case {
    const char* name;
    WyrCorePointList points;
    // Degree 3 needs at least four control points and there is one per point, so three points are
    // refused; the degree is not lowered to fit.
    int degree;
  } cases[] = {
      {"no point", {}, -1},
      {"one point", {{1, 2, 3}}, -1},
      {"three coincident points", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, -1},
      {"five coincident points", WyrCorePointList(5, ON_3dPoint(4, 4, 4)), -1},
      {"degree 0", {{0, 0, 0}, {1, 0, 0}}, 0},
      {"degree above the point count", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 3},
  };
  for (const Case& c : cases) {
    int degree = c.degree;
    std::unique_ptr<ON_NurbsCurve> curve(InterpolateNurbsCurve(c.points, degree));
    EXPECT_FALSE(curve) << c.name;
  }
}

TEST(CoreInterpolation, KnotAveragingAndBandSolver) {
  WyrCoreParameterList knots;
  AveragedKnots({0.0, 0.1, 0.4, 0.6, 0.7, 1.0}, 3, knots);
  // Six parameters and degree 3 need 6 + 3 + 1 = 10 knots: four at each end, which clamp the curve
  // to its end points, and two interior ones, each the mean of three consecutive inner parameters,
  // about 0.367 and 0.567.
  const WyrCoreParameterList expected{0, 0, 0, 0, (0.1 + 0.4 + 0.6) / 3, (0.4 + 0.6 + 0.7) / 3, 1, 1, 1, 1};
  ASSERT_EQ(knots.size(), expected.size());
  for (size_t i = 0; i < knots.size(); i++) EXPECT_DOUBLE_EQ(knots[i], expected[i]) << i;

  int status = 0;
  const std::vector<double> basis = BSplineBasisFunctions(3, knots, 0.3, 4, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(basis.size(), 4u);
  // At any parameter the degree + 1 basis functions of a span add up to 1, which checks the values
  // without listing them.
  EXPECT_NEAR(basis[0] + basis[1] + basis[2] + basis[3], 1.0, 1e-15);
  // With all knots equal, every span has zero length and the recurrence would divide by zero, so
  // the status is -1.
  BSplineBasisFunctions(2, {0, 0, 0, 0, 0, 0}, 0.0, 2, status);
  EXPECT_EQ(status, -1);

  // A tridiagonal 4 x 4 system (ml = mu = 1) with solution 1, 2, 3, 4.
  const int n = 4, ml = 1, mu = 1;
  // Indices start at 1, so row 0 and column 0 are unused. Element (i, j) is stored at a[mu + 1 + i
  // - j][j], which puts the upper diagonal in row 1, the main one in row 2 and the lower one in
  // row 3.
  WyrCoreBandMatrix a(ml + mu + 2, std::vector<double>(n + 1, 0.0));
  const double diagonal[] = {4, 5, 6, 7}, upper[] = {1, 2, 3}, lower[] = {2, 1, 1};
  for (int i = 1; i <= n; i++) a[mu + 1][i] = diagonal[i - 1];
  for (int i = 1; i < n; i++) {
    a[mu + 1 + i - (i + 1)][i + 1] = upper[i - 1];  // (i, i + 1)
    a[mu + 1 + (i + 1) - i][i] = lower[i - 1];      // (i + 1, i)
  }
  // The right side is the matrix times (1, 2, 3, 4), that is 6, 18, 32 and 31 after the unused
  // first entry.
  std::vector<double> b{0, 4 * 1 + 1 * 2, 2 * 1 + 5 * 2 + 2 * 3, 1 * 2 + 6 * 3 + 3 * 4, 1 * 3 + 7 * 4};
  BandedLUDecompose(a, n, ml, mu, status);
  // Success is 1 here, whereas the basis functions report success as 0, so the two status values
  // must not be tested alike.
  ASSERT_EQ(status, 1);
  // The solver works on the factors that the decomposition left in a, so it must run second and
  // only after success. It replaces b with the solution.
  BandedLUSolve(a, n, ml, mu, b);
  for (int i = 1; i <= n; i++) EXPECT_NEAR(b[i], i, 1e-12) << i;

  WyrCoreBandMatrix zero_pivot(ml + mu + 2, std::vector<double>(n + 1, 0.0));
  BandedLUDecompose(zero_pivot, n, ml, mu, status);
  EXPECT_EQ(status, 2);
  // Two rows are fewer than the four this band needs. They are filled with ones so that the status
  // of 0 comes from the size and not from a zero pivot, which gives 2.
  WyrCoreBandMatrix too_small(2, std::vector<double>(n + 1, 1.0));
  BandedLUDecompose(too_small, n, ml, mu, status);
  EXPECT_EQ(status, 0);
}
