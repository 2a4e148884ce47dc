// The curve classes' own rules: registration, domains, segment bookkeeping of poly-curves, proxies,
// copies, end points and dimension changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <memory>

#include "CurveTable.h"
#include "opennurbs.h"

using curve_check::MakeNurbs;

namespace {

TEST(CurveClassesTest, ClassesAreRegisteredWithTheirNamesBasesAndUuids) {
  ON::Begin();
  struct Row {
    const char* name;
    const char* base;
    const char* uuid;
    bool creatable;
  };
  const Row rows[] = {
      {"ON_Curve", "ON_Geometry", "4ED7D4D7-E947-11d3-BFE5-0010830122F0", false},
      {"ON_LineCurve", "ON_Curve", "4ED7D4DB-E947-11d3-BFE5-0010830122F0", true},
      {"ON_ArcCurve", "ON_Curve", "CF33BE2A-09B4-11d4-BFFB-0010830122F0", true},
      {"ON_PolylineCurve", "ON_Curve", "4ED7D4E6-E947-11d3-BFE5-0010830122F0", true},
      {"ON_PolyCurve", "ON_Curve", "4ED7D4E0-E947-11d3-BFE5-0010830122F0", true},
      {"ON_NurbsCurve", "ON_Curve", "4ED7D4DD-E947-11d3-BFE5-0010830122F0", true},
      {"ON_CurveProxy", "ON_Curve", "4ED7D4D9-E947-11d3-BFE5-0010830122F0", true},
      {"ON_CurveOnSurface", "ON_Curve", "4ED7D4D8-E947-11d3-BFE5-0010830122F0", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ON_ClassId* id = ON_ClassId::ClassId(row.name);
    ASSERT_NE(id, nullptr);
    EXPECT_STREQ(id->BaseClassName(), row.base);
    EXPECT_EQ(ON_ClassId::ClassId(ON_UuidFromString(row.uuid)), id);
    std::unique_ptr<ON_Object> created(id->Create());
    EXPECT_EQ(created != nullptr, row.creatable);
    if (created) {
      EXPECT_EQ(created->ClassId(), id);
    }
  }
}

TEST(CurveClassesTest, LineCurveDomainIsItsLengthOrTheUnitInterval) {
  struct Row {
    ON_3dPoint from, to;
    ON_Interval domain;
  };
  const Row rows[] = {
      {{0, 0, 0}, {3, 4, 0}, {0.0, 5.0}},
      {{1, 1, 1}, {1, 1, 1 + 2e-12}, {0.0, 2e-12}},  // just above 1e-12: still the length
      {{1, 1, 1}, {1, 1, 1 + 0.5e-12}, {0.0, 1.0}},
      {{2, 2, 2}, {2, 2, 2}, {0.0, 1.0}},
  };
  for (const Row& row : rows) {
    const ON_LineCurve from_points(row.from, row.to);
    const ON_LineCurve from_line{ON_Line(row.from, row.to)};
    EXPECT_NEAR(from_points.Domain()[1], row.domain[1], 1e-16);
    EXPECT_EQ(from_points.Domain()[0], 0.0);
    EXPECT_NEAR(from_line.Domain()[1], row.domain[1], 1e-16);
    EXPECT_EQ(from_line.Dimension(), 3);
  }
  // Setting the line member keeps the default curve's domain and dimension.
  ON_LineCurve assigned;
  assigned.m_line = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(10, 0, 0));
  EXPECT_EQ(assigned.Domain(), ON_Interval(0.0, 1.0));
  EXPECT_EQ(assigned.PointAt(0.5), ON_3dPoint(5, 0, 0));
  const ON_LineCurve flat(ON_2dPoint(0, 0), ON_2dPoint(1, 1));
  EXPECT_EQ(flat.Dimension(), 2);
}

TEST(CurveClassesTest, ArcCurveDomainAndNurbsForm) {
  const ON_Arc arc(ON_Circle(ON_3dPoint(1, 2, 3), 2.0), ON_Interval(0.0, 0.5 * ON_PI));
  const ON_ArcCurve by_length(arc);
  EXPECT_NEAR(by_length.Domain()[1], ON_PI, 1e-15);  // the arc's length
  const ON_ArcCurve by_angle(arc, 0.0, 0.5 * ON_PI);
  EXPECT_EQ(by_angle.Domain(), ON_Interval(0.0, 0.5 * ON_PI));
  // The form of an arc is exact but not the arc's own parametrisation: 2.
  ON_NurbsCurve n;
  EXPECT_EQ(by_angle.GetNurbForm(n), 2);
  EXPECT_EQ(n.Domain(), by_angle.Domain());
  EXPECT_EQ(n.CVCount(), 3);
  // Spans by angle: up to a quarter one, up to a half two, beyond four (a full circle has 9
  // control points).
  const double angles[] = {0.5 * ON_PI, 0.9 * ON_PI, 1.2 * ON_PI, 2.0 * ON_PI};
  const int cv_counts[] = {3, 5, 9, 9};
  for (int i = 0; i < 4; i++) {
    ON_ArcCurve c(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 1.0), angles[i]));
    ASSERT_EQ(c.GetNurbForm(n), 2);
    EXPECT_EQ(n.CVCount(), cv_counts[i]) << angles[i];
  }
  // Lines and NURBS curves report exact forms.
  EXPECT_EQ(ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)).GetNurbForm(n), 1);
}

TEST(CurveClassesTest, PolylineCurveParametersAreThePointIndices) {
  ON_3dPointArray pts;
  for (int i = 0; i < 4; i++) pts.Append(ON_3dPoint(i, i * i, 0));
  const ON_PolylineCurve c(pts);
  ASSERT_EQ(c.m_t.Count(), 4);
  for (int i = 0; i < 4; i++) EXPECT_EQ(c.m_t[i], i);
  EXPECT_EQ(c.Dimension(), 3);
  EXPECT_EQ(c.PointAt(2.5), ON_3dPoint(2.5, 6.5, 0));
  // Parameters that do not increase fall back to 0, 1, 2, ...
  ON_SimpleArray<double> t;
  t.Append(0.0), t.Append(2.0), t.Append(1.0), t.Append(5.0);
  EXPECT_EQ(ON_PolylineCurve(pts, t).m_t[2], 2.0);
  t[2] = 3.0;
  EXPECT_EQ(ON_PolylineCurve(pts, t).m_t[2], 3.0);
}

// A poly-curve of three segments with their own domains: [5, 7], [0, 3], [-1, 0].
std::unique_ptr<ON_PolyCurve> ThreeSegments() {
  auto pc = std::make_unique<ON_PolyCurve>();
  EXPECT_TRUE(pc->Append(new ON_LineCurve(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0)), 5.0, 7.0)));
  EXPECT_TRUE(pc->Append(new ON_LineCurve(ON_Line(ON_3dPoint(2, 0, 0), ON_3dPoint(2, 3, 0)), 0.0, 3.0)));
  EXPECT_TRUE(pc->Append(new ON_LineCurve(ON_Line(ON_3dPoint(2, 3, 0), ON_3dPoint(0, 3, 0)), -1.0, 0.0)));
  return pc;
}

TEST(CurveClassesTest, PolyCurveSegmentsKeepTheirLengthsInTheParameters) {
  const auto pc = ThreeSegments();
  ASSERT_EQ(pc->Count(), 3);
  const double expected_t[] = {5.0, 7.0, 10.0, 11.0};
  for (int i = 0; i < 4; i++) EXPECT_EQ(pc->m_t[i], expected_t[i]);
  EXPECT_EQ(pc->Domain(), ON_Interval(5.0, 11.0));
  EXPECT_EQ(pc->SegmentDomain(1), ON_Interval(7.0, 10.0));
  struct Row {
    double t;
    int segment;
    double segment_t;
  };
  const Row rows[] = {{4.0, 0, 4.0}, {5.0, 0, 5.0}, {7.0, 1, 0.0}, {8.5, 1, 1.5}, {10.5, 2, -0.5}, {11.0, 2, 0.0}, {12.0, 2, 1.0}};
  for (const Row& row : rows) {
    EXPECT_EQ(pc->SegmentIndex(row.t), row.segment) << row.t;
    EXPECT_DOUBLE_EQ(pc->SegmentCurveParameter(row.t), row.segment_t) << row.t;
  }
  EXPECT_DOUBLE_EQ(pc->PolyCurveParameter(1, 1.5), 8.5);
  int s0 = -1, s1 = -1;
  EXPECT_EQ(pc->SegmentIndex(ON_Interval(6.0, 10.0), &s0, &s1), 2);
  EXPECT_EQ(s0, 0);
  EXPECT_EQ(s1, 2);
  EXPECT_EQ(pc->SegmentIndex(ON_Interval(7.5, 10.5), &s0, &s1), 2);
  EXPECT_EQ(s0, 1);
  EXPECT_EQ(pc->SegmentIndex(ON_Interval(12.0, 13.0), &s0, &s1), 0);
}

TEST(CurveClassesTest, PolyCurveInsertRemoveAndHarvest) {
  auto pc = ThreeSegments();
  // Insert in the middle: later parameters move up by the new segment's length.
  ASSERT_TRUE(pc->Insert(1, new ON_LineCurve(ON_Line(ON_3dPoint(2, 0, 0), ON_3dPoint(2, 0, 1)), 0.0, 0.5)));
  const double after_insert[] = {5.0, 7.0, 7.5, 10.5, 11.5};
  for (int i = 0; i < 5; i++) EXPECT_EQ(pc->m_t[i], after_insert[i]);
  // Remove it again: back to the old parameters.
  ASSERT_TRUE(pc->Remove(1));
  const double after_remove[] = {5.0, 7.0, 10.0, 11.0};
  for (int i = 0; i < 4; i++) EXPECT_EQ(pc->m_t[i], after_remove[i]);
  // Prepend ends at the old start.
  ASSERT_TRUE(pc->Prepend(new ON_LineCurve(ON_Line(ON_3dPoint(0, -1, 0), ON_3dPoint(0, 0, 0)), 0.0, 4.0)));
  EXPECT_EQ(pc->Domain(), ON_Interval(1.0, 11.0));
  // A harvested segment belongs to the caller; the poly-curve keeps a null in its place.
  ON_Curve* harvested = pc->HarvestSegment(0);
  ASSERT_NE(harvested, nullptr);
  EXPECT_EQ(pc->SegmentCurve(0), nullptr);
  delete harvested;
  EXPECT_FALSE(pc->Append(nullptr));
  EXPECT_FALSE(pc->Append(pc.get()));
  EXPECT_FALSE(pc->Remove(10));
}

TEST(CurveClassesTest, PolyCurveAppendMakesDimensionsAgree) {
  ON_PolyCurve pc;
  ASSERT_TRUE(pc.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0))));
  auto* flat = new ON_LineCurve(ON_2dPoint(1, 0), ON_2dPoint(1, 1));
  ASSERT_TRUE(pc.Append(flat));
  EXPECT_EQ(flat->Dimension(), 3);
  EXPECT_TRUE(pc.IsValid());
}

TEST(CurveClassesTest, PolyCurveGapsAndValidity) {
  auto pc = ThreeSegments();
  EXPECT_TRUE(pc->IsValid());
  EXPECT_EQ(pc->HasGap(), 0);
  pc->SegmentCurve(2)->SetStartPoint(ON_3dPoint(2, 3.5, 0));
  EXPECT_EQ(pc->HasGap(), 2);
  EXPECT_FALSE(pc->IsValid());
  EXPECT_TRUE(pc->IsValid(true, nullptr));
}

TEST(CurveClassesTest, CopiesOwnTheirPartsExceptProxies) {
  const auto pc = ThreeSegments();
  std::unique_ptr<ON_Object> copy(pc->DuplicateObject());
  const ON_PolyCurve* pc_copy = ON_PolyCurve::Cast(copy.get());
  ASSERT_NE(pc_copy, nullptr);
  ASSERT_EQ(pc_copy->Count(), 3);
  for (int i = 0; i < 3; i++) EXPECT_NE(pc_copy->SegmentCurve(i), pc->SegmentCurve(i));
  EXPECT_EQ(pc_copy->m_t[3], pc->m_t[3]);

  const ON_CurveProxy proxy(pc.get());
  const ON_CurveProxy proxy_copy(proxy);
  EXPECT_EQ(proxy_copy.ProxyCurve(), pc.get());

  ON_CurveOnSurface cos(new ON_LineCurve(ON_2dPoint(0, 0), ON_2dPoint(1, 1)), nullptr, nullptr);
  ON_CurveOnSurface cos_copy(cos);
  ASSERT_NE(cos_copy.m_c2, nullptr);
  EXPECT_NE(cos_copy.m_c2, cos.m_c2);
  EXPECT_EQ(cos_copy.Domain(), cos.Domain());
}

TEST(CurveClassesTest, ProxyMapsParametersAndScalesDerivatives) {
  const ON_NurbsCurve* real = MakeNurbs(3, false, 3, {{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 1, 1, 1}, {4, 4, 0, 1}},
                                        {0, 0, 1, 3, 3});
  std::unique_ptr<const ON_NurbsCurve> owner(real);
  ON_CurveProxy proxy(real, ON_Interval(0.5, 2.5));
  proxy.Reverse();              // domain [-2.5, -0.5], runs from real(2.5) to real(0.5)
  proxy.SetDomain(10.0, 11.0);  // one unit for two of the real curve
  EXPECT_EQ(proxy.Domain(), ON_Interval(10.0, 11.0));
  for (double t : {10.0, 10.25, 10.6, 11.0}) {
    const double r = 2.5 - 2.0 * (t - 10.0);
    EXPECT_NEAR(proxy.RealCurveParameter(t), r, 1e-15);
    EXPECT_NEAR(proxy.ThisCurveParameter(r), t, 1e-15);
    double pv[9], rv[9];
    ASSERT_TRUE(proxy.Evaluate(t, 2, 3, pv));
    ASSERT_TRUE(real->Evaluate(r, 2, 3, rv));
    for (int j = 0; j < 3; j++) {
      EXPECT_NEAR(pv[j], rv[j], 1e-14);
      EXPECT_NEAR(pv[3 + j], -2.0 * rv[3 + j], 1e-13);  // chain rule: dr/dt = -2
      EXPECT_NEAR(pv[6 + j], 4.0 * rv[6 + j], 1e-12);
    }
  }
  // The NURBS form and the duplicate show the same part, direction and domain.
  ON_NurbsCurve n;
  ASSERT_EQ(proxy.GetNurbForm(n), 1);
  std::unique_ptr<ON_Curve> dup(proxy.DuplicateCurve());
  ASSERT_TRUE(dup);
  for (const ON_Curve* c : {static_cast<const ON_Curve*>(&n), static_cast<const ON_Curve*>(dup.get())}) {
    EXPECT_EQ(c->Domain(), proxy.Domain());
    for (double t : {10.0, 10.3, 11.0}) EXPECT_LT(c->PointAt(t).DistanceTo(proxy.PointAt(t)), 1e-13);
  }
  EXPECT_FALSE(proxy.Transform(ON_Xform::IdentityTransformation));
}

TEST(CurveClassesTest, SettingEndPointsPerClass) {
  // Lines, NURBS curves and open polylines move their end; an arc stays an arc through the new
  // end with its other end and tangent; a circle and a closed polyline refuse.
  const ON_3dPoint target(5, 5, 0);
  std::unique_ptr<ON_Curve> curves[] = {
      std::make_unique<ON_LineCurve>(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0)),
      std::unique_ptr<ON_Curve>(MakeNurbs(3, true, 3, {{0, 0, 0, 1}, {2, 3, 0, 0.5}, {3, 0, 0, 1}}, {0, 0, 1, 1})),
      std::make_unique<ON_ArcCurve>(ON_Arc(ON_3dPoint(0, 0, 0), ON_3dPoint(1.5, 1, 0), ON_3dPoint(3, 0, 0))),
  };
  for (auto& c : curves) {
    SCOPED_TRACE(c->ClassId()->ClassName());
    const ON_3dPoint start = c->PointAtStart();
    ASSERT_TRUE(c->SetEndPoint(target));
    EXPECT_LT(c->PointAtEnd().DistanceTo(target), 1e-12);
    EXPECT_LT(c->PointAtStart().DistanceTo(start), 1e-12);
  }
  ON_ArcCurve* arc = ON_ArcCurve::Cast(curves[2].get());
  EXPECT_TRUE(arc->IsArc());
  ON_ArcCurve circle(ON_Circle(ON_3dPoint(0, 0, 0), 1.0));
  EXPECT_FALSE(circle.SetEndPoint(target));
  ON_3dPointArray square;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(0, 0, 0)})
    square.Append(p);
  ON_PolylineCurve closed(square);
  EXPECT_FALSE(closed.SetStartPoint(target));
  EXPECT_TRUE(closed.SetStartPoint(ON_3dPoint(0, 0, 0)));  // already there
}

TEST(CurveClassesTest, DimensionTwoGivesThePointsXAndY) {
  for (auto& cc : curve_check::CurveTable()) {
    SCOPED_TRACE(cc.name);
    const ON_Interval d = cc.curve->Domain();
    const ON_3dPoint before = cc.curve->PointAt(d.ParameterAt(0.3));
    ASSERT_TRUE(cc.curve->ChangeDimension(2));
    EXPECT_EQ(cc.curve->Dimension(), 2);
    double v[3] = {0.0, 0.0, 7.0};
    ASSERT_TRUE(cc.curve->Evaluate(d.ParameterAt(0.3), 0, 2, v));
    EXPECT_NEAR(v[0], before.x, 1e-12);
    EXPECT_NEAR(v[1], before.y, 1e-12);
    EXPECT_EQ(v[2], 7.0);  // only two coordinates written
    EXPECT_EQ(cc.curve->PointAt(d.ParameterAt(0.3)).z, 0.0);
  }
}

TEST(CurveClassesTest, TrimCurveAcrossTheSeamOfAClosedCurve) {
  const ON_ArcCurve circle(ON_Circle(ON_3dPoint(1, 1, 0), 2.0), 0.0, 4.0);
  // From 3 across the seam to 1: a poly-curve on [3, 5].
  std::unique_ptr<ON_Curve> piece(ON_TrimCurve(circle, ON_Interval(3.0, 1.0)));
  ASSERT_TRUE(piece);
  EXPECT_NE(ON_PolyCurve::Cast(piece.get()), nullptr);
  EXPECT_EQ(piece->Domain(), ON_Interval(3.0, 5.0));
  EXPECT_LT(piece->PointAtStart().DistanceTo(circle.PointAt(3.0)), 1e-12);
  EXPECT_LT(piece->PointAtEnd().DistanceTo(circle.PointAt(1.0)), 1e-12);
  EXPECT_LT(piece->PointAt(4.0).DistanceTo(circle.PointAt(0.0)), 1e-12);
  // An open curve cannot run across its ends; an increasing interval is an ordinary trim.
  const ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0));
  EXPECT_EQ(ON_TrimCurve(line, ON_Interval(3.0, 1.0)), nullptr);
  std::unique_ptr<ON_Curve> part(ON_TrimCurve(line, ON_Interval(1.0, 3.0)));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->Domain(), ON_Interval(1.0, 3.0));
}

}  // namespace

namespace {

TEST(CurveClassesTest, ClosedCurvesMoveTheirSeam) {
  std::vector<std::unique_ptr<ON_Curve>> closed;
  closed.emplace_back(new ON_ArcCurve(ON_Circle(ON_3dPoint(1, 2, 0), 2.0), 0.0, 4.0));
  ON_3dPointArray square;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0), ON_3dPoint(2, 2, 0), ON_3dPoint(0, 2, 0), ON_3dPoint(0, 0, 0)})
    square.Append(p);
  closed.emplace_back(new ON_PolylineCurve(square));
  auto* loop = new ON_PolyCurve();
  loop->Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0)));
  loop->Append(new ON_ArcCurve(ON_Arc(ON_3dPoint(3, 0, 0), ON_3dPoint(4, 1.5, 0), ON_3dPoint(3, 3, 0))));
  loop->Append(new ON_LineCurve(ON_3dPoint(3, 3, 0), ON_3dPoint(0, 0, 0)));
  closed.emplace_back(loop);
  for (auto& c : closed) {
    SCOPED_TRACE(c->ClassId()->ClassName());
    ASSERT_TRUE(c->IsClosed());
    std::unique_ptr<ON_Curve> original(c->DuplicateCurve());
    const ON_Interval d = original->Domain();
    // A seam inside a segment and one past the domain's end (taken modulo the period).
    for (double x : {0.3, 1.45}) {
      std::unique_ptr<ON_Curve> moved(original->DuplicateCurve());
      const double t = d.ParameterAt(x);
      const double inside = d.ParameterAt(x - std::floor(x));
      ASSERT_TRUE(moved->ChangeClosedCurveSeam(t));
      EXPECT_NEAR(moved->Domain()[0], t, 1e-12);
      EXPECT_NEAR(moved->Domain().Length(), d.Length(), 1e-12);
      EXPECT_TRUE(moved->IsClosed());
      EXPECT_LT(moved->PointAtStart().DistanceTo(original->PointAt(inside)), 1e-12);
      const double later = t + 0.4 * d.Length();
      EXPECT_LT(moved->PointAt(later).DistanceTo(original->PointAt(d.ParameterAt(std::fmod(x + 0.4, 1.0)))), 1e-12);
    }
  }
  ON_LineCurve open(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0));
  EXPECT_FALSE(open.ChangeClosedCurveSeam(0.5));
}

TEST(CurveClassesTest, ForceMatchingEndsKeepsArcEndsAndMeetsHalfwayOtherwise) {
  // An arc ends at (2,0,0); a line starts at (2,0.1,0).
  ON_ArcCurve arc(ON_Arc(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(2, 0, 0)));
  ON_LineCurve line(ON_3dPoint(2, 0.1, 0), ON_3dPoint(4, 0, 0));
  ASSERT_TRUE(ON_ForceMatchCurveEnds(arc, 1, line, 0));
  EXPECT_LT(arc.PointAtEnd().DistanceTo(ON_3dPoint(2, 0, 0)), 1e-12);
  EXPECT_LT(line.PointAtStart().DistanceTo(ON_3dPoint(2, 0, 0)), 1e-12);
  ON_LineCurve a(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)), b(ON_3dPoint(1, 0.2, 0), ON_3dPoint(2, 0, 0));
  ASSERT_TRUE(ON_ForceMatchCurveEnds(a, 1, b, 0));
  EXPECT_EQ(a.PointAtEnd(), ON_3dPoint(1, 0.1, 0));
  EXPECT_EQ(b.PointAtStart(), ON_3dPoint(1, 0.1, 0));
  // A poly-curve passes the request to its end segment; closed curves refuse.
  ON_PolyCurve pc;
  pc.Append(new ON_LineCurve(ON_3dPoint(-1, 0, 0), ON_3dPoint(0, 0, 0)));
  pc.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(0.9, 0, 0)));
  ON_LineCurve c(ON_3dPoint(1.1, 0, 0), ON_3dPoint(2, 1, 0));
  ASSERT_TRUE(ON_ForceMatchCurveEnds(pc, 1, c, 0));
  EXPECT_LT(pc.PointAtEnd().DistanceTo(ON_3dPoint(1, 0, 0)), 1e-12);
  ON_ArcCurve circle(ON_Circle(ON_3dPoint(0, 0, 0), 1.0));
  EXPECT_FALSE(ON_ForceMatchCurveEnds(circle, 1, c, 0));
}

TEST(CurveClassesTest, NestedPolyCurvesFlatten) {
  ON_PolyCurve outer;
  outer.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  auto* inner = new ON_PolyCurve();
  inner->Append(new ON_LineCurve(ON_3dPoint(1, 0, 0), ON_3dPoint(1, 2, 0)));
  inner->Append(new ON_LineCurve(ON_3dPoint(1, 2, 0), ON_3dPoint(0, 2, 0)));
  inner->SetDomain(0.0, 6.0);  // the nested curve is stretched in the outer one's parameters
  outer.Append(inner);
  ASSERT_TRUE(outer.IsNested());
  std::unique_ptr<ON_Curve> before(outer.DuplicateCurve());
  ASSERT_TRUE(outer.RemoveNesting());
  EXPECT_FALSE(outer.IsNested());
  EXPECT_EQ(outer.Count(), 3);
  EXPECT_EQ(outer.Domain(), before->Domain());
  for (double t : {0.5, 1.0, 3.0, 5.0, 7.0}) EXPECT_LT(outer.PointAt(t).DistanceTo(before->PointAt(t)), 1e-12) << t;
}

}  // namespace

namespace {

TEST(CurveClassesTest, PolylineCurveIsClosedByThePolylineRule) {
  // At least four points, the last on the first, and a point between away from both.
  const ON_3dPoint A(0, 0, 0), B(1, 0, 0), C(1, 1, 0);
  struct Row {
    std::vector<ON_3dPoint> points;
    bool closed;
  };
  const Row rows[] = {
      {{A, B, C, A}, true},
      {{A, B, A}, false},             // three points
      {{A, B, C, C}, false},          // open
      {{A, A, A, A}, false},          // collapsed
      {{A, B, C, ON_3dPoint(0, 0, 1e-14)}, true},  // ends coincide within the toolkit's tolerance
  };
  for (const Row& row : rows) {
    ON_3dPointArray pts;
    for (const ON_3dPoint& p : row.points) pts.Append(p);
    EXPECT_EQ(ON_PolylineCurve(pts).IsClosed(), row.closed) << row.points.size();
  }
}

}  // namespace

namespace {

// Every query on empty or broken curves (as a damaged file may give them) answers without
// crashing: the curves with no usable domain say no to everything, and the two that still have
// a domain (a line of no length, a poly-curve with a lost segment) answer from what is left.
struct BrokenCurve {
  const char* name;
  std::function<ON_Curve*()> make;
  bool evaluates;           // Evaluate and PointAt at 0.5
  ON_3dPoint pointAtHalf;   // when it evaluates
  int polylinePoints;       // IsPolyline's count (and the points it hands out)
  bool nurbsForm;           // GetNurbForm succeeds with a valid curve
  bool closestPoint;        // GetClosestPoint to (1,2,3) ...
  double closestT;          // ... at this parameter
  bool tightBox;            // GetTightBoundingBox ...
  ON_3dPoint boxMin, boxMax;
  bool length;              // GetLength ...
  double lengthValue;
  int spans;                // SpanCount
  bool spanVector;          // GetSpanVector
  bool duplicates;          // DuplicateCurve gives a copy (never a valid one)
  bool trims;               // Trim to [0.25, 0.75] succeeds (and leaves a valid curve)
};

TEST(CurveClassesTest, EmptyAndBrokenCurvesAnswerSafely) {
  const ON_3dPoint O(0, 0, 0), P(1, 1, 1), X(1, 0, 0), none = ON_3dPoint::UnsetPoint;
  const BrokenCurve rows[] = {
      {"empty NURBS", [] { return new ON_NurbsCurve(); },  //
       false, none, 0, false, false, 0, false, none, none, false, 0, 0, false, true, false},
      {"line of no length", [] { return new ON_LineCurve(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1)); },  //
       true, P, 0, true, true, 0.0, true, P, P, true, 0.0, 1, true, true, false},
      {"empty polyline", [] { return new ON_PolylineCurve(); },  //
       false, none, 0, false, false, 0, false, none, none, false, 0, 0, false, true, false},
      {"empty poly-curve", [] { return new ON_PolyCurve(); },  //
       false, none, 0, false, false, 0, false, none, none, false, 0, 0, false, true, false},
      {"proxy of nothing", [] { return new ON_CurveProxy(); },  //
       false, none, 0, false, false, 0, false, none, none, false, 0, 0, false, false, false},
      {"curve on no surface", [] { return new ON_CurveOnSurface(); },  //
       false, none, 0, false, false, 0, false, none, none, false, 0, 0, false, true, false},
      {"poly-curve with a lost segment",
       [] {
         auto* pc = new ON_PolyCurve();
         pc->Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
         pc->Append(new ON_LineCurve(ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)));
         delete pc->HarvestSegment(1);
         return pc;
       },
       true, ON_3dPoint(0.5, 0, 0), 0, false, true, 1.0, true, O, X, true, 1.0, 0, false, true, true},
      {"polyline whose points and parameters disagree",
       [] {
         auto* pl = new ON_PolylineCurve();
         pl->m_pline.Append(ON_3dPoint(0, 0, 0));
         pl->m_pline.Append(ON_3dPoint(1, 0, 0));
         pl->m_pline.Append(ON_3dPoint(2, 0, 0));
         pl->m_t.Append(0.0);
         return pl;
       },
       false, none, 3, false, false, 0, true, O, ON_3dPoint(2, 0, 0), false, 0, 2, false, true, false},
      {"NURBS with all knots zero",
       [] {
         auto* n = new ON_NurbsCurve(3, false, 4, 5);
         n->ZeroCVs();
         for (int i = 0; i < n->KnotCount(); i++) n->SetKnot(i, 0.0);
         return n;
       },
       false, none, 0, false, false, 0, false, none, none, false, 0, 0, false, true, false},
  };
  for (const BrokenCurve& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ON_Curve> c(row.make());
    EXPECT_FALSE(c->IsValid());

    double v[9] = {};
    EXPECT_EQ(c->Evaluate(0.5, 2, 3, v), row.evaluates);
    EXPECT_EQ(c->PointAt(0.5), row.pointAtHalf);
    if (row.evaluates) {
      EXPECT_EQ(ON_3dPoint(v[0], v[1], v[2]), row.pointAtHalf);
    }

    // No shape is claimed for what is broken.
    EXPECT_FALSE(c->IsLinear(1e-12));
    EXPECT_FALSE(c->IsArc(nullptr, nullptr, 1e-12));
    EXPECT_FALSE(c->IsPlanar(nullptr, 1e-12));
    EXPECT_FALSE(c->IsClosed());
    EXPECT_FALSE(c->IsPeriodic());
    ON_SimpleArray<ON_3dPoint> pts;
    EXPECT_EQ(c->IsPolyline(&pts), row.polylinePoints);
    EXPECT_EQ(pts.Count(), row.polylinePoints);  // a count that is claimed can be indexed

    ON_NurbsCurve n;
    const int nurbs = c->GetNurbForm(n);
    EXPECT_EQ(nurbs != 0 && n.IsValid(), row.nurbsForm);

    double t = -7.0;
    EXPECT_EQ(c->GetClosestPoint(ON_3dPoint(1, 2, 3), &t), row.closestPoint);
    EXPECT_EQ(t, row.closestPoint ? row.closestT : -7.0);  // untouched on failure

    ON_BoundingBox box;
    EXPECT_EQ(c->GetTightBoundingBox(box), row.tightBox);
    if (row.tightBox) {
      EXPECT_EQ(box.m_min, row.boxMin);
      EXPECT_EQ(box.m_max, row.boxMax);
    }

    double length = -7.0;
    EXPECT_EQ(c->GetLength(&length), row.length);
    if (row.length) {
      EXPECT_DOUBLE_EQ(length, row.lengthValue);
    }

    const int spans = c->SpanCount();
    EXPECT_EQ(spans, row.spans);
    std::vector<double> s(static_cast<size_t>(std::max(spans, 0)) + 2, -7.0);
    EXPECT_EQ(c->GetSpanVector(s.data()), row.spanVector);

    ON_Curve* left = nullptr;
    ON_Curve* right = nullptr;
    EXPECT_FALSE(c->Split(0.5, left, right));
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(right, nullptr);

    std::unique_ptr<ON_Curve> copy(c->DuplicateCurve());
    EXPECT_EQ(copy != nullptr, row.duplicates);
    if (copy) {
      EXPECT_FALSE(copy->IsValid());
    }

    std::unique_ptr<ON_Curve> trimmedCopy(c->DuplicateCurve());
    if (trimmedCopy) {
      EXPECT_EQ(trimmedCopy->Trim(ON_Interval(0.25, 0.75)), row.trims);
      if (row.trims) {
        EXPECT_TRUE(trimmedCopy->IsValid());
        EXPECT_EQ(trimmedCopy->Domain(), ON_Interval(0.25, 0.75));
      }
    }
    EXPECT_EQ(std::unique_ptr<ON_Curve>(ON_TrimCurve(*c, ON_Interval(0.75, 0.25))), nullptr);

    // What edits the curve in place may refuse, but must leave something every query above
    // still answers safely.
    c->Trim(ON_Interval(0.25, 0.75));
    c->Reverse();
    c->ChangeClosedCurveSeam(0.5);
    c->SetStartPoint(ON_3dPoint(0, 0, 0));
    c->PointAt(0.5);
    ON_BoundingBox after;
    c->GetTightBoundingBox(after);
  }
}

// A line of no length still moves its ends and reverses its domain; a poly-curve that lost a
// segment reverses and moves its start on what is left.
TEST(CurveClassesTest, BrokenCurvesWithADomainStillEdit) {
  ON_LineCurve point(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1));
  ASSERT_TRUE(point.Reverse());
  EXPECT_EQ(point.Domain(), ON_Interval(-1.0, 0.0));
  ASSERT_TRUE(point.SetStartPoint(ON_3dPoint(0, 0, 0)));
  EXPECT_EQ(point.PointAtStart(), ON_3dPoint(0, 0, 0));
  EXPECT_EQ(point.PointAtEnd(), ON_3dPoint(1, 1, 1));

  ON_PolyCurve pc;
  pc.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  pc.Append(new ON_LineCurve(ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)));
  delete pc.HarvestSegment(1);
  ASSERT_TRUE(pc.Reverse());
  EXPECT_EQ(pc.Domain(), ON_Interval(-2.0, 0.0));
  EXPECT_EQ(pc.Count(), 2);
}

}  // namespace
