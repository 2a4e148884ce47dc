#include "WyrCoreClosestPoint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>

#include "WyrCoreSurfaceSearch.h"

namespace {

const double kNewtonFlat = 2.220446049250313e-16;  // 2^-52
const int kCurveStations = 501;
const int kCurveTile = 16;  // consecutive curve stations per tile
const int kSurfaceStations = 51;
const int kCurveNewtonSteps = 40;
const int kSurfaceNewtonSteps = 80;
// A Newton step moving the surface point by less than this many units in the last place of the
// coordinates is rounding noise: the search has settled.
const double kSettledMove = 1024.0 * kNewtonFlat;

// Whether two parameter values are the same number, bit for bit (0 and -0 differ).
bool SameValue(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// The iterates of a Newton search of at most Steps steps, each step depending on the iterate alone
// (u, v; a curve's search leaves v at 0), with the distance measured at each. Once an iterate
// repeats an earlier one, the search runs round that cycle for the rest of its steps and gets no
// nearer than it has been: where it ends is known without taking them. (A point farther than the
// tolerance keeps a search going round its foot point by rounding, often in cycles of ten or more
// iterates.)
template <int Steps>
class IterateHistory {
 public:
  // The iterate at which step `step` measured distance d.
  void Record(int step, double u, double v, double d) {
    m_u[step] = u;
    m_v[step] = v;
    m_d[step] = d;
  }

  // When (u, v), the iterate after step `step`, repeats an earlier one: (u, v) become the iterate
  // after the last step and last_distance the distance the last step measures; true.
  bool EndOfCycle(int step, double& u, double& v, double& last_distance) const {
    for (int first = step; first >= 0; first--) {
      if (!SameValue(u, m_u[first]) || !SameValue(v, m_v[first])) continue;
      const int period = step + 1 - first;
      const int after_last = first + (Steps - first) % period, last = first + (Steps - 1 - first) % period;
      u = m_u[after_last];
      v = m_v[after_last];
      last_distance = m_d[last];
      return true;
    }
    return false;
  }

 private:
  double m_u[Steps], m_v[Steps], m_d[Steps];
};

// Whether a Newton search at q, distance d from point, has settled farther away than tolerance: its
// step (du, dv), with partial derivatives su and sv at q, moves the surface point by no more than
// the rounding of the coordinates (further steps only wander round the foot point), and all the
// steps left, each as long, could not bring it within tolerance.
bool SettledFarther(const ON_3dPoint& q, const ON_3dPoint& point, const ON_3dVector& su, const ON_3dVector& sv,
                    double du, double dv, double d, double tolerance) {
  const double scale = std::max(q.MaximumCoordinate(), point.MaximumCoordinate());
  const double move = (du * su + dv * sv).Length();
  return move <= kSettledMove * scale && d - tolerance > kSurfaceNewtonSteps * move;
}

// The station parameters of the coarse walk over a curve's domain.
double StationParameter(const ON_Interval& domain, int i) { return domain[0] + i * (0.002 * (domain[1] - domain[0])); }

}  // namespace

int WyrCoreCurveStations::Nearest(const ON_Curve& curve, const ON_3dPoint& point) {
  WyrCoreStationTiles& stations = m_curves[&curve];
  if (stations.Empty()) {
    const ON_Interval domain = curve.Domain();
    std::vector<ON_3dPoint> points;
    points.reserve(kCurveStations);
    for (int i = 0; i < kCurveStations; i++) points.push_back(curve.PointAt(StationParameter(domain, i)));
    std::vector<std::vector<int>> tiles;
    for (int i = 0; i < kCurveStations; i++) {
      if (i % kCurveTile == 0) tiles.emplace_back();
      tiles.back().push_back(i);
    }
    stations.Build(std::move(points), tiles);
  }
  return stations.Nearest(point);
}

void CoarseClosestCurveParameter(const ON_Curve* curve, const ON_3dPoint* point, double& t,
                                 WyrCoreCurveStations* stations) {
  if (curve == nullptr || point == nullptr) return;
  const ON_Interval domain = curve->Domain();
  if (stations != nullptr) {
    t = StationParameter(domain, stations->Nearest(*curve, *point));
    return;
  }
  double best = DBL_MAX;
  for (int i = 0; i < kCurveStations; i++) {
    const double s = StationParameter(domain, i);
    const double d = point->DistanceTo(curve->PointAt(s));
    if (d < best || i == 0) {
      best = d;
      t = s;
    }
  }
}

bool ClosestCurveParameter(const ON_Curve* curve, const ON_3dPoint* point, double& t, double tolerance,
                           double& distance, WyrCoreCurveStations* stations) {
  if (curve == nullptr || point == nullptr || !(tolerance >= DBL_MIN)) return false;
  CoarseClosestCurveParameter(curve, point, t, stations);
  IterateHistory<kCurveNewtonSteps> history;
  for (int step = 0; step < kCurveNewtonSteps; step++) {
    ON_3dPoint ct;
    ON_3dVector d1;
    if (!curve->Ev1Der(t, ct, d1)) return false;
    const ON_3dVector e = *point - ct;
    distance = e.Length();
    if (d1.Length() < kNewtonFlat) return distance < tolerance;
    history.Record(step, t, 0.0, distance);
    t += (e * d1) / (d1 * d1);
    if (distance < tolerance) return true;
    double v = 0.0;
    if (history.EndOfCycle(step, t, v, distance)) return false;
  }
  return false;
}

double NewtonCurveDistance(const ON_Curve& curve, const ON_3dPoint& point, double& t, int steps) {
  const ON_Interval domain = curve.Domain();
  double distance = DBL_MAX;
  for (int step = 0; step < steps; step++) {
    ON_3dPoint q;
    ON_3dVector d;
    if (!curve.Ev1Der(t, q, d)) break;
    distance = std::min(distance, q.DistanceTo(point));
    if (!(d * d > 0.0)) break;
    const double next = std::min(domain[1], std::max(domain[0], t + ((point - q) * d) / (d * d)));
    if (std::fabs(next - t) <= 1.0e-12 * domain.Length()) break;
    t = next;
  }
  return distance;
}

void CoarseClosestSurfaceParameters(const ON_Surface* surface, const ON_3dPoint* point, double& u, double& v,
                                    WyrCoreSurfaceSearch* search) {
  if (surface == nullptr || point == nullptr) return;
  if (search != nullptr && &search->Surface() == surface) {
    search->CoarseNearest(*point, u, v);
    return;
  }
  const ON_Interval ud = surface->Domain(0), vd = surface->Domain(1);
  const double du = 0.02 * ud.Length(), dv = 0.02 * vd.Length();
  double best = DBL_MAX;
  bool first = true;
  for (int i = 0; i < kSurfaceStations; i++) {
    const double s = ud[0] + i * du;
    for (int j = 0; j < kSurfaceStations; j++) {
      const double t = vd[0] + j * dv;
      const double d = point->DistanceTo(surface->PointAt(s, t));
      if (d < best || first) {
        best = d;
        u = s;
        v = t;
        first = false;
      }
    }
  }
}

bool ClosestSurfaceParameters(const ON_Surface* surface, const ON_3dPoint* point, double& u, double& v,
                              double tolerance, double& distance, WyrCoreSurfaceSearch* search) {
  distance = DBL_MAX;
  if (surface == nullptr || point == nullptr || !(tolerance >= DBL_MIN)) return false;
  if (ON_RevSurface::Cast(surface) != nullptr) {
    // The prepared search answers as ON_Surface's own search, which a subclass may replace.
    const bool prepared =
        search != nullptr && &search->Surface() == surface && typeid(*surface) == typeid(ON_RevSurface);
    double s = u, t = v;
    if (prepared ? search->ClosestPoint(*point, &s, &t, tolerance)
                 : surface->GetClosestPoint(*point, &s, &t, tolerance)) {
      u = s;
      v = t;
      distance = point->DistanceTo(surface->PointAt(u, v));
      return true;
    }
  }
  IterateHistory<kSurfaceNewtonSteps> history;
  for (int step = 0; step < kSurfaceNewtonSteps; step++) {
    ON_3dPoint q;
    ON_3dVector su, sv;
    if (!surface->Ev1Der(u, v, q, su, sv)) return false;
    const ON_3dVector e = *point - q;
    const double d = e.Length();
    if (d < distance) distance = d;
    const double suu = su * su, suv = su * sv, svv = sv * sv;
    const double det = suu * svv - suv * suv;
    if (std::fabs(det) < kNewtonFlat) return d < tolerance;
    history.Record(step, u, v, d);
    const double eu = e * su, ev = e * sv;
    const double du = (eu * svv - suv * ev) / det, dv = (suu * ev - suv * eu) / det;
    u += du;
    v += dv;
    if (d <= tolerance) return true;
    double last_distance = 0.0;  // the smallest distance is kept instead
    if (history.EndOfCycle(step, u, v, last_distance)) return false;
    if (SettledFarther(q, *point, su, sv, du, dv, d, tolerance)) return false;
  }
  return false;
}
