// Brep faces from trimming loops: validity of faces built from the topology on analytic surfaces,
// loop types and order, shared edges, singular trims, reversed trims, failures and the helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "TopologyTestSupport.h"
#include "WyrBrepFaceBuilder.h"
#include "WyrCoreCurveEnds.h"
#include "WyrCoreEdge.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"
#include "WyrCoreSurfaceExtension.h"

using namespace topology_test;

namespace {

const double kTol = 1e-4;

std::string ValidityLog(const ON_Brep& brep) {
  ON_wString text;
  ON_TextLog log(text);
  brep.IsValid(&log);
  return ON_String(text).Array() ? std::string(ON_String(text).Array()) : std::string();
}

// Boundaries given by 3-D curves only (null-free), run through the topology; one brep per outer
// loop.
std::vector<std::unique_ptr<ON_Brep>> BuildBreps(const ON_Surface& surface,
                                                  const std::vector<std::vector<const ON_Curve*>>& boundaries) {
  std::vector<std::unique_ptr<ON_Brep>> breps;
  WyrCoreFace face(&surface, kTol);
  for (const auto& boundary : boundaries) {
    WyrCoreLoop loop(&face);
    for (const ON_Curve* c : boundary) {
      WyrCoreEdge edge;
      EXPECT_EQ(edge.SetCurves(&loop, const_cast<ON_Curve*>(c), kTol, nullptr), 0);
      loop.AddEdge(edge);
    }
    EXPECT_EQ(loop.Build(kTol), 0);
    face.AddLoop(loop);
  }
  EXPECT_EQ(face.Build(), 0);
  for (int n = 0; n < face.OuterLoopCount(); n++) {
    WyrCoreCurveLists plists, lists3d;
    face.GetOuterLoopCurves(n, plists, lists3d);
    breps.emplace_back(AddTrimmedFace(&surface, false, lists3d, plists, face.GetTolerance()));
  }
  return breps;
}

std::unique_ptr<ON_Curve> Arc(const ON_Plane& plane, double r, double a0, double a1) {
  return std::make_unique<ON_ArcCurve>(ON_Arc(ON_Circle(plane, r), ON_Interval(a0, a1)));
}

std::unique_ptr<ON_Curve> Meridian(double longitude, double lat0, double lat1) {
  const ON_Plane plane(ON_3dPoint(0, 0, 0), ON_3dVector(std::cos(longitude), std::sin(longitude), 0),
                       ON_3dVector(0, 0, 1));
  return Arc(plane, 1.0, lat0, lat1);
}

std::unique_ptr<ON_Curve> Line(const ON_3dPoint& a, const ON_3dPoint& b) {
  return std::make_unique<ON_LineCurve>(a, b);
}

ON_3dPoint OnCircle(double r, double angle, double z) { return ON_3dPoint(r * std::cos(angle), r * std::sin(angle), z); }

int CountTrims(const ON_Brep& brep, ON_BrepTrim::TYPE type) {
  int n = 0;
  for (int i = 0; i < brep.m_T.Count(); i++) n += (brep.m_T[i].m_type == type);
  return n;
}

}  // namespace

TEST(BrepFaceBuilder, FacesFromTheTopologyAreValid) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const auto cylinder = MakeCylinder(1.0, 3.0);
  const auto sphere = MakeSphere(1.0);
  const auto cone = MakeCone(1.0, 2.0);
  const auto torus = MakeTorus(3.0, 1.0);
  const auto hill = MakeHill();
  std::vector<std::unique_ptr<ON_Curve>> keep;
  const auto own = [&](std::unique_ptr<ON_Curve> c) {
    keep.push_back(std::move(c));
    return keep.back().get();
  };
  const ON_Plane xy = ON_Plane::World_xy;
  struct Case {
    const char* name;
    const ON_Surface* surface;
    std::vector<std::vector<const ON_Curve*>> boundaries;
    size_t breps;
    int loops;     // per brep
    int singular;  // singular trims per brep
  };
  std::vector<Case> cases;
  // A square with a round hole on a plane.
  {
    const ON_3dPoint c[4] = {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}};
    std::vector<const ON_Curve*> square;
    for (int i = 0; i < 4; i++) square.push_back(own(Line(c[i], c[(i + 1) % 4])));
    const ON_Curve* hole = own(std::make_unique<ON_ArcCurve>(ON_Circle(ON_3dPoint(5, 5, 0), 2.0)));
    cases.push_back({"plane with a hole", plane.get(), {square, {hole}}, 1, 2, 0});
  }
  // A patch of a cylinder across its seam: two faces, one on each side.
  {
    const double a = 0.5;
    std::unique_ptr<ON_Curve> top = Arc(ON_Plane(ON_3dPoint(0, 0, 2), ON_3dVector(0, 0, 1)), 1.0, -a, a);
    top->Reverse();
    cases.push_back({"cylinder across the seam",
                     cylinder.get(),
                     {{own(Arc(ON_Plane(ON_3dPoint(0, 0, 1), ON_3dVector(0, 0, 1)), 1.0, -a, a)),
                       own(Line(OnCircle(1, a, 1), OnCircle(1, a, 2))), own(std::move(top)),
                       own(Line(OnCircle(1, -a, 2), OnCircle(1, -a, 1)))}},
                     2,
                     1,
                     0});
  }
  // A lune of a sphere between two meridians: singular trims at both poles.
  {
    std::unique_ptr<ON_Curve> back = Meridian(2.0, -0.5 * ON_PI, 0.5 * ON_PI);
    back->Reverse();
    cases.push_back(
        {"sphere lune", sphere.get(), {{own(Meridian(1.0, -0.5 * ON_PI, 0.5 * ON_PI)), own(std::move(back))}}, 1, 1, 2});
  }
  // A sector of a cone: a singular trim at the apex.
  {
    cases.push_back({"cone sector",
                     cone.get(),
                     {{own(Arc(ON_Plane(ON_3dPoint(0, 0, 2), ON_3dVector(0, 0, 1)), 1.0, 1.0, 2.0)),
                       own(Line(OnCircle(1, 2, 2), ON_3dPoint(0, 0, 0))), own(Line(ON_3dPoint(0, 0, 0), OnCircle(1, 1, 2)))}},
                     1,
                     1,
                     1});
  }
  // Patches of a torus bounded by two arcs of tube circles and two arcs of parallels: one across
  // the outer equator (the seam of the tube angle), one away from it.
  for (const double t0 : {-0.8, 0.6}) {
    const double a0 = 0.5, a1 = 1.5, t1 = t0 + 1.6;
    const auto tube = [&](double angle) {
      const ON_Plane p(OnCircle(3, angle, 0), ON_3dVector(std::cos(angle), std::sin(angle), 0), ON_3dVector(0, 0, 1));
      return Arc(p, 1.0, t0, t1);
    };
    const auto parallel = [&](double t) {
      return Arc(ON_Plane(ON_3dPoint(0, 0, std::sin(t)), ON_3dVector(0, 0, 1)), 3 + std::cos(t), a0, a1);
    };
    std::unique_ptr<ON_Curve> back_tube = tube(a0);
    back_tube->Reverse();
    std::unique_ptr<ON_Curve> upper = parallel(t1);
    upper->Reverse();
    cases.push_back({t0 < 0 ? "torus patch across its seam" : "torus patch",
                     torus.get(),
                     {{own(parallel(t0)), own(tube(a1)), own(std::move(upper)), own(std::move(back_tube))}},
                     t0 < 0 ? 2u : 1u,
                     1,
                     0});
  }
  // A NURBS hill trimmed by the image of a circle of its parameter space.
  {
    std::unique_ptr<ON_Curve> iso_u = std::unique_ptr<ON_Curve>(hill->IsoCurve(0, 1.0));
    ON_Curve* piece = ON_TrimCurve(*iso_u, ON_Interval(0.5, 2.5));
    std::unique_ptr<ON_Curve> iso_v(hill->IsoCurve(1, 2.5));
    ON_Curve* side = ON_TrimCurve(*iso_v, ON_Interval(1.0, 2.0));
    std::unique_ptr<ON_Curve> iso_u2(hill->IsoCurve(0, 2.0));
    ON_Curve* top = ON_TrimCurve(*iso_u2, ON_Interval(0.5, 2.5));
    top->Reverse();
    std::unique_ptr<ON_Curve> iso_v2(hill->IsoCurve(1, 0.5));
    ON_Curve* back = ON_TrimCurve(*iso_v2, ON_Interval(1.0, 2.0));
    back->Reverse();
    // IsoCurve(0, c) runs along u at v = c: the loop (0.5,1) -> (2.5,1) -> (2.5,2) -> (0.5,2).
    cases.push_back({"NURBS patch",
                     hill.get(),
                     {{own(std::unique_ptr<ON_Curve>(piece)), own(std::unique_ptr<ON_Curve>(side)),
                       own(std::unique_ptr<ON_Curve>(top)), own(std::unique_ptr<ON_Curve>(back))}},
                     1,
                     1,
                     0});
  }
  (void)xy;
  for (const Case& c : cases) {
    const auto breps = BuildBreps(*c.surface, c.boundaries);
    ASSERT_EQ(breps.size(), c.breps) << c.name;
    for (const auto& brep : breps) {
      ASSERT_TRUE(brep) << c.name;
      EXPECT_TRUE(brep->IsValid()) << c.name << "\n" << ValidityLog(*brep);
      ASSERT_EQ(brep->m_F.Count(), 1) << c.name;
      EXPECT_EQ(brep->m_F[0].LoopCount(), c.loops) << c.name;
      EXPECT_EQ(brep->m_L[brep->m_F[0].m_li[0]].m_type, ON_BrepLoop::outer) << c.name;
      EXPECT_EQ(brep->LoopDirection(brep->m_L[brep->m_F[0].m_li[0]]), 1) << c.name;
      for (int k = 1; k < brep->m_F[0].LoopCount(); k++) {
        EXPECT_EQ(brep->m_L[brep->m_F[0].m_li[k]].m_type, ON_BrepLoop::inner) << c.name;
        EXPECT_EQ(brep->LoopDirection(brep->m_L[brep->m_F[0].m_li[k]]), -1) << c.name;
      }
      EXPECT_EQ(CountTrims(*brep, ON_BrepTrim::singular), c.singular) << c.name;
    }
  }
}

namespace {

ON_3dPoint P(double x, double y) { return ON_3dPoint(x, y, 0.0); }

// Parameter and 3-D lines of a polygon on the plane z = 0 whose parameters are x and y.
struct Outline {
  std::vector<std::unique_ptr<ON_Curve>> c2, c3;
  explicit Outline(const std::vector<ON_3dPoint>& corners) {
    for (size_t i = 0; i < corners.size(); i++) {
      c2.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
      c3.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
    }
  }
  WyrCoreCurveList List2d() const {
    WyrCoreCurveList l;
    for (const auto& c : c2) l.push_back(c.get());
    return l;
  }
  WyrCoreCurveList List3d() const {
    WyrCoreCurveList l;
    for (const auto& c : c3) l.push_back(c.get());
    return l;
  }
};

std::vector<ON_3dPoint> Box(double x0, double y0, double x1, double y1, bool ccw = true) {
  std::vector<ON_3dPoint> p{P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
  if (!ccw) std::reverse(p.begin(), p.end());
  return p;
}

}  // namespace

TEST(BrepFaceBuilder, LargestLoopBecomesTheOuterLoop) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const Outline outer(Box(1, 1, 9, 9)), hole1(Box(2, 2, 4, 4, false)), hole2(Box(6, 6, 8, 8, false));
  struct Case {
    const char* name;
    std::vector<const Outline*> loops;
  } cases[] = {
      {"one loop", {&outer}},
      {"outer loop and two holes", {&outer, &hole1, &hole2}},
      {"outer loop given last", {&hole1, &hole2, &outer}},
  };
  for (const Case& c : cases) {
    WyrCoreCurveLists l2, l3;
    for (const Outline* o : c.loops) {
      l2.push_back(o->List2d());
      l3.push_back(o->List3d());
    }
    std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, l3, l2, kTol));
    ASSERT_TRUE(brep) << c.name;
    EXPECT_TRUE(brep->IsValid()) << c.name << "\n" << ValidityLog(*brep);
    const ON_BrepFace& face = brep->m_F[0];
    ASSERT_EQ(face.LoopCount(), static_cast<int>(c.loops.size())) << c.name;
    const ON_BrepLoop& first = brep->m_L[face.m_li[0]];
    EXPECT_EQ(first.m_type, ON_BrepLoop::outer) << c.name;
    EXPECT_EQ(first.m_pbox.m_min, P(1, 1)) << c.name;
    EXPECT_EQ(first.m_pbox.m_max, P(9, 9)) << c.name;
    for (int k = 1; k < face.LoopCount(); k++) EXPECT_EQ(brep->m_L[face.m_li[k]].m_type, ON_BrepLoop::inner) << c.name;
    EXPECT_EQ(brep->m_E.Count(), 4 * static_cast<int>(c.loops.size())) << c.name;
    EXPECT_EQ(brep->m_V.Count(), 4 * static_cast<int>(c.loops.size())) << c.name;
    // The brep holds copies: the caller's curves stay its own.
    for (int i = 0; i < brep->m_C2.Count(); i++) EXPECT_NE(brep->m_C2[i], outer.c2[0].get()) << c.name;
    EXPECT_EQ(outer.c2[0]->Dimension(), 3) << c.name;
  }
}

TEST(BrepFaceBuilder, ShortEdgesAndTrimsWithoutEdges) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const auto cone = MakeCone(1.0, 2.0);
  // A square with one corner cut by an edge shorter than the tolerance: that element gets no trim
  // and no edge, and the trims next to it meet.
  const Outline cut({P(1, 1), P(9, 1), P(9, 9 - 4e-5), P(9 - 3e-5, 9), P(1, 9)});
  {
    std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, {cut.List3d()}, {cut.List2d()}, kTol));
    ASSERT_TRUE(brep);
    EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    EXPECT_EQ(brep->m_T.Count(), 4);
    EXPECT_EQ(brep->m_E.Count(), 4);
    EXPECT_EQ(brep->m_V.Count(), 4);
  }
  // On a cone: the rim arc, two lines to the apex and, without a 3-D curve, the apex side.
  ON_ArcCurve rim3(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 2), 1.0), ON_Interval(1.0, 2.0)));
  ON_LineCurve down3(OnCircle(1, 2, 2), ON_3dPoint(0, 0, 0)), up3(ON_3dPoint(0, 0, 0), OnCircle(1, 1, 2));
  const double rim_v = cone->Domain(1)[1];
  ON_LineCurve rim2(P(1, rim_v), P(2, rim_v)), down2(P(2, rim_v), P(2, 0)), apex2(P(2, 0), P(1, 0)),
      up2(P(1, 0), P(1, rim_v));
  {
    std::unique_ptr<ON_Brep> brep(
        AddTrimmedFace(cone.get(), false, {{&rim3, &down3, nullptr, &up3}}, {{&rim2, &down2, &apex2, &up2}}, kTol));
    ASSERT_TRUE(brep);
    EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    EXPECT_EQ(CountTrims(*brep, ON_BrepTrim::singular), 1);
    EXPECT_EQ(brep->m_E.Count(), 3);
  }
  // What is left of a boundary curve too short to be an edge: a piece without a 3-D curve inside
  // the domain, its image shorter than the tolerance, first in the loop or between two trims. It
  // gets no trim (a singular trim stands for a pole on a side), and the trims around it meet.
  for (const size_t tiny : {size_t{0}, size_t{2}}) {
    std::vector<ON_3dPoint> corners{P(1, 1), P(9, 1), P(9, 9), P(1, 9)};
    corners.insert(corners.begin() + static_cast<std::ptrdiff_t>(tiny) + 1, corners[tiny] + ON_3dVector(0, 1e-6, 0));
    const Outline piece(corners);
    WyrCoreCurveList list3d = piece.List3d();
    list3d[tiny] = nullptr;
    std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, {list3d}, {piece.List2d()}, kTol));
    ASSERT_TRUE(brep) << tiny;
    EXPECT_TRUE(brep->IsValid()) << tiny << "\n" << ValidityLog(*brep);
    EXPECT_EQ(brep->m_T.Count(), 4) << tiny;
    EXPECT_EQ(CountTrims(*brep, ON_BrepTrim::singular), 0) << tiny;
  }
  // A trim without a 3-D curve across the domain, not along a pole: no face.
  const Outline square(Box(1, 1, 9, 9));
  WyrCoreCurveList no_top = square.List3d();
  no_top[2] = nullptr;
  EXPECT_EQ(AddTrimmedFace(plane.get(), false, {no_top}, {square.List2d()}, kTol), nullptr);
}

// An edge curve given as a chain whose first piece is a small closed loop at the corner (a circle
// leaving the chain where it entered it): OpenNURBS accepts no closed piece in a chain, so the edge
// is the chain without it. A chain of closed pieces alone stays whole.
TEST(BrepFaceBuilder, EdgeCurvesLoseTheirClosedPieces) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const Outline square(Box(1, 1, 9, 9));
  WyrCoreCurveList list3d = square.List3d();
  ON_PolyCurve bottom;
  const ON_Plane at_corner(ON_3dPoint(1.01, 1, 0), ON_3dVector(-1, 0, 0), ON_3dVector(0, -1, 0));
  bottom.Append(new ON_ArcCurve(ON_Circle(at_corner, 0.01)));
  bottom.Append(list3d[0]->DuplicateCurve());
  ASSERT_TRUE(bottom.SegmentCurve(0)->IsClosed());
  list3d[0] = &bottom;
  std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, {list3d}, {square.List2d()}, kTol));
  ASSERT_TRUE(brep);
  EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
  ASSERT_EQ(brep->m_E.Count(), 4);
  for (int ei = 0; ei < brep->m_E.Count(); ei++) {
    const ON_PolyCurve* chain = ON_PolyCurve::Cast(brep->m_E[ei].EdgeCurveOf());
    EXPECT_TRUE(chain == nullptr || chain->Count() == 1) << ei;
  }

  ON_PolyCurve loops;
  loops.Append(new ON_ArcCurve(ON_Circle(at_corner, 0.01)));
  loops.Append(new ON_ArcCurve(ON_Circle(at_corner, 0.02)));
  RemoveClosedSegments(loops);
  EXPECT_EQ(loops.Count(), 2);
}

TEST(BrepFaceBuilder, FailedFaceLeavesTheSharedBrepAsItWas) {
  // A good face, then one that fails at its third side after sharing an edge and vertices with
  // the first: the brep and the tables are as after the first face.
  const auto plane = MakePlane(0, 10, 0, 10);
  ON_LineCurve middle(P(5, 1), P(5, 9));
  ON_LineCurve l_bottom(P(1, 1), P(5, 1)), l_top(P(5, 9), P(1, 9)), l_left(P(1, 9), P(1, 1));
  ON_LineCurve r_bottom(P(5, 1), P(9, 1)), r_right(P(9, 1), P(9, 9)), r_top(P(9, 9), P(5, 9));
  ON_LineCurve up2(P(5, 1), P(5, 9)), down2(P(5, 9), P(5, 1));
  ON_Brep brep;
  WyrBrepVertexList vertices;
  WyrBrepEdgeCurveMap edge_curves;
  WyrBrepEdgeMap edges;
  ASSERT_EQ(AddTrimmedFace(plane.get(), false, {{&l_bottom, &middle, &l_top, &l_left}},
                           {{&l_bottom, &up2, &l_top, &l_left}}, kTol, &brep, &vertices, &edge_curves, &edges),
            &brep);
  const ON_Brep before(brep);
  const WyrBrepVertexList vertices_before = vertices;
  const WyrBrepEdgeCurveMap edge_curves_before = edge_curves;
  const WyrBrepEdgeMap edges_before = edges;
  EXPECT_EQ(AddTrimmedFace(plane.get(), true, {{&middle, &r_bottom, nullptr, &r_top}},
                           {{&down2, &r_bottom, &r_right, &r_top}}, kTol, &brep, &vertices, &edge_curves, &edges),
            nullptr);
  EXPECT_TRUE(brep.IsValid()) << ValidityLog(brep);
  EXPECT_EQ(brep.m_F.Count(), before.m_F.Count());
  EXPECT_EQ(brep.m_L.Count(), before.m_L.Count());
  EXPECT_EQ(brep.m_T.Count(), before.m_T.Count());
  EXPECT_EQ(brep.m_E.Count(), before.m_E.Count());
  EXPECT_EQ(brep.m_V.Count(), before.m_V.Count());
  EXPECT_EQ(brep.m_C2.Count(), before.m_C2.Count());
  EXPECT_EQ(brep.m_C3.Count(), before.m_C3.Count());
  EXPECT_EQ(brep.m_S.Count(), before.m_S.Count());
  for (int ei = 0; ei < brep.m_E.Count(); ei++) EXPECT_EQ(brep.m_E[ei].TrimCount(), 1) << ei;
  for (int vi = 0; vi < brep.m_V.Count(); vi++) EXPECT_EQ(brep.m_V[vi].EdgeCount(), 2) << vi;
  for (int ti = 0; ti < brep.m_T.Count(); ti++) EXPECT_EQ(brep.m_T[ti].m_type, ON_BrepTrim::boundary) << ti;
  EXPECT_EQ(vertices, vertices_before);
  EXPECT_EQ(edge_curves, edge_curves_before);
  EXPECT_EQ(edges, edges_before);
}

TEST(BrepFaceBuilder, ListsThatCannotMakeAFace) {
  const auto plane = MakePlane(0, 10, 0, 10);
  const Outline square(Box(1, 1, 9, 9));
  WyrCoreCurveList longer3d = square.List3d();
  longer3d.push_back(square.c3[0].get());
  struct Case {
    const char* name;
    const ON_Surface* surface;
    WyrCoreCurveLists l3, l2;
  } cases[] = {
      {"no loop", plane.get(), {}, {}},
      {"counts differ", plane.get(), {square.List3d()}, {square.List2d(), square.List2d()}},
      {"empty loop", plane.get(), {{}}, {{}}},
      {"3-D list longer than the 2-D list", plane.get(), {longer3d}, {square.List2d()}},
      {"no surface", nullptr, {square.List3d()}, {square.List2d()}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddTrimmedFace(c.surface, false, c.l3, c.l2, kTol), nullptr) << c.name;
    ON_Brep given;
    EXPECT_EQ(AddTrimmedFace(c.surface, false, c.l3, c.l2, kTol, &given), nullptr) << c.name;
    EXPECT_EQ(given.m_F.Count(), 0) << c.name;
    EXPECT_EQ(given.m_S.Count(), 0) << c.name;
  }
}

TEST(BrepFaceBuilder, FacesOfOneBrepShareEdgesAndVertices) {
  // Two squares side by side on one plane; the middle side is one 3-D curve object used by both,
  // running up for the left square and down (against it) for the right one.
  const auto plane = MakePlane(0, 10, 0, 10);
  ON_LineCurve middle(P(5, 1), P(5, 9));
  ON_LineCurve l_bottom(P(1, 1), P(5, 1)), l_top(P(5, 9), P(1, 9)), l_left(P(1, 9), P(1, 1));
  ON_LineCurve r_bottom(P(5, 1), P(9, 1)), r_right(P(9, 1), P(9, 9)), r_top(P(9, 9), P(5, 9));
  ON_LineCurve up2(P(5, 1), P(5, 9)), down2(P(5, 9), P(5, 1));
  ON_Brep brep;
  WyrBrepVertexList vertices;
  WyrBrepEdgeCurveMap edge_curves;
  WyrBrepEdgeMap edges;
  ASSERT_EQ(AddTrimmedFace(plane.get(), false, {{&l_bottom, &middle, &l_top, &l_left}},
                           {{&l_bottom, &up2, &l_top, &l_left}}, kTol, &brep, &vertices, &edge_curves, &edges),
            &brep);
  ASSERT_EQ(AddTrimmedFace(plane.get(), false, {{&r_bottom, &r_right, &r_top, &middle}},
                           {{&r_bottom, &r_right, &r_top, &down2}}, kTol, &brep, &vertices, &edge_curves, &edges),
            &brep);
  EXPECT_TRUE(brep.IsValid()) << ValidityLog(brep);
  EXPECT_EQ(brep.m_F.Count(), 2);
  EXPECT_EQ(brep.m_C3.Count(), 7);
  EXPECT_EQ(brep.m_E.Count(), 7);
  EXPECT_EQ(brep.m_V.Count(), 6);
  EXPECT_EQ(vertices.size(), 6u);
  ASSERT_EQ(edge_curves.count(&middle), 1u);
  const ON_BrepEdge& shared = brep.m_E[edges.at(edge_curves.at(&middle))];
  ASSERT_EQ(shared.TrimCount(), 2);
  const ON_BrepTrim& t0 = brep.m_T[shared.m_ti[0]];
  const ON_BrepTrim& t1 = brep.m_T[shared.m_ti[1]];
  EXPECT_EQ(t0.m_type, ON_BrepTrim::mated);
  EXPECT_EQ(t1.m_type, ON_BrepTrim::mated);
  EXPECT_FALSE(t0.m_bRev3d);
  EXPECT_TRUE(t1.m_bRev3d);  // the right square's trim runs against the edge
  EXPECT_NE(t0.FaceIndexOf(), t1.FaceIndexOf());
}

// A closed NURBS surface goes on round its seam: beyond its domain it repeats itself, by at most a
// period either way; other surfaces and directions are left as they are.
TEST(BrepFaceBuilder, ClosedSplineSurfaceExtendedRoundItsSeam) {
  const std::unique_ptr<ON_NurbsSurface> cylinder(MakeCylinder(2.0, 3.0)->NurbsSurface());
  ASSERT_TRUE(cylinder);
  ON_NurbsSurface turned(*cylinder);
  ASSERT_TRUE(turned.Transpose());
  const ON_Interval around = cylinder->Domain(0), along = cylinder->Domain(1);
  const double period = around.Length();
  const struct Case {
    const char* name;
    const ON_NurbsSurface* surface;
    int dir;  // the closed direction is 0 on the cylinder, 1 on the turned one
    ON_Interval interval;
    bool extended;
  } cases[] = {
      {"before the seam", cylinder.get(), 0, ON_Interval(around[0] - 0.25 * period, around[1] - 0.5 * period), true},
      {"after the seam", cylinder.get(), 0, ON_Interval(around[0], around[1] + 0.3 * period), true},
      {"both ways", cylinder.get(), 0, ON_Interval(around[0] - period, around[1] + period), true},
      {"turned", &turned, 1, ON_Interval(around[0] - 0.25 * period, around[1]), true},
      {"more than a period", cylinder.get(), 0, ON_Interval(around[0] - 1.5 * period, around[1]), false},
      {"open direction", cylinder.get(), 1, ON_Interval(along[0] - 1.0, along[1]), false},
  };
  for (const Case& c : cases) {
    ON_NurbsSurface surface(*c.surface);
    ASSERT_EQ(ExtendRoundSeam(surface, c.dir, c.interval), c.extended) << c.name;
    if (!c.extended) {
      EXPECT_EQ(surface.CVCount(), c.surface->CVCount()) << c.name;
      EXPECT_EQ(surface.Domain(c.dir), c.surface->Domain(c.dir)) << c.name;
      continue;
    }
    EXPECT_TRUE(surface.IsValid()) << c.name;
    const ON_Interval wanted(std::min(c.interval[0], around[0]), std::max(c.interval[1], around[1]));
    EXPECT_EQ(surface.Domain(c.dir), wanted) << c.name;
    for (double f = 0.0; f <= 1.0; f += 0.0625) {
      const double s = wanted.ParameterAt(f), inside = around[0] + std::fmod(s - around[0] + 2.0 * period, period);
      const double t = along.ParameterAt(0.3);
      const ON_3dPoint p = c.dir == 0 ? surface.PointAt(s, t) : surface.PointAt(t, s);
      EXPECT_LT(p.DistanceTo(cylinder->PointAt(inside, t)), 1e-9) << c.name << " at " << s;
    }
  }
  const auto plane = MakePlane(0, 1, 0, 1);
  EXPECT_FALSE(ExtendRoundSeam(*plane, 0, ON_Interval(-1, 1)));
}

TEST(BrepFaceBuilder, PlaneExtendedToItsLoop) {
  const auto plane = MakePlane(0, 1, 0, 1);
  const Outline wide(Box(-1, -0.5, 2, 1.5));
  std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, {wide.List3d()}, {wide.List2d()}, kTol));
  ASSERT_TRUE(brep);
  EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
  EXPECT_EQ(brep->m_S[0]->Domain(0), ON_Interval(-1, 2));
  EXPECT_EQ(brep->m_S[0]->Domain(1), ON_Interval(-0.5, 1.5));
  EXPECT_EQ(plane->Domain(0), ON_Interval(0, 1));  // the caller's surface is left alone
  EXPECT_EQ(brep->m_S[0]->PointAt(2, 1.5), P(2, 1.5));
}

TEST(BrepFaceBuilder, ChainGapVerticesAndShortCurves) {
  ON_ArcCurve circle(ON_Circle(P(0, 0), 1.0));
  ON_ArcCurve arc(ON_Arc(ON_Circle(P(0, 0), 1.0), ON_Interval(0.0, 0.5 * ON_PI)));
  ON_LineCurve a(P(0, 0), P(1, 0)), b(P(1.5, 0), P(3, 0)), b_reversed(P(3, 0), P(1.5, 0)), c(P(3.1, 0), P(4, 0));
  struct GapCase {
    const char* name;
    WyrCoreCurveList curves;
    double gap;
  } gaps[] = {
      {"no curve", {}, 0.0},
      {"closed circle", {&circle}, 0.0},
      {"open arc", {nullptr, &arc, nullptr}, std::sqrt(2.0)},
      {"two segments 0.5 apart", {&a, &b}, 0.5},
      {"nearest ends, whatever the direction", {&a, &b_reversed}, 0.5},
      {"largest of the gaps", {&a, nullptr, &b, &c}, 0.5},
  };
  for (const GapCase& g : gaps) {
    EXPECT_NEAR(ChainGap(g.curves), g.gap, 1e-12) << g.name;
    EXPECT_NEAR(ChainGapOfList(g.curves), g.gap, 1e-12) << g.name;
  }

  ON_Brep brep;
  WyrBrepVertexList vertices;
  const int v0 = FindOrAddVertex(&brep, &vertices, P(0, 0), 0.01);
  EXPECT_EQ(FindOrAddVertex(&brep, &vertices, P(0.015, 0), 0.01), v0);
  const int v1 = FindOrAddVertex(&brep, &vertices, P(0.02, 0), 0.01);
  EXPECT_NE(v1, v0);
  EXPECT_EQ(FindOrAddVertex(&brep, &vertices, P(0.02, 0.001), 0.05), v0);  // the first listed within reach
  EXPECT_EQ(brep.m_V[v0].m_tolerance, 0.05);
  EXPECT_EQ(brep.m_V.Count(), 2);
  EXPECT_EQ(FindOrAddVertex(&brep, nullptr, P(0, 0), 0.01), -1);

  ON_LineCurve unit(P(0, 0), P(1, 0));
  EXPECT_FALSE(IsCurveShorterThan(&unit, 0.5));
  EXPECT_TRUE(IsCurveShorterThan(&unit, 2.0));
  EXPECT_FALSE(IsCurveShorterThan(&circle, 6.2));
  EXPECT_TRUE(IsCurveShorterThan(&circle, 6.3));
  EXPECT_TRUE(IsCurveShorterThan(nullptr, 0.0));
}

TEST(BrepFaceBuilder, TrimDirectionAgainstAClosedEdge) {
  // A disk: the ends of its circle cannot say which way a trim runs along it.
  const auto plane = MakePlane(-5, 5, -5, 5);
  ON_ArcCurve circle3d(ON_Circle(P(0, 0), 2.0));
  struct Case {
    const char* name;
    bool reversed2d;
  } cases[] = {{"same direction", false}, {"opposite direction", true}};
  for (const Case& c : cases) {
    ON_ArcCurve circle2d(ON_Circle(P(0, 0), 2.0));
    if (c.reversed2d) circle2d.Reverse();
    std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, {{&circle3d}}, {{&circle2d}}, kTol));
    ASSERT_TRUE(brep) << c.name;
    EXPECT_TRUE(brep->IsValid()) << c.name << "\n" << ValidityLog(*brep);
    ASSERT_EQ(brep->m_T.Count(), 1) << c.name;
    EXPECT_EQ(brep->m_T[0].m_bRev3d, c.reversed2d) << c.name;
    EXPECT_EQ(brep->m_V.Count(), 1) << c.name;
  }
}

TEST(BrepFaceBuilder, CurveClosingItsLoopAloneWithEndsApartWithinTheTolerance) {
  // A circle of radius 2 whose end stops short of its start by less than the tolerance, as writers
  // leave the ends of closed splines: alone in its loop it is a closed edge at one vertex, as the
  // outer loop and as a hole.
  const auto plane = MakePlane(-5, 5, -5, 5);
  const double gap = 0.5 * kTol;
  const ON_Interval almost_round(0.0, 2.0 * ON_PI - gap / 2.0);
  ON_ArcCurve circle3d(ON_Arc(ON_Circle(P(0, 0), 2.0), almost_round));
  ON_ArcCurve circle2d(ON_Arc(ON_Circle(P(0, 0), 2.0), almost_round));
  ON_ArcCurve hole3d(ON_Arc(ON_Circle(P(0, 0), 2.0), almost_round)), hole2d(hole3d);
  hole3d.Reverse();
  hole2d.Reverse();
  const Outline square(Box(-4, -4, 4, 4));
  struct Case {
    const char* name;
    WyrCoreCurveLists lists3d, lists2d;
    int vertices;
  } cases[] = {
      {"outer loop", {{&circle3d}}, {{&circle2d}}, 1},
      {"hole", {square.List3d(), {&hole3d}}, {square.List2d(), {&hole2d}}, 5},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(circle3d.IsClosed());
    std::unique_ptr<ON_Brep> brep(AddTrimmedFace(plane.get(), false, c.lists3d, c.lists2d, kTol));
    ASSERT_TRUE(brep) << c.name;
    EXPECT_TRUE(brep->IsValid()) << c.name << "\n" << ValidityLog(*brep);
    EXPECT_EQ(brep->m_V.Count(), c.vertices) << c.name;
    const ON_BrepEdge& edge = brep->m_E[brep->m_E.Count() - 1];
    EXPECT_EQ(edge.m_vi[0], edge.m_vi[1]) << c.name;
  }
}
