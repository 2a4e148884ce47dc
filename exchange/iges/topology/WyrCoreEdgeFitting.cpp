#include "WyrCoreEdgeFitting.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "WyrCoreClosestPoint.h"
#include "WyrCoreCurveSampling.h"
#include "WyrCoreCurveStore.h"
#include "WyrCoreInterpolation.h"
#include "WyrCorePoleRepair.h"
#include "WyrCoreSurfaceSampling.h"
#include "WyrCoreSurfaceSearch.h"

namespace {

const double kFitSampleAngle = ON_PI / 32.0;
const double kRelativeEpsilon = 2.220446049250313e-16;  // 2^-52
const int kPullbackPasses = 3;
const double kStrayFraction = 0.1;
const int kMaxRefinements = 64;
const double kOvershootFraction = 0.1;
const double kLooseFitFactor = 10.0;  // tolerances a straight curve's fit may miss it by
const int kNearestSteps = 8;

// What the fitting needs to know about the surface.
struct SurfaceFrame {
  const ON_Surface* surface = nullptr;
  ON_Interval domain[2];
  bool wraps[2] = {false, false};   // periodic or closed by sampling
  bool closed[2] = {false, false};  // closed by sampling
  bool nurbs = false;
  double half[2] = {0.0, 0.0};  // half periods of the wrapping directions
  double period[2] = {0.0, 0.0};
  WyrCoreSurfaceSearch* search = nullptr;  // the closest-point searches on the surface
};

SurfaceFrame FrameOf(const ON_Surface& surface, double tolerance, WyrCoreSurfaceSearch& search) {
  SurfaceFrame f;
  f.surface = &surface;
  f.search = &search;
  f.nurbs = ON_NurbsSurface::Cast(&surface) != nullptr;
  for (int dir = 0; dir < 2; dir++) {
    f.domain[dir] = surface.Domain(dir);
    f.closed[dir] = IsClosedBySampling(&surface, dir, tolerance);
    f.wraps[dir] = surface.IsPeriodic(dir) || f.closed[dir];
    if (f.wraps[dir]) {
      f.half[dir] = 0.5 * (f.domain[dir][1] - f.domain[dir][0]);
      f.period[dir] = 2.0 * f.half[dir];
    }
  }
  return f;
}

// 1 when the surface collapses a south or north side (u undefined there), 2 for an east or west
// side (v undefined); 2 wins when both hold.
int PoleKind(const ON_Surface& surface) {
  int kind = 0;
  if (surface.IsSingular(0) || surface.IsSingular(2)) kind = 1;
  if (surface.IsSingular(1) || surface.IsSingular(3)) kind = 2;
  return kind;
}

// One sample pulled back onto the surface from (u, v): up to three passes of closest-point
// searches with a tolerance growing from tolerance to 4 * tolerance, each pass after the first
// starting again from the coarse grid. False when no pass converges.
bool PullBackSample(const SurfaceFrame& f, const ON_3dPoint& p, double tolerance, double& u, double& v,
                    double& distance, int& pole_kind) {
  pole_kind = 0;
  double e = tolerance, largest = 0.0;
  int restarts = 0;
  for (;;) {
    if (restarts >= kPullbackPasses) return false;
    const bool ok = ClosestSurfaceParameters(f.surface, &p, u, v, e, distance, f.search);
    if (ok && f.surface->IsAtSingularity(u, v, false)) {
      pole_kind = PoleKind(*f.surface);
      return true;
    }
    largest = std::max(largest, distance);
    e += tolerance;
    if (ok) return true;
    if (e >= 4.5 * tolerance) {  // the fifth tolerance step reached: start again
      restarts++;
      CoarseClosestSurfaceParameters(f.surface, &p, u, v, f.search);
      e = (restarts == 1) ? tolerance : largest;
    }
  }
}

// A sample of the 3-D curve and its pull-back onto the surface.
struct PulledSample {
  double t = 0.0;
  ON_3dPoint uv;
  double distance = 0.0;
  int pole_kind = 0;
};

// One sample pulled back, the search starting at (u, v) (left at the result).
bool PullBack(const SurfaceFrame& f, const ON_Curve& curve, double t, double tolerance, double& u, double& v,
              PulledSample& sample) {
  const ON_3dPoint p = curve.PointAt(t);
  if (f.nurbs && (f.closed[0] || f.closed[1])) CoarseClosestSurfaceParameters(f.surface, &p, u, v, f.search);
  sample.t = t;
  if (!PullBackSample(f, p, tolerance, u, v, sample.distance, sample.pole_kind)) return false;
  sample.uv.Set(u, v, 0.0);
  return true;
}

// The samples pulled back in order, each search starting where the previous one ended.
bool PullBackAll(const SurfaceFrame& f, const ON_Curve& curve, const WyrCoreParameterList& samples,
                 double tolerance, std::vector<PulledSample>& pulled) {
  double u = 0.0, v = 0.0;
  const ON_3dPoint start = curve.PointAtStart();
  CoarseClosestSurfaceParameters(f.surface, &start, u, v, f.search);
  pulled.resize(samples.size());
  for (size_t k = 0; k < samples.size(); k++) {
    if (!PullBack(f, curve, samples[k], tolerance, u, v, pulled[k])) return false;
  }
  return true;
}

// Whether the straight parameter segment between two neighbouring samples maps far off the 3-D
// curve between them: its middle strays by more than a tenth of the samples' chord (and more than
// the tolerance). The samples are spaced for the 3-D curve's turning; where the surface's
// parameters run very unevenly along it (a line running into a side that is nearly collapsed),
// the parameter curve turns where the 3-D curve does not, and two samples cannot show it. On a
// surface that wraps, the segment may also run the other way round (across the seam): the nearer
// of the two middles counts. Pole samples are left to the pole repair; chords within the
// tolerance are not split further.
bool Strays(const SurfaceFrame& f, const ON_Curve& curve, const PulledSample& a, const PulledSample& b,
            double tolerance) {
  if (a.pole_kind != 0 || b.pole_kind != 0) return false;
  const double chord = curve.PointAt(a.t).DistanceTo(curve.PointAt(b.t));
  if (!(chord > tolerance)) return false;
  const ON_3dPoint on_curve = curve.PointAt(0.5 * (a.t + b.t));
  ON_3dPoint middle = 0.5 * (a.uv + b.uv);
  double stray = f.surface->PointAt(middle.x, middle.y).DistanceTo(on_curve);
  for (int dir = 0; dir < 2; dir++) {
    if (!f.wraps[dir] || stray <= tolerance) continue;
    const double across = b.uv[dir] - a.uv[dir];
    if (std::fabs(across) < 0.25 * f.period[dir]) continue;  // no way round the seam is shorter
    middle = 0.5 * (a.uv + b.uv);
    middle[dir] += (across > 0.0) ? -f.half[dir] : f.half[dir];
    stray = std::min(stray, f.surface->PointAt(middle.x, middle.y).DistanceTo(on_curve));
  }
  return stray > tolerance && stray > kStrayFraction * chord;
}

// Adds samples between neighbours whose parameter segment strays from the curve, each pulled back
// from its left neighbour, until none strays (at most kMaxRefinements new samples). False when a
// new sample cannot be pulled back.
bool RefineStrayingSegments(const SurfaceFrame& f, const ON_Curve& curve, double tolerance,
                            std::vector<PulledSample>& pulled) {
  int added = 0;
  for (size_t k = 0; k + 1 < pulled.size() && added < kMaxRefinements;) {
    if (!Strays(f, curve, pulled[k], pulled[k + 1], tolerance)) {
      k++;
      continue;
    }
    double u = pulled[k].uv.x, v = pulled[k].uv.y;
    PulledSample middle;
    if (!PullBack(f, curve, 0.5 * (pulled[k].t + pulled[k + 1].t), tolerance, u, v, middle)) return false;
    pulled.insert(pulled.begin() + static_cast<long>(k) + 1, middle);
    added++;
  }
  return true;
}

// The samples' parameter points, near-repeats dropped (the last sample replaces the point before
// it), with the pole samples marked; deviation takes in every sample's distance.
void KeepDistinctPoints(const std::vector<PulledSample>& pulled, double fitTol, WyrCorePointList& points,
                        WyrCorePoleMarks& marks, double& deviation) {
  for (size_t k = 0; k < pulled.size(); k++) {
    const PulledSample& sample = pulled[k];
    deviation = std::max(deviation, sample.distance);
    if (!points.empty() && sample.uv.DistanceTo(points.back()) < fitTol) {
      if (k + 1 < pulled.size()) continue;
      if (pulled.size() > 2) {
        marks.erase(static_cast<int>(points.size()) - 1);
        points.pop_back();
      }
    }
    if (sample.pole_kind != 0) marks[static_cast<int>(points.size())] = sample.pole_kind;
    points.push_back(sample.uv);
  }
}

void TakeIntoRange(double value, double& low, double& high) {
  low = std::min(low, value);
  high = std::max(high, value);
}

// Walks the steps between consecutive points in one direction, taking a step longer than half a
// period as a jump across the seam, and records the unwrapped range. True when a jump was seen.
bool UnwrapDirection(const WyrCorePointList& points, int dir, int steps, double half, double period,
                     double& running, double& low, double& high) {
  bool jump = false;
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < steps; i++) {
    const double a = points[i][dir], b = points[(i + 1) % n][dir];
    double d = b - a;
    if (std::fabs(d) > half) {
      jump = true;
      d += (d >= 0.0) ? -period : period;
    }
    if (i == 0) {
      TakeIntoRange(a, low, high);
      running = a + d;
    } else {
      running += d;
    }
    TakeIntoRange(running, low, high);
  }
  return jump;
}

// Moves the points of a direction with jumps onto one continuous sheet within the unwrapped range.
void RepairContinuity(WyrCorePointList& points, int dir, double low, double high, double half, double period) {
  for (size_t i = 0; i < points.size(); i++) {
    double c = points[i][dir];
    const double slack = std::fabs(c) * kRelativeEpsilon;
    if (c > high + slack) {
      c -= period;
    } else if (c < low - slack) {
      c += period;
    }
    if (i > 0) {
      const double previous = points[i - 1][dir];
      if (std::fabs(c - previous) > half) c += (c > previous) ? -period : period;
    }
    points[i][dir] = c;
  }
}

// Moves points that lie a whole period off the domain back into it.
void ShiftIntoDomain(WyrCorePointList& points, int dir, const ON_Interval& domain, double fitTol, double& low,
                     double& high) {
  const double period = std::fabs(domain[1] - domain[0]);
  if (!(period > 0.0)) return;
  const double shift_tolerance = std::max(fitTol, 1.0e-4 * period);
  const double s1 = domain[0] - low, s2 = domain[1] - high;
  const double shift =
      (std::fabs(std::fabs(s2) / period - 1.0) < std::fabs(std::fabs(s1) / period - 1.0)) ? s2 : s1;
  const double middle = 0.5 * (low + high);
  if (std::fabs(std::fabs(shift) - period) < shift_tolerance && (middle <= domain[0] || middle >= domain[1])) {
    for (ON_3dPoint& p : points) p[dir] += shift;
    low += shift;
    high += shift;
  }
}

// Sets on and snaps coordinate dir of q to a domain side within half the seam tolerance, where that
// moves the surface point by no more than the tolerance. The seam tolerance is one parameter figure
// for both directions, taken where the surface moves slowest: in a direction where it moves faster
// (the angle round a thin surface of revolution) it spans far more than the tolerance in space, and
// a point snapped from there leaves the 3-D curve.
void SnapToSide(const SurfaceFrame& f, ON_3dPoint& q, int dir, double seam_tolerance, double tolerance, bool& on) {
  const ON_Interval& domain = f.domain[dir];
  for (int side = 0; side < 2; side++) {
    if (!(std::fabs(q[dir] - domain[side]) <= 0.5 * seam_tolerance)) continue;
    ON_3dPoint snapped = q;
    snapped[dir] = domain[side];
    if (f.surface->PointAt(q.x, q.y).DistanceTo(f.surface->PointAt(snapped.x, snapped.y)) > tolerance) continue;
    q = snapped;
    on = true;
  }
}

// Cuts the point sequence where it leaves the domain of a closed direction: the piece ends on the
// crossed side and the next one starts on the opposite side, the rest of the points moved by a
// period.
std::vector<WyrCorePointList> CutAtDomainSides(WyrCorePointList points, const SurfaceFrame& f, double tolerance,
                                               double fitTol) {
  std::vector<WyrCorePointList> pieces(1);
  const double seam_tolerance[2] = {std::max(fitTol, 1.0e-4 * std::fabs(f.domain[0].Length())),
                                    std::max(fitTol, 1.0e-4 * std::fabs(f.domain[1].Length()))};
  ON_3dPoint previous;
  bool previous_on[2] = {false, false};
  for (size_t idx = 0; idx < points.size(); idx++) {
    ON_3dPoint q = points[idx];
    bool on[2] = {false, false};
    for (int dir = 0; dir < 2; dir++) SnapToSide(f, q, dir, seam_tolerance[dir], tolerance, on[dir]);
    int crossed = -1;
    if (idx > 0) {
      for (int dir = 0; dir < 2 && crossed < 0; dir++) {
        if (f.closed[dir] && (q[dir] < f.domain[dir][0] || q[dir] > f.domain[dir][1])) crossed = dir;
      }
    }
    if (crossed >= 0) {
      const int dir = crossed, other = 1 - crossed;
      const ON_Interval& d = f.domain[dir];
      const double shift = (q[dir] > d[1]) ? d[1] - d[0] : d[0] - d[1];
      if (previous_on[dir]) {
        if (pieces.back().size() > 1) {
          ON_3dPoint start = previous;
          start[dir] -= shift;
          pieces.emplace_back(1, start);
        } else {
          // The piece holds just the previous point, on the crossed side: it moves to the opposite
          // side with the rest of the curve instead of starting a piece that spans the domain.
          pieces.back().back()[dir] -= shift;
        }
      } else {
        const double side = (q[dir] > d[1]) ? d[1] : d[0];
        const double across = std::fabs(q[dir] - previous[dir]);
        double o = q[other];
        if (!(std::fabs(q[other] - previous[other]) < DBL_MIN) && across >= DBL_MIN) {
          o = previous[other] + (q[other] - previous[other]) * std::fabs(side - previous[dir]) / across;
        }
        ON_3dPoint end, start;
        end[dir] = side;
        end[other] = o;
        start = end;
        start[dir] = side - shift;
        pieces.back().push_back(end);
        pieces.emplace_back(1, start);
      }
      for (size_t j = idx; j < points.size(); j++) points[j][dir] -= shift;
      q = points[idx];
      on[0] = on[1] = false;
    }
    previous = q;
    previous_on[0] = on[0];
    previous_on[1] = on[1];
    // Snapping can land a point on the one before it (two samples near a side): the later one
    // stands for both, as no curve can be interpolated through a repeated point.
    if (!pieces.back().empty() && pieces.back().back() == q) pieces.back().pop_back();
    pieces.back().push_back(q);
  }
  return pieces;
}

// Whether a curve whose unwrapped range in a closed direction is narrower than fitTol lies on that
// direction's seam: its middle a whole number of periods from the domain end.
bool LiesOnSeam(double low, double high, double domain_end, double period, double fitTol) {
  if (!(high - low < fitTol) || !(period > 0.0)) return false;
  double r = std::fabs(0.5 * (low + high) - domain_end) / period;
  if (!std::isfinite(r)) return false;
  if (r > 1.5) r -= std::floor(r - 0.5);  // whole periods away count as on the end
  const double rr = (r >= 0.5) ? r : r + 1.0;
  return std::fabs(rr - 1.0) < fitTol;
}

// Records the seam point of a split of a curve at parameter point (u, v), its coordinate on the
// seam snapped onto the side.
void RecordSeamPoint(const ON_Surface& surface, double u, double v, double fitTol, WyrCoreSeamInfo& seam) {
  WyrCoreSeamPoint sp;
  sp.kind = SeamKindNear(&surface, u, v, fitTol);
  const ON_Interval ud = surface.Domain(0), vd = surface.Domain(1);
  if (sp.kind & 1) u = SnapToSide(ud, u, fitTol);
  if (sp.kind & 2) v = SnapToSide(vd, v, fitTol);
  sp.point.Set(u, v);
  sp.opposite = sp.point;
  if (sp.kind == 1) {
    sp.opposite.x = (std::fabs(u - ud[1]) <= std::fabs(u - ud[0])) ? ud[0] : ud[1];
  } else if (sp.kind == 2) {
    sp.opposite.y = (std::fabs(v - vd[1]) <= std::fabs(v - vd[0])) ? vd[0] : vd[1];
  }
  seam.m_seam_points.push_back(sp);
}

// Splits curve3d at the 3-D points of the parameter curves' ends (seam crossings), recording a seam
// point for each new split. 0 or -1.
int SplitAtParameterCurveEnds(const ON_Surface& surface, const ON_Curve& curve3d, const WyrCoreCurveList& pcurves,
                              WyrCoreCurveList& pieces3d, WyrCoreSeamInfo& seam, double tolerance, double fitTol,
                              double& deviation, WyrCoreCurveStore& store) {
  const ON_Interval domain = curve3d.Domain();
  WyrCoreParameterList known_t{domain[0], domain[1]};
  WyrCorePointList known_points{curve3d.PointAtStart(), curve3d.PointAtEnd()};
  double split_deviation = 0.0;
  for (const ON_Curve* pcurve : pcurves) {
    const ON_3dPoint ends[2] = {pcurve->PointAtStart(), pcurve->PointAtEnd()};
    double t[2] = {domain[0], domain[0]};
    for (int e = 0; e < 2; e++) {
      const ON_3dPoint s = surface.PointAt(ends[e].x, ends[e].y);
      double distance = 0.0;
      ClosestCurveParameter(&curve3d, &s, t[e], tolerance, distance);
      split_deviation = std::max(split_deviation, distance);
      deviation = std::max(deviation, split_deviation);
    }
    for (int e = 0; e < 2; e++) {
      const ON_3dPoint c = curve3d.PointAt(t[e]);
      const bool known = std::any_of(known_points.begin(), known_points.end(),
                                     [&](const ON_3dPoint& k) { return !(c.DistanceTo(k) > tolerance); });
      if (known) continue;
      known_points.push_back(c);
      known_t.push_back(t[e]);
      RecordSeamPoint(surface, ends[e].x, ends[e].y, fitTol, seam);
    }
  }
  std::sort(known_t.begin(), known_t.end());
  for (size_t i = 0; i + 1 < known_t.size(); i++) {
    ON_Curve* piece = curve3d.DuplicateCurve();
    if (piece == nullptr || !piece->Trim(ON_Interval(known_t[i], known_t[i + 1]))) {
      delete piece;
      return -1;
    }
    pieces3d.push_back(store.Keep(piece));
  }
  return 0;
}

// The interpolating curve through a piece's points: cubic as a rule; through points that turn a
// sharp corner (a parameter curve going round a nearly collapsed iso curve) a cubic swings far out
// of the points' box, and the points are joined by straight segments instead.
ON_NurbsCurve* InterpolatePiece(const WyrCorePointList& piece) {
  int degree = -1;
  std::unique_ptr<ON_NurbsCurve> curve(InterpolateNurbsCurve(piece, degree));
  if (!curve || degree <= 1) return curve.release();
  ON_BoundingBox points, reach;
  for (const ON_3dPoint& p : piece) points.Set(p, points.IsValid());
  if (!curve->GetBoundingBox(reach)) return curve.release();  // the control points' box
  const double size = std::max(points.m_max.x - points.m_min.x, points.m_max.y - points.m_min.y);
  const double overshoot = std::max({points.m_min.x - reach.m_min.x, points.m_min.y - reach.m_min.y,
                                     reach.m_max.x - points.m_max.x, reach.m_max.y - points.m_max.y});
  if (!(overshoot > kOvershootFraction * size)) return curve.release();
  degree = 1;
  return InterpolateNurbsCurve(piece, degree);
}

// The parameter curves of one pass over the pulled samples, each with the points it runs through.
struct FittedPieces {
  std::vector<std::unique_ptr<ON_NurbsCurve>> curves;
  std::vector<WyrCorePointList> points;
};

// Turns the pulled samples into parameter curves: near-repeats dropped, poles repaired, unwrapped
// across the seams of wrapping directions, cut at the sides of closed directions and interpolated
// piece by piece. Sets the seam record's unwrapped ranges; deviation takes in every sample's
// distance. False when an interpolation fails.
bool FitPulledSamples(const SurfaceFrame& f, const std::vector<PulledSample>& pulled, bool closed3d,
                      double tolerance, double fitTol, WyrCoreSeamInfo& seam, double& deviation,
                      FittedPieces& fitted) {
  fitted = FittedPieces();
  WyrCorePointList points;
  WyrCorePoleMarks marks;
  KeepDistinctPoints(pulled, fitTol, points, marks, deviation);
  FixPoleParameters(points, marks);

  // Unwrap across the seams of wrapping directions.
  seam.ResetUnwrappedRanges();
  double* running[2] = {&seam.m_u_running, &seam.m_v_running};
  double* low[2] = {&seam.m_u_min, &seam.m_v_min};
  double* high[2] = {&seam.m_u_max, &seam.m_v_max};
  bool jump[2] = {false, false};
  if (f.wraps[0] || f.wraps[1]) {
    const int n = static_cast<int>(points.size());
    const int steps = closed3d ? n : n - 1;
    for (int dir = 0; dir < 2; dir++) {
      if (f.wraps[dir]) {
        jump[dir] = UnwrapDirection(points, dir, steps, f.half[dir], f.period[dir], *running[dir], *low[dir],
                                    *high[dir]);
      }
    }
  }
  for (int dir = 0; dir < 2; dir++) {
    if (jump[dir]) RepairContinuity(points, dir, *low[dir], *high[dir], f.half[dir], f.period[dir]);
  }
  for (int dir = 0; dir < 2; dir++) {
    if (f.closed[dir]) ShiftIntoDomain(points, dir, f.domain[dir], fitTol, *low[dir], *high[dir]);
  }

  std::vector<WyrCorePointList> pieces;
  if (f.closed[0] || f.closed[1]) {
    pieces = CutAtDomainSides(points, f, tolerance, fitTol);
  } else {
    pieces.push_back(points);
  }

  const ON_Surface& surface = *f.surface;
  for (const WyrCorePointList& piece : pieces) {
    if (piece.size() < 2) continue;
    if (pieces.size() > 1 && piece.size() == 2 &&
        surface.PointAt(piece[0].x, piece[0].y).DistanceTo(surface.PointAt(piece[1].x, piece[1].y)) < tolerance) {
      continue;
    }
    std::unique_ptr<ON_NurbsCurve> curve(InterpolatePiece(piece));
    if (!curve) return false;
    fitted.curves.push_back(std::move(curve));
    fitted.points.push_back(piece);
  }
  return true;
}

// The distance from point to the curve and the parameter of the nearest curve point: the nearest
// of the coarse stations, then Newton steps kept inside the domain.
double DistanceToCurve(const ON_Curve& curve, const ON_3dPoint& point, WyrCoreCurveStations& stations, double& t) {
  CoarseClosestCurveParameter(&curve, &point, t, &stations);
  return NewtonCurveDistance(curve, point, t, kNearestSteps);
}

// The curve parameters near which the fitted curves miss the 3-D curve: at a quarter, half or three
// quarters of the way between two consecutive points of a piece, the image of the fitted curve
// strays from the 3-D curve by more than kLooseFitFactor tolerances beyond the samples' own
// distance from the surface.
std::vector<double> LooseStretches(const SurfaceFrame& f, const ON_Curve& curve, const FittedPieces& fitted,
                                   double tolerance, double deviation, WyrCoreCurveStations& stations) {
  std::vector<double> loose;
  for (size_t i = 0; i < fitted.curves.size(); i++) {
    const ON_NurbsCurve& pcurve = *fitted.curves[i];
    WyrCoreParameterList w;  // the interpolation's parameters of the points
    ChordLengthParameters(fitted.points[i], w);
    const ON_Interval domain = pcurve.Domain();
    for (size_t k = 0; k + 1 < w.size(); k++) {
      for (const double fraction : {0.25, 0.5, 0.75}) {
        const ON_3dPoint uv = pcurve.PointAt(domain.ParameterAt(w[k] + fraction * (w[k + 1] - w[k])));
        double t = 0.0;
        const double stray = DistanceToCurve(curve, f.surface->PointAt(uv.x, uv.y), stations, t);
        if (stray - deviation > kLooseFitFactor * tolerance) {
          loose.push_back(t);
          break;
        }
      }
    }
  }
  return loose;
}

// Adds a sample in the middle of each stretch between pulled samples that holds one of the
// parameters, pulled back from its left neighbour; at most `allowed` of them. The number added,
// or -1 when a sample cannot be pulled back.
int SplitStretches(const SurfaceFrame& f, const ON_Curve& curve, const std::vector<double>& at, double tolerance,
                   int allowed, std::vector<PulledSample>& pulled) {
  std::vector<size_t> lefts;
  for (const double t : at) {
    const auto right = std::upper_bound(pulled.begin(), pulled.end(), t,
                                        [](double value, const PulledSample& s) { return value < s.t; });
    if (right == pulled.begin() || right == pulled.end()) continue;
    lefts.push_back(static_cast<size_t>(right - pulled.begin()) - 1);
  }
  std::sort(lefts.begin(), lefts.end());
  lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
  if (static_cast<int>(lefts.size()) > allowed) lefts.resize(static_cast<size_t>(std::max(allowed, 0)));
  for (auto left = lefts.rbegin(); left != lefts.rend(); ++left) {
    const PulledSample& a = pulled[*left];
    double u = a.uv.x, v = a.uv.y;
    PulledSample middle;
    if (!PullBack(f, curve, 0.5 * (a.t + pulled[*left + 1].t), tolerance, u, v, middle)) return -1;
    pulled.insert(pulled.begin() + static_cast<long>(*left) + 1, middle);
  }
  return static_cast<int>(lefts.size());
}

// A curve that runs straight in 3-D is sampled at its two ends only, and its parameter curve is then
// a straight segment: right where the surface's parameters run evenly along the curve, but far off
// where they do not (a directrix whose pieces run at very different speeds). Stretches whose fit
// misses the curve are halved and the curve fitted again, until the fit holds or kMaxRefinements
// samples were added. A refinement that cannot be made (a sample that cannot be pulled back, an
// interpolation that fails) leaves the fit made so far.
void RefitLooseStraightCurve(const SurfaceFrame& f, const ON_Curve& curve, bool closed3d, double tolerance,
                             double fitTol, WyrCoreSeamInfo& seam, double& deviation,
                             std::vector<PulledSample>& pulled, FittedPieces& fitted) {
  WyrCoreCurveStations stations;
  int added = 0;
  std::vector<double> loose = LooseStretches(f, curve, fitted, tolerance, deviation, stations);
  while (!loose.empty() && added < kMaxRefinements) {
    const int split = SplitStretches(f, curve, loose, tolerance, kMaxRefinements - added, pulled);
    if (split <= 0) return;
    added += split;
    FittedPieces refit;
    WyrCoreSeamInfo refit_seam = seam;
    double refit_deviation = 0.0;
    if (!FitPulledSamples(f, pulled, closed3d, tolerance, fitTol, refit_seam, refit_deviation, refit)) return;
    fitted = std::move(refit);
    seam = refit_seam;
    deviation = refit_deviation;
    loose = LooseStretches(f, curve, fitted, tolerance, deviation, stations);
  }
}

}  // namespace

bool FitParameterCurve(const ON_Surface* surface, const ON_Curve* curve3d, WyrCoreCurveList& pcurves,
                       double tolerance, WyrCoreSeamInfo& seam, double& deviation, double fitTol,
                       WyrCoreCurveStore& store, WyrCoreSurfaceSearch* search) {
  deviation = 0.0;
  if (!(fitTol >= 0.0)) fitTol = 0.01 * tolerance;
  if (surface == nullptr || curve3d == nullptr) return false;
  const bool closed3d = curve3d->PointAtStart().DistanceTo(curve3d->PointAtEnd()) < tolerance;
  WyrCoreParameterList samples;
  if (SampleCurveParameters(curve3d, kFitSampleAngle, samples) != 0 || samples.empty()) return false;
  WyrCoreSurfaceSearch own_search(*surface);
  const bool shared = search != nullptr && &search->Surface() == surface;
  const SurfaceFrame f = FrameOf(*surface, tolerance, shared ? *search : own_search);

  std::vector<PulledSample> pulled;
  if (!PullBackAll(f, *curve3d, samples, tolerance, pulled)) return false;
  if (!RefineStrayingSegments(f, *curve3d, tolerance, pulled)) return false;
  FittedPieces fitted;
  if (!FitPulledSamples(f, pulled, closed3d, tolerance, fitTol, seam, deviation, fitted)) return false;
  if (pulled.size() == 2) {
    RefitLooseStraightCurve(f, *curve3d, closed3d, tolerance, fitTol, seam, deviation, pulled, fitted);
  }

  for (std::unique_ptr<ON_NurbsCurve>& fit : fitted.curves) {
    ON_Curve* pcurve = store.Keep(fit.release());
    if (f.closed[0] && LiesOnSeam(seam.m_u_min, seam.m_u_max, f.domain[0][1], f.period[0], fitTol)) {
      seam.m_u_seam_curves.push_back(pcurve);
    }
    if (f.closed[1] && LiesOnSeam(seam.m_v_min, seam.m_v_max, f.domain[1][1], f.period[1], fitTol)) {
      seam.m_v_seam_curves.push_back(pcurve);
    }
    pcurves.push_back(pcurve);
  }
  return true;
}

int ComputeEdgeParameterCurves(const ON_Surface* surface, const ON_Curve* curve3d, WyrCoreCurveList& pieces3d,
                               WyrCoreCurveList& pcurves, WyrCoreSeamInfo& seam, double angle, double tolerance,
                               double& deviation, double fitTol, WyrCoreCurveStore& store,
                               WyrCoreSurfaceSearch* search) {
  deviation = 0.0;
  if (!(fitTol >= 0.0)) fitTol = 0.01 * tolerance;
  if (surface == nullptr || curve3d == nullptr || !(angle >= DBL_MIN)) return -1;
  pieces3d.clear();
  pcurves.clear();

  if (const ON_PolyCurve* poly = ON_PolyCurve::Cast(curve3d)) {
    double low[2] = {DBL_MAX, DBL_MAX}, high[2] = {-DBL_MAX, -DBL_MAX};
    for (int i = 0; i < poly->Count(); i++) {
      WyrCoreCurveList segment_pieces, segment_pcurves;
      double segment_deviation = 0.0;
      const int rc = ComputeEdgeParameterCurves(surface, poly->SegmentCurve(i), segment_pieces, segment_pcurves,
                                                seam, angle, tolerance, segment_deviation, fitTol, store, search);
      if (rc != 0) return rc;
      pieces3d.insert(pieces3d.end(), segment_pieces.begin(), segment_pieces.end());
      pcurves.insert(pcurves.end(), segment_pcurves.begin(), segment_pcurves.end());
      deviation = std::max(deviation, segment_deviation);
      low[0] = std::min(low[0], seam.m_u_min);
      high[0] = std::max(high[0], seam.m_u_max);
      low[1] = std::min(low[1], seam.m_v_min);
      high[1] = std::max(high[1], seam.m_v_max);
    }
    seam.m_u_min = low[0];
    seam.m_u_max = high[0];
    seam.m_v_min = low[1];
    seam.m_v_max = high[1];
    return 0;
  }

  if (!FitParameterCurve(surface, curve3d, pcurves, tolerance, seam, deviation, fitTol, store, search) ||
      pcurves.empty()) {
    return -1;
  }
  if (pcurves.size() == 1) {
    pieces3d.push_back(const_cast<ON_Curve*>(curve3d));
    return 0;
  }
  return SplitAtParameterCurveEnds(*surface, *curve3d, pcurves, pieces3d, seam, tolerance, fitTol, deviation, store);
}
