// The surface walks that evaluate rows of points at once must give the very bits that evaluating
// each point (ON_Surface::PointAt) and walking the stations one by one give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TopologyTestSupport.h"
#include "WyrCoreSurfaceRows.h"
#include "WyrCoreSurfaceSampling.h"

using namespace topology_test;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const ON_3dPoint& a, const ON_3dPoint& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// The length of the step from p to q as the speed factor measures it: the plain root of the sum of
// squares, DistanceTo where that sum is far from 1.
double StepLength(const ON_3dPoint& p, const ON_3dPoint& q) {
  const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
  const double squares = dx * dx + dy * dy + dz * dz;
  return (squares > 1.0e-200 && squares < 1.0e200) ? std::sqrt(squares) : p.DistanceTo(q);
}

// The speed factor as the plain walk computes it: three points evaluated per station.
double StationByStationFactor(const ON_Surface& surface) {
  double u_ratio = 0.0, v_ratio = 0.0;
  const ON_Interval ud = surface.Domain(0), vd = surface.Domain(1);
  const double du = 0.01 * (ud[1] - ud[0]), dv = 0.01 * (vd[1] - vd[0]);
  for (int i = 0; i <= 100; i++) {
    const double s = ud[0] + i * du;
    for (int j = 0; j <= 100; j++) {
      const double t = vd[0] + j * dv;
      if (surface.IsAtSingularity(s, t, false)) continue;
      const ON_3dPoint p = surface.PointAt(s, t);
      const double mu = StepLength(p, surface.PointAt(s + du, t));
      const double mv = StepLength(p, surface.PointAt(s, t + dv));
      if (mu > DBL_MIN) u_ratio = std::max(u_ratio, du / mu);
      if (mv > DBL_MIN) v_ratio = std::max(v_ratio, dv / mv);
    }
  }
  return std::max(u_ratio, v_ratio);
}

// A NURBS surface with uneven knots (a double inner knot in u), orders 3 x 5, control points on a
// twisted sheet; rational with uneven weights when asked.
std::unique_ptr<ON_NurbsSurface> MakeUnevenNurbs(bool rational) {
  auto s = std::make_unique<ON_NurbsSurface>(3, rational, 3, 5, 6, 7);
  const double uk[] = {0.1, 0.1, 0.25, 0.4, 0.4, 0.9, 1.3};
  const double vk[] = {-2, -2, -2, -2, -1.3, -0.2, 0.5, 3, 3, 3, 3};
  for (int i = 0; i < s->KnotCount(0); i++) s->m_knot[0][i] = uk[i];
  for (int i = 0; i < s->KnotCount(1); i++) s->m_knot[1][i] = vk[i];
  for (int i = 0; i < 6; i++) {
    for (int j = 0; j < 7; j++) {
      const ON_3dPoint p(i * 1.7 + 0.3 * j, j * 0.9 - 0.2 * i * i, std::sin(1.3 * i) * std::cos(0.4 * j) * 5.0);
      if (rational) {
        const double w = 0.6 + 0.13 * ((i * 7 + j * 3) % 5);
        s->SetCV(i, j, ON_4dPoint(p.x * w, p.y * w, p.z * w, w));
      } else {
        s->SetCV(i, j, p);
      }
    }
  }
  return s;
}

struct Surfaces {
  std::vector<std::pair<std::string, std::unique_ptr<ON_Surface>>> all;
  void Add(const std::string& name, ON_Surface* s) { all.emplace_back(name, std::unique_ptr<ON_Surface>(s)); }
};

// NURBS (plain, rational, uneven, with collapsed sides), surfaces of revolution in both parameter
// orders and with a rescaled angle domain, planes (with and without rescaled domains) and a sum
// surface.
Surfaces TestSurfaces() {
  Surfaces s;
  s.Add("bicubic hill", MakeHill().release());
  s.Add("uneven NURBS", MakeUnevenNurbs(false).release());
  s.Add("uneven rational NURBS", MakeUnevenNurbs(true).release());
  auto sphere = MakeSphere(2.5);
  auto* nurbs_sphere = new ON_NurbsSurface;
  EXPECT_TRUE(sphere->GetNurbForm(*nurbs_sphere) > 0);
  s.Add("NURBS sphere (rational, two collapsed sides)", nurbs_sphere);
  s.Add("sphere of revolution", sphere.release());
  s.Add("torus of revolution", MakeTorus(3.0, 0.7).release());
  auto cone = MakeCone(1.5, 4.0);
  cone->Transpose();
  s.Add("transposed cone (apex on a u side)", cone.release());
  auto cylinder = MakeCylinder(0.8, 2.0);
  cylinder->SetDomain(0, 0.0, 1.0);  // angle parameter no longer the angle
  cylinder->SetDomain(1, 0.3, 0.7);
  s.Add("cylinder with rescaled domains", cylinder.release());
  s.Add("plane", MakePlane(-1.1, 2.3, 0.7, 5.9).release());
  auto tilted = MakePlane(-1.1, 2.3, 0.7, 5.9);
  tilted->m_plane = ON_Plane(ON_3dPoint(0.3, -2.0, 1.7), ON_3dVector(1.0, 0.4, -0.2), ON_3dVector(-0.3, 1.0, 0.9));
  tilted->SetDomain(0, 0.0, 1.0);  // parameters no longer the plane's coordinates
  tilted->SetDomain(1, -3.0, 0.25);
  s.Add("tilted plane with rescaled domains", tilted.release());
  auto* swept = new ON_SumSurface;
  const ON_Arc arc(ON_Circle(ON_Plane::World_xy, ON_3dPoint(0.4, -0.3, 0.2), 1.7), ON_Interval(0.3, 2.9));
  EXPECT_TRUE(swept->Create(ON_ArcCurve(arc), ON_LineCurve(ON_3dPoint(1.0, 2.0, -0.5), ON_3dPoint(1.3, 2.2, 3.5))));
  s.Add("arc swept along a line (sum surface)", swept);
  return s;
}

}  // namespace

TEST(CoreSurfaceRows, RowsAreBitwiseThePointsOneByOne) {
  const Surfaces surfaces = TestSurfaces();
  for (const auto& [name, surface] : surfaces.all) {
    const ON_Interval ud = surface->Domain(0), vd = surface->Domain(1);
    std::vector<double> ts;
    for (int j = 0; j <= 40; j++) ts.push_back(vd[0] + j * (vd.Length() / 37.0));  // beyond the end too
    const WyrCoreSurfaceRows rows(*surface, ts);
    std::vector<ON_3dPoint> row;
    int differing = 0;
    for (int i = -2; i <= 40; i++) {
      const double s = ud[0] + i * (ud.Length() / 37.0);
      rows.Row(s, row, (i % 2 == 0) ? -1 : 17);
      ASSERT_EQ(row.size(), (i % 2 == 0) ? ts.size() : 17u) << name;
      for (size_t k = 0; k < row.size(); k++) differing += SameBits(row[k], surface->PointAt(s, ts[k])) ? 0 : 1;
    }
    EXPECT_EQ(0, differing) << name;
  }
}

TEST(CoreSurfaceRows, SpeedFactorIsBitwiseThatOfTheStationByStationWalk) {
  const Surfaces surfaces = TestSurfaces();
  for (const auto& [name, surface] : surfaces.all) {
    const double expected = StationByStationFactor(*surface);
    const double factor = SurfaceParameterSpeedFactor(surface.get());
    EXPECT_TRUE(SameBits(expected, factor)) << name << ": " << expected << " and " << factor;
    EXPECT_GT(factor, 0.0) << name;
  }
}
