// Validity as OpenNURBS (rhino3dm) judges it: breps damaged on purpose, and unusual breps that are
// valid, each judged by our IsValid and, written to one 3DM file, by rhino3dm. Parameter boxes are
// not kept in 3DM files (readers compute them), so damage to them is judged in memory only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrepTestSupport.h"
#include "opennurbs.h"

using namespace brep_test;

namespace {

std::unique_ptr<ON_Brep> TrimmedPlane(const ON_Curve& boundary) {
  ON_SimpleArray<ON_Curve*> curves;
  curves.Append(const_cast<ON_Curve*>(&boundary));
  return std::unique_ptr<ON_Brep>(ON_BrepTrimmedPlane(ON_Plane::World_xy, curves, true));
}

// A disk of radius 2: one closed edge, one vertex, one trim.
std::unique_ptr<ON_Brep> Disk() { return TrimmedPlane(ON_ArcCurve(ON_Circle(ON_Plane::World_xy, 2.0))); }

// A 4 x 3 rectangle given clockwise: its loop is turned round to run counter-clockwise.
std::unique_ptr<ON_Brep> ClockwiseRectangle() {
  ON_PolylineCurve rectangle;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(0, 3, 0), ON_3dPoint(4, 3, 0), ON_3dPoint(4, 0, 0),
                              ON_3dPoint(0, 0, 0)})
    rectangle.m_pline.Append(p);
  for (int i = 0; i < 5; i++) rectangle.m_t.Append(i);
  return TrimmedPlane(rectangle);
}

// A disk whose edge is a circle cut open by 1e-5 at its vertex, within the edge's and the vertex's
// tolerance of 1e-4; its trim is a closed circle.
std::unique_ptr<ON_Brep> DiskWithAnEdgeNearlyClosed() {
  auto b = std::make_unique<ON_Brep>();
  auto* plane = new ON_PlaneSurface(ON_Plane::World_xy);
  plane->SetExtents(0, ON_Interval(-3, 3), true);
  plane->SetExtents(1, ON_Interval(-3, 3), true);
  const int fi = b->NewFace(b->AddSurface(plane)).m_face_index;
  const ON_Circle circle(ON_Plane::World_xy, 2.0);
  const double gap = 1e-5 / 2.0;  // radians
  const int c3i = b->AddEdgeCurve(new ON_ArcCurve(ON_Arc(circle, ON_Interval(0.0, 2.0 * ON_PI - gap))));
  const int vi = b->NewVertex(circle.PointAt(0.0), 1e-4).m_vertex_index;
  const int ei = b->NewEdge(b->m_V[vi], b->m_V[vi], c3i, nullptr, 1e-4).m_edge_index;
  const int li = b->NewLoop(ON_BrepLoop::outer, b->m_F[fi]).m_loop_index;
  ON_BrepTrim& trim = b->NewTrim(b->m_E[ei], false, b->m_L[li], b->AddTrimCurve(new ON_ArcCurve(circle)));
  trim.m_tolerance[0] = trim.m_tolerance[1] = 0.0;
  b->SetTrimIsoFlags();
  b->SetTrimTypeFlags(false);
  return b;
}

// The side of a cone of radius 2 and height 3 round the z axis: the rim, the seam twice and a
// singular trim at the apex.
std::unique_ptr<ON_Brep> ConeSide() {
  auto b = std::make_unique<ON_Brep>();
  ON_RevSurface* cone = ON_RevSurface::New();
  cone->m_curve = new ON_LineCurve(ON_3dPoint(2, 0, 0), ON_3dPoint(0, 0, 3));
  cone->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  const int si = b->AddSurface(cone);
  const ON_Surface& srf = *b->m_S[si];
  const ON_Interval s = srf.Domain(0), t = srf.Domain(1);
  const int rim = b->NewVertex(srf.PointAt(s[0], t[0]), 0.0).m_vertex_index;
  const int apex = b->NewVertex(srf.PointAt(s[0], t[1]), 0.0).m_vertex_index;
  const int circle = b->NewEdge(b->m_V[rim], b->m_V[rim], b->AddEdgeCurve(srf.IsoCurve(0, t[0])), nullptr, 0.0).m_edge_index;
  const int seam = b->NewEdge(b->m_V[rim], b->m_V[apex], b->AddEdgeCurve(srf.IsoCurve(1, s[1])), nullptr, 0.0).m_edge_index;
  const int fi = b->NewFace(si).m_face_index;
  const int li = b->NewLoop(ON_BrepLoop::outer, b->m_F[fi]).m_loop_index;
  const ON_2dPoint c[4] = {{s[0], t[0]}, {s[1], t[0]}, {s[1], t[1]}, {s[0], t[1]}};
  const auto line = [&](int from, int to) { return b->AddTrimCurve(new ON_LineCurve(c[from], c[to])); };
  b->NewTrim(b->m_E[circle], false, b->m_L[li], line(0, 1));
  b->NewTrim(b->m_E[seam], false, b->m_L[li], line(1, 2));
  b->NewSingularTrim(b->m_V[apex], b->m_L[li], ON_Surface::N_iso, line(2, 3));
  b->NewTrim(b->m_E[seam], true, b->m_L[li], line(3, 0));
  for (int ti = 0; ti < b->m_T.Count(); ti++) b->m_T[ti].m_tolerance[0] = b->m_T[ti].m_tolerance[1] = 0.0;
  b->SetTrimIsoFlags();
  b->SetTrimTypeFlags(false);
  return b;
}

// A 4 x 3 patch of a sum surface of two lines (domains [0, 1]) whose north trim runs 1.7e-7 to
// 3e-8 below the north side: within OpenNURBS's parameter tolerance of a horizontal line, not of
// the side, so an interior iso trim. Flags by SetTrimIsoFlags.
std::unique_ptr<ON_Brep> PatchWithATrimJustBelowTheNorthSide() {
  auto b = std::make_unique<ON_Brep>();
  auto* srf = new ON_SumSurface();
  srf->Create(ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0)), ON_3dVector(0, 3, 0));
  srf->SetDomain(0, 0.0, 1.0);
  srf->SetDomain(1, 0.0, 1.0);
  const int si = b->AddSurface(srf);
  const ON_2dPoint c[4] = {{0, 0}, {1, 0}, {1, 1 - 1.7e-7}, {0, 1 - 3e-8}};
  int v[4];
  for (int k = 0; k < 4; k++) v[k] = b->NewVertex(srf->PointAt(c[k].x, c[k].y), 0.0).m_vertex_index;
  const int fi = b->NewFace(si).m_face_index;
  const int li = b->NewLoop(ON_BrepLoop::outer, b->m_F[fi]).m_loop_index;
  for (int k = 0; k < 4; k++) {
    const ON_2dPoint a = c[k], e = c[(k + 1) % 4];
    const int c3i = b->AddEdgeCurve(new ON_LineCurve(srf->PointAt(a.x, a.y), srf->PointAt(e.x, e.y)));
    const int ei = b->NewEdge(b->m_V[v[k]], b->m_V[v[(k + 1) % 4]], c3i, nullptr, 0.0).m_edge_index;
    b->NewTrim(b->m_E[ei], false, b->m_L[li], b->AddTrimCurve(new ON_LineCurve(a, e)));
  }
  for (int ti = 0; ti < b->m_T.Count(); ti++) b->m_T[ti].m_tolerance[0] = b->m_T[ti].m_tolerance[1] = 0.0;
  b->SetTrimIsoFlags();
  b->SetTrimTypeFlags(false);
  return b;
}

// The brep made and then changed.
std::function<std::unique_ptr<ON_Brep>()> Damaged(std::function<std::unique_ptr<ON_Brep>()> make,
                                                  std::function<void(ON_Brep&)> damage) {
  return [make, damage] {
    std::unique_ptr<ON_Brep> b = make();
    damage(*b);
    return b;
  };
}

// The disk's edge curve replaced by a polycurve whose one segment is a polycurve of the circle.
void NestEdgeCurve(ON_Brep& b) {
  ON_BrepEdge& e = b.m_E[0];
  auto* inner = new ON_PolyCurve();
  inner->Append(b.m_C3[e.m_c3i]);
  auto* outer = new ON_PolyCurve();
  outer->Append(inner);
  b.m_C3[e.m_c3i] = outer;
  e.SetProxyCurve(outer);
}

}  // namespace

TEST(BrepValidityAgreement, DamagedAndUnusualBrepsAsTheIndependentKernelJudgesThem) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ON_Brep>()> make;
    bool valid;
    bool inFile = true;  // the damage is kept in a 3DM file
  } cases[] = {
      {"disk", Disk, true},
      {"disk, trim flagged as running against its closed edge",
       Damaged(Disk, [](ON_Brep& b) { b.m_T[0].m_bRev3d = !b.m_T[0].m_bRev3d; }), false},
      {"disk, trim run backwards by its proxy (its domain negated)",
       Damaged(Disk,
               [](ON_Brep& b) {
                 b.m_T[0].ON_CurveProxy::Reverse();
                 b.m_T[0].m_bRev3d = !b.m_T[0].m_bRev3d;
               }),
       false},
      {"disk, edge curve a nested polycurve", Damaged(Disk, NestEdgeCurve), false},
      {"disk whose edge is open by 1e-5, within its tolerances", DiskWithAnEdgeNearlyClosed, true},
      {"rectangle given clockwise, its loop turned round", ClockwiseRectangle, true},
      {"rectangle, an edge that does not list its trim",
       Damaged(ClockwiseRectangle, [](ON_Brep& b) { b.m_E[b.m_T[0].m_ei].m_ti.Empty(); }), false},
      {"rectangle, a trim box without its trim's end",
       Damaged(ClockwiseRectangle, [](ON_Brep& b) { b.m_T[0].m_pbox.m_max = b.m_T[0].m_pbox.m_min; }), false, false},
      {"rectangle, the loop box without a trim's box",
       Damaged(ClockwiseRectangle, [](ON_Brep& b) { b.m_L[0].m_pbox.m_max.x -= 1.0; }), false, false},
      {"cone side", ConeSide, true},
      {"cone side, singular trim flagged m_bRev3d", Damaged(ConeSide, [](ON_Brep& b) { b.m_T[2].m_bRev3d = true; }),
       true},
      {"patch with a trim just below the north side", PatchWithATrimJustBelowTheNorthSide, true},
  };
  std::vector<std::unique_ptr<ON_Brep>> breps;
  std::vector<const ON_Brep*> written;
  for (const Case& c : cases) {
    breps.push_back(c.make());
    ASSERT_TRUE(breps.back()) << c.name;
    written.push_back(breps.back().get());
    ON_String text;
    ON_TextLog log(text);
    EXPECT_EQ(breps.back()->IsValid(&log), c.valid) << c.name << ": " << text.Array();
    if (!c.valid) {
      EXPECT_GT(text.Length(), 0) << c.name << ": the log says why";
    }
  }
  const std::vector<bool> rhino = Rhino3dmValidity(written);
  for (size_t i = 0; i < rhino.size(); i++)
    EXPECT_EQ(rhino[i], cases[i].valid || !cases[i].inFile) << cases[i].name << " (rhino3dm)";
  // The north trim of the patch is an interior iso curve, not the north side.
  EXPECT_EQ(breps.back()->m_T[2].m_iso, ON_Surface::y_iso);
}
