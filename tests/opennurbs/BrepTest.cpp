#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrepTestSupport.h"
#include "opennurbs.h"

using namespace brep_test;

namespace {

ON_NurbsCurve* LineProfile(const ON_3dPoint& a, const ON_3dPoint& b) {
  ON_NurbsCurve* c = new ON_NurbsCurve(3, false, 2, 2);
  c->m_knot[0] = 0.0;
  c->m_knot[1] = 1.0;
  c->SetCV(0, a);
  c->SetCV(1, b);
  return c;
}

// Rational arc in the xz plane (quarters of a turn from angle a0).
ON_NurbsCurve* ArcProfile(const ON_3dPoint& center, double radius, double a0, int quarters) {
  ON_NurbsCurve* c = new ON_NurbsCurve(3, true, 3, 2 * quarters + 1);
  for (int i = 0; i <= quarters; i++) c->m_knot[2 * i] = c->m_knot[2 * i + 1] = i;
  const double w = std::sqrt(0.5);
  for (int i = 0; i <= 2 * quarters; i++) {
    const double a = a0 + i * ON_PI / 4;
    const double r = (i % 2) ? radius / w : radius;
    const double weight = (i % 2) ? w : 1.0;
    const ON_3dPoint p = center + ON_3dVector(r * std::cos(a), 0.0, r * std::sin(a));
    c->SetCV(i, ON_4dPoint(weight * p.x, weight * p.y, weight * p.z, weight));
  }
  return c;
}

std::unique_ptr<ON_Surface> Revolution(ON_NurbsCurve* profile, double a0 = 0.0, double a1 = 2 * ON_PI) {
  ON_RevSurface* s = ON_RevSurface::New();
  s->m_curve = profile;
  s->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  s->SetAngleRadians(a0, a1);
  return std::unique_ptr<ON_Surface>(s);
}

// A closed planar circle as a rational NURBS curve (9 points) in the xy plane.
ON_NurbsCurve Circle(const ON_3dPoint& center, double radius) {
  ON_NurbsCurve c(3, true, 3, 9);
  const double k[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
  for (int i = 0; i < 10; i++) c.m_knot[i] = k[i];
  const double w = std::sqrt(0.5);
  for (int i = 0; i < 9; i++) {
    const double a = i * ON_PI / 4;
    const double r = (i % 2) ? radius / w : radius;
    const double weight = (i % 2) ? w : 1.0;
    const ON_3dPoint p = center + ON_3dVector(r * std::cos(a), r * std::sin(a), 0.0);
    c.SetCV(i, ON_4dPoint(weight * p.x, weight * p.y, weight * p.z, weight));
  }
  return c;
}

ON_NurbsCurve Polyline(const std::vector<ON_3dPoint>& points) {
  ON_NurbsCurve c(3, false, 2, static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); i++) {
    c.m_knot[i] = static_cast<double>(i);
    c.SetCV(static_cast<int>(i), points[i]);
  }
  return c;
}

}  // namespace

TEST(BrepTest, FaceOfAWholeSurfaceMatchesTheIndependentKernel) {
  struct Case {
    const char* name;
    std::unique_ptr<ON_Surface> surface;
  };
  std::vector<Case> cases;
  cases.push_back({"wavy NURBS patch", std::unique_ptr<ON_Surface>(new ON_NurbsSurface(surface_test::MakeWavyPatch()))});
  cases.push_back({"NURBS sphere", std::unique_ptr<ON_Surface>(new ON_NurbsSurface(surface_test::MakeSphere({1, 2, 3}, 2.0)))});
  cases.push_back({"NURBS cone", std::unique_ptr<ON_Surface>(new ON_NurbsSurface(surface_test::MakeCone({0, 0, 1}, 3.0, 1.5)))});
  cases.push_back({"cylinder", Revolution(LineProfile({2, 0, -1}, {2, 0, 3}))});
  cases.push_back({"cone", Revolution(LineProfile({1.5, 0, 0}, {0, 0, 3}))});
  cases.push_back({"sphere", Revolution(ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2))});
  cases.push_back({"torus", Revolution(ArcProfile({3, 0, 0}, 1.0, 0.0, 4))});
  cases.push_back({"half torus", Revolution(ArcProfile({3, 0, 0}, 1.0, 0.0, 4), 0.0, ON_PI)});
  std::string json = "{\"breps\":[";
  std::vector<std::unique_ptr<ON_Brep>> breps;
  for (size_t i = 0; i < cases.size(); i++) {
    breps.emplace_back(cases[i].surface->BrepForm());
    ASSERT_TRUE(breps.back()) << cases[i].name;
    json += (i ? "," : "") + SurfaceBrepJson(*cases[i].surface);
  }
  json += "]}";
  const QJsonArray reports = RunJsonCheck("brep_report.js", json).toArray();
  ASSERT_EQ(reports.size(), static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(cases[i].name);
    const ON_Brep& b = *breps[i];
    EXPECT_TRUE(IsValidBrep(b));
    EXPECT_TRUE(b.IsValidTopology());
    EXPECT_TRUE(b.IsValidGeometry());
    EXPECT_TRUE(b.IsValidTolerancesAndFlags());
    const QJsonObject r = reports.at(static_cast<int>(i)).toObject();
    EXPECT_TRUE(r["valid"].toBool());
    ExpectSameCounts(b, r);
    // The face's surface is a copy: the brep does not share the caller's surface.
    EXPECT_NE(b.m_S[0], cases[i].surface.get());
  }
}

TEST(BrepTest, BrepsFromMeshesShareTheMeshTopologyAsTheIndependentKernelDoes) {
  struct Case {
    const char* name;
    MeshData mesh;
    bool trimmed;
    bool solid;
  };
  const Case cases[] = {
      {"cube", Cube(), true, true},
      {"sheet, trimmed triangles", Sheet(), true, false},
      {"sheet, collapsed triangles", Sheet(), false, false},
  };
  std::string json = "{\"breps\":[";
  std::vector<std::unique_ptr<ON_Brep>> breps;
  for (size_t i = 0; i < std::size(cases); i++) {
    const ON_Mesh mesh = MakeMesh(cases[i].mesh);
    ASSERT_TRUE(mesh.IsValid()) << cases[i].name;
    breps.emplace_back(ON_BrepFromMesh(mesh.Topology(), cases[i].trimmed));
    ASSERT_TRUE(breps.back()) << cases[i].name;
    json += (i ? "," : "") + MeshJson(cases[i].mesh, cases[i].trimmed);
  }
  json += "]}";
  const QJsonArray reports = RunJsonCheck("brep_report.js", json).toArray();
  ASSERT_EQ(reports.size(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); i++) {
    SCOPED_TRACE(cases[i].name);
    const ON_Brep& b = *breps[i];
    EXPECT_TRUE(IsValidBrep(b));
    ExpectSameCounts(b, reports.at(static_cast<int>(i)).toObject());
    EXPECT_EQ(b.IsSolid(), cases[i].solid);
    // Each face lies on its mesh face: the corners are the mesh's points.
    for (int ei = 0; ei < b.m_E.Count(); ei++) {
      const ON_BrepEdge& e = b.m_E[ei];
      EXPECT_LE(e.PointAtStart().DistanceTo(b.m_V[e.m_vi[0]].point), 1e-6);
      EXPECT_LE(e.PointAtEnd().DistanceTo(b.m_V[e.m_vi[1]].point), 1e-6);
    }
  }
  // An invalid topology gives no brep; a given brep is emptied and filled.
  ON_MeshTopology empty;
  EXPECT_EQ(ON_BrepFromMesh(empty), nullptr);
  ON_Brep target(*breps[0]);
  const ON_Mesh sheet = MakeMesh(Sheet());
  EXPECT_EQ(ON_BrepFromMesh(sheet.Topology(), true, &target), &target);
  EXPECT_EQ(target.m_F.Count(), 4);
  EXPECT_TRUE(IsValidBrep(target));
}

TEST(BrepTest, TrimmedPlanesAndHoles) {
  const ON_NurbsCurve square = Polyline({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}});
  const ON_NurbsCurve circle = Circle({1, 1, 0}, 2.0);
  std::string json = "{\"breps\":[" + TrimmedPlaneJson(ON_3dPoint::Origin, square) + "," +
                     TrimmedPlaneJson(ON_3dPoint::Origin, circle) + "]}";
  const QJsonArray reports = RunJsonCheck("brep_report.js", json).toArray();
  ASSERT_EQ(reports.size(), 2);
  const ON_NurbsCurve* boundaries[2] = {&square, &circle};
  for (int k = 0; k < 2; k++) {
    ON_SimpleArray<ON_Curve*> boundary;
    boundary.Append(const_cast<ON_NurbsCurve*>(boundaries[k]));
    std::unique_ptr<ON_Brep> b(ON_BrepTrimmedPlane(ON_Plane::World_xy, boundary, true));
    ASSERT_TRUE(b) << k;
    EXPECT_TRUE(IsValidBrep(*b)) << k;
    EXPECT_EQ(b->m_F.Count(), reports.at(k).toObject()["F"].toInt());
    EXPECT_EQ(b->m_L[0].m_type, ON_BrepLoop::outer);
    EXPECT_EQ(b->LoopDirection(b->m_L[0]), 1) << "outer loops run counter-clockwise";
    EXPECT_EQ(b->m_C2[0]->Dimension(), 2);
  }
  // One NURBS curve makes one edge, as in the other kernel.
  {
    ON_SimpleArray<ON_Curve*> one;
    one.Append(const_cast<ON_NurbsCurve*>(&square));
    std::unique_ptr<ON_Brep> nurbs_square(ON_BrepTrimmedPlane(ON_Plane::World_xy, one, true));
    ASSERT_TRUE(nurbs_square);
    ExpectSameCounts(*nurbs_square, reports.at(0).toObject());
    std::unique_ptr<ON_Brep> disk;
    one[0] = const_cast<ON_NurbsCurve*>(&circle);
    disk.reset(ON_BrepTrimmedPlane(ON_Plane::World_xy, one, true));
    ASSERT_TRUE(disk);
    ExpectSameCounts(*disk, reports.at(1).toObject());
  }
  // A polyline curve splits into line edges that share the corners.
  ON_SimpleArray<ON_Curve*> boundary;
  ON_PolylineCurve pline;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0), ON_3dPoint(4, 3, 0), ON_3dPoint(0, 3, 0), ON_3dPoint(0, 0, 0)})
    pline.m_pline.Append(p);
  pline.m_t.Append(0);
  for (int i = 1; i < 5; i++) pline.m_t.Append(i);
  boundary.Append(&pline);
  std::unique_ptr<ON_Brep> b(ON_BrepTrimmedPlane(ON_Plane::World_xy, boundary, true));
  ASSERT_TRUE(b);
  EXPECT_TRUE(IsValidBrep(*b));
  EXPECT_EQ(b->m_E.Count(), 4);
  EXPECT_EQ(b->m_V.Count(), 4);
  EXPECT_EQ(b->m_T.Count(), 4);
  EXPECT_EQ(b->m_T[0].m_iso, ON_Surface::S_iso) << "the sides of the rectangle are the plane's sides";

  // A hole given counter-clockwise is turned clockwise; its trims stay inside the outer box.
  ON_NurbsCurve hole = Circle({2, 1.5, 0}, 0.5);
  ON_SimpleArray<ON_Curve*> inner;
  inner.Append(&hole);
  ASSERT_TRUE(b->NewPlanarFaceLoop(0, ON_BrepLoop::inner, inner, true));
  EXPECT_TRUE(IsValidBrep(*b));
  ASSERT_EQ(b->m_F[0].m_li.Count(), 2);
  const ON_BrepLoop& h = b->m_L[b->m_F[0].m_li[1]];
  EXPECT_EQ(h.m_type, ON_BrepLoop::inner);
  EXPECT_EQ(b->LoopDirection(h), -1);
  for (int lti = 0; lti < h.m_ti.Count(); lti++) {
    // Turned round by reversing its curve, which the trim uses forwards on the curve's own domain.
    const ON_BrepTrim& t = b->m_T[h.m_ti[lti]];
    EXPECT_FALSE(t.ProxyCurveIsReversed());
    EXPECT_EQ(t.Domain(), b->m_C2[t.m_c2i]->Domain());
  }
  EXPECT_EQ(b->m_V.Count(), 5);
  EXPECT_EQ(b->m_T[h.m_ti[0]].m_iso, ON_Surface::not_iso) << "the hole is not on the plane's rectangle";
  // A null curve or a face without a plane surface adds nothing.
  ON_SimpleArray<ON_Curve*> bad;
  bad.Append(nullptr);
  const int loops = b->m_L.Count();
  EXPECT_FALSE(b->NewPlanarFaceLoop(0, ON_BrepLoop::inner, bad, true));
  EXPECT_EQ(b->m_L.Count(), loops);
}

TEST(BrepTest, FaceBuiltFromPartsWithASingularTrim) {
  // A cone face as the IGES import builds it: the rim edge, the seam edge used twice and a
  // singular trim at the apex.
  std::unique_ptr<ON_Surface> cone = Revolution(LineProfile({1.5, 0, 0}, {0, 0, 3}));
  ON_Brep b;
  const int si = b.AddSurface(cone.release());
  ON_BrepFace& face = b.NewFace(si);
  const int fi = face.m_face_index;
  const ON_Surface& srf = *b.m_S[si];
  const ON_Interval u = srf.Domain(0), v = srf.Domain(1);
  ON_BrepVertex& rim = b.NewVertex(srf.PointAt(u[0], v[0]), 0.0);
  ON_BrepVertex& apex = b.NewVertex(srf.PointAt(u[0], v[1]), 0.0);
  const int rim_vi = rim.m_vertex_index, apex_vi = apex.m_vertex_index;
  const int rim_c3 = b.AddEdgeCurve(srf.IsoCurve(0, v[0]));
  const int seam_c3 = b.AddEdgeCurve(srf.IsoCurve(1, u[1]));
  const int rim_ei = b.NewEdge(b.m_V[rim_vi], b.m_V[rim_vi], rim_c3, nullptr, 0.0).m_edge_index;
  const int seam_ei = b.NewEdge(b.m_V[rim_vi], b.m_V[apex_vi], seam_c3, nullptr, 0.0).m_edge_index;
  ON_BrepLoop& loop = b.NewLoop(ON_BrepLoop::outer, b.m_F[fi]);
  const int li = loop.m_loop_index;
  const ON_2dPoint c[4] = {{u[0], v[0]}, {u[1], v[0]}, {u[1], v[1]}, {u[0], v[1]}};
  b.NewTrim(b.m_E[rim_ei], false, b.m_L[li], b.AddTrimCurve(new ON_LineCurve(c[0], c[1])));
  b.NewTrim(b.m_E[seam_ei], false, b.m_L[li], b.AddTrimCurve(new ON_LineCurve(c[1], c[2])));
  b.NewSingularTrim(b.m_V[apex_vi], b.m_L[li], ON_Surface::N_iso, b.AddTrimCurve(new ON_LineCurve(c[2], c[3])));
  b.NewTrim(b.m_E[seam_ei], true, b.m_L[li], b.AddTrimCurve(new ON_LineCurve(c[3], c[0])));
  for (int ti = 0; ti < b.m_T.Count(); ti++) b.m_T[ti].m_tolerance[0] = b.m_T[ti].m_tolerance[1] = 0.0;
  EXPECT_FALSE(b.IsValid()) << "iso flags are not set yet";
  ASSERT_TRUE(b.SetTrimIsoFlags());
  ASSERT_TRUE(b.SetTrimTypeFlags(false));
  EXPECT_TRUE(IsValidBrep(b));
  EXPECT_EQ(b.m_T[1].m_type, ON_BrepTrim::seam);
  EXPECT_EQ(b.m_T[3].m_type, ON_BrepTrim::seam);
  EXPECT_EQ(b.m_T[0].m_type, ON_BrepTrim::boundary);
  EXPECT_EQ(b.m_T[2].m_type, ON_BrepTrim::singular);
  EXPECT_EQ(b.m_T[0].m_iso, ON_Surface::S_iso);
  EXPECT_EQ(b.m_T[1].m_iso, ON_Surface::E_iso);
  EXPECT_EQ(b.NextTrim(3), 0);
  EXPECT_EQ(b.PrevTrim(0), 3);
  EXPECT_EQ(b.NextTrim(99), -1);
  EXPECT_EQ(b.m_T[3].m_iso, ON_Surface::W_iso);
  ASSERT_TRUE(b.SetVertexTolerances(false) && b.SetEdgeTolerances(false) && b.SetTrimTolerances(false));
  EXPECT_LE(b.m_E[seam_ei].m_tolerance, 1e-9);
  EXPECT_TRUE(IsValidBrep(b));
}

TEST(BrepTest, ValidityCatchesBrokenParts) {
  const ON_Mesh mesh = MakeMesh(Cube());
  const std::unique_ptr<ON_Brep> good(ON_BrepFromMesh(mesh.Topology(), true));
  ASSERT_TRUE(IsValidBrep(*good));
  struct Case {
    const char* name;
    std::function<void(ON_Brep&)> damage;
    bool topology;  // IsValidTopology catches it too
  };
  const Case cases[] = {
      {"trim vertex not its edge's", [](ON_Brep& b) { b.m_T[0].m_vi[0] = b.m_T[0].m_vi[1]; }, true},
      {"edge index out of range", [](ON_Brep& b) { b.m_T[3].m_ei = 1000; }, true},
      {"negative loop index", [](ON_Brep& b) { b.m_F[2].m_li[0] = -7; }, true},
      {"surface index out of range", [](ON_Brep& b) { b.m_F[1].m_si = b.m_S.Count(); }, true},
      {"vertex lists a foreign edge", [](ON_Brep& b) { b.m_V[0].m_ei.Append(b.m_E.Count() - 1); }, true},
      {"loop trims out of order", [](ON_Brep& b) { b.m_L[0].m_ti.Swap(0, 1); }, true},
      {"inner loop first", [](ON_Brep& b) { b.m_L[4].m_type = ON_BrepLoop::inner; }, true},
      {"edge tolerance unset", [](ON_Brep& b) { b.m_E[5].m_tolerance = ON_UNSET_VALUE; }, false},
      {"vertex tolerance negative", [](ON_Brep& b) { b.m_V[2].m_tolerance = -1.0; }, false},
      {"wrong trim type", [](ON_Brep& b) { b.m_T[7].m_type = ON_BrepTrim::boundary; }, false},
      {"wrong iso flag", [](ON_Brep& b) { b.m_T[6].m_iso = ON_Surface::x_iso; }, false},
      {"trim off its edge", [](ON_Brep& b) { b.m_V[1].point.z += 1.0; ON_NurbsCurve* c = ON_NurbsCurve::Cast(b.m_C3[0]); c->SetCV(0, ON_3dPoint(7, 7, 7)); }, false},
      {"3d curve in the 2d array", [](ON_Brep& b) { delete b.m_C2[0]; b.m_C2[0] = LineProfile({0, 0, 0}, {1, 1, 1}); b.m_T[0].SetProxyCurve(b.m_C2[0]); }, false},
      {"null surface", [](ON_Brep& b) { delete b.m_S[0]; b.m_S[0] = nullptr; b.m_F[0].SetProxySurface(nullptr); }, true},
  };
  for (const Case& c : cases) {
    ON_Brep b(*good);
    ASSERT_TRUE(IsValidBrep(b)) << "copy of a valid brep";
    c.damage(b);
    ON_String text;
    ON_TextLog log(text);
    EXPECT_FALSE(b.IsValid(&log)) << c.name;
    EXPECT_GT(text.Length(), 0) << c.name << ": the log says why";
    if (c.topology) {
      EXPECT_FALSE(b.IsValidTopology()) << c.name;
    }
  }
  ON_Brep empty;
  EXPECT_FALSE(empty.IsValid());
}

TEST(BrepTest, CopiesAreIndependentAndTransformsMoveEverything) {
  const ON_Mesh mesh = MakeMesh(Cube());
  std::unique_ptr<ON_Brep> original(ON_BrepFromMesh(mesh.Topology(), true));
  std::unique_ptr<ON_Brep> copy(original->Duplicate());
  ASSERT_TRUE(copy);
  original.reset();  // the copy owns its geometry
  ASSERT_TRUE(IsValidBrep(*copy));
  for (int ei = 0; ei < copy->m_E.Count(); ei++) EXPECT_EQ(copy->m_E[ei].ProxyCurve(), copy->m_C3[copy->m_E[ei].m_c3i]);
  for (int fi = 0; fi < copy->m_F.Count(); fi++) EXPECT_EQ(copy->m_F[fi].ProxySurface(), copy->m_S[copy->m_F[fi].m_si]);
  EXPECT_TRUE(copy->IsSolid());

  ON_Xform move;
  move.Rotation(0.4, ON_3dVector(1, 1, 0), ON_3dPoint(2, 0, 0));
  ON_Xform scale;
  scale.Scale(3.0);
  const ON_Xform x = scale * move;
  ON_Brep moved(*copy);
  ASSERT_TRUE(moved.Transform(x));
  EXPECT_TRUE(IsValidBrep(moved));
  for (int vi = 0; vi < moved.m_V.Count(); vi++) EXPECT_LE(moved.m_V[vi].point.DistanceTo(x * copy->m_V[vi].point), 1e-9);
  for (int fi = 0; fi < moved.m_F.Count(); fi++) {
    const ON_Surface* s0 = copy->m_F[fi].SurfaceOf();
    const ON_Surface* s1 = moved.m_F[fi].SurfaceOf();
    EXPECT_LE(s1->PointAt(0.3, 0.6).DistanceTo(x * s0->PointAt(0.3, 0.6)), 1e-9);
  }
  ON_BoundingBox corners;
  for (int vi = 0; vi < moved.m_V.Count(); vi++) corners.Set(moved.m_V[vi].point, corners.IsValid());
  const ON_BoundingBox box = moved.BoundingBox();
  EXPECT_LE(box.m_min.DistanceTo(corners.m_min), 1e-9);
  EXPECT_LE(box.m_max.DistanceTo(corners.m_max), 1e-9);

  // A surface of revolution cannot follow a shear and has no exact NURBS form: nothing moves.
  std::unique_ptr<ON_Brep> sphere(Revolution(ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2))->BrepForm());
  ASSERT_TRUE(sphere);
  ON_Xform shear;
  shear.m_xform[0][2] = 1.0;
  const ON_3dPoint before = sphere->m_V[0].point;
  EXPECT_FALSE(sphere->Transform(shear));
  EXPECT_EQ(sphere->m_V[0].point, before);
  EXPECT_TRUE(IsValidBrep(*sphere));
  // A plane surface can: it becomes a NURBS patch where needed and the brep stays valid.
  ON_SimpleArray<ON_Curve*> boundary;
  ON_NurbsCurve c = Circle({0, 0, 0}, 1.0);
  boundary.Append(&c);
  std::unique_ptr<ON_Brep> disk(ON_BrepTrimmedPlane(ON_Plane::World_xy, boundary));
  ASSERT_TRUE(disk);
  const ON_Brep before_shear(*disk);
  ON_Xform in_plane_shear;
  in_plane_shear.m_xform[0][1] = 0.5;  // x += y / 2: the rectangle becomes a parallelogram
  shear = in_plane_shear;
  ASSERT_TRUE(disk->Transform(shear));
  EXPECT_TRUE(IsValidBrep(*disk));
  const ON_Surface* s0 = before_shear.m_S[0];
  const ON_Surface* s1 = disk->m_S[0];
  for (double a : {0.1, 0.5, 0.9})
    for (double b : {0.2, 0.7}) {
      const double u = s0->Domain(0).ParameterAt(a), v = s0->Domain(1).ParameterAt(b);
      EXPECT_LE(s1->PointAt(u, v).DistanceTo(shear * s0->PointAt(u, v)), 1e-12);
    }
}

TEST(BrepTest, VersionTwoFormUsesWholeNurbsCurvesAndSurfaces) {
  std::vector<std::unique_ptr<ON_Brep>> breps;
  breps.emplace_back(Revolution(ArcProfile({0, 0, 0}, 2.0, -ON_PI / 2, 2))->BrepForm());
  ON_SimpleArray<ON_Curve*> boundary;
  ON_ArcCurve arc(ON_Circle(ON_Plane::World_xy, 1.5));
  boundary.Append(&arc);
  breps.emplace_back(ON_BrepTrimmedPlane(ON_Plane::World_xy, boundary));
  const ON_Mesh mesh = MakeMesh(Sheet());
  breps.emplace_back(ON_BrepFromMesh(mesh.Topology(), true));
  for (const std::unique_ptr<ON_Brep>& b : breps) {
    ASSERT_TRUE(b);
    ON_Brep v2(*b);
    const bool was = v2.IsValidForV2();
    ASSERT_TRUE(v2.MakeValidForV2());
    EXPECT_TRUE(v2.IsValidForV2());
    EXPECT_TRUE(IsValidBrep(v2));
    if (was) continue;
    // Edges keep their ends and their curves (parameterised afresh where a NURBS form is not exact).
    for (int ei = 0; ei < v2.m_E.Count(); ei++) {
      EXPECT_EQ(v2.m_E[ei].Domain(), b->m_E[ei].Domain());
      EXPECT_LE(v2.m_E[ei].PointAtStart().DistanceTo(b->m_E[ei].PointAtStart()), 1e-9);
      EXPECT_LE(v2.m_E[ei].PointAtEnd().DistanceTo(b->m_E[ei].PointAtEnd()), 1e-9);
      for (double x : {0.3, 0.5, 0.9}) {
        const ON_3dPoint p = v2.m_E[ei].PointAt(v2.m_E[ei].Domain().ParameterAt(x));
        double t = 0.0;
        ASSERT_TRUE(b->m_E[ei].GetClosestPoint(p, &t));
        EXPECT_LE(b->m_E[ei].PointAt(t).DistanceTo(p), 1e-9);
      }
    }
    for (int ti = 0; ti < v2.m_T.Count(); ti++) {
      const ON_BrepTrim& t0 = b->m_T[ti];
      const ON_BrepTrim& t1 = v2.m_T[ti];
      for (double x : {0.0, 0.37, 1.0}) {
        const ON_3dPoint uv0 = t0.PointAt(t0.Domain().ParameterAt(x));
        const ON_3dPoint uv1 = t1.PointAt(t1.Domain().ParameterAt(x));
        EXPECT_LE(t1.SurfaceOf()->PointAt(uv1.x, uv1.y).DistanceTo(t0.SurfaceOf()->PointAt(uv0.x, uv0.y)), 1e-3);
      }
    }
  }
}

TEST(BrepTest, PlanarFaceOnAPlaneSurfaceFittedToItsLoop) {
  // The planar face the IGES import builds: a unit plane surface, the loop from a closed curve,
  // then domain and extents set to the loop's box and the iso flags renewed.
  ON_Brep b;
  const ON_PlaneSurface plane(ON_Plane(ON_3dPoint(2, 1, 0), ON_3dVector(0, 0, 1)));
  const int si = b.AddSurface(new ON_PlaneSurface(plane));
  const int fi = b.NewFace(si).m_face_index;
  ON_PolylineCurve rectangle;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(10, 0, 0), ON_3dPoint(10, 5, 0), ON_3dPoint(0, 5, 0), ON_3dPoint(0, 0, 0)}) {
    rectangle.m_t.Append(rectangle.m_pline.Count());
    rectangle.m_pline.Append(p);
  }
  ON_SimpleArray<ON_Curve*> boundary;
  boundary.Append(&rectangle);
  ASSERT_TRUE(b.NewPlanarFaceLoop(fi, ON_BrepLoop::outer, boundary, true));
  const ON_BoundingBox box = b.m_L.Last()->m_pbox;
  EXPECT_NEAR(box.m_min.x, -2.0, 1e-12);
  EXPECT_NEAR(box.m_max.y, 4.0, 1e-12);
  ON_PlaneSurface* srf = ON_PlaneSurface::Cast(b.m_S[si]);
  ASSERT_TRUE(srf->SetDomain(0, box.m_min.x, box.m_max.x) && srf->SetDomain(1, box.m_min.y, box.m_max.y));
  ASSERT_TRUE(srf->SetExtents(0, srf->Domain(0)) && srf->SetExtents(1, srf->Domain(1)));
  ASSERT_TRUE(b.SetTrimIsoFlags());
  EXPECT_TRUE(IsValidBrep(b));
  ASSERT_EQ(b.m_T.Count(), 4);
  EXPECT_EQ(b.m_T[2].m_iso, ON_Surface::N_iso);
  // The face covers the rectangle: its corners are on the surface's corners.
  EXPECT_LE(srf->PointAt(box.m_max.x, box.m_max.y).DistanceTo(ON_3dPoint(10, 5, 0)), 1e-12);
}
