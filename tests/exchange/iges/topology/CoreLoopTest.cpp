// Loop assembly: orientation, seam copies, pole bridges, gap closing and 3-D matching, on a plane,
// a cylinder and a cone.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "TopologyTestSupport.h"
#include "WyrCoreCurveStore.h"
#include "WyrCoreEdge.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"
#include "WyrCoreLoopAssembly.h"

using namespace topology_test;

namespace {

const double kTol = 1e-4;

ON_3dPoint UV(double u, double v) { return ON_3dPoint(u, v, 0.0); }

// Every curve of the chain starts where the one before it ends (cyclically).
void ExpectClosedChain(const WyrCoreCurveList& chain, double tolerance, const char* name) {
  ASSERT_FALSE(chain.empty()) << name;
  for (size_t i = 0; i < chain.size(); i++) {
    const ON_Curve* next = chain[(i + 1) % chain.size()];
    EXPECT_LT(chain[i]->PointAtEnd().DistanceTo(next->PointAtStart()), tolerance) << name << " joint " << i;
  }
}

// Each parameter curve's image runs along its 3-D curve (null 3-D entries skipped).
void ExpectMatched(const ON_Surface& surface, const WyrCoreCurveList& pchain, const WyrCoreCurveList& chain3d,
                   const char* name) {
  ASSERT_EQ(pchain.size(), chain3d.size()) << name;
  for (size_t i = 0; i < pchain.size(); i++) {
    if (chain3d[i] == nullptr) continue;
    double d = 0;
    EXPECT_NE(MatchCurveOnSurface(&surface, pchain[i], chain3d[i], 1e-3, d), 0) << name << " " << i;
  }
}

struct LoopOnFace {
  WyrCoreFace face;
  WyrCoreLoop loop;
  LoopOnFace(const ON_Surface* surface, double tolerance) : face(surface, tolerance), loop(&face) {}
  int Add(ON_Curve* curve3d, ON_Curve* pcurve) {
    WyrCoreEdge edge;
    const int rc = edge.SetCurves(&loop, curve3d, kTol, pcurve);
    if (rc == 0) loop.AddEdge(edge);
    return rc;
  }
};

}  // namespace

TEST(CoreLoop, EdgesInArbitraryDirectionsAreChainedHeadToTail) {
  const auto plane = MakePlane(0, 4, 0, 4);
  // A square with its sides given in 3-D and in parameter space, two of them reversed, out of
  // order.
  const ON_3dPoint p[4] = {{1, 1, 0}, {3, 1, 0}, {3, 2, 0}, {1, 2, 0}};
  std::vector<std::unique_ptr<ON_LineCurve>> c3, c2;
  for (int i = 0; i < 4; i++) {
    c3.push_back(std::make_unique<ON_LineCurve>(p[i], p[(i + 1) % 4]));
    c2.push_back(std::make_unique<ON_LineCurve>(p[i], p[(i + 1) % 4]));
  }
  c2[1]->Reverse();
  c3[1]->Reverse();
  c2[2]->Reverse();  // its 3-D curve keeps its direction
  LoopOnFace f(plane.get(), kTol);
  for (int i : {2, 0, 3, 1}) ASSERT_EQ(f.Add(c3[i].get(), c2[i].get()), 0);
  ASSERT_EQ(f.loop.Build(kTol), 0);
  ASSERT_EQ(f.loop.GetParameterChains().size(), 1u);
  const WyrCoreCurveList& chain = f.loop.GetParameterChains()[0];
  EXPECT_EQ(chain.size(), 4u);
  ExpectClosedChain(chain, 1e-9, "square");
  ExpectMatched(*plane, chain, f.loop.GetChains3d()[0], "square");
  // Each side matched to its own 3-D side.
  for (size_t i = 0; i < chain.size(); i++) {
    const ON_Curve* c = f.loop.GetChains3d()[0][i];
    ASSERT_TRUE(c);
    const ON_3dPoint mid2 = chain[i]->PointAt(chain[i]->Domain().Mid()), mid3 = c->PointAt(c->Domain().Mid());
    EXPECT_LT(mid2.DistanceTo(mid3), 1e-9);
  }
}

TEST(CoreLoop, SeamCopiesCloseTheLoopAcrossTheSeam) {
  // The band of a cylinder between heights 1 and 2: two full circles and the seam line twice.
  // Both seam lines pull back onto one side; one of them moves to the other side of the domain so
  // that the loop closes across the seam.
  const auto cylinder = MakeCylinder(1.0, 3.0);
  auto bottom = MakeHorizontalCircle(1.0, 1.0);
  auto top = MakeHorizontalCircle(1.0, 2.0);
  top->Reverse();
  ON_LineCurve up(ON_3dPoint(1, 0, 1), ON_3dPoint(1, 0, 2));
  ON_LineCurve down(ON_3dPoint(1, 0, 2), ON_3dPoint(1, 0, 1));
  LoopOnFace f(cylinder.get(), kTol);
  ASSERT_EQ(f.Add(bottom.get(), nullptr), 0);
  ASSERT_EQ(f.Add(&up, nullptr), 0);
  ASSERT_EQ(f.Add(top.get(), nullptr), 0);
  ASSERT_EQ(f.Add(&down, nullptr), 0);
  EXPECT_EQ(f.loop.GetSeamInfo().m_u_seam_curves.size(), 2u);
  ASSERT_EQ(f.loop.Build(kTol), 0);
  ASSERT_EQ(f.loop.GetParameterChains().size(), 1u);
  const WyrCoreCurveList& chain = f.loop.GetParameterChains()[0];
  ExpectClosedChain(chain, 1e-6, "band");
  ExpectMatched(*cylinder, chain, f.loop.GetChains3d()[0], "band");
  ON_BoundingBox box;
  for (const ON_Curve* c : chain) {
    ON_BoundingBox b;
    ASSERT_TRUE(c->GetTightBoundingBox(b));
    box.Union(b);
  }
  EXPECT_NEAR(box.m_min.x, 0.0, 1e-9);
  EXPECT_NEAR(box.m_max.x, 2 * ON_PI, 1e-9);
  EXPECT_NEAR(box.m_min.y, 1.0, 1e-9);
  EXPECT_NEAR(box.m_max.y, 2.0, 1e-9);
}

TEST(CoreLoop, ChainsEndingAtPolesAreBridged) {
  // A sector of a cone: a rim arc and the two lines to the apex; their parameter curves end at
  // (1, 0) and (2, 0), both at the apex. A lune of a sphere: two meridians between the poles, two
  // chains whose ends pair up at the south and at the north pole into one loop. A half sphere whose
  // one meridian runs along the seam, whose parameter curve moves across the seam, half a turn from
  // the other; a whole sphere bounded by its seam meridian, used once each way (one curve, matched
  // on both sides).
  const auto cone = MakeCone(1.0, 2.0);
  ON_ArcCurve rim(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 2), 1.0), ON_Interval(1.0, 2.0)));
  ON_LineCurve down(ON_3dPoint(std::cos(2.0), std::sin(2.0), 2), ON_3dPoint(0, 0, 0));
  ON_LineCurve up(ON_3dPoint(0, 0, 0), ON_3dPoint(std::cos(1.0), std::sin(1.0), 2));
  const auto sphere = MakeSphere(1.0);
  const auto meridian = [](double longitude, double lat0, double lat1) {
    const ON_Plane plane(ON_3dPoint(0, 0, 0), ON_3dVector(std::cos(longitude), std::sin(longitude), 0),
                         ON_3dVector(0, 0, 1));
    return std::make_unique<ON_ArcCurve>(ON_Arc(ON_Circle(plane, 1.0), ON_Interval(lat0, lat1)));
  };
  const auto north = meridian(1.0, -0.5 * ON_PI, 0.5 * ON_PI);
  const auto south = meridian(2.0, -0.5 * ON_PI, 0.5 * ON_PI);
  south->Reverse();
  const auto seam_north = meridian(0.0, -0.5 * ON_PI, 0.5 * ON_PI);
  const auto half_turn_south = meridian(ON_PI, -0.5 * ON_PI, 0.5 * ON_PI);
  half_turn_south->Reverse();
  struct Case {
    const char* name;
    const ON_Surface* surface;
    std::vector<ON_Curve*> edges;
    size_t curves, bridges;
    double bridge_length;  // in u, along the collapsed side
  } cases[] = {
      {"cone sector", cone.get(), {&rim, &down, &up}, 4, 1, 1.0},
      {"sphere lune", sphere.get(), {north.get(), south.get()}, 4, 2, 1.0},
      {"half sphere from the seam", sphere.get(), {seam_north.get(), half_turn_south.get()}, 4, 2, ON_PI},
      {"whole sphere within its seam", sphere.get(), {seam_north.get(), seam_north.get()}, 4, 2, 2 * ON_PI},
  };
  for (const Case& c : cases) {
    LoopOnFace f(c.surface, kTol);
    for (ON_Curve* edge : c.edges) ASSERT_EQ(f.Add(edge, nullptr), 0) << c.name;
    ASSERT_EQ(f.loop.Build(kTol), 0) << c.name;
    ASSERT_EQ(f.loop.GetParameterChains().size(), 1u) << c.name;
    const WyrCoreCurveList& chain = f.loop.GetParameterChains()[0];
    const WyrCoreCurveList& chain3d = f.loop.GetChains3d()[0];
    ASSERT_EQ(chain.size(), c.curves) << c.name;
    ExpectClosedChain(chain, 1e-9, c.name);
    ExpectMatched(*c.surface, chain, chain3d, c.name);
    size_t bridges = 0;
    for (size_t i = 0; i < chain.size(); i++) {
      if (chain3d[i] != nullptr) continue;
      bridges++;
      // Along a collapsed side from one chain's u to the other's.
      const ON_3dPoint a = chain[i]->PointAtStart(), b = chain[i]->PointAtEnd();
      EXPECT_EQ(a.y, b.y) << c.name;
      EXPECT_TRUE(c.surface->IsAtSingularity(a.x, a.y)) << c.name;
      EXPECT_NEAR(std::fabs(b.x - a.x), c.bridge_length, 1e-9) << c.name;
    }
    EXPECT_EQ(bridges, c.bridges) << c.name;
  }
}

TEST(CoreLoop, GapsBridgedKeptOrRefused) {
  const auto plane = MakePlane(0, 4, 0, 4);
  const auto cylinder = MakeCylinder(1.0, 3.0);
  const auto cone = MakeCone(1.0, 2.0);
  const double ptol = 1e-4, tol = 1e-3;
  struct Case {
    const char* name;
    const ON_Surface* surface;
    ON_3dPoint a0, a1, b0, b1;  // two parameter lines a and b; the gaps a1 -> b0 and b1 -> a0
    bool ok;
    size_t bridges;
  } cases[] = {
      {"closed chain", plane.get(), UV(1, 1), UV(3, 1), UV(3, 1), UV(1, 1), true, 0},
      {"gap below twice the tolerance in 3-D", plane.get(), UV(1, 1), UV(3, 1), UV(3, 1.0015), UV(1, 1), true, 1},
      {"real gap", plane.get(), UV(1, 1), UV(3, 1), UV(3, 1.5), UV(1, 1), false, 0},
      // Ends on the same seam stay open: the face closes them along the seam.
      {"ends on one seam", cylinder.get(), UV(0, 1), UV(0, 2), UV(0, 2.5), UV(0, 1), true, 0},
      {"ends at the apex", cone.get(), UV(1, 1), UV(1, 0), UV(2, 0), UV(1, 1), true, 1},
      // Ends that meet in 3-D across the seam, but lie on different sides of it.
      {"ends across the seam", cylinder.get(), UV(1, 1), UV(2 * ON_PI, 1), UV(0, 1), UV(1, 1), true, 0},
  };
  for (const Case& c : cases) {
    WyrCoreCurveStore store;
    ON_LineCurve a(c.a0, c.a1), b(c.b0, c.b1);
    ON_LineCurve a3(c.surface->PointAt(c.a0.x, c.a0.y), c.surface->PointAt(c.a1.x, c.a1.y));
    WyrCoreCurveList chain{&a, &b}, chain3d{&a3, nullptr};
    EXPECT_EQ(CloseLoopGaps(c.surface, chain, chain3d, ptol, tol, store), c.ok) << c.name;
    if (!c.ok) continue;
    EXPECT_EQ(chain.size(), 2 + c.bridges) << c.name;
    ASSERT_EQ(chain3d.size(), chain.size()) << c.name;
    EXPECT_EQ(store.Count(), static_cast<int>(c.bridges)) << c.name;
    for (size_t i = 0; i < chain.size(); i++) {
      if (chain[i] == &a || chain[i] == &b) continue;
      EXPECT_EQ(chain3d[i], nullptr) << c.name;  // a bridge has no 3-D curve
      const ON_Curve* before = chain[(i + chain.size() - 1) % chain.size()];
      const ON_Curve* after = chain[(i + 1) % chain.size()];
      EXPECT_EQ(chain[i]->PointAtStart(), before->PointAtEnd()) << c.name;
      EXPECT_EQ(chain[i]->PointAtEnd(), after->PointAtStart()) << c.name;
    }
  }
  WyrCoreCurveStore store;
  WyrCoreCurveList chain, chain3d;
  EXPECT_FALSE(CloseLoopGaps(nullptr, chain, chain3d, ptol, tol, store));
}

TEST(CoreLoop, CurvesMatchedOnTheSurface) {
  const auto cylinder = MakeCylinder(1.0, 3.0);
  // The parameter line u = 1, v from 0.5 to 2.5 is the generator at angle 1.
  ON_LineCurve pc(UV(1, 0.5), UV(1, 2.5));
  const ON_3dPoint lo(std::cos(1.0), std::sin(1.0), 0.5), hi(std::cos(1.0), std::sin(1.0), 2.5);
  ON_LineCurve same(lo, hi), reversed(hi, lo), shifted(lo + ON_3dVector(0, 0, 0.1), hi + ON_3dVector(0, 0, 0.1));
  // Same ends, but bowed out in the middle.
  ON_ArcCurve bowed(ON_Arc(lo, 0.5 * (lo + hi) + ON_3dVector(0.3, 0.3, 0), hi));
  struct Case {
    const char* name;
    const ON_Curve* c3;
    int expected;
    double distance;
  } cases[] = {
      {"same direction", &same, 1, 0.0},
      {"reversed", &reversed, -1, 0.0},
      {"ends too far", &shifted, 0, 0.1},
      {"middle too far", &bowed, 0, 0.3 * std::sqrt(2.0)},
      {"no curve", nullptr, 0, -1.0},
  };
  for (const Case& c : cases) {
    double d = -1.0;
    EXPECT_EQ(MatchCurveOnSurface(cylinder.get(), &pc, c.c3, 1e-3, d), c.expected) << c.name;
    EXPECT_NEAR(d, c.distance, 1e-6) << c.name;
  }
}

TEST(CoreLoop, AmbiguousMatchTakesTheNearestCandidate) {
  const auto plane = MakePlane(0, 4, 0, 4);
  ON_LineCurve pc(UV(1, 1), UV(3, 1));
  ON_LineCurve off(ON_3dPoint(1, 1.0005, 0), ON_3dPoint(3, 1.0005, 0));  // within the tolerance
  ON_LineCurve exact(ON_3dPoint(3, 1, 0), ON_3dPoint(1, 1, 0));
  ON_LineCurve far(ON_3dPoint(1, 2, 0), ON_3dPoint(3, 2, 0));
  WyrCoreCurveList chain{&pc};
  WyrCoreCurveList candidates{&far, &off, &exact};
  double tol_out = 0;
  EXPECT_EQ(MatchChainCurves(plane.get(), chain, candidates, 1e-3, tol_out), 0);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0], &exact);
  EXPECT_EQ(tol_out, 1e-3);

  // Nothing matches: the nearest candidate is taken and the tolerance raised to its distance.
  candidates = {&far};
  EXPECT_EQ(MatchChainCurves(plane.get(), chain, candidates, 1e-3, tol_out), 0);
  EXPECT_EQ(candidates[0], &far);
  EXPECT_NEAR(tol_out, 1.0, 1e-12);
}

TEST(CoreLoop, LoopsThatCannotBeBuilt) {
  const auto plane = MakePlane(0, 4, 0, 4);
  // No edges.
  LoopOnFace empty(plane.get(), kTol);
  EXPECT_EQ(empty.loop.Build(kTol), -1);
  // No face, hence no surface.
  WyrCoreLoop orphan(nullptr);
  ON_LineCurve line(UV(1, 1), UV(2, 1));
  WyrCoreEdge edge;
  ASSERT_EQ(edge.SetCurves(&orphan, nullptr, kTol, &line), 0);
  orphan.AddEdge(edge);
  EXPECT_EQ(orphan.Build(kTol), -1);
  // An open chain on a plane: its gap is real.
  LoopOnFace open(plane.get(), kTol);
  ON_LineCurve a(UV(1, 1), UV(3, 1)), b(UV(3, 1), UV(3, 3));
  ASSERT_EQ(open.Add(nullptr, &a), 0);
  ASSERT_EQ(open.Add(nullptr, &b), 0);
  EXPECT_EQ(open.loop.Build(kTol), -1);
}

TEST(CoreLoop, CurvesWithAnImageTakeTheNearest3dCurveAndPointImagesNone) {
  // Parameter curves whose 3-D curves lie 5e-7 off (the digits a writer gave), beyond the tolerance
  // of 1e-8: each curve whose image is a curve takes its nearest 3-D curve, even where its ends
  // meet (a closed curve) or both lie at poles (a meridian); a curve whose image is a point (along
  // a pole, its ends 3e-7 apart) takes none.
  const auto plane = MakePlane(-2, 2, -2, 2);
  const auto sphere = MakeSphere(10.0);
  ON_ArcCurve circle2d(ON_Circle(ON_3dPoint(0, 0, 0), 1.0));
  ON_ArcCurve circle3d(ON_Circle(ON_Plane(ON_3dPoint(0, 0, 5e-7), ON_3dVector(0, 0, 1)), 1.0));
  const double pole = 0.5 * ON_PI - 3e-8;  // the pole's latitude, as written to fewer digits
  ON_LineCurve meridian2d(UV(1.0, -pole), UV(1.0, pole));
  const ON_Plane at1(ON_3dPoint(0, 0, 0), ON_3dVector(std::cos(1.0), std::sin(1.0), 0), ON_3dVector(0, 0, 1));
  ON_ArcCurve meridian3d(ON_Arc(ON_Circle(at1, 10.0), ON_Interval(-0.5 * ON_PI, 0.5 * ON_PI)));
  ON_LineCurve along_pole(UV(1.0, pole), UV(2.0, pole));
  const ON_Surface* surfaces[] = {plane.get(), sphere.get(), sphere.get()};
  ON_Curve* pcurves[] = {&circle2d, &meridian2d, &along_pole};
  const ON_Curve* expected[] = {&circle3d, &meridian3d, nullptr};
  for (int i = 0; i < 3; i++) {
    WyrCoreCurveList chain{pcurves[i]};
    WyrCoreCurveList candidates{&circle3d, &meridian3d};
    double tol_out = 0;
    EXPECT_EQ(MatchChainCurves(surfaces[i], chain, candidates, 1e-8, tol_out), 0) << i;
    ASSERT_EQ(candidates.size(), 1u) << i;
    EXPECT_EQ(candidates[0], expected[i]) << i;
    if (expected[i] != nullptr) {
      EXPECT_GT(tol_out, 1e-7) << i;
      EXPECT_LT(tol_out, 1e-5) << i;
    }
  }
}
