#pragma once
// The area of a trimmed brep face, for comparing the IGES import with Open CASCADE: the integral of
// |Su x Sv| over the region its trimming loops bound in the surface's parameter space.
//
// The loops are made polygons (each trim sampled per span and refined until its chords are within
// a millionth of the loops' size), and the region is integrated line by line: for a parameter v
// the line crosses the polygons' edges at values of u that bound the inside (even-odd rule, so
// holes are left out whatever their direction), the inner integral over u runs along those
// intervals, and the outer one over v. Both are adaptive Gauss-Kronrod quadratures split at the
// surface's knots, so that the result is accurate to about 1e-6 of the area for smooth surfaces.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "opennurbs_brep.h"
#include "opennurbs_surface.h"

namespace brep_area {

struct UV {
  double u, v;
};
using Polygon = std::vector<UV>;

namespace detail {

// 7-point Gauss and 15-point Kronrod nodes and weights on [-1, 1] (non-negative half).
constexpr double kNodes[8] = {0.991455371120812639, 0.949107912342758525, 0.864864423359769073,
                              0.741531185599394440, 0.586087235467691130, 0.405845151377397167,
                              0.207784955007898468, 0.0};
constexpr double kKronrod[8] = {0.022935322010529225, 0.063092092629978553, 0.104790010322250184,
                                0.140653259715525919, 0.169004726639267903, 0.190350578064785410,
                                0.204432940075298892, 0.209482141084727828};
constexpr double kGauss[4] = {0.129484966168869693, 0.279705391489276668, 0.381830050505118945,
                              0.417959183673469388};

// The integrand at x, needed to within accuracy (an integrand that is itself an integral spends no
// more work on its value than that).
using Integrand = std::function<double(double x, double accuracy)>;

// Adaptive Gauss-Kronrod (7, 15) quadrature of f over [a, b] to the absolute tolerance, with the
// values of f taken to accuracy; pieces narrower than shortest are not split further (where f
// cannot be evaluated smoothly, near a knot span of next to no width, the estimates never agree).
// Such a piece is taken at one estimate, which its width makes small: its values need only be
// within tolerance / width, so that an inner integral across a degenerate span does not chase noise.
inline double Integrate(const Integrand& f, double a, double b, double tolerance, double shortest, double accuracy) {
  const bool last = !(b - a > shortest);
  const double need = last && b > a ? std::max(accuracy, tolerance / (b - a)) : accuracy;
  const double c = 0.5 * (a + b), h = 0.5 * (b - a);
  double kronrod = kKronrod[7] * f(c, need);
  double gauss = kGauss[3] * f(c, need);
  for (int i = 0; i < 7; ++i) {
    const double sum = f(c - h * kNodes[i], need) + f(c + h * kNodes[i], need);
    kronrod += kKronrod[i] * sum;
    if (i % 2 == 1) gauss += kGauss[i / 2] * sum;
  }
  kronrod *= h;
  gauss *= h;
  if (std::fabs(kronrod - gauss) <= tolerance || last) return kronrod;
  return Integrate(f, a, c, 0.5 * tolerance, shortest, accuracy) +
         Integrate(f, c, b, 0.5 * tolerance, shortest, accuracy);
}

// Pieces of [a, b] are split down to this fraction of its length at most.
constexpr double kShortestPiece = 1.0 / (1 << 18);

// The integral over [a, b] in pieces between the breaks that lie inside it.
inline double IntegrateSplit(const Integrand& f, double a, double b, const std::vector<double>& breaks,
                             double tolerance, double accuracy) {
  const double shortest = kShortestPiece * (b - a);
  double total = 0.0, from = a;
  for (double t : breaks) {
    if (t <= from || t >= b) continue;
    total += Integrate(f, from, t, tolerance, shortest, accuracy);
    from = t;
  }
  return total + Integrate(f, from, b, tolerance, shortest, accuracy);
}

inline double DistanceToChord(const ON_3dPoint& p, const ON_3dPoint& a, const ON_3dPoint& b) {
  const ON_3dVector d = b - a;
  const double length2 = d * d;
  if (length2 <= 0.0) return p.DistanceTo(a);
  const double s = std::min(1.0, std::max(0.0, ((p - a) * d) / length2));
  return p.DistanceTo(a + s * d);
}

inline void Refine(const ON_Curve& curve, double t0, double t1, const ON_3dPoint& p0, const ON_3dPoint& p1,
                   double tolerance, int depth, Polygon& out) {
  const double tm = 0.5 * (t0 + t1);
  const ON_3dPoint pm = curve.PointAt(tm);
  if (depth < 20 && DistanceToChord(pm, p0, p1) > tolerance) {
    Refine(curve, t0, tm, p0, pm, tolerance, depth + 1, out);
    Refine(curve, tm, t1, pm, p1, tolerance, depth + 1, out);
    return;
  }
  out.push_back({pm.x, pm.y});
  out.push_back({p1.x, p1.y});
}

// The parameter-space points of a 2-D curve from its start (included) to its end (left out: it is
// the next curve's start).
inline void AddCurve(const ON_Curve& curve, double tolerance, Polygon& out) {
  const int spans = std::max(1, curve.SpanCount());
  std::vector<double> breaks(static_cast<size_t>(spans) + 1);
  if (!curve.GetSpanVector(breaks.data())) breaks = {curve.Domain()[0], curve.Domain()[1]};
  ON_3dPoint previous = curve.PointAt(breaks.front());
  out.push_back({previous.x, previous.y});
  constexpr int kPiecesPerSpan = 8;
  for (size_t s = 0; s + 1 < breaks.size(); ++s) {
    for (int k = 1; k <= kPiecesPerSpan; ++k) {
      const double t0 = breaks[s] + (breaks[s + 1] - breaks[s]) * (k - 1) / kPiecesPerSpan;
      const double t1 = breaks[s] + (breaks[s + 1] - breaks[s]) * k / kPiecesPerSpan;
      const ON_3dPoint next = curve.PointAt(t1);
      Refine(curve, t0, t1, previous, next, tolerance, 0, out);
      previous = next;
    }
  }
  out.pop_back();
}

inline std::vector<double> Knots(const ON_Surface& surface, int dir) {
  std::vector<double> knots(static_cast<size_t>(std::max(1, surface.SpanCount(dir))) + 1);
  if (!surface.GetSpanVector(dir, knots.data())) return {};
  return knots;
}

}  // namespace detail

// The parameter-space polygons of the face's loops.
inline std::vector<Polygon> LoopPolygons(const ON_BrepFace& face) {
  const ON_Brep& brep = *face.Brep();
  ON_BoundingBox box;
  for (int i = 0; i < face.m_li.Count(); ++i) box.Union(brep.m_L[face.m_li[i]].m_pbox);
  const double tolerance = 1e-6 * (box.IsValid() ? box.Diagonal().Length() : 1.0);
  std::vector<Polygon> polygons;
  for (int i = 0; i < face.m_li.Count(); ++i) {
    const ON_BrepLoop& loop = brep.m_L[face.m_li[i]];
    Polygon polygon;
    for (int k = 0; k < loop.m_ti.Count(); ++k) detail::AddCurve(brep.m_T[loop.m_ti[k]], tolerance, polygon);
    if (polygon.size() >= 3) polygons.push_back(std::move(polygon));
  }
  return polygons;
}

// The area of the part of the surface inside the polygons (even-odd rule).
inline double RegionArea(const ON_Surface& surface, const std::vector<Polygon>& polygons) {
  double v0 = HUGE_VAL, v1 = -HUGE_VAL;
  for (const Polygon& polygon : polygons)
    for (const UV& p : polygon) {
      v0 = std::min(v0, p.v);
      v1 = std::max(v1, p.v);
    }
  if (!(v0 < v1)) return 0.0;
  const std::vector<double> uKnots = detail::Knots(surface, 0), vKnots = detail::Knots(surface, 1);
  const auto jacobian = [&surface](double u, double v) {
    ON_3dPoint p;
    ON_3dVector su, sv;
    return surface.Ev1Der(u, v, p, su, sv) ? ON_CrossProduct(su, sv).Length() : 0.0;
  };
  // The u intervals inside the region on the line at v.
  const auto crossings = [&polygons](double v) {
    std::vector<double> us;
    for (const Polygon& polygon : polygons) {
      for (size_t i = 0; i < polygon.size(); ++i) {
        const UV& a = polygon[i];
        const UV& b = polygon[(i + 1) % polygon.size()];
        if ((a.v <= v) == (b.v <= v)) continue;
        us.push_back(a.u + (v - a.v) * (b.u - a.u) / (b.v - a.v));
      }
    }
    std::sort(us.begin(), us.end());
    return us;
  };
  // A first estimate sets the tolerances: about 1e-7 of the area for each integral.
  double scale = 0.0;
  {
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      const double v = v0 + (v1 - v0) * (i + 0.5) / n;
      const std::vector<double> us = crossings(v);
      for (size_t k = 0; k + 1 < us.size(); k += 2)
        scale += (us[k + 1] - us[k]) * jacobian(0.5 * (us[k] + us[k + 1]), v) * (v1 - v0) / n;
    }
  }
  // A face of next to no area on a surface of some size (a sliver) is measured to the surface's
  // size: its tolerance is not taken below 1e-12 of the square of the surface's extent.
  ON_BoundingBox box;
  const double floor = surface.GetBoundingBox(box) ? 1e-12 * box.Diagonal().LengthSquared() : 0.0;
  const double tolerance = std::max({1e-300, 1e-7 * std::fabs(scale), floor});
  const auto line = [&](double v, double accuracy) {
    const std::vector<double> us = crossings(v);
    double sum = 0.0;
    for (size_t k = 0; k + 1 < us.size(); k += 2)
      sum += detail::IntegrateSplit([&](double u, double) { return jacobian(u, v); }, us[k], us[k + 1], uKnots,
                                    accuracy, 0.0);
    return sum;
  };
  return detail::IntegrateSplit(line, v0, v1, vKnots, tolerance, tolerance / (v1 - v0));
}

// The area of a trimmed face.
inline double FaceArea(const ON_BrepFace& face) {
  const ON_Surface* surface = face.SurfaceOf();
  return surface ? RegionArea(*surface, LoopPolygons(face)) : 0.0;
}

// The area of a whole (untrimmed) surface.
inline double SurfaceArea(const ON_Surface& surface) {
  const ON_Interval u = surface.Domain(0), v = surface.Domain(1);
  return RegionArea(surface, {{{u[0], v[0]}, {u[1], v[0]}, {u[1], v[1]}, {u[0], v[1]}}});
}

}  // namespace brep_area
