#include "WyrIGESParameterCurveImage.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "WyrCoreCurveSampling.h"
#include "WyrCoreInterpolation.h"
#include "WyrCoreTypes.h"
#include "opennurbs_polycurve.h"

namespace {

const double kSampleAngle = ON_PI / 32.0;
const int kFirstRefinement = 4;  // points per sampled interval in the first try
const int kTries = 4;            // each further try doubles them
const size_t kMostPoints = 4096;
const int kFollowSamples = 8;    // intervals along a parameter curve where its image is compared
const int kCrossingSamples = 8;  // points per sampled interval where knot crossings are looked for
const int kBisections = 52;
const double kShortestPiece = 1e-9;  // of the domain: crossings nearer an end or each other are ignored
// A point this share of the tolerance from the image near its samples is within tolerance whatever
// rounding the search over the whole image would bring.
const double kSureShare = 1.0 - 1e-9;

// The surface point at (u, v), the parameters taken round a closed direction into the domain.
ON_3dPoint SurfacePoint(const ON_Surface& surface, ON_3dPoint uv) {
  for (int dir = 0; dir < 2; ++dir) {
    const ON_Interval domain = surface.Domain(dir);
    const double length = domain.Length();
    if (!surface.IsClosed(dir) || !(length > 0.0) || domain.Includes(uv[dir])) continue;
    double offset = std::fmod(uv[dir] - domain[0], length);
    if (offset < 0.0) offset += length;
    uv[dir] = domain[0] + offset;
  }
  return surface.PointAt(uv.x, uv.y);
}

// The parameters of the pcurve in [t0, t1] where it is sampled: the curve's own samples there,
// each interval cut into pieces.
WyrCoreParameterList SampleParameters(const WyrCoreParameterList& coarse, double t0, double t1, int pieces) {
  WyrCoreParameterList ends{t0};
  for (const double t : coarse)
    if (t > t0 && t < t1) ends.push_back(t);
  ends.push_back(t1);
  WyrCoreParameterList t;
  for (size_t i = 0; i + 1 < ends.size(); ++i)
    for (int k = 0; k < pieces; ++k) t.push_back(ends[i] + (ends[i + 1] - ends[i]) * k / pieces);
  t.push_back(t1);
  return t;
}

// The distance from p to the nearer of two points of the curve: the one at s and the one a Newton
// step from there towards p (kept in the domain). DBL_MAX when the curve cannot be evaluated.
double DistanceNear(const ON_Curve& curve, const ON_3dPoint& p, double s) {
  ON_3dPoint c;
  ON_3dVector d;
  if (!curve.Ev1Der(s, c, d)) return DBL_MAX;
  double distance = p.DistanceTo(c);
  if (d * d > 0.0) {
    const ON_Interval domain = curve.Domain();
    const double step = std::clamp(s + ((p - c) * d) / (d * d), domain.Min(), domain.Max());
    distance = std::min(distance, p.DistanceTo(curve.PointAt(step)));
  }
  return distance;
}

// Whether the surface points halfway between the samples all lie within tolerance of the image
// (the nearest point of the whole image counts). The image was interpolated through the samples'
// points, so each halfway point is first measured near where the interpolation put it, between the
// parameters of its two samples, then at the nearest point found from there: when the image passes
// that close, the nearest point is closer still. Only the other points need the search over the
// whole image, whose cost grows with its spans: searching for every point made fitting a long
// curve quadratic in its samples.
bool ImageWithinTolerance(const ON_Surface& surface, const ON_Curve& pcurve, const WyrCoreParameterList& t,
                          const WyrCorePointList& points, const ON_Curve& image, double tolerance) {
  WyrCoreParameterList w;  // the interpolation's parameters of the points
  ChordLengthParameters(points, w);
  const ON_Interval domain = image.Domain();
  const double sure = kSureShare * tolerance;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const ON_3dPoint p = SurfacePoint(surface, pcurve.PointAt(0.5 * (t[i] + t[i + 1])));
    double s = domain.ParameterAt(0.5 * (w[i] + w[i + 1]));
    if (DistanceNear(image, p, s) <= sure) continue;
    if (image.GetLocalClosestPoint(p, s, &s) && p.DistanceTo(image.PointAt(s)) <= sure) continue;
    if (!image.GetClosestPoint(p, &s)) return false;
    if (p.DistanceTo(image.PointAt(s)) > tolerance) return false;
  }
  return true;
}

// The image of the pcurve over [t0, t1], where the surface is smooth, by interpolation through
// ever more points until it is within tolerance.
ON_NurbsCurve* SmoothPieceImage(const ON_Surface& surface, const ON_Curve& pcurve, const WyrCoreParameterList& coarse,
                                double t0, double t1, double tolerance) {
  std::unique_ptr<ON_NurbsCurve> best;
  for (int attempt = 0, pieces = kFirstRefinement; attempt < kTries; ++attempt, pieces *= 2) {
    const WyrCoreParameterList t = SampleParameters(coarse, t0, t1, pieces);
    if (t.size() > kMostPoints && best) break;
    WyrCorePointList points;
    for (const double s : t) points.push_back(SurfacePoint(surface, pcurve.PointAt(s)));
    int degree = -1;
    std::unique_ptr<ON_NurbsCurve> image(InterpolateNurbsCurve(points, degree));
    if (!image) break;
    const bool within = ImageWithinTolerance(surface, pcurve, t, points, *image, tolerance);
    best = std::move(image);
    if (within) break;
  }
  return best.release();
}

// The values of the surface's knot lines in direction dir that the coordinate may cross between a
// and b: the inner ones, and on a closed direction all of them, repeated every period.
std::vector<double> KnotLines(const ON_Surface& surface, int dir, double a, double b) {
  const int spans = surface.SpanCount(dir);
  std::vector<double> knots(static_cast<size_t>(std::max(spans, 0)) + 1);
  if (spans < 1 || !surface.GetSpanVector(dir, knots.data())) return {};
  const ON_Interval domain = surface.Domain(dir);
  const double period = domain.Length();
  std::vector<double> lines;
  if (!surface.IsClosed(dir) || !(period > 0.0)) {
    for (size_t i = 1; i + 1 < knots.size(); ++i) lines.push_back(knots[i]);
    return lines;
  }
  const double low = std::min(a, b), high = std::max(a, b);
  const double first = std::floor((low - domain[0]) / period), last = std::floor((high - domain[0]) / period);
  for (double n = first; n <= last; n += 1.0)
    for (size_t i = 0; i + 1 < knots.size(); ++i) lines.push_back(knots[i] + n * period);
  return lines;
}

// The parameters inside the pcurve's domain where its (u, v) crosses a knot line of the surface:
// there the image may turn a corner, which no smooth interpolation follows.
WyrCoreParameterList KnotCrossings(const ON_Surface& surface, const ON_Curve& pcurve, const WyrCoreParameterList& t) {
  WyrCoreParameterList crossings;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const ON_3dPoint a = pcurve.PointAt(t[i]), b = pcurve.PointAt(t[i + 1]);
    for (int dir = 0; dir < 2; ++dir) {
      for (const double line : KnotLines(surface, dir, a[dir], b[dir])) {
        if (!((a[dir] - line) * (b[dir] - line) < 0.0)) continue;
        double lo = t[i], hi = t[i + 1];
        for (int step = 0; step < kBisections; ++step) {
          const double mid = 0.5 * (lo + hi);
          ((a[dir] - line) * (pcurve.PointAt(mid)[dir] - line) > 0.0 ? lo : hi) = mid;
        }
        crossings.push_back(0.5 * (lo + hi));
      }
    }
  }
  std::sort(crossings.begin(), crossings.end());
  return crossings;
}

ON_Curve* PieceImage(const ON_Surface& surface, const ON_Curve& pcurve, double tolerance) {
  WyrCoreParameterList coarse;
  if (SampleCurveParameters(&pcurve, kSampleAngle, coarse) != 0 || coarse.size() < 2) return nullptr;
  WyrCoreParameterList ends{coarse.front()};
  const double minimum = kShortestPiece * (coarse.back() - coarse.front());
  for (const double t : KnotCrossings(surface, pcurve, SampleParameters(coarse, coarse.front(), coarse.back(), kCrossingSamples)))
    if (t - ends.back() > minimum && coarse.back() - t > minimum) ends.push_back(t);
  ends.push_back(coarse.back());
  if (ends.size() == 2) return SmoothPieceImage(surface, pcurve, coarse, ends[0], ends[1], tolerance);
  auto image = std::make_unique<ON_PolyCurve>(static_cast<int>(ends.size()) - 1);
  for (size_t i = 0; i + 1 < ends.size(); ++i) {
    ON_NurbsCurve* piece = SmoothPieceImage(surface, pcurve, coarse, ends[i], ends[i + 1], tolerance);
    if (!piece) return nullptr;
    piece->SetDomain(ends[i], ends[i + 1]);
    if (!image->AppendAndMatch(piece)) {
      delete piece;
      return nullptr;
    }
  }
  return image.release();
}

}  // namespace

ON_Curve* ParameterCurveImage(const ON_Surface& surface, const ON_Curve& pcurve, double tolerance) {
  const ON_PolyCurve* pieces = ON_PolyCurve::Cast(&pcurve);
  if (!pieces) return PieceImage(surface, pcurve, tolerance);
  // One image per piece, so that the pieces of both curves still correspond.
  auto image = std::make_unique<ON_PolyCurve>(pieces->Count());
  for (int i = 0; i < pieces->Count(); ++i) {
    const ON_Curve* piece = pieces->SegmentCurve(i);
    ON_Curve* segment = piece ? ParameterCurveImage(surface, *piece, tolerance) : nullptr;
    if (!segment || !image->AppendAndMatch(segment)) {
      delete segment;
      return nullptr;
    }
  }
  return image.release();
}

bool ImageFollowsCurve(const ON_Surface& surface, const ON_Curve& pcurve, const ON_Curve& curve, double distance) {
  const ON_Interval domain = pcurve.Domain();
  for (int i = 0; i <= kFollowSamples; ++i) {
    const ON_3dPoint p = SurfacePoint(surface, pcurve.PointAt(domain.ParameterAt(static_cast<double>(i) / kFollowSamples)));
    double t = 0.0;
    if (!curve.GetClosestPoint(p, &t) || p.DistanceTo(curve.PointAt(t)) > distance) return false;
  }
  return true;
}
