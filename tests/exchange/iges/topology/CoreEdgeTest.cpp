// Parameter curves of edges: given curves kept, fitted curves split at seams, seam curves and
// seam points recorded, pole samples repaired, failures reported.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "TopologyTestSupport.h"
#include "WyrCoreCurveStore.h"
#include "WyrCoreEdge.h"
#include "WyrCoreEdgeFitting.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"

using namespace topology_test;

namespace {

const double kTol = 1e-4;

// The largest distance between the curve's image on the surface and the 3-D curve, at 50 points.
double ImageDeviation(const ON_Surface& surface, const ON_Curve& pcurve, const ON_Curve& curve3d) {
  double largest = 0.0;
  for (int i = 0; i <= 50; i++) {
    const ON_3dPoint uv = pcurve.PointAt(pcurve.Domain().ParameterAt(i / 50.0));
    const ON_3dPoint p = surface.PointAt(uv.x, uv.y);
    double t = 0;
    curve3d.GetClosestPoint(p, &t);
    largest = std::max(largest, p.DistanceTo(curve3d.PointAt(t)));
  }
  return largest;
}

// A plane whose derivatives cannot be evaluated right of x = 0.5.
class BrokenPlane : public ON_PlaneSurface {
 public:
  explicit BrokenPlane(const ON_Plane& plane) : ON_PlaneSurface(plane) {}
  bool Evaluate(double s, double t, int num_der, int array_stride, double* der_array, int quadrant,
                int* hint) const override {
    if (s > 0.5 && num_der > 0) return false;
    return ON_PlaneSurface::Evaluate(s, t, num_der, array_stride, der_array, quadrant, hint);
  }
};

}  // namespace

TEST(CoreEdge, CircleAcrossTheSeamOfACylinderIsSplitThere) {
  const auto cylinder = MakeCylinder(2.0, 3.0);
  struct Case {
    const char* name;
    double start_angle;  // the seam lies at angle 0
    double direction;    // +1 counter-clockwise about z, -1 clockwise
  } cases[] = {
      {"counter-clockwise from 1 rad", 1.0, 1.0},
      {"counter-clockwise from 4 rad", 4.0, 1.0},
      {"clockwise from 2.5 rad", 2.5, -1.0},
  };
  for (const Case& c : cases) {
    auto circle = MakeHorizontalCircle(2.0, 1.2, c.start_angle);
    if (c.direction < 0) circle->Reverse();
    WyrCoreFace face(cylinder.get(), kTol);
    WyrCoreLoop loop(&face);
    WyrCoreEdge edge;
    ASSERT_EQ(edge.SetCurves(&loop, circle.get(), kTol, nullptr), 0) << c.name;
    ASSERT_EQ(edge.ParameterCurveCount(), 2) << c.name;
    const WyrCoreSeamInfo& seam = loop.GetSeamInfo();
    ASSERT_EQ(seam.m_seam_points.size(), 1u) << c.name;
    const WyrCoreSeamPoint& sp = seam.m_seam_points[0];
    EXPECT_EQ(sp.kind, 1) << c.name;
    EXPECT_NEAR(sp.point.y, 1.2, 1e-6) << c.name;
    EXPECT_TRUE(sp.point.x == 0.0 || sp.point.x == 2 * ON_PI) << c.name << " " << sp.point.x;
    EXPECT_EQ(sp.opposite.x, sp.point.x == 0.0 ? 2 * ON_PI : 0.0) << c.name;
    EXPECT_EQ(sp.opposite.y, sp.point.y) << c.name;
    EXPECT_NEAR(seam.m_u_max - seam.m_u_min, 2 * ON_PI, 1e-6) << c.name;
    EXPECT_NEAR(loop.GetUMax() - loop.GetUMin(), 2 * ON_PI, 1e-6) << c.name;

    double covered = 0.0;
    for (int i = 0; i < 2; i++) {
      const ON_Curve* pc = edge.ParameterCurve(i);
      const ON_Curve* piece = edge.Curve3d(i);
      ASSERT_NE(piece, circle.get()) << c.name;  // the pieces are parts of the circle
      EXPECT_LT(ImageDeviation(*cylinder, *pc, *piece), 10 * kTol) << c.name << " " << i;
      // Pieces and parameter curves run the same way from the same ends.
      const ON_3dPoint s = pc->PointAtStart(), e = pc->PointAtEnd();
      EXPECT_LT(cylinder->PointAt(s.x, s.y).DistanceTo(piece->PointAtStart()), 10 * kTol) << c.name << " " << i;
      EXPECT_LT(cylinder->PointAt(e.x, e.y).DistanceTo(piece->PointAtEnd()), 10 * kTol) << c.name << " " << i;
      ON_BoundingBox box;
      ASSERT_TRUE(pc->GetTightBoundingBox(box));
      EXPECT_GE(box.m_min.x, -1e-9) << c.name;
      EXPECT_LE(box.m_max.x, 2 * ON_PI + 1e-9) << c.name;
      covered += box.m_max.x - box.m_min.x;
    }
    EXPECT_NEAR(covered, 2 * ON_PI, 1e-6) << c.name;
    EXPECT_GE(face.GetTolerance(), kTol) << c.name;
  }
}

TEST(CoreEdge, CurveAlongTheSeamIsListedAsSeamCurve) {
  const auto cylinder = MakeCylinder(2.0, 3.0);
  const auto torus = MakeTorus(3.0, 1.0);
  ON_LineCurve seam_line(ON_3dPoint(2, 0, 0.5), ON_3dPoint(2, 0, 2.5));
  ON_LineCurve inside_line(ON_3dPoint(0, 2, 0.5), ON_3dPoint(0, 2, 2.5));
  // The torus's v seam is the outer equator; its u seam the tube circle in the xz plane.
  auto equator_arc = std::make_unique<ON_ArcCurve>(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 4.0), ON_Interval(0.5, 2.0)));
  struct Case {
    const char* name;
    const ON_Surface* surface;
    const ON_Curve* curve;
    size_t u_seams, v_seams;
  } cases[] = {
      {"seam line of a cylinder", cylinder.get(), &seam_line, 1, 0},
      {"generator away from the seam", cylinder.get(), &inside_line, 0, 0},
      {"arc on the v seam of a torus", torus.get(), equator_arc.get(), 0, 1},
  };
  for (const Case& c : cases) {
    WyrCoreFace face(c.surface, kTol);
    WyrCoreLoop loop(&face);
    WyrCoreEdge edge;
    ASSERT_EQ(edge.SetCurves(&loop, const_cast<ON_Curve*>(c.curve), kTol, nullptr), 0) << c.name;
    ASSERT_EQ(edge.ParameterCurveCount(), 1) << c.name;
    EXPECT_EQ(edge.Curve3d(0), c.curve) << c.name;
    EXPECT_EQ(loop.GetSeamInfo().m_u_seam_curves.size(), c.u_seams) << c.name;
    EXPECT_EQ(loop.GetSeamInfo().m_v_seam_curves.size(), c.v_seams) << c.name;
    if (c.u_seams) {
      EXPECT_EQ(loop.GetSeamInfo().m_u_seam_curves[0], edge.ParameterCurve(0)) << c.name;
    }
    if (c.v_seams) {
      EXPECT_EQ(loop.GetSeamInfo().m_v_seam_curves[0], edge.ParameterCurve(0)) << c.name;
    }
    EXPECT_TRUE(loop.GetSeamInfo().m_seam_points.empty()) << c.name;
    EXPECT_LT(ImageDeviation(*c.surface, *edge.ParameterCurve(0), *c.curve), 10 * kTol) << c.name;
  }
}

TEST(CoreEdge, PoleSamplesTakeTheirUndefinedCoordinateFromTheirNeighbours) {
  const auto sphere = MakeSphere(1.0);  // north pole at v = pi/2 (side 2)
  const auto cone = MakeCone(1.0, 2.0);  // apex at v = 0 (side 0)
  const auto meridian = [](double longitude, double lat0, double lat1) {
    const ON_Plane plane(ON_3dPoint(0, 0, 0), ON_3dVector(std::cos(longitude), std::sin(longitude), 0),
                         ON_3dVector(0, 0, 1));
    return std::make_unique<ON_ArcCurve>(ON_Arc(ON_Circle(plane, 1.0), ON_Interval(lat0, lat1)));
  };
  const auto up_to_pole = meridian(1.0, 0.2, 0.5 * ON_PI);
  const auto from_pole = meridian(2.5, 0.5 * ON_PI, -0.3);
  ON_LineCurve to_apex(ON_3dPoint(std::cos(2.0), std::sin(2.0), 2.0), ON_3dPoint(0, 0, 0));
  ON_LineCurve from_apex(ON_3dPoint(0, 0, 0), ON_3dPoint(0.5 * std::cos(4.0), 0.5 * std::sin(4.0), 1.0));
  struct Case {
    const char* name;
    const ON_Surface* surface;
    const ON_Curve* curve;
    ON_2dPoint pole;  // the pole point the parameter curve passes through
  } cases[] = {
      {"sphere, meridian ending at the pole", sphere.get(), up_to_pole.get(), {1.0, 0.5 * ON_PI}},
      {"sphere, meridian starting at the pole", sphere.get(), from_pole.get(), {2.5, 0.5 * ON_PI}},
      {"cone, line into the apex", cone.get(), &to_apex, {2.0, 0.0}},
      {"cone, line from the apex", cone.get(), &from_apex, {4.0, 0.0}},
  };
  for (const Case& c : cases) {
    WyrCoreFace face(c.surface, kTol);
    WyrCoreLoop loop(&face);
    WyrCoreEdge edge;
    ASSERT_EQ(edge.SetCurves(&loop, const_cast<ON_Curve*>(c.curve), kTol, nullptr), 0) << c.name;
    ASSERT_EQ(edge.ParameterCurveCount(), 1) << c.name;
    const ON_NurbsCurve* pc = ON_NurbsCurve::Cast(edge.ParameterCurve(0));
    ASSERT_TRUE(pc) << c.name;
    // The pole sample is an end of the curve, which the interpolation passes through.
    const ON_3dPoint pole(c.pole.x, c.pole.y, 0);
    const double nearest = std::min(pc->PointAtStart().DistanceTo(pole), pc->PointAtEnd().DistanceTo(pole));
    EXPECT_LT(nearest, 1e-9) << c.name;
  }
}

TEST(CoreEdge, GivenCurvesAreKeptAndMissingCurvesRefused) {
  const auto plane = MakePlane(0, 4, 0, 4);
  ON_LineCurve c3(ON_3dPoint(1, 1, 0), ON_3dPoint(3, 1, 0));
  ON_LineCurve c2(ON_3dPoint(1, 1, 0), ON_3dPoint(3, 1, 0));
  WyrCoreFace face(plane.get(), kTol);
  WyrCoreLoop loop(&face);
  WyrCoreEdge edge;
  struct Case {
    const char* name;
    WyrCoreLoop* loop;
    ON_Curve* curve3d;
    ON_Curve* pcurve;
    int rc;
    ON_Curve* kept3d;
    ON_Curve* kept2d;
  } cases[] = {
      {"both curves", &loop, &c3, &c2, 0, &c3, &c2},
      {"only the parameter curve", &loop, nullptr, &c2, 0, nullptr, &c2},
      {"no curve", &loop, nullptr, nullptr, -1, nullptr, nullptr},
      {"no loop", nullptr, &c3, &c2, -1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edge.SetCurves(c.loop, c.curve3d, kTol, c.pcurve), c.rc) << c.name;
    if (c.rc != 0) continue;
    ASSERT_EQ(edge.ParameterCurveCount(), 1) << c.name;
    EXPECT_EQ(edge.Curve3d(0), c.kept3d) << c.name;
    EXPECT_EQ(edge.ParameterCurve(0), c.kept2d) << c.name;
  }
  // Given curves involve no fitting: nothing recorded, the face's tolerance untouched.
  EXPECT_TRUE(loop.GetSeamInfo().m_seam_points.empty());
  EXPECT_EQ(face.GetTolerance(), kTol);
  EXPECT_EQ(face.GetCurveStore().Count(), 0);
}

TEST(CoreEdge, SampleThatCannotBePulledBackFailsTheEdge) {
  BrokenPlane plane(ON_Plane::World_xy);
  plane.SetExtents(0, ON_Interval(0, 1), true);
  plane.SetExtents(1, ON_Interval(0, 1), true);
  ON_LineCurve across(ON_3dPoint(0.1, 0.2, 0), ON_3dPoint(0.9, 0.7, 0));
  ON_LineCurve left(ON_3dPoint(0.1, 0.2, 0), ON_3dPoint(0.4, 0.7, 0));
  WyrCoreFace face(&plane, kTol);
  const double tolerance = face.GetTolerance(), ptolerance = face.GetParameterTolerance();
  WyrCoreLoop loop(&face);
  WyrCoreEdge edge;
  EXPECT_EQ(edge.SetCurves(&loop, &across, kTol, nullptr), -1);
  EXPECT_EQ(face.GetTolerance(), tolerance);
  EXPECT_EQ(face.GetParameterTolerance(), ptolerance);
  EXPECT_EQ(edge.SetCurves(&loop, &left, kTol, nullptr), 0);
  EXPECT_EQ(edge.ParameterCurveCount(), 1);
}

TEST(CoreEdge, LastSampleReplacesANearRepeatSoTheCurveEndsAtTheEnd) {
  // With a fit tolerance of 0.3 most samples of the arc repeat the point before them: they are
  // dropped, but the last one replaces the point listed before it.
  const auto plane = MakePlane(-3, 3, -3, 3);
  ON_ArcCurve arc(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 1.0), ON_Interval(0.0, 2.0)));
  WyrCoreCurveStore store;
  WyrCoreSeamInfo seam;
  WyrCoreCurveList pieces, pcurves;
  double deviation = -1;
  ASSERT_EQ(ComputeEdgeParameterCurves(plane.get(), &arc, pieces, pcurves, seam, ON_PI / 32, kTol, deviation, 0.3,
                                       store),
            0);
  ASSERT_EQ(pcurves.size(), 1u);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], &arc);
  EXPECT_LT(deviation, kTol);
  const ON_NurbsCurve* pc = ON_NurbsCurve::Cast(pcurves[0]);
  ASSERT_TRUE(pc);
  EXPECT_LT(pc->CVCount(), 10);
  EXPECT_LT(pc->PointAtEnd().DistanceTo(ON_3dPoint(std::cos(2.0), std::sin(2.0), 0)), 1e-9);
  EXPECT_LT(pc->PointAtStart().DistanceTo(ON_3dPoint(1, 0, 0)), 1e-9);
  // Each made curve is the store's.
  EXPECT_TRUE(store.Holds(pcurves[0]));
  EXPECT_FALSE(store.Holds(&arc));
}

TEST(CoreEdge, PolyCurveIsFittedSegmentBySegmentWithItsWholeRange) {
  const auto cylinder = MakeCylinder(1.0, 2.0);
  // Up a generator at angle 1, then an arc at height 1.5 from angle 1 across the seam to angle 5.5
  // (clockwise, through angle 0).
  ON_PolyCurve path;
  path.Append(new ON_LineCurve(ON_3dPoint(std::cos(1.0), std::sin(1.0), 0.5), ON_3dPoint(std::cos(1.0), std::sin(1.0), 1.5)));
  ON_Arc clockwise(ON_Plane(ON_3dPoint(0, 0, 1.5), ON_3dVector(std::cos(1.0), std::sin(1.0), 0),
                            ON_3dVector(std::sin(1.0), -std::cos(1.0), 0)),
                   1.0, 1.5);  // from angle 1 clockwise to angle -0.5
  path.Append(new ON_ArcCurve(clockwise));
  WyrCoreCurveStore store;
  WyrCoreSeamInfo seam;
  WyrCoreCurveList pieces, pcurves;
  double deviation = -1;
  ASSERT_EQ(ComputeEdgeParameterCurves(cylinder.get(), &path, pieces, pcurves, seam, ON_PI / 32, kTol, deviation,
                                       -1.0, store),
            0);
  ASSERT_EQ(pcurves.size(), 3u);  // the line, and the arc split at the seam
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], path.SegmentCurve(0));
  EXPECT_EQ(seam.m_seam_points.size(), 1u);
  // The arc's unwrapped range runs from 1 down to -0.5 (or a period higher); together with the
  // line's [1, 1] the range is 1.5 wide.
  EXPECT_NEAR(seam.m_u_max - seam.m_u_min, 1.5, 1e-6);
}

TEST(CoreEdge, StraightCurveFollowsUnevenParametersOfTheSurface) {
  // The square [0, 100] x [0, 40] as a surface whose u runs in four pieces of equal parameter length
  // but 45, 5, 45 and 5 long. A straight line across the pieces is sampled at its ends only; the
  // straight parameter segment between them would miss it by 0.8 at a quarter of its length; the
  // fitted curve, refined where it misses, follows the corners of the parameters to a few
  // thousandths.
  ON_NurbsSurface square(3, false, 2, 2, 5, 2);
  const double knots[] = {0, 1, 2, 3, 4};
  const double xs[] = {0, 45, 50, 95, 100};
  for (int i = 0; i < 5; i++) square.SetKnot(0, i, knots[i]);
  square.SetKnot(1, 0, 0.0);
  square.SetKnot(1, 1, 1.0);
  for (int i = 0; i < 5; i++) {
    square.SetCV(i, 0, ON_3dPoint(xs[i], 0, 0));
    square.SetCV(i, 1, ON_3dPoint(xs[i], 40, 0));
  }
  ON_LineCurve line(ON_3dPoint(0, 20, 0), ON_3dPoint(100, 24, 0));
  WyrCoreCurveStore store;
  WyrCoreSeamInfo seam;
  WyrCoreCurveList pieces, pcurves;
  double deviation = -1;
  ASSERT_EQ(ComputeEdgeParameterCurves(&square, &line, pieces, pcurves, seam, ON_PI / 32, kTol, deviation, -1.0,
                                       store),
            0);
  ASSERT_EQ(pcurves.size(), 1u);
  EXPECT_LT(ImageDeviation(square, *pcurves[0], line), 0.01);
}

TEST(CoreEdge, SamplesSnappedOntoASideTogetherGiveOnePoint) {
  // A meridian of a sphere of radius 5 up to its north pole, fitted with a coarse fit tolerance (a
  // coarse tolerance on a sphere, whose parameters move slowly near its poles): the last samples
  // before the pole lie within half the seam tolerance of the pole's side and are snapped onto the
  // pole sample's point. The fit still gives one curve ending at the pole.
  const auto sphere = MakeSphere(5.0);
  const ON_Plane plane(ON_3dPoint(0, 0, 0), ON_3dVector(std::cos(1.0), std::sin(1.0), 0), ON_3dVector(0, 0, 1));
  ON_ArcCurve meridian(ON_Arc(ON_Circle(plane, 5.0), ON_Interval(0.25 * ON_PI, 0.5 * ON_PI)));
  for (const double fit_tolerance : {0.2, 0.64}) {
    WyrCoreCurveStore store;
    WyrCoreSeamInfo seam;
    WyrCoreCurveList pieces, pcurves;
    double deviation = -1;
    ASSERT_EQ(ComputeEdgeParameterCurves(sphere.get(), &meridian, pieces, pcurves, seam, ON_PI / 32, 0.1, deviation,
                                         fit_tolerance, store),
              0)
        << fit_tolerance;
    ASSERT_EQ(pcurves.size(), 1u) << fit_tolerance;
    EXPECT_LT(pcurves[0]->PointAtEnd().DistanceTo(ON_3dPoint(1.0, 0.5 * ON_PI, 0)), 1e-9) << fit_tolerance;
    EXPECT_LT(pcurves[0]->PointAtStart().DistanceTo(ON_3dPoint(1.0, 0.25 * ON_PI, 0)), 1e-6) << fit_tolerance;
  }
}
