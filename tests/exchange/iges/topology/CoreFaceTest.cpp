// Face assembly: loops classified into outer loops and holes and oriented, loops across a seam
// closed along it, tolerances followed.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "TopologyTestSupport.h"
#include "WyrCoreEdge.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"
#include "WyrCoreLoopAssembly.h"
#include "WyrCoreLoopClassification.h"
#include "WyrCoreSeamPlacement.h"

using namespace topology_test;

namespace {

const double kTol = 1e-4;

ON_3dPoint UV(double u, double v) { return ON_3dPoint(u, v, 0.0); }

// A closed polygon of parameter lines through the corners, with the matching 3-D lines on a plane
// whose parameters are x and y.
struct Polygon {
  std::vector<std::unique_ptr<ON_LineCurve>> c2, c3;
  explicit Polygon(const std::vector<ON_3dPoint>& corners) {
    for (size_t i = 0; i < corners.size(); i++) {
      const ON_3dPoint a = corners[i], b = corners[(i + 1) % corners.size()];
      c2.push_back(std::make_unique<ON_LineCurve>(a, b));
      c3.push_back(std::make_unique<ON_LineCurve>(a, b));
    }
  }
  WyrCoreCurveList Curves() const {
    WyrCoreCurveList list;
    for (const auto& c : c2) list.push_back(c.get());
    return list;
  }
  // A loop of this polygon's edges on the face (both curves given), built.
  int AddTo(WyrCoreFace& face) const {
    WyrCoreLoop loop(&face);
    for (size_t i = 0; i < c2.size(); i++) {
      WyrCoreEdge edge;
      if (edge.SetCurves(&loop, c3[i].get(), kTol, c2[i].get()) != 0) return -1;
      loop.AddEdge(edge);
    }
    if (loop.Build(kTol) != 0) return -1;
    face.AddLoop(loop);
    return 0;
  }
  // Whether the loop runs through this polygon's corners (the face works on copies of the curves).
  bool IsLoop(const WyrCoreCurveList& loop) const {
    if (loop.size() != c2.size()) return false;
    for (const ON_Curve* c : loop) {
      bool found = false;
      for (const auto& own : c2) found = found || own->PointAtStart() == c->PointAtStart() || own->PointAtStart() == c->PointAtEnd();
      if (!found) return false;
    }
    return true;
  }
};

std::vector<ON_3dPoint> Square(double x0, double y0, double x1, double y1) {
  return {UV(x0, y0), UV(x1, y0), UV(x1, y1), UV(x0, y1)};
}

std::vector<ON_3dPoint> Reversed(std::vector<ON_3dPoint> points) {
  std::reverse(points.begin(), points.end());
  return points;
}

void ExpectClosed(const WyrCoreCurveList& loop, double tolerance) {
  ASSERT_FALSE(loop.empty());
  for (size_t i = 0; i < loop.size(); i++) {
    EXPECT_LT(loop[i]->PointAtEnd().DistanceTo(loop[(i + 1) % loop.size()]->PointAtStart()), tolerance) << i;
  }
}

ON_BoundingBox ParameterBox(const WyrCoreCurveList& loop) {
  ON_BoundingBox box;
  for (const ON_Curve* c : loop) {
    ON_BoundingBox b;
    if (c->GetTightBoundingBox(b)) box.Union(b);
  }
  return box;
}

}  // namespace

TEST(CoreFace, OuterLoopAndTwoHolesOnAPlane) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const Polygon outer(Reversed(Square(1, 1, 9, 9)));  // given clockwise
  const Polygon hole1(Square(2, 2, 4, 4));            // given counter-clockwise
  const Polygon hole2(Reversed(Square(6, 6, 8, 8)));
  WyrCoreFace face(plane.get(), kTol);
  ASSERT_EQ(outer.AddTo(face), 0);
  ASSERT_EQ(hole1.AddTo(face), 0);
  ASSERT_EQ(hole2.AddTo(face), 0);
  ASSERT_EQ(face.Build(), 0);

  // Loops without seam points are taken last added first.
  const WyrCoreCurveLists& loops = face.GetFinalParameterLoops();
  ASSERT_EQ(loops.size(), 3u);
  EXPECT_TRUE(hole2.IsLoop(loops[0]));
  EXPECT_TRUE(hole1.IsLoop(loops[1]));
  EXPECT_TRUE(outer.IsLoop(loops[2]));
  EXPECT_EQ(face.GetMarks(), (std::vector<int>{2, 2, -2}));
  EXPECT_LT(LoopWindingSum(loops[2]), 0.0);  // counter-clockwise
  EXPECT_GT(LoopWindingSum(loops[0]), 0.0);  // clockwise
  EXPECT_GT(LoopWindingSum(loops[1]), 0.0);
  for (const WyrCoreCurveList& loop : loops) ExpectClosed(loop, 1e-12);

  EXPECT_EQ(face.OuterLoopCount(), 1);
  EXPECT_EQ(face.OuterLoopIndex(0), 2);
  EXPECT_EQ(face.OuterLoopIndex(1), -1);
  WyrCoreCurveLists plists, lists3d;
  face.GetOuterLoopCurves(0, plists, lists3d);
  ASSERT_EQ(plists.size(), 3u);
  ASSERT_EQ(lists3d.size(), 3u);
  EXPECT_EQ(plists[0], loops[2]);
  EXPECT_EQ(plists[1], loops[0]);
  EXPECT_EQ(plists[2], loops[1]);
  for (size_t k = 0; k < 3; k++) {
    ASSERT_EQ(plists[k].size(), lists3d[k].size());
    for (size_t i = 0; i < plists[k].size(); i++) {
      // Parameters are x and y: each 3-D side lies on its parameter line (3-D directions kept).
      const ON_Curve* c3 = lists3d[k][i];
      ASSERT_TRUE(c3);
      const ON_3dPoint a = plists[k][i]->PointAtStart(), b = plists[k][i]->PointAtEnd();
      EXPECT_TRUE((a == c3->PointAtStart() && b == c3->PointAtEnd()) ||
                  (a == c3->PointAtEnd() && b == c3->PointAtStart()));
    }
  }
  // An index past the outer loops leaves the output as it was.
  WyrCoreCurveLists untouched{{nullptr}};
  face.GetOuterLoopCurves(1, untouched, lists3d);
  EXPECT_EQ(untouched.size(), 1u);
}

TEST(CoreFace, NestingIsOneLevelDeepAndDependsOnTheOrder) {
  const auto plane = MakePlane(0, 20, 0, 20);
  const Polygon big(Square(1, 1, 19, 19)), hole(Square(3, 3, 17, 17)), island(Square(5, 5, 15, 15));
  const Polygon left(Square(1, 1, 5, 5)), right(Square(10, 1, 15, 5));
  struct Case {
    const char* name;
    std::vector<const Polygon*> added;
    std::vector<int> marks;  // of the final loops: the added ones, last first
  } cases[] = {
      {"island in a hole, outer loop first in the final list", {&island, &hole, &big}, {-2, 0, 0}},
      // The hole comes first and takes the island; the outer loop then finds no free loop.
      {"outer loop last in the final list", {&big, &hole, &island}, {1, -2, -1}},
      {"two disjoint outer loops", {&left, &right}, {-1, -1}},
  };
  for (const Case& c : cases) {
    WyrCoreFace face(plane.get(), kTol);
    for (const Polygon* p : c.added) ASSERT_EQ(p->AddTo(face), 0) << c.name;
    ASSERT_EQ(face.Build(), 0) << c.name;
    EXPECT_EQ(face.GetMarks(), c.marks) << c.name;
    int outer = 0;
    for (size_t i = 0; i < c.marks.size(); i++) {
      const double w = LoopWindingSum(face.GetFinalParameterLoops()[i]);
      if (c.marks[i] < 0) {
        outer++;
        EXPECT_LT(w, 0.0) << c.name << " " << i;
      } else {
        EXPECT_GT(w, 0.0) << c.name << " " << i;
      }
    }
    EXPECT_EQ(face.OuterLoopCount(), outer) << c.name;
  }
}

TEST(CoreFace, RegionAcrossTheSeamGivesOneLoopOnEachSide) {
  // The region u in [2 pi - 0.5, 2 pi] and [0, 0.5], v in [v0, v1], given by its 3-D edges only:
  // on a cylinder (the seam is a straight line) and on a sphere (the seam is a meridian arc).
  const auto cylinder = MakeCylinder(1.0, 2.0);
  const auto sphere = MakeSphere(1.0);
  const double a = 0.5;
  // Circle of latitude (height z, radius r) from angle -a to a, and a meridian-like side at angle
  // w from height z0 to z1 (a line on the cylinder, an arc on the sphere).
  const auto parallel = [&](double z, double r) {
    return std::unique_ptr<ON_Curve>(new ON_ArcCurve(ON_Arc(ON_Circle(ON_3dPoint(0, 0, z), r), ON_Interval(-a, a))));
  };
  const auto side = [&](const ON_Surface& surface, double w, double v0, double v1) {
    std::unique_ptr<ON_Curve> iso(surface.IsoCurve(1, w < 0 ? 2 * ON_PI + w : w));
    iso->Trim(ON_Interval(std::min(v0, v1), std::max(v0, v1)));
    if (v0 > v1) iso->Reverse();
    return iso;
  };
  struct Case {
    const char* name;
    const ON_Surface* surface;
    double v0, v1;
    std::vector<std::unique_ptr<ON_Curve>> edges;
  };
  std::vector<Case> cases;
  cases.push_back({"cylinder", cylinder.get(), 0.5, 1.5, {}});
  cases.push_back({"sphere", sphere.get(), -0.4, 0.5, {}});
  for (Case& c : cases) {
    const ON_3dPoint lo = c.surface->PointAt(0, c.v0), hi = c.surface->PointAt(0, c.v1);
    c.edges.push_back(parallel(lo.z, std::hypot(lo.x, lo.y)));
    c.edges.push_back(side(*c.surface, a, c.v0, c.v1));
    c.edges.push_back(parallel(hi.z, std::hypot(hi.x, hi.y)));
    c.edges.back()->Reverse();
    c.edges.push_back(side(*c.surface, -a, c.v1, c.v0));
  }
  for (const Case& c : cases) {
    WyrCoreFace face(c.surface, kTol);
    WyrCoreLoop loop(&face);
    for (const auto& curve : c.edges) {
      WyrCoreEdge edge;
      ASSERT_EQ(edge.SetCurves(&loop, curve.get(), kTol, nullptr), 0) << c.name;
      loop.AddEdge(edge);
    }
    EXPECT_EQ(loop.GetSeamInfo().m_seam_points.size(), 2u) << c.name;
    ASSERT_EQ(loop.Build(kTol), 0) << c.name;
    face.AddLoop(loop);
    ASSERT_EQ(face.Build(), 0) << c.name;
    EXPECT_LT(face.GetTolerance(), 10 * kTol) << c.name;
    ASSERT_EQ(face.OuterLoopCount(), 2) << c.name;
    bool low_side = false, high_side = false;
    for (int n = 0; n < 2; n++) {
      WyrCoreCurveLists plists, lists3d;
      face.GetOuterLoopCurves(n, plists, lists3d);
      ASSERT_EQ(plists.size(), 1u) << c.name;
      ExpectClosed(plists[0], 1e-9);
      EXPECT_LT(LoopWindingSum(plists[0]), 0.0) << c.name;
      const ON_BoundingBox box = ParameterBox(plists[0]);
      EXPECT_NEAR(box.m_min.y, c.v0, 1e-6) << c.name;
      EXPECT_NEAR(box.m_max.y, c.v1, 1e-6) << c.name;
      if (box.m_min.x > ON_PI) {
        high_side = true;
        EXPECT_NEAR(box.m_min.x, 2 * ON_PI - a, 1e-6) << c.name;
        EXPECT_EQ(box.m_max.x, 2 * ON_PI) << c.name;
      } else {
        low_side = true;
        EXPECT_EQ(box.m_min.x, 0.0) << c.name;
        EXPECT_NEAR(box.m_max.x, a, 1e-6) << c.name;
      }
      // Every parameter curve runs along its 3-D curve, the boundary segments on the seam too.
      ASSERT_EQ(lists3d[0].size(), plists[0].size()) << c.name;
      for (size_t i = 0; i < plists[0].size(); i++) {
        double d = 0;
        EXPECT_NE(MatchCurveOnSurface(c.surface, plists[0][i], lists3d[0][i], 10 * kTol, d), 0) << c.name << " " << i;
      }
    }
    EXPECT_TRUE(low_side) << c.name;
    EXPECT_TRUE(high_side) << c.name;
  }
}

TEST(CoreFace, WindingPointInLoopAndReversal) {
  const Polygon ccw(Square(0, 0, 2, 2)), cw(Reversed(Square(0, 0, 2, 2)));
  const Polygon there_and_back({UV(1, 1), UV(3, 1)});
  const Polygon notch({UV(0, 0), UV(4, 0), UV(4, 4), UV(2, 4), UV(2, 1), UV(1, 1), UV(1, 4), UV(0, 4)});
  ON_ArcCurve circle(ON_Circle(ON_3dPoint(5, 5, 0), 1.0));
  const WyrCoreCurveList round{&circle};
  EXPECT_NEAR(LoopWindingSum(ccw.Curves()), -8.0, 1e-12);  // twice the area, negative
  EXPECT_NEAR(LoopWindingSum(cw.Curves()), 8.0, 1e-12);
  EXPECT_EQ(LoopWindingSum(there_and_back.Curves()), 0.0);
  EXPECT_LT(LoopWindingSum(round), 0.0);

  struct Case {
    const char* name;
    WyrCoreCurveList a;
    ON_3dPoint x;
    int expected;
  } cases[] = {
      {"inside a square", ccw.Curves(), UV(1, 0.5), 0},
      {"outside a square", ccw.Curves(), UV(3, 0.5), 1},
      {"on a corner", ccw.Curves(), UV(2, 2), -1},
      {"on a side, not a vertex", ccw.Curves(), UV(1, 0), 1},
      {"inside a circle", round, UV(5.5, 4.8), 0},
      {"outside a circle, in its box", round, UV(5.95, 5.95), 1},
      {"in the notch of a concave loop", notch.Curves(), UV(1.5, 3), 1},
      {"in an arm of a concave loop", notch.Curves(), UV(0.5, 3), 0},
  };
  for (const Case& c : cases) {
    ON_LineCurve probe(c.x, c.x + ON_3dVector(0.1, 0, 0));
    EXPECT_EQ(PointInLoopTest(c.a, {&probe}), c.expected) << c.name;
  }

  const Polygon square(Square(0, 0, 2, 2));
  WyrCoreCurveList plist = square.Curves(), list3d;
  for (const auto& c : square.c3) list3d.push_back(c.get());
  const WyrCoreCurveList p0 = plist, l0 = list3d;
  ReverseLoop(list3d, plist);
  EXPECT_EQ(plist, (WyrCoreCurveList{p0[0], p0[3], p0[2], p0[1]}));
  EXPECT_EQ(list3d, (WyrCoreCurveList{l0[0], l0[3], l0[2], l0[1]}));
  EXPECT_NEAR(LoopWindingSum(plist), 8.0, 1e-12);
  EXPECT_EQ(l0[0]->PointAtStart(), UV(0, 0));  // 3-D curves keep their direction
  WyrCoreCurveList two{p0[0], p0[1]}, two3d{l0[0], l0[1]};
  ReverseLoop(two3d, two);
  EXPECT_EQ(two, (WyrCoreCurveList{p0[0], p0[1]}));
}

TEST(CoreFace, LoopOfZeroWindingKeepsItsDirection) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const Polygon there_and_back({UV(1, 1), UV(3, 1)});
  WyrCoreFace face(plane.get(), kTol);
  ASSERT_EQ(there_and_back.AddTo(face), 0);
  ASSERT_EQ(face.Build(), 0);
  ASSERT_EQ(face.GetFinalParameterLoops().size(), 1u);
  EXPECT_EQ(face.GetMarks(), std::vector<int>{-1});
  for (const auto& c : there_and_back.c2) EXPECT_EQ(c->PointAtStart().DistanceTo(c->PointAtEnd()), 2.0);
  EXPECT_EQ(there_and_back.c2[0]->PointAtStart(), UV(1, 1));
  EXPECT_EQ(there_and_back.c2[1]->PointAtStart(), UV(3, 1));
}

TEST(CoreFace, LoopStartingOnAVertexOfAnotherFailsTheBuild) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const Polygon a(Square(1, 1, 4, 4)), b(Square(4, 4, 6, 6));  // b starts at a's corner (4, 4)
  WyrCoreFace face(plane.get(), kTol);
  ASSERT_EQ(a.AddTo(face), 0);
  ASSERT_EQ(b.AddTo(face), 0);
  EXPECT_EQ(face.Build(), -1);
}

TEST(CoreFace, TolerancesFollowDeviationsBelowTheShortestCurves) {
  const auto plane = MakePlane(0, 10, 0, 10);  // parameters move 1:1, so ptol(t) = max(1e-4, t)
  struct Step {
    double d, l3, l2;
    double tolerance, ptolerance;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"deviation raises both", {{0.01, 5, 5, 0.01, 0.01}}},
      {"smaller deviation keeps them", {{0.01, 5, 5, 0.01, 0.01}, {0.001, 5, 5, 0.01, 0.01}}},
      {"kept below the shortest 3-D curve", {{0.5, 0.2, 5, 0.99 * 0.2, 0.99 * 0.2}}},
      {"parameter tolerance below the shortest parameter curve", {{0.01, 5, 0.005, 0.01, 0.99 * 0.005}}},
      {"later shorter curve lowers the tolerance", {{0.3, 5, 5, 0.3, 0.3}, {0.0, 0.1, 5, 0.099, 0.3}}},
      {"curves of no length set no bound", {{0.01, 0.0, 0.0, 0.01, 0.01}}},
  };
  for (const Case& c : cases) {
    WyrCoreFace face(plane.get(), 1e-3);
    EXPECT_NEAR(face.GetParameterTolerance(), 1e-3, 1e-15) << c.name;
    for (const Step& s : c.steps) {
      face.UpdateTolerance(s.d, s.l3, s.l2);
      EXPECT_NEAR(face.GetTolerance(), s.tolerance, 1e-12) << c.name;
      EXPECT_NEAR(face.GetParameterTolerance(), s.ptolerance, 1e-12) << c.name;
    }
  }
  WyrCoreFace none(nullptr, 0.5);
  EXPECT_EQ(none.GetParameterTolerance(), 1e-4);
  EXPECT_EQ(none.Build(), -1);
}

namespace {

// A circle on the surface given in model space: centre c, axis n, radius r, run counter-clockwise
// about n.
std::unique_ptr<ON_Curve> CircleAbout(const ON_3dPoint& c, const ON_3dVector& n, double r) {
  return std::make_unique<ON_ArcCurve>(ON_Circle(ON_Plane(c, n), r));
}

// A circle of latitude of the sphere about the origin (radius R), counter-clockwise seen from above
// or, reversed, clockwise.
std::unique_ptr<ON_Curve> Latitude(double R, double latitude, bool clockwise) {
  return CircleAbout(ON_3dPoint(0, 0, R * std::sin(latitude)), ON_3dVector(0, 0, clockwise ? -1 : 1),
                     R * std::cos(latitude));
}

// The face built from boundaries given in model space only, one loop per boundary of one curve.
int BuildFromModelCurves(WyrCoreFace& face, const std::vector<const ON_Curve*>& boundaries) {
  for (const ON_Curve* curve : boundaries) {
    WyrCoreLoop loop(&face);
    WyrCoreEdge edge;
    if (edge.SetCurves(&loop, const_cast<ON_Curve*>(curve), kTol, nullptr) != 0) return -1;
    loop.AddEdge(edge);
    if (loop.Build(kTol) != 0) return -1;
    face.AddLoop(loop);
  }
  return face.Build();
}

}  // namespace

TEST(CoreFace, LoopsRunningRoundTheSurfaceBoundOneRegion) {
  // Boundaries running once round a closed surface, given in model space only: two of them bound a
  // band, closed along the seam; one alone on a surface with a collapsed side (a pole, an apex)
  // bounds the region reaching over to it; with collapsed sides at both ends, the one the loop
  // has on its left (about the normal u x v, outward on these surfaces), unless a hole lies on the
  // other side.
  const auto cylinder = MakeCylinder(2.0, 4.0);
  const auto sphere = MakeSphere(2.0);
  const auto cone = MakeCone(1.0, 2.0);
  const auto torus = MakeTorus(5.0, 1.0);
  const auto low = CircleAbout(ON_3dPoint(0, 0, 1), ON_3dVector(0, 0, 1), 2.0);
  const auto high = CircleAbout(ON_3dPoint(0, 0, 3), ON_3dVector(0, 0, -1), 2.0);
  const auto south = Latitude(2.0, -0.5, false), north = Latitude(2.0, 0.5, true);
  const auto cap_ccw = Latitude(2.0, 0.5, false), cap_cw = Latitude(2.0, 0.5, true);
  const auto rim = CircleAbout(ON_3dPoint(0, 0, 1), ON_3dVector(0, 0, 1), 0.5);  // half way up the cone
  const auto tube_low = CircleAbout(ON_3dPoint(0, 0, std::sin(1.0)), ON_3dVector(0, 0, 1), 5.0 + std::cos(1.0));
  const auto tube_high = CircleAbout(ON_3dPoint(0, 0, std::sin(2.0)), ON_3dVector(0, 0, 1), 5.0 + std::cos(2.0));
  // A small circle about the point at longitude 3, latitude 1 (angular radius 0.2), away from the
  // seam: a hole north of the clockwise cap's circle.
  const ON_3dVector towards(std::cos(1.0) * std::cos(3.0), std::cos(1.0) * std::sin(3.0), std::sin(1.0));
  const auto hole = CircleAbout(ON_3dPoint(0, 0, 0) + 2.0 * std::cos(0.2) * towards, towards, 2.0 * std::sin(0.2));
  struct Case {
    const char* name;
    const ON_Surface* surface;
    std::vector<const ON_Curve*> boundaries;
    double v0, v1;  // the region's range in v; u runs round the whole domain
    size_t loops;   // loops of the face (the outer one and its holes)
  } cases[] = {
      {"band on a cylinder", cylinder.get(), {low.get(), high.get()}, 1.0, 3.0, 1},
      {"band on a sphere", sphere.get(), {north.get(), south.get()}, -0.5, 0.5, 1},
      {"band on a torus", torus.get(), {tube_high.get(), tube_low.get()}, 1.0, 2.0, 1},
      {"cap of a cone", cone.get(), {rim.get()}, 0.0, 0.5 * std::sqrt(5.0), 1},
      {"cap of a sphere on the left", sphere.get(), {cap_ccw.get()}, 0.5, 0.5 * ON_PI, 1},
      {"cap of a sphere on the right", sphere.get(), {cap_cw.get()}, -0.5 * ON_PI, 0.5, 1},
      {"cap of a sphere round its hole", sphere.get(), {cap_cw.get(), hole.get()}, 0.5, 0.5 * ON_PI, 2},
  };
  for (const Case& c : cases) {
    WyrCoreFace face(c.surface, kTol);
    ASSERT_EQ(BuildFromModelCurves(face, c.boundaries), 0) << c.name;
    ASSERT_EQ(face.OuterLoopCount(), 1) << c.name;
    WyrCoreCurveLists plists, lists3d;
    face.GetOuterLoopCurves(0, plists, lists3d);
    ASSERT_EQ(plists.size(), c.loops) << c.name;
    ExpectClosed(plists[0], 1e-6);
    EXPECT_LT(LoopWindingSum(plists[0]), 0.0) << c.name;
    const ON_BoundingBox box = ParameterBox(plists[0]);
    EXPECT_NEAR(box.m_min.x, 0.0, 1e-9) << c.name;
    EXPECT_NEAR(box.m_max.x, 2 * ON_PI, 1e-9) << c.name;
    EXPECT_NEAR(box.m_min.y, c.v0, 1e-6) << c.name;
    EXPECT_NEAR(box.m_max.y, c.v1, 1e-6) << c.name;
    // Each piece with a 3-D curve runs along it; only pieces along a collapsed side have none.
    ASSERT_EQ(lists3d[0].size(), plists[0].size()) << c.name;
    for (size_t i = 0; i < plists[0].size(); i++) {
      const ON_3dPoint a = plists[0][i]->PointAtStart(), b = plists[0][i]->PointAtEnd();
      if (lists3d[0][i] == nullptr) {
        EXPECT_LT(c.surface->PointAt(a.x, a.y).DistanceTo(c.surface->PointAt(b.x, b.y)), 1e-9) << c.name << " " << i;
        continue;
      }
      double d = 0;
      EXPECT_NE(MatchCurveOnSurface(c.surface, plists[0][i], lists3d[0][i], 10 * kTol, d), 0) << c.name << " " << i;
    }
  }
}

TEST(CoreFace, SeamTurnedAwayFromBoundariesAcrossIt) {
  // A cylinder of radius 2 about the z axis, its seam at angle 0. Boundaries given in model space:
  // the seam is turned into the widest angle that no boundary covers (boundaries running all the
  // way round do not count), and only when a boundary runs across it.
  const auto cylinder = MakeCylinder(2.0, 4.0);
  const auto arc = [](double a0, double a1, double z) {
    return std::make_unique<ON_ArcCurve>(ON_Arc(ON_Circle(ON_3dPoint(0, 0, z), 2.0), ON_Interval(a0, a1)));
  };
  const auto across = arc(-0.5, 0.5, 1.0), away = arc(2.0, 3.0, 1.0), rest = arc(0.5, 2.0 * ON_PI - 0.5, 3.0);
  const auto round = CircleAbout(ON_3dPoint(0, 0, 2), ON_3dVector(0, 0, -1), 2.0);
  ON_NurbsSurface nurbs;
  ASSERT_TRUE(cylinder->GetNurbForm(nurbs));
  struct Case {
    const char* name;
    const ON_Surface* surface;
    std::vector<WyrCoreCurveList> boundaries;
    bool turned;
    double seam;  // the new seam angle
  } cases[] = {
      {"across the seam", cylinder.get(), {{across.get()}}, true, ON_PI},
      {"across it, round and away", cylinder.get(), {{round.get()}, {across.get(), away.get()}}, true, 0.5 * (3.0 + 2.0 * ON_PI - 0.5)},
      {"away from it", cylinder.get(), {{away.get()}}, false, 0.0},
      {"round the surface", cylinder.get(), {{round.get()}}, false, 0.0},
      {"no angle free", cylinder.get(), {{across.get()}, {rest.get()}}, false, 0.0},
      {"no surface of revolution", &nurbs, {{across.get()}}, false, 0.0},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<ON_Surface> turned = SurfaceWithSeamClearOf(*c.surface, c.boundaries);
    ASSERT_EQ(turned != nullptr, c.turned) << c.name;
    if (!turned) continue;
    const ON_RevSurface* rev = ON_RevSurface::Cast(turned.get());
    ASSERT_TRUE(rev) << c.name;
    EXPECT_NEAR(rev->m_angle[0], c.seam, 1e-6) << c.name;
    EXPECT_NEAR(rev->m_angle.Length(), 2.0 * ON_PI, 1e-12) << c.name;
    const double a = rev->m_angle[0] + 0.3;  // the same surface, its parameter still the angle
    EXPECT_LT(rev->PointAt(a, 1.0).DistanceTo(ON_3dPoint(2.0 * std::cos(a), 2.0 * std::sin(a), 1.0)), 1e-9) << c.name;
  }
}
