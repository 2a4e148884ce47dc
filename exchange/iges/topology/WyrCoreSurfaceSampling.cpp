#include "WyrCoreSurfaceSampling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const double kMinimumParameterTolerance = 1.0e-4;

// Walks the 101 x 101 stations of the domain (and one step beyond each last one) and reports, per
// direction, the largest ratio of parameter step to the 3-D distance it moves the surface.
void LargestStepRatios(const ON_Surface& surface, double& u_ratio, double& v_ratio) {
  u_ratio = 0.0;
  v_ratio = 0.0;
  const ON_Interval ud = surface.Domain(0), vd = surface.Domain(1);
  const double du = 0.01 * (ud[1] - ud[0]), dv = 0.01 * (vd[1] - vd[0]);
  for (int i = 0; i <= 100; i++) {
    const double s = ud[0] + i * du;
    for (int j = 0; j <= 100; j++) {
      const double t = vd[0] + j * dv;
      if (surface.IsAtSingularity(s, t, false)) continue;
      const ON_3dPoint p = surface.PointAt(s, t);
      const double mu = p.DistanceTo(surface.PointAt(s + du, t));
      const double mv = p.DistanceTo(surface.PointAt(s, t + dv));
      if (mu > DBL_MIN) u_ratio = std::max(u_ratio, du / mu);
      if (mv > DBL_MIN) v_ratio = std::max(v_ratio, dv / mv);
    }
  }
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
