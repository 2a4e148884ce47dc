#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PolygonTriangulation.h"

namespace {

using Polygon = std::vector<ON_3dPoint>;

// A comb: a base bar with `teeth` upward teeth, every gap between them a deep notch.
Polygon Comb(int teeth) {
  Polygon p;
  p.push_back(ON_3dPoint(0, 0, 0));
  p.push_back(ON_3dPoint(2.0 * teeth - 1, 0, 0));
  for (int t = teeth - 1; t >= 0; --t) {
    p.push_back(ON_3dPoint(2.0 * t + 1, 10, 0));
    p.push_back(ON_3dPoint(2.0 * t, 10, 0));
    if (t > 0) {
      p.push_back(ON_3dPoint(2.0 * t, 1, 0));
      p.push_back(ON_3dPoint(2.0 * t - 1, 1, 0));
    }
  }
  return p;
}

// A star of `tips` points: every other corner lies on the inner circle, so half are reflex.
Polygon Star(int tips, double inner) {
  Polygon p;
  for (int i = 0; i < 2 * tips; ++i) {
    const double angle = M_PI * i / tips, r = (i % 2) ? inner : 1.0;
    p.push_back(ON_3dPoint(r * std::cos(angle), r * std::sin(angle), 0));
  }
  return p;
}

Polygon Circle(int corners) { return Star(corners / 2, 1.0); }

// A star-shaped polygon whose radius wanders between 0.2 and 1 from corner to corner, like a
// coastline (step 0 to 0.01) or a burst of spikes (any radius at every corner): simple, and about
// half of its corners reflex.
Polygon RandomStar(int corners, double step) {
  Polygon p;
  unsigned state = 12345;
  double r = 0.6;
  for (int i = 0; i < corners; ++i) {
    state = state * 1103515245u + 12345u;
    const double random = ((state >> 8) % 10000) / 10000.0;
    r = step > 0 ? std::clamp(r + step * (random - 0.5), 0.2, 1.0) : 0.2 + 0.8 * random;
    const double angle = 2 * M_PI * i / corners;
    p.push_back(ON_3dPoint(r * std::cos(angle), r * std::sin(angle), 0));
  }
  return p;
}

// The polygon turned about the axis (1, 1, 1) and moved: the clipping must not depend on the plane.
Polygon Tilted(Polygon p) {
  const ON_3dVector axis = ON_3dVector(1, 1, 1) * (1.0 / std::sqrt(3.0));
  const double c = std::cos(0.7), s = std::sin(0.7);
  for (ON_3dPoint& q : p) {
    const ON_3dVector v(q.x, q.y, q.z);
    const double d = axis.x * v.x + axis.y * v.y + axis.z * v.z;
    const ON_3dVector k(axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x);
    q = ON_3dPoint(v.x * c + k.x * s + axis.x * d * (1 - c) + 100, v.y * c + k.y * s + axis.y * d * (1 - c) - 50,
                   v.z * c + k.z * s + axis.z * d * (1 - c) + 7);
  }
  return p;
}

ON_3dVector CrossOf(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c) {
  const ON_3dVector u = b - a, v = c - a;
  return ON_3dVector(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

// Twice the area vector of the polygon (Newell).
ON_3dVector AreaVector(const Polygon& p) {
  ON_3dVector n(0, 0, 0);
  for (size_t i = 0; i < p.size(); ++i) {
    const ON_3dPoint &a = p[i], &b = p[(i + 1) % p.size()];
    n = n + ON_3dVector((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return n;
}

double DotOf(const ON_3dVector& a, const ON_3dVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

std::vector<CornerTriangle> Triangulate(const Polygon& p) {
  std::vector<CornerTriangle> triangles;
  TriangulatePolygon(p.data(), static_cast<int>(p.size()), triangles);
  return triangles;
}

// The triangles of a simple polygon cover it exactly when each turns the polygon's way and their
// areas add up to its area: a triangle outside it (a concave corner cut wrongly) or overlapping
// another makes the sum larger.
void ExpectCovers(const Polygon& p, const std::vector<CornerTriangle>& triangles) {
  ASSERT_EQ(triangles.size(), p.size() - 2);
  const ON_3dVector area = AreaVector(p);
  const double total = std::sqrt(DotOf(area, area));
  const ON_3dVector normal = area * (1.0 / total);
  double sum = 0.0;
  std::set<int> used;
  for (const CornerTriangle& t : triangles) {
    for (int k : t) {
      ASSERT_GE(k, 0);
      ASSERT_LT(k, static_cast<int>(p.size()));
      used.insert(k);
    }
    const double a = DotOf(CrossOf(p[t[0]], p[t[1]], p[t[2]]), normal);
    EXPECT_GT(a, -1e-9 * total) << "triangle " << t[0] << " " << t[1] << " " << t[2] << " turns the other way";
    sum += std::fabs(a);
  }
  EXPECT_NEAR(sum, total, 1e-9 * total);
  EXPECT_EQ(used.size(), p.size());
}

}  // namespace

TEST(TriangulatePolygonTest, ConvexAndConcavePolygonsAreCoveredWithoutOverlap) {
  Polygon clockwise = Comb(5);
  std::reverse(clockwise.begin(), clockwise.end());
  Polygon spiral;  // a corridor winding three times round: most ears are blocked by a far corner
  for (int i = 0; i <= 150; ++i) {
    const double angle = 6 * M_PI * i / 150, r = 1 + angle / M_PI;
    spiral.push_back(ON_3dPoint(r * std::cos(angle), r * std::sin(angle), 0));
  }
  for (int i = 150; i >= 0; --i) {
    const double angle = 6 * M_PI * i / 150, r = 1 + angle / M_PI - 0.8;
    spiral.push_back(ON_3dPoint(r * std::cos(angle), r * std::sin(angle), 0));
  }
  const struct {
    const char* name;
    Polygon polygon;
  } cases[] = {
      {"pentagon", Circle(5 * 2)},
      {"64-corner circle", Circle(64)},
      {"L shape", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}},
      {"arrow head with its reflex corner first", {{1, 0.5, 0}, {0, 0, 0}, {3, 1, 0}, {0, 2, 0}, {1, 1.5, 0}}},
      {"star", Star(9, 0.3)},
      {"comb", Comb(20)},
      {"comb wound clockwise", clockwise},
      {"spiral", spiral},
      {"tilted comb", Tilted(Comb(7))},
      {"tilted star", Tilted(Star(12, 0.2))},
      {"corners on an edge", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCovers(c.polygon, Triangulate(c.polygon));
  }
}

TEST(TriangulatePolygonTest, WarpedPolygonIsClippedInItsBestFitPlane) {
  // A concave hexagon whose corners rise and fall a little off the xy plane.
  Polygon p = {{0, 0, 0.05}, {4, 0, -0.05}, {4, 4, 0.05}, {2, 1, -0.05}, {0, 4, 0.05}, {-0.5, 2, -0.05}};
  const std::vector<CornerTriangle> triangles = Triangulate(p);
  ASSERT_EQ(triangles.size(), 4u);
  for (const CornerTriangle& t : triangles) {
    SCOPED_TRACE(std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]));
    EXPECT_GT(CrossOf(p[t[0]], p[t[1]], p[t[2]]).z, 0.0);
  }
  const Polygon flat = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 1, 0}, {0, 4, 0}, {-0.5, 2, 0}};
  ExpectCovers(flat, triangles);
}

TEST(TriangulatePolygonTest, RepeatedAndDegenerateCorners) {
  const struct {
    const char* name;
    Polygon polygon;
    size_t triangles;
  } cases[] = {
      {"fewer than three corners", {{0, 0, 0}, {1, 0, 0}}, 0},
      {"a corner repeated", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}}, 3},
      {"closed by repeating the first corner", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}, {0, 0, 0}}, 3},
      {"all at one point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0},
      {"all on one line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, 3},
      {"a corner not a number", {{0, 0, 0}, {1, 0, 0}, {NAN, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}}, 3},
      {"a figure eight", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {-1, 1, 0}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CornerTriangle> triangles = Triangulate(c.polygon);
    EXPECT_EQ(triangles.size(), c.triangles);
    for (const CornerTriangle& t : triangles) {
      EXPECT_NE(t[0], t[1]);
      EXPECT_NE(t[1], t[2]);
      EXPECT_NE(t[0], t[2]);
      for (int k : t) EXPECT_TRUE(k >= 0 && k < static_cast<int>(c.polygon.size()));
    }
  }
  // Repeated corners are left out of every triangle.
  const Polygon repeated = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}};
  for (const CornerTriangle& t : Triangulate(repeated))
    for (int k : t) EXPECT_NE(k, 2);
}

static double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

TEST(TriangulatePolygonTest, LargeAndTangledPolygonsFinishQuickly) {
  // Corners scattered on a crossing zigzag: no ear is clean, so only the work limit ends the
  // clipping in good time.
  Polygon tangled;
  for (long long i = 0; i < 200000; ++i) tangled.push_back(ON_3dPoint((i * 7919) % 1000, (i * 104729) % 997, 0));
  const struct {
    const char* name;
    Polygon polygon;
  } cases[] = {
      {"circle of 200000 corners", Circle(200000)},
      {"comb of 50000 teeth", Comb(50000)},
      {"coastline of 200000 corners", RandomStar(200000, 0.01)},
      {"spikes of 10000 corners", RandomStar(10000, 0)},
      {"tangled 200000 corners", tangled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The thread's own processor time: a busy machine must not make a linear run look quadratic.
    const double start = ThreadCpuSeconds();
    const std::vector<CornerTriangle> triangles = Triangulate(c.polygon);
    const double seconds = ThreadCpuSeconds() - start;
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(triangles.size(), c.polygon.size() - 2);
  }
  for (const Polygon& p : {Comb(50000), RandomStar(200000, 0.01), RandomStar(10000, 0)}) ExpectCovers(p, Triangulate(p));
}
