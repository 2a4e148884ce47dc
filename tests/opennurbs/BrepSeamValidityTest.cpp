// Validity of breps on closed surfaces and of edge tolerances, as OpenNURBS (rhino3dm) judges it:
// a seam is one edge with two seam trims, not two boundary edges; an edge far from its trims needs
// a tolerance that covers the distance; iso flags near a side of a NURBS surface follow the
// parameter tolerance of the span there. Each case is written as a 3DM file for rhino3dm too.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "BrepTestSupport.h"
#include "opennurbs.h"

using namespace brep_test;

namespace {

// A band of a cylinder of radius 2 about the z axis (s the angle, closed; t the height 0..3),
// with an outer loop bottom circle, seam at s = 2 pi, top circle, seam at s = 0. With one seam
// edge both seam trims use it; otherwise each gets its own edge curve (same line, reversed).
std::unique_ptr<ON_Brep> CylinderBand(bool one_seam_edge) {
  auto b = std::make_unique<ON_Brep>();
  ON_RevSurface* cylinder = ON_RevSurface::New();
  auto* profile = new ON_LineCurve(ON_3dPoint(2, 0, 0), ON_3dPoint(2, 0, 3));
  profile->SetDomain(0.0, 3.0);
  cylinder->m_curve = profile;
  cylinder->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  cylinder->SetAngleRadians(0.0, 2.0 * ON_PI);
  const int si = b->AddSurface(cylinder);
  const ON_Surface& srf = *b->m_S[si];
  const ON_Interval s = srf.Domain(0), t = srf.Domain(1);
  const int low = b->NewVertex(srf.PointAt(s[0], t[0]), 0.0).m_vertex_index;
  const int high = b->NewVertex(srf.PointAt(s[0], t[1]), 0.0).m_vertex_index;
  const int bottom = b->NewEdge(b->m_V[low], b->m_V[low], b->AddEdgeCurve(srf.IsoCurve(0, t[0])), nullptr, 0.0).m_edge_index;
  const int top = b->NewEdge(b->m_V[high], b->m_V[high], b->AddEdgeCurve(srf.IsoCurve(0, t[1])), nullptr, 0.0).m_edge_index;
  const int seam = b->NewEdge(b->m_V[low], b->m_V[high], b->AddEdgeCurve(srf.IsoCurve(1, s[1])), nullptr, 0.0).m_edge_index;
  const int other_seam =
      one_seam_edge ? seam
                    : b->NewEdge(b->m_V[low], b->m_V[high], b->AddEdgeCurve(srf.IsoCurve(1, s[0])), nullptr, 0.0).m_edge_index;
  const int fi = b->NewFace(si).m_face_index;
  const int li = b->NewLoop(ON_BrepLoop::outer, b->m_F[fi]).m_loop_index;
  const ON_2dPoint c[4] = {{s[0], t[0]}, {s[1], t[0]}, {s[1], t[1]}, {s[0], t[1]}};
  const auto trim = [&](int ei, bool rev, int from, int to) {
    b->NewTrim(b->m_E[ei], rev, b->m_L[li], b->AddTrimCurve(new ON_LineCurve(c[from], c[to])));
  };
  trim(bottom, false, 0, 1);
  trim(seam, false, 1, 2);
  trim(top, true, 2, 3);
  trim(other_seam, true, 3, 0);
  for (int ti = 0; ti < b->m_T.Count(); ti++) b->m_T[ti].m_tolerance[0] = b->m_T[ti].m_tolerance[1] = 0.0;
  b->SetTrimIsoFlags();
  b->SetTrimTypeFlags(false);
  return b;
}

// A NURBS patch over [0, 6] x [0, 1] (six spans of 1 in s) with one loop whose west trim runs from
// s = 1.44e-7 down to s = 0: within the parameter tolerance of the whole domain's side, but not of
// the first span's, so the trim is no west side trim.
std::unique_ptr<ON_Brep> PatchWithTrimNearTheWestSide() {
  auto* srf = new ON_NurbsSurface(3, false, 2, 2, 7, 2);
  for (int i = 0; i < 7; i++) {
    srf->m_knot[0][i] = i;
    for (int j = 0; j < 2; j++) srf->SetCV(i, j, ON_3dPoint(i, 5.0 * j, 0.1 * i * i));
  }
  srf->m_knot[1][0] = 0.0;
  srf->m_knot[1][1] = 1.0;
  auto b = std::make_unique<ON_Brep>();
  const int si = b->AddSurface(srf);
  const int fi = b->NewFace(si).m_face_index;
  const int li = b->NewLoop(ON_BrepLoop::outer, b->m_F[fi]).m_loop_index;
  const ON_2dPoint c[4] = {{0, 0}, {6, 0}, {6, 1}, {1.44e-7, 1}};
  int v[4];
  for (int k = 0; k < 4; k++) v[k] = b->NewVertex(srf->PointAt(c[k].x, c[k].y), 0.0).m_vertex_index;
  for (int k = 0; k < 4; k++) {
    const ON_3dPoint a = srf->PointAt(c[k].x, c[k].y), e = srf->PointAt(c[(k + 1) % 4].x, c[(k + 1) % 4].y);
    ON_Curve* iso = (k % 2 == 0) ? srf->IsoCurve(0, c[k].y) : nullptr;
    ON_Curve* c3 = iso ? iso : new ON_LineCurve(a, e);
    if (k == 2) c3->Reverse();
    const int ei = b->NewEdge(b->m_V[v[k]], b->m_V[v[(k + 1) % 4]], b->AddEdgeCurve(c3), nullptr, 0.01).m_edge_index;
    b->NewTrim(b->m_E[ei], false, b->m_L[li], b->AddTrimCurve(new ON_LineCurve(c[k], c[(k + 1) % 4])));
  }
  for (int ti = 0; ti < b->m_T.Count(); ti++) b->m_T[ti].m_tolerance[0] = b->m_T[ti].m_tolerance[1] = 0.0;
  b->SetTrimIsoFlags();
  b->SetTrimTypeFlags(false);
  return b;
}

// Moves the start of edge 0's curve and its vertex by distance along x: the edge then lies that
// far from its trim's image at one end.
void MoveFirstEdgeEnd(ON_Brep& b, double distance, double tolerance) {
  ON_BrepEdge& e = b.m_E[0];
  ON_NurbsCurve* c = ON_NurbsCurve::New();
  b.m_C3[e.m_c3i]->GetNurbForm(*c);
  ON_3dPoint p;
  c->GetCV(0, p);
  c->SetCV(0, p + ON_3dVector(distance, 0, 0));
  delete b.m_C3[e.m_c3i];
  b.m_C3[e.m_c3i] = c;
  e.SetProxyCurve(c);
  b.m_V[e.m_vi[0]].point = c->PointAtStart();
  b.m_V[e.m_vi[0]].m_tolerance = distance;
  e.m_tolerance = tolerance;
}

}  // namespace

TEST(BrepSeamValidity, SeamsEdgeTolerancesAndSideIsosAsTheIndependentKernel) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ON_Brep>()> make;
    bool valid;
  } cases[] = {
      {"cylinder band, seam one edge with two seam trims", [] { return CylinderBand(true); }, true},
      {"cylinder band, seam split into two boundary edges", [] { return CylinderBand(false); }, false},
      {"edge 0.227 from its trim, tolerance 0.001",
       [] {
         auto b = PatchWithTrimNearTheWestSide();
         MoveFirstEdgeEnd(*b, 0.227, 0.001);
         return b;
       },
       false},
      {"edge 0.227 from its trim, tolerance measured",
       [] {
         auto b = PatchWithTrimNearTheWestSide();
         MoveFirstEdgeEnd(*b, 0.227, 0.227);
         return b;
       },
       true},
      {"trim 1.44e-7 off the west side of a NURBS patch, iso flags set", [] { return PatchWithTrimNearTheWestSide(); }, true},
      {"the same with the trim flagged as a west side trim",
       [] {
         auto b = PatchWithTrimNearTheWestSide();
         b->m_T[3].m_iso = ON_Surface::W_iso;
         return b;
       },
       false},
  };
  std::vector<std::unique_ptr<ON_Brep>> breps;
  std::vector<const ON_Brep*> written;
  for (const Case& c : cases) {
    breps.push_back(c.make());
    written.push_back(breps.back().get());
    ON_String text;
    ON_TextLog log(text);
    EXPECT_EQ(breps.back()->IsValid(&log), c.valid) << c.name << ": " << text.Array();
  }
  const std::vector<bool> rhino = Rhino3dmValidity(written);
  for (size_t i = 0; i < rhino.size(); i++) EXPECT_EQ(rhino[i], cases[i].valid) << cases[i].name << " (rhino3dm)";
  // The seam trims of the joined band are seam trims; the split band's are boundary trims.
  EXPECT_EQ(CylinderBand(true)->m_T[1].m_type, ON_BrepTrim::seam);
  EXPECT_EQ(CylinderBand(false)->m_T[1].m_type, ON_BrepTrim::boundary);
  EXPECT_EQ(PatchWithTrimNearTheWestSide()->m_T[3].m_iso, ON_Surface::x_iso);
}
