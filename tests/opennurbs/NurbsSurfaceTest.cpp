#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SurfaceTestSupport.h"
#include "opennurbs.h"

using namespace surface_test;

namespace {

// A cubic surface periodic in s (its last three rows repeat the first three) and linear in t.
ON_NurbsSurface MakePeriodicTube() {
  const int n = 8;
  ON_NurbsSurface s(3, false, 4, 2, n + 3, 2);
  s.MakePeriodicUniformKnotVector(0, 0.5);
  s.MakeClampedUniformKnotVector(1, 2.0);
  for (int i = 0; i < n + 3; i++) {
    const double a = 2.0 * ON_PI * (i % n) / n;
    const double r = 2.0 + 0.3 * ((i % n) % 3);
    s.SetCV(i, 0, ON_3dPoint(r * std::cos(a), r * std::sin(a), 0.0));
    s.SetCV(i, 1, ON_3dPoint(r * std::cos(a), r * std::sin(a), 3.0 + 0.1 * (i % n)));
  }
  return s;
}

struct NamedSurface {
  const char* name;
  ON_NurbsSurface surface;
};

std::vector<NamedSurface> TestSurfaces() {
  return {{"wavy", MakeWavyPatch()},
          {"rational", MakeRationalPatch()},
          {"sphere", MakeSphere(ON_3dPoint(1, -1, 0.5), 2.0)},
          {"cone", MakeCone(ON_3dPoint(0, 0, 1), 3.0, 1.5)},
          {"periodic tube", MakePeriodicTube()}};
}

double Scale(const ON_Surface& s) { return 1.0 + s.BoundingBox().Diagonal().Length(); }

void ExpectSameShape(const ON_Surface& a, const ON_Surface& b, const std::function<ON_2dPoint(double, double)>& map,
                     const std::string& what) {
  const double tol = 1e-10 * Scale(a);
  for (const ON_2dPoint& p : GridParameters(a, 9)) {
    const ON_2dPoint q = map(p.x, p.y);
    EXPECT_LE(a.PointAt(p.x, p.y).DistanceTo(b.PointAt(q.x, q.y)), tol) << what << " at " << p.x << "," << p.y;
  }
}

}  // namespace

TEST(NurbsSurfaceTest, EvaluationAndSidePropertiesMatchTheIndependentKernel) {
  std::vector<NamedSurface> surfaces = TestSurfaces();
  std::vector<CheckItem> items;
  for (const NamedSurface& s : surfaces) {
    ASSERT_TRUE(s.surface.IsValid()) << s.name;
    items.push_back({&s.surface, GridParameters(s.surface, 8), {}});
  }
  const QJsonArray results = RunSurfaceCheck(items);
  ASSERT_EQ(results.size(), static_cast<int>(items.size()));
  for (size_t k = 0; k < items.size(); k++) {
    const ON_NurbsSurface& s = surfaces[k].surface;
    const QJsonObject r = results.at(static_cast<int>(k)).toObject();
    SCOPED_TRACE(surfaces[k].name);
    EXPECT_TRUE(r["valid"].toBool());
    const QJsonArray points = r["points"].toArray();
    const QJsonArray normals = r["normals"].toArray();
    ASSERT_EQ(points.size(), static_cast<int>(items[k].params.size()));
    for (size_t i = 0; i < items[k].params.size(); i++) {
      const ON_2dPoint p = items[k].params[i];
      EXPECT_LE(s.PointAt(p.x, p.y).DistanceTo(JsonPoint(points.at(static_cast<int>(i)))), 1e-10 * Scale(s))
          << p.x << "," << p.y;
      const ON_3dVector theirs(JsonPoint(normals.at(static_cast<int>(i))));
      if (theirs.Length() > 0.5) {  // the checker gives a zero normal at some collapsed corners
        EXPECT_GT(s.NormalAt(p.x, p.y) * theirs, 1.0 - 1e-8) << p.x << "," << p.y;
      }
    }
    for (int side = 0; side < 4; side++) EXPECT_EQ(s.IsSingular(side), r["singular"].toArray().at(side).toBool()) << side;
    for (int dir = 0; dir < 2; dir++) {
      EXPECT_EQ(s.IsClosed(dir), r["closed"].toArray().at(dir).toBool()) << dir;
      EXPECT_EQ(s.IsPeriodic(dir), r["periodic"].toArray().at(dir).toBool()) << dir;
    }
  }
}

TEST(NurbsSurfaceTest, DerivativesAgreeWithDifferenceQuotients) {
  for (const NamedSurface& ns : TestSurfaces()) {
    const ON_NurbsSurface& s = ns.surface;
    SCOPED_TRACE(ns.name);
    const double h = 1e-5;
    const ON_Interval sd = s.Domain(0), td = s.Domain(1);
    for (double a : {0.13, 0.41, 0.77}) {
      for (double b : {0.21, 0.58, 0.9}) {
        const double u = sd.ParameterAt(a), v = td.ParameterAt(b);
        ON_3dPoint P;
        ON_3dVector Du, Dv, Duu, Duv, Dvv;
        ASSERT_TRUE(s.Ev2Der(u, v, P, Du, Dv, Duu, Duv, Dvv));
        const double tol = 1e-5 * Scale(s);
        const ON_3dVector fu = (s.PointAt(u + h, v) - s.PointAt(u - h, v)) / (2 * h);
        const ON_3dVector fv = (s.PointAt(u, v + h) - s.PointAt(u, v - h)) / (2 * h);
        EXPECT_LE((Du - fu).Length(), tol);
        EXPECT_LE((Dv - fv).Length(), tol);
        ON_3dPoint Q;
        ON_3dVector a1, b1, c1, d1, e1, a0, b0;
        s.Ev1Der(u + h, v, Q, a1, b1);
        s.Ev1Der(u - h, v, Q, a0, b0);
        EXPECT_LE((Duu - (a1 - a0) / (2 * h)).Length(), 1e-3 * Scale(s));
        EXPECT_LE((Duv - (b1 - b0) / (2 * h)).Length(), 1e-3 * Scale(s));
        s.Ev1Der(u, v + h, Q, c1, d1);
        s.Ev1Der(u, v - h, Q, e1, a0);
        EXPECT_LE((Dvv - (d1 - a0) / (2 * h)).Length(), 1e-3 * Scale(s));
      }
    }
  }
}

TEST(NurbsSurfaceTest, EditsThatKeepTheShape) {
  struct Edit {
    const char* name;
    std::function<bool(ON_NurbsSurface&)> apply;
    // Parameter of the edited surface for a parameter of the original.
    std::function<ON_2dPoint(const ON_NurbsSurface& original, double, double)> map;
  };
  const auto same = [](const ON_NurbsSurface&, double u, double v) { return ON_2dPoint(u, v); };
  const Edit edits[] = {
      {"insert knot s", [](ON_NurbsSurface& s) { return s.InsertKnot(0, s.Domain(0).ParameterAt(0.37), 2); }, same},
      {"insert knot t", [](ON_NurbsSurface& s) { return s.InsertKnot(1, s.Domain(1).ParameterAt(0.61), 1); }, same},
      {"raise degree s", [](ON_NurbsSurface& s) { return s.IncreaseDegree(0, s.Degree(0) + 2); }, same},
      {"raise degree t", [](ON_NurbsSurface& s) { return s.IncreaseDegree(1, s.Degree(1) + 1); }, same},
      {"clamp both", [](ON_NurbsSurface& s) { return s.ClampEnd(0, 2) && s.ClampEnd(1, 2); }, same},
      {"reverse s", [](ON_NurbsSurface& s) { return s.Reverse(0); },
       [](const ON_NurbsSurface&, double u, double v) { return ON_2dPoint(-u, v); }},
      {"reverse t", [](ON_NurbsSurface& s) { return s.Reverse(1); },
       [](const ON_NurbsSurface&, double u, double v) { return ON_2dPoint(u, -v); }},
      {"transpose", [](ON_NurbsSurface& s) { return s.Transpose(); },
       [](const ON_NurbsSurface&, double u, double v) { return ON_2dPoint(v, u); }},
      {"set domains", [](ON_NurbsSurface& s) { return s.SetDomain(0, 10.0, 12.0) && s.SetDomain(1, -1.0, 0.0); },
       [](const ON_NurbsSurface& o, double u, double v) {
         return ON_2dPoint(10.0 + 2.0 * o.Domain(0).NormalizedParameterAt(u), -1.0 + o.Domain(1).NormalizedParameterAt(v));
       }},
  };
  for (const NamedSurface& ns : TestSurfaces()) {
    for (const Edit& e : edits) {
      ON_NurbsSurface edited(ns.surface);
      ASSERT_TRUE(e.apply(edited)) << ns.name << ": " << e.name;
      EXPECT_TRUE(edited.IsValid()) << ns.name << ": " << e.name;
      ExpectSameShape(ns.surface, edited, [&](double u, double v) { return e.map(ns.surface, u, v); },
                      std::string(ns.name) + ": " + e.name);
    }
  }
}

TEST(NurbsSurfaceTest, TrimKeepsThePartAndExtendContinuesTheEndSpans) {
  for (const NamedSurface& ns : TestSurfaces()) {
    SCOPED_TRACE(ns.name);
    const ON_NurbsSurface& s = ns.surface;
    for (int dir = 0; dir < 2; dir++) {
      const ON_Interval d = s.Domain(dir);
      // Parts inside, and parts from either end of the domain (on the unclamped periodic tube too).
      for (const ON_Interval& fraction : {ON_Interval(0.2, 0.65), ON_Interval(0.0, 0.65), ON_Interval(0.2, 1.0)}) {
        ON_NurbsSurface trimmed(s);
        const ON_Interval part(d.ParameterAt(fraction[0]), d.ParameterAt(fraction[1]));
        ASSERT_TRUE(trimmed.Trim(dir, part)) << dir << " " << fraction[0] << "-" << fraction[1];
        EXPECT_EQ(trimmed.Domain(dir), part);
        EXPECT_TRUE(trimmed.IsValid());
        ExpectSameShape(trimmed, s, [](double u, double v) { return ON_2dPoint(u, v); }, "trim");
      }

      ON_NurbsSurface extended(s);
      const ON_Interval wider(d[0] - 0.25 * d.Length(), d[1] + 0.5 * d.Length());
      if (s.IsClosed(dir)) {
        EXPECT_FALSE(extended.Extend(dir, wider)) << "a closed direction cannot grow";
        continue;
      }
      ASSERT_TRUE(extended.Extend(dir, wider));
      EXPECT_EQ(extended.Domain(dir), wider);
      EXPECT_TRUE(extended.IsValid());
      // Inside the old domain nothing moves; outside, the end spans' polynomials continue, which
      // is what evaluating the original outside its domain gives.
      const ON_Interval other = s.Domain(1 - dir);
      for (double a : {-0.25, -0.1, 0.0, 0.3, 1.0, 1.2, 1.5}) {
        for (double b : {0.0, 0.4, 1.0}) {
          const double x = d[0] + a * d.Length(), y = other.ParameterAt(b);
          const ON_3dPoint expected = (dir == 0) ? s.PointAt(x, y) : s.PointAt(y, x);
          const ON_3dPoint actual = (dir == 0) ? extended.PointAt(x, y) : extended.PointAt(y, x);
          EXPECT_LE(actual.DistanceTo(expected), 1e-9 * Scale(s)) << dir << " " << a << " " << b;
        }
      }
      EXPECT_FALSE(extended.Extend(dir, d)) << "nothing to extend";
    }
  }
}

TEST(NurbsSurfaceTest, ValidityRejectsBrokenData) {
  struct Case {
    const char* name;
    std::function<void(ON_NurbsSurface&)> damage;
  };
  const Case cases[] = {
      {"decreasing knots", [](ON_NurbsSurface& s) { s.m_knot[0][4] = s.m_knot[0][2] - 1.0; }},
      {"knot above the degree", [](ON_NurbsSurface& s) { s.m_knot[1][2] = s.m_knot[1][1] = s.m_knot[1][3]; }},
      {"empty first span", [](ON_NurbsSurface& s) { s.m_knot[0][3] = s.m_knot[0][2]; }},
      {"nan control point", [](ON_NurbsSurface& s) { s.CV(2, 1)[1] = std::nan(""); }},
      {"stride too small", [](ON_NurbsSurface& s) { s.m_cv_stride[1] = 2; }},
      {"order 1", [](ON_NurbsSurface& s) { s.m_order[1] = 1; }},
      {"too few points", [](ON_NurbsSurface& s) { s.m_cv_count[0] = s.m_order[0] - 1; }},
  };
  const ON_NurbsSurface good = MakeWavyPatch();
  ASSERT_TRUE(good.IsValid());
  for (const Case& c : cases) {
    ON_NurbsSurface s(good);
    c.damage(s);
    EXPECT_FALSE(s.IsValid()) << c.name;
    s.m_cv_count[0] = good.m_cv_count[0];  // let the destructor see consistent sizes
    s.m_order[1] = good.m_order[1];
  }
}

TEST(NurbsSurfaceTest, ControlPointsKeepHomogeneousForm) {
  // The conventions the IGES import relies on: SetCV of a point scaled by w and SetWeight(w)
  // give the Euclidean point back; SetWeight on a polynomial surface makes it rational.
  ON_NurbsSurface s(3, false, 2, 2, 2, 2);
  s.MakeClampedUniformKnotVector(0);
  s.MakeClampedUniformKnotVector(1);
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) s.SetCV(i, j, ON_3dPoint(i, j, i * j));
  EXPECT_TRUE(s.SetWeight(1, 1, 2.0));
  EXPECT_TRUE(s.IsRational());
  s.SetCV(1, 1, ON_3dPoint(2.0, 2.0, 2.0));  // resets the weight to 1
  EXPECT_EQ(s.Weight(1, 1), 1.0);
  EXPECT_TRUE(s.SetCV(1, 1, ON_3dPoint(2, 2, 2) * 2.0));
  EXPECT_TRUE(s.SetWeight(1, 1, 2.0));
  ON_3dPoint p;
  ASSERT_TRUE(s.GetCV(1, 1, p));
  EXPECT_EQ(p, ON_3dPoint(2, 2, 2));
  EXPECT_EQ(s.PointAt(1.0, 1.0), ON_3dPoint(2, 2, 2));
  EXPECT_TRUE(s.MakeNonRational() == false) << "a weight other than 1 keeps it rational";
  ON_NurbsSurface bad;
  EXPECT_FALSE(bad.Create(3, false, 3, 2, 2, 2)) << "fewer points than the order";
  EXPECT_FALSE(bad.IsValid());
}
