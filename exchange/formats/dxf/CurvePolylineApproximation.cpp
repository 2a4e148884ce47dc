#include "CurvePolylineApproximation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Samples of the second derivative that estimate how much a span bends.
constexpr int kBendSamples = 8;
// The estimate from samples is raised by this much before the first division of a span.
constexpr double kBendMargin = 1.25;
// Pieces a span is first divided into, at most; halving a piece that still strays from the curve
// goes this deep at most.
constexpr double kMaxPiecesPerSpan = 4096.0;
constexpr int kMaxHalvings = 12;
// A curve huge beside the tolerance gets this many vertices at most: past them, pieces are no
// longer halved (the file stays of a size a reader can take; such a curve strays further).
constexpr int kMaxVertices = 1 << 20;
// Where a piece is checked against its chord, as fractions of the piece.
constexpr double kCheckedFractions[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875};

bool IsFinite(const ON_3dPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double DistanceToSegment(const ON_3dPoint& p, const ON_3dPoint& a, const ON_3dPoint& b) {
  const ON_3dVector ab = b - a;
  const double length2 = ab * ab;
  double s = length2 > 0.0 ? ((p - a) * ab) / length2 : 0.0;
  s = std::min(1.0, std::max(0.0, s));
  return p.DistanceTo(a + s * ab);
}

class SpanPolyline {
 public:
  SpanPolyline(const ON_Curve& curve, double tolerance, ON_3dPointArray& points)
      : m_curve(curve), m_tolerance(tolerance), m_points(points) {}

  // Appends the vertices after the start of span [a, b] (the start is already in the polyline).
  bool Append(double a, double b) {
    const double pieces = FirstPieces(a, b);
    if (pieces < 0.0) return false;
    const int n = static_cast<int>(pieces);
    ON_3dPoint start = *m_points.Last();
    for (int i = 1; i <= n; ++i) {
      const double t0 = a + (b - a) * (i - 1) / n;
      const double t1 = i == n ? b : a + (b - a) * i / n;
      ON_3dPoint end;
      if (!Point(t1, i == n ? -1 : 0, end) || !AppendPiece(t0, t1, start, end, 0)) return false;
      start = end;
    }
    return true;
  }

 private:
  bool Point(double t, int side, ON_3dPoint& p) const {
    return m_curve.EvPoint(t, p, side, &m_hint) && IsFinite(p);
  }

  // Equal parameter pieces whose chords stay within tolerance when the second derivative stays
  // within its sampled size: a piece of parameter length h strays at most h^2/8 |C''| from its
  // chord. -1 when the span cannot be evaluated.
  double FirstPieces(double a, double b) const {
    double bend = 0.0;
    for (int i = 0; i <= kBendSamples; ++i) {
      ON_3dPoint p;
      ON_3dVector d1, d2;
      const int side = i == 0 ? 1 : i == kBendSamples ? -1 : 0;
      if (!m_curve.Ev2Der(a + (b - a) * i / kBendSamples, p, d1, d2, side, &m_hint)) return -1.0;
      bend = std::max(bend, d2.Length());
    }
    if (!std::isfinite(bend)) return -1.0;
    const double pieces = std::ceil((b - a) * std::sqrt(kBendMargin * bend / (8.0 * m_tolerance)));
    const double left = static_cast<double>(kMaxVertices - m_points.Count());
    return std::max(1.0, std::min({kMaxPiecesPerSpan, left, pieces}));
  }

  // Appends the piece [t0, t1] from start to end, halved for as long as the curve strays from its
  // chord.
  bool AppendPiece(double t0, double t1, const ON_3dPoint& start, const ON_3dPoint& end, int depth) {
    bool strays = false;
    for (double f : kCheckedFractions) {
      ON_3dPoint p;
      if (!Point(t0 + (t1 - t0) * f, 0, p)) return false;
      if (DistanceToSegment(p, start, end) > m_tolerance) {
        strays = true;
        break;
      }
    }
    if (strays && depth < kMaxHalvings && m_points.Count() < kMaxVertices) {
      const double tm = 0.5 * (t0 + t1);
      ON_3dPoint middle;
      if (!Point(tm, 0, middle)) return false;
      return AppendPiece(t0, tm, start, middle, depth + 1) && AppendPiece(tm, t1, middle, end, depth + 1);
    }
    m_points.Append(end);
    return true;
  }

  const ON_Curve& m_curve;
  double m_tolerance;
  ON_3dPointArray& m_points;
  mutable int m_hint = 0;
};

}  // namespace

bool ApproximateCurveByPolyline(const ON_Curve& curve, double tolerance, ON_3dPointArray& points) {
  points.Empty();
  const int spanCount = curve.SpanCount();
  if (spanCount < 1 || !(tolerance > 0.0)) return false;
  std::vector<double> spans(static_cast<size_t>(spanCount) + 1);
  if (!curve.GetSpanVector(spans.data())) return false;
  ON_3dPoint start;
  if (!curve.EvPoint(spans[0], start, 1) || !IsFinite(start)) return false;
  points.Append(start);
  SpanPolyline polyline(curve, tolerance, points);
  for (int i = 0; i < spanCount; ++i) {
    if (!(spans[i] < spans[i + 1])) continue;
    if (!polyline.Append(spans[i], spans[i + 1])) {
      points.Empty();
      return false;
    }
  }
  if (points.Count() > 2 && curve.IsClosed()) *points.Last() = points[0];
  return points.Count() >= 2;
}
