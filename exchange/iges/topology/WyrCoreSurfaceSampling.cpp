#include "WyrCoreSurfaceSampling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "WyrCoreSurfaceRows.h"

namespace {

const double kMinimumParameterTolerance = 1.0e-4;
// A side of the domain whose points all lie within this fraction of the surface's size of each
// other is collapsed, whether or not the surface reports it singular (a profile of revolution
// ending a rounding off its axis).
const double kCollapsedSideFraction = 1.0e-6;
const int kSideSamples = 10;  // intervals along a side and across the surface where it is sampled

// The point of the side (0 south, 1 east, 2 north, 3 west) at the fraction f along it.
ON_3dPoint SidePoint(const ON_Surface& surface, int side, double f) {
  const ON_Interval u = surface.Domain(0), v = surface.Domain(1);
  switch (side) {
    case 0: return surface.PointAt(u.ParameterAt(f), v[0]);
    case 1: return surface.PointAt(u[1], v.ParameterAt(f));
    case 2: return surface.PointAt(u.ParameterAt(f), v[1]);
    default: return surface.PointAt(u[0], v.ParameterAt(f));
  }
}

// The box of the surface's points at kSideSamples + 1 stations each way over its domain.
ON_BoundingBox SampledBox(const ON_Surface& surface) {
  ON_BoundingBox box;
  const ON_Interval u = surface.Domain(0), v = surface.Domain(1);
  for (int i = 0; i <= kSideSamples; i++) {
    const double f = static_cast<double>(i) / kSideSamples;
    for (int j = 0; j <= kSideSamples; j++) {
      box.Set(surface.PointAt(u.ParameterAt(f), v.ParameterAt(static_cast<double>(j) / kSideSamples)), i + j > 0);
    }
  }
  return box;
}

// Whether the side's points lie within kCollapsedSideFraction of the size (the box of
// SampledBox) of each other.
bool IsNearlyCollapsed(const ON_Surface& surface, int side, const ON_BoundingBox& size) {
  ON_BoundingBox edge;
  for (int i = 0; i <= kSideSamples; i++) {
    edge.Set(SidePoint(surface, side, static_cast<double>(i) / kSideSamples), i > 0);
  }
  return edge.IsValid() && size.IsValid() &&
         edge.Diagonal().Length() <= kCollapsedSideFraction * size.Diagonal().Length();
}

const int kStations = 100;  // steps per direction: 101 stations

// ON_Surface::IsAtSingularity (s, t, not exact) for the stations of one surface, with what that
// test looks up at every call (the singular sides, the derivatives at the middle of the domain)
// found once, and with the sides that collapse almost to a point counted as singular too: their
// stations move the surface by next to nothing and would blow the parameter tolerance up.
class SingularStations {
 public:
  explicit SingularStations(const ON_Surface& surface) : m_surface(surface) {
    const ON_BoundingBox size = SampledBox(surface);
    for (int side = 0; side < 4; side++)
      m_singular[side] = surface.IsSingular(side) || IsNearlyCollapsed(surface, side, size);
    m_any = m_singular[0] || m_singular[1] || m_singular[2] || m_singular[3];
    m_domain[0] = surface.Domain(0);
    m_domain[1] = surface.Domain(1);
    m_mid[0] = m_domain[0].Mid();
    m_mid[1] = m_domain[1].Mid();
    if (m_any) {
      ON_3dPoint p;
      m_mid_ok = surface.Ev1Der(m_mid[0], m_mid[1], p, m_mid_der[0], m_mid_der[1]);
    }
  }

  bool At(double s, double t) const {
    if (!m_any) return false;
    const ON_Interval& sd = m_domain[0];
    const ON_Interval& td = m_domain[1];
    // The exact test: on a collapsed side.
    if (s == sd[0]) {
      if (m_singular[3]) return true;
    } else if (s == sd[1]) {
      if (m_singular[1]) return true;
    }
    if (t == td[0]) {
      if (m_singular[0]) return true;
    } else if (t == td[1]) {
      if (m_singular[2]) return true;
    }
    // Near a collapsed side the partial derivative along that side shrinks to nothing.
    bool check[2] = {false, false};
    if (m_singular[s < m_mid[0] ? 3 : 1]) check[1] = true;
    if (!check[1] && m_singular[t < m_mid[1] ? 0 : 2]) check[0] = true;
    if (!check[0] && !check[1]) return false;
    ON_3dPoint p;
    ON_3dVector d[2];
    if (!m_surface.Ev1Der(s, t, p, d[0], d[1]) || !m_mid_ok) return false;
    for (int i = 0; i < 2; i++) {
      if (check[i] && d[i].Length() < 1.0e-6 * m_mid_der[i].Length()) return true;
    }
    return false;
  }

 private:
  const ON_Surface& m_surface;
  bool m_singular[4] = {false, false, false, false};
  bool m_any = false;
  ON_Interval m_domain[2];
  double m_mid[2] = {0.0, 0.0};
  bool m_mid_ok = false;
  ON_3dVector m_mid_der[2];
};

// The length of the step from p to q: the plain square root of the sum of squares where that sum
// is near enough to 1 to neither overflow nor lose digits, ON_3dPoint::DistanceTo otherwise.
double StepLength(double dx, double dy, double dz, double& squares) {
  squares = dx * dx + dy * dy + dz * dz;
  if (squares > 1.0e-200 && squares < 1.0e200) return std::sqrt(squares);
  return ON_Length3d(dx, dy, dz);
}

// The shortest step length above DBL_MIN between pairs of points. A step whose sum of squares is
// at least the shortest one's is no shorter (the square root is monotone), so only the few
// shorter sums need their root.
class ShortestStep {
 public:
  // Whether the pair p, q would become the shortest; distance and squares are then its own.
  bool Shorter(const ON_3dPoint& p, const ON_3dPoint& q, double& distance, double& squares) const {
    const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    squares = dx * dx + dy * dy + dz * dz;
    if (m_plain && squares >= m_squares && squares < 1.0e200) return false;
    distance = StepLength(dx, dy, dz, squares);
    return distance > DBL_MIN && (!m_found || distance < m_shortest);
  }

  void Accept(double distance, double squares) {
    m_found = true;
    m_shortest = distance;
    m_squares = squares;
    m_plain = squares > 1.0e-200 && squares < 1.0e200;
  }

  // max over the pairs of step / distance, 0 when there is none: rounded division is monotone, so
  // that is step / the shortest distance.
  double LargestRatio(double step) const { return m_found ? std::max(0.0, step / m_shortest) : 0.0; }

 private:
  bool m_found = false;
  double m_shortest = 0.0;
  bool m_plain = false;    // the shortest's length is the plain root of m_squares
  double m_squares = 0.0;  // the shortest's sum of squares
};

// Walks the 101 x 101 stations of the domain (and one step beyond each last one) and reports, per
// direction, the largest ratio of parameter step to the 3-D distance it moves the surface.
//
// Station (i, j) at (s, t) compares P(s, t) with P(s + du, t) and P(s, t + dv). Each point is
// evaluated once: s + du is usually bitwise the next station's s (then the next row's point is
// taken), and likewise t + dv; where rounding makes them differ, the point is evaluated at s + du
// or t + dv itself, so the result is exactly that of evaluating all three points per station.
void LargestStepRatios(const ON_Surface& surface, double& u_ratio, double& v_ratio) {
  u_ratio = 0.0;
  v_ratio = 0.0;
  const ON_Interval ud = surface.Domain(0), vd = surface.Domain(1);
  const double du = 0.01 * (ud[1] - ud[0]), dv = 0.01 * (vd[1] - vd[0]);
  const SingularStations singular(surface);

  // Columns 0..100 are the stations' t; then, for each station j, t + dv where it is not column j + 1.
  std::vector<double> ts(kStations + 1);
  for (int j = 0; j <= kStations; j++) ts[j] = vd[0] + j * dv;
  std::vector<int> t_next(kStations + 1);
  for (int j = 0; j <= kStations; j++) {
    const double t = ts[j] + dv;
    if (j < kStations && t == ts[j + 1]) {
      t_next[j] = j + 1;
    } else {
      t_next[j] = static_cast<int>(ts.size());
      ts.push_back(t);
    }
  }
  const WyrCoreSurfaceRows rows(surface, ts);

  ShortestStep u_steps, v_steps;
  std::vector<ON_3dPoint> row, next;
  rows.Row(ud[0] + 0 * du, row);
  for (int i = 0; i <= kStations; i++) {
    const double s = ud[0] + i * du;
    const double s_step = s + du;
    const bool next_is_station = i < kStations && s_step == ud[0] + (i + 1) * du;
    rows.Row(s_step, next, next_is_station ? -1 : kStations + 1);
    for (int j = 0; j <= kStations; j++) {
      // A station that shortens neither step leaves the result as it is, singular or not.
      double u_distance = 0.0, u_squares = 0.0, v_distance = 0.0, v_squares = 0.0;
      const bool u_shorter = u_steps.Shorter(row[j], next[j], u_distance, u_squares);
      const bool v_shorter = v_steps.Shorter(row[j], row[t_next[j]], v_distance, v_squares);
      if (!u_shorter && !v_shorter) continue;
      if (singular.At(s, ts[j])) continue;
      if (u_shorter) u_steps.Accept(u_distance, u_squares);
      if (v_shorter) v_steps.Accept(v_distance, v_squares);
    }
    if (i == kStations) break;
    if (next_is_station) {
      row.swap(next);
    } else {
      rows.Row(ud[0] + (i + 1) * du, row);
    }
  }
  u_ratio = u_steps.LargestRatio(du);
  v_ratio = v_steps.LargestRatio(dv);
}

}  // namespace

bool IsClosedBySampling(const ON_Surface* surface, int dir, double tolerance) {
  if (surface == nullptr) return false;
  const ON_Interval ud = surface->Domain(0), vd = surface->Domain(1);
  for (int k = 0; k <= 10; k++) {
    ON_3dPoint a, b;
    if (dir == 0) {
      const double t = vd[0] + k * 0.1 * (vd[1] - vd[0]);
      a = surface->PointAt(ud[0], t);
      b = surface->PointAt(ud[1], t);
    } else {
      const double s = ud[0] + k * 0.1 * (ud[1] - ud[0]);
      a = surface->PointAt(s, vd[0]);
      b = surface->PointAt(s, vd[1]);
    }
    if (!(a.DistanceTo(b) <= tolerance)) return false;
  }
  return true;
}

double SurfaceParameterSpeedFactor(const ON_Surface* surface) {
  if (surface == nullptr) return 0.0;
  double u_ratio, v_ratio;
  LargestStepRatios(*surface, u_ratio, v_ratio);
  return std::max(u_ratio, v_ratio);
}

double SurfaceParameterTolerance(const ON_Surface* surface, double tolerance) {
  if (surface == nullptr) return kMinimumParameterTolerance;
  double u_ratio, v_ratio;
  LargestStepRatios(*surface, u_ratio, v_ratio);
  return std::max({kMinimumParameterTolerance, u_ratio * tolerance, v_ratio * tolerance});
}

double SnapToSide(const ON_Interval& domain, double c, double tolerance) {
  const double d0 = std::fabs(c - domain[0]), d1 = std::fabs(c - domain[1]);
  if (d0 <= d1 && d0 <= tolerance) return domain[0];
  if (d1 < d0 && d1 <= tolerance) return domain[1];
  return c;
}

int SeamKindNear(const ON_Surface* surface, double u, double v, double tolerance) {
  if (surface == nullptr) return 0;
  int kind = 0;
  const double c[2] = {u, v};
  for (int dir = 0; dir < 2; dir++) {
    if (!surface->IsClosed(dir)) continue;
    const ON_Interval d = surface->Domain(dir);
    if (SnapToSide(d, c[dir], tolerance) != c[dir] || c[dir] == d[0] || c[dir] == d[1]) kind += dir + 1;
  }
  return kind;
}
