// Closest points searched many times on one surface, and grids of points of a surface of
// revolution evaluated in one go, must answer exactly (the same bits) as the one-at-a-time calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "opennurbs.h"
#include "opennurbs_surface_closest_point.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A surface of revolution about the z axis through (0, 0, 1) and (0, 0, 3) of the given profile.
std::unique_ptr<ON_RevSurface> Revolve(ON_Curve* profile, double a0 = 0.0, double a1 = 2.0 * ON_PI) {
  auto rev = std::make_unique<ON_RevSurface>();
  rev->m_curve = profile;
  rev->m_axis = ON_Line(ON_3dPoint(0.0, 0.0, 1.0), ON_3dPoint(0.0, 0.0, 3.0));
  rev->SetAngleRadians(a0, a1);
  return rev;
}

struct NamedSurface {
  std::string name;
  std::unique_ptr<ON_Surface> surface;
};

// Profiles of every kind the import revolves (line, arc, NURBS, a 2-D curve), touching the axis
// (poles, an apex) or not, in both parameter orders, part turns and angle domains that are not the
// angle.
std::vector<NamedSurface> Revolutions() {
  std::vector<NamedSurface> all;
  const ON_Plane xz(ON_3dPoint(0.0, 0.0, 1.0), ON_3dVector(1.0, 0.0, 0.0), ON_3dVector(0.0, 0.0, 1.0));
  all.push_back({"sphere (poles on the axis)",
                 Revolve(new ON_ArcCurve(ON_Arc(ON_Circle(xz, 2.0), ON_Interval(-0.5 * ON_PI, 0.5 * ON_PI))))});
  auto cone = Revolve(new ON_LineCurve(ON_3dPoint(0.0, 0.0, 1.0), ON_3dPoint(1.5, 0.0, 4.0)));
  cone->Transpose();
  all.push_back({"transposed cone (apex on the axis)", std::move(cone)});
  auto part = Revolve(new ON_LineCurve(ON_3dPoint(0.8, 0.0, 0.0), ON_3dPoint(0.8, 0.0, 2.0)), 0.3, 2.1);
  part->SetDomain(0, -1.0, 4.0);  // the angle parameter is no longer the angle
  all.push_back({"part cylinder with a rescaled angle domain", std::move(part)});
  auto* wavy = new ON_NurbsCurve(3, false, 4, 5);
  const double knots[] = {0.0, 0.0, 0.0, 0.7, 2.0, 2.0, 2.0};
  for (int i = 0; i < 7; i++) wavy->m_knot[i] = knots[i];
  const ON_3dPoint cvs[] = {{1.0, 0.2, -1.0}, {2.0, 0.0, -0.5}, {0.5, -0.3, 0.5}, {1.5, 0.0, 1.2}, {0.8, 0.1, 2.0}};
  for (int i = 0; i < 5; i++) wavy->SetCV(i, cvs[i]);
  all.push_back({"free-form profile", Revolve(wavy)});
  auto* flat = new ON_LineCurve(ON_2dPoint(0.5, -1.0), ON_2dPoint(2.5, 1.5));
  all.push_back({"profile of dimension 2", Revolve(flat, 0.0, 1.5 * ON_PI)});
  return all;
}

// Test points: on and off the surfaces, on the axis (where whole rings of samples are equally
// near), at the centre of the sphere (every sample equally near), far away.
std::vector<ON_3dPoint> TestPoints() {
  std::vector<ON_3dPoint> points = {{0.0, 0.0, 1.0},  {0.0, 0.0, 2.5},   {0.0, 0.0, -7.0}, {2.0, 0.0, 1.0},
                                    {0.3, -1.9, 1.4}, {-1.2, 0.7, 3.9}, {40.0, -3.0, 9.0}, {1e-9, 0.0, 3.0}};
  for (int k = 0; k < 12; k++) {
    const double a = 0.55 * k, r = 0.2 + 0.3 * k;
    points.emplace_back(r * std::cos(a), r * std::sin(a), 1.0 + 0.4 * std::sin(1.7 * k));
  }
  return points;
}

}  // namespace

TEST(RevSurfacePointGrid, GridPointsAreBitwiseThePointsOneByOne) {
  for (const NamedSurface& item : Revolutions()) {
    const ON_Surface& s = *item.surface;
    const auto& rev = static_cast<const ON_RevSurface&>(s);
    const ON_Interval ud = s.Domain(0), vd = s.Domain(1);
    std::vector<double> us, vs;  // inside, on and beyond the domain ends
    for (int i = -2; i <= 23; i++) us.push_back(ud.ParameterAt(i / 21.0));
    for (int j = -1; j <= 14; j++) vs.push_back(vd.ParameterAt(j / 13.0));
    std::vector<ON_3dPoint> grid(us.size() * vs.size());
    std::unique_ptr<bool[]> ok(new bool[grid.size()]);
    ASSERT_TRUE(rev.EvPointGrid(static_cast<int>(us.size()), us.data(), static_cast<int>(vs.size()), vs.data(),
                                grid.data(), ok.get()))
        << item.name;
    int differing = 0;
    for (size_t i = 0; i < us.size(); i++) {
      for (size_t j = 0; j < vs.size(); j++) {
        ON_3dPoint p;
        const bool evaluated = s.EvPoint(us[i], vs[j], p);
        const size_t k = i * vs.size() + j;
        if (evaluated != ok[k] || (evaluated && !(SameBits(p.x, grid[k].x) && SameBits(p.y, grid[k].y) &&
                                                  SameBits(p.z, grid[k].z)))) {
          differing++;
        }
      }
    }
    EXPECT_EQ(0, differing) << item.name;
  }
}

TEST(RevSurfacePointGrid, NothingWithoutAProfileOrArrays) {
  ON_RevSurface empty;
  const double u[] = {0.5}, v[] = {0.5};
  ON_3dPoint p;
  bool ok = true;
  EXPECT_FALSE(empty.EvPointGrid(1, u, 1, v, &p, &ok));
  EXPECT_FALSE(ok);
  auto cylinder = Revolve(new ON_LineCurve(ON_3dPoint(1.0, 0.0, 0.0), ON_3dPoint(1.0, 0.0, 1.0)));
  EXPECT_FALSE(cylinder->EvPointGrid(1, u, 1, v, nullptr, &ok));
  EXPECT_FALSE(cylinder->EvPointGrid(1, nullptr, 1, v, &p, &ok));
  EXPECT_TRUE(cylinder->EvPointGrid(0, nullptr, 1, v, &p, &ok));  // an empty grid
}

TEST(SurfaceClosestPointSearch, AnswersAsGetClosestPointOnEachCall) {
  std::vector<NamedSurface> surfaces = Revolutions();
  auto* nurbs = new ON_NurbsSurface;
  ASSERT_GT(surfaces.front().surface->GetNurbForm(*nurbs), 0);
  surfaces.push_back({"NURBS sphere (rational, two collapsed sides)", std::unique_ptr<ON_Surface>(nurbs)});
  const ON_Interval part_u(0.2, 1.1), part_v(-0.4, 0.3);
  for (const NamedSurface& item : surfaces) {
    const ON_Surface& s = *item.surface;
    for (const bool restricted : {false, true}) {
      const ON_Interval* sd = restricted ? &part_u : nullptr;
      const ON_Interval* td = restricted ? &part_v : nullptr;
      ON_SurfaceClosestPointSearch search(s, sd, td);
      for (const ON_3dPoint& p : TestPoints()) {
        // Each point twice and with a maximum distance: the second answer comes from the first.
        for (const double maximum : {0.0, 0.0, 0.25, 3.0}) {
          double s0 = -1.0, t0 = -1.0, s1 = -1.0, t1 = -1.0;
          const bool expected = s.GetClosestPoint(p, &s0, &t0, maximum, sd, td);
          const bool got = search.GetClosestPoint(p, &s1, &t1, maximum);
          EXPECT_EQ(expected, got) << item.name << " at " << p.x << "," << p.y << "," << p.z;
          EXPECT_TRUE(SameBits(s0, s1) && SameBits(t0, t1))
              << item.name << (restricted ? " (restricted)" : "") << " at " << p.x << "," << p.y << "," << p.z
              << ": " << s0 << "," << t0 << " and " << s1 << "," << t1;
        }
      }
      const ON_3dPoint invalid(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);
      double a = 7.0, b = 8.0;
      EXPECT_FALSE(search.GetClosestPoint(invalid, &a, &b)) << item.name;
      EXPECT_EQ(7.0, a);
      EXPECT_EQ(8.0, b);
    }
  }
}
