#include "WyrCoreSeamPlacement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

const int kSamplesPerCurve = 32;
const double kTwoPi = 2.0 * ON_PI;
const double kOnAxisFraction = 1.0e-9;    // of the profile's size: a point this near the axis has no angle
const double kOffPlaneFraction = 1.0e-6;  // of the profile's size: a profile point off its plane
const double kAngleGap = 1.0e-6;      // radians between arcs that count as a gap
const double kSeamReach = 1.0e-4;     // of a turn: a boundary this near a profile's seam runs along it

// Angles about the axis of a surface of revolution, measured as its own angle parameter runs.
struct AxisFrame {
  ON_3dPoint origin;
  ON_3dVector axis, x, y;  // unit axis; x the profile's radial direction; y = axis x x

  // The angle of a point in [0, 2 pi); false for a point on the axis.
  bool Angle(const ON_3dPoint& p, double scale, double& angle) const {
    ON_3dVector r = p - origin;
    r = r - (r * axis) * axis;
    if (!(r.Length() > kOnAxisFraction * scale)) return false;
    angle = std::atan2(r * y, r * x);
    if (angle < 0.0) angle += kTwoPi;
    return true;
  }
};

// The frame of a full surface of revolution whose profile lies in one plane through the axis;
// false for any other surface.
bool FrameOf(const ON_RevSurface& rev, AxisFrame& frame, double& scale) {
  if (rev.m_curve == nullptr || !rev.IsClosed(rev.m_bTransposed ? 1 : 0)) return false;
  frame.origin = rev.m_axis.from;
  frame.axis = rev.m_axis.Direction();
  if (!frame.axis.Unitize()) return false;
  const ON_Interval domain = rev.m_curve->Domain();
  ON_BoundingBox box;
  if (!rev.m_curve->GetBoundingBox(box)) return false;
  scale = std::max(box.Diagonal().Length(), 1.0);
  bool found = false;
  for (int i = 0; i <= kSamplesPerCurve; i++) {
    ON_3dVector r = rev.m_curve->PointAt(domain.ParameterAt(static_cast<double>(i) / kSamplesPerCurve)) - frame.origin;
    r = r - (r * frame.axis) * frame.axis;
    if (!(r.Length() > kOnAxisFraction * scale)) continue;
    if (!found) {
      frame.x = r / r.Length();
      frame.y = ON_CrossProduct(frame.axis, frame.x);
      found = true;
    } else if (std::fabs(r * frame.y) > kOffPlaneFraction * scale || r * frame.x < 0.0) {
      return false;  // the profile leaves the half plane of its first point
    }
  }
  return found;
}

using Arc = std::pair<double, double>;  // from an angle in [0, 2 pi) counter-clockwise to one above it

// A periodic coordinate of points on the surface, as an angle in [0, 2 pi); false for a point
// that has none.
using Coordinate = std::function<bool(const ON_3dPoint&, double&)>;

// The coordinates a curve sweeps, from its sampled points unwrapped along it; turn receives the
// change of the coordinate from the curve's start to its end.
bool SweptArc(const ON_Curve& curve, const Coordinate& coordinate, Arc& arc, double& turn) {
  const ON_Interval domain = curve.Domain();
  bool started = false;
  double previous = 0.0, low = 0.0, high = 0.0, unwrapped = 0.0, first = 0.0;
  for (int i = 0; i <= kSamplesPerCurve; i++) {
    double angle = 0.0;
    if (!coordinate(curve.PointAt(domain.ParameterAt(static_cast<double>(i) / kSamplesPerCurve)), angle)) continue;
    if (!started) {
      first = unwrapped = low = high = angle;
      started = true;
    } else {
      double step = angle - previous;
      if (step > ON_PI) step -= kTwoPi;
      if (step < -ON_PI) step += kTwoPi;
      unwrapped += step;
      low = std::min(low, unwrapped);
      high = std::max(high, unwrapped);
    }
    previous = angle;
  }
  if (!started) return false;
  const double start = std::fmod(std::fmod(low, kTwoPi) + kTwoPi, kTwoPi);
  arc = Arc(start, start + std::min(high - low, kTwoPi));
  turn = unwrapped - first;
  return true;
}

// The union of arcs as disjoint arcs sorted by start (an arc past 2 pi split in two).
std::vector<Arc> Union(const std::vector<Arc>& arcs) {
  std::vector<Arc> pieces;
  for (const Arc& a : arcs) {
    if (a.second <= kTwoPi) {
      pieces.push_back(a);
    } else {
      pieces.emplace_back(a.first, kTwoPi);
      pieces.emplace_back(0.0, std::min(a.second - kTwoPi, kTwoPi));
    }
  }
  std::sort(pieces.begin(), pieces.end());
  std::vector<Arc> merged;
  for (const Arc& p : pieces) {
    if (!merged.empty() && p.first <= merged.back().second + kAngleGap) {
      merged.back().second = std::max(merged.back().second, p.second);
    } else {
      merged.push_back(p);
    }
  }
  return merged;
}

// The widest angle between the merged arcs (and the middle of it); 0 when they leave none.
double WidestGap(const std::vector<Arc>& merged, double& middle) {
  double widest = 0.0;
  for (size_t i = 0; i < merged.size(); i++) {
    const double from = merged[i].second;
    const double to = (i + 1 < merged.size()) ? merged[i + 1].first : merged.front().first + kTwoPi;
    if (to - from > widest) {
      widest = to - from;
      middle = 0.5 * (from + to);
    }
  }
  return widest;
}

// Whether the angle lies inside one of the arcs (not at an end).
bool Covers(const std::vector<Arc>& arcs, double angle) {
  return std::any_of(arcs.begin(), arcs.end(), [angle](const Arc& a) {
    return (angle > a.first && angle < a.second) || (angle + kTwoPi > a.first && angle + kTwoPi < a.second);
  });
}

// What one boundary sweeps of a coordinate: its arcs, the whole turns it makes about the axis, and
// whether it runs all the way round in the coordinate (and so leaves no place free for a seam).
struct Sweep {
  std::vector<Arc> arcs;
  int wind = 0;
  bool all_round = true;
};

Sweep SweepOf(const WyrCoreCurveList& boundary, const Coordinate& coordinate, const Coordinate& angle) {
  Sweep sweep;
  double turns = 0.0;
  for (const ON_Curve* curve : boundary) {
    Arc arc, round;
    double turn = 0.0;
    if (curve == nullptr || !SweptArc(*curve, coordinate, arc, turn)) continue;
    sweep.arcs.push_back(arc);
    if (SweptArc(*curve, angle, round, turn)) turns += turn;
  }
  sweep.wind = static_cast<int>(std::lround(turns / kTwoPi));
  double middle = 0.0;
  const std::vector<Arc> merged = Union(sweep.arcs);
  sweep.all_round = merged.empty() || !(WidestGap(merged, middle) > kAngleGap);
  return sweep;
}

std::vector<Sweep> SweepsOf(const std::vector<WyrCoreCurveList>& boundaries, const Coordinate& coordinate,
                            const Coordinate& angle) {
  std::vector<Sweep> sweeps;
  for (const WyrCoreCurveList& boundary : boundaries) {
    sweeps.push_back(SweepOf(boundary, coordinate, angle));
    if (sweeps.back().all_round) sweeps.pop_back();
  }
  return sweeps;
}

std::vector<Arc> ArcsOf(const std::vector<Sweep>& sweeps) {
  std::vector<Arc> arcs;
  for (const Sweep& sweep : sweeps) arcs.insert(arcs.end(), sweep.arcs.begin(), sweep.arcs.end());
  return arcs;
}

bool SameAngle(double a, double b) {
  const double d = std::fabs(std::fmod(a - b, kTwoPi));
  return d <= kAngleGap || kTwoPi - d <= kAngleGap;
}

// How surely the gap (from, to) between the profile arcs lies off the face, by the senses in which
// the boundaries next to it run round the axis: a boundary has its face on its left in the
// surface's parameters, above it along the profile when it runs the angle's way and the angle is
// the first parameter (face_above), below it otherwise. Each boundary that says off counts +1, on -1.
int OffFaceVotes(const std::vector<Sweep>& sweeps, double from, double to, bool face_above) {
  int votes = 0;
  for (const Sweep& sweep : sweeps) {
    if (sweep.wind == 0) continue;
    const bool above = (sweep.wind > 0) == face_above;
    for (const Arc& arc : Union(sweep.arcs)) {
      if (SameAngle(arc.second, from)) votes += above ? -1 : 1;
      if (SameAngle(arc.first, to)) votes += above ? 1 : -1;
    }
  }
  return votes;
}

// The middle of the gap between the profile arcs the profile's seam goes to: the widest of those
// the boundaries' senses put off the face, else the widest of all; false when they leave none.
// votes_off receives how surely the gap taken lies off the face.
bool ProfileSeamPlace(const std::vector<Sweep>& sweeps, bool face_above, double& place, int& votes_off) {
  const std::vector<Arc> merged = Union(ArcsOf(sweeps));
  double widest = 0.0;
  int best_votes = 0;
  for (size_t i = 0; i < merged.size(); i++) {
    const double from = merged[i].second;
    const double to = (i + 1 < merged.size()) ? merged[i + 1].first : merged.front().first + kTwoPi;
    if (!(to - from > kAngleGap)) continue;
    const int votes = std::max(0, OffFaceVotes(sweeps, from, to, face_above));
    if (votes > best_votes || (votes == best_votes && to - from > widest)) {
      best_votes = votes;
      widest = to - from;
      place = std::fmod(0.5 * (from + to), kTwoPi);
    }
  }
  votes_off = best_votes;
  return widest > 0.0;
}

// Whether a boundary crosses the seam at coordinate 0 or comes within reach of it.
bool NearSeam(const std::vector<Arc>& merged) {
  return !merged.empty() && (merged.front().first <= kSeamReach || merged.back().second >= kTwoPi - kSeamReach);
}

// Whether the boundaries' senses put the gap holding the seam (clear of them) on the face.
bool SeamOnFace(const std::vector<Sweep>& sweeps, const std::vector<Arc>& merged, bool face_above) {
  return !merged.empty() &&
         OffFaceVotes(sweeps, merged.back().second, merged.front().first + kTwoPi, face_above) < 0;
}

// A closed profile's seam moved to the free place along it that the boundaries leave off the
// face, where a boundary runs along or across the seam or their senses put the seam on the face;
// false when it need not or cannot move.
bool MoveProfileSeam(ON_RevSurface& rev, const AxisFrame& frame, double scale, const Coordinate& angle,
                     const std::vector<WyrCoreCurveList>& boundaries) {
  if (rev.m_curve == nullptr || !rev.m_curve->IsClosed()) return false;
  const ON_Interval domain = rev.m_curve->Domain();
  const ON_Curve& profile = *rev.m_curve;
  const Coordinate along = [&](const ON_3dPoint& p, double& c) {
    double turned = 0.0, t = 0.0;
    if (!frame.Angle(p, scale, turned)) return false;
    ON_Xform back;  // into the profile's half plane
    back.Rotation(-turned, frame.axis, frame.origin);
    if (!profile.GetClosestPoint(back * p, &t)) return false;
    c = std::fmod(std::fmod(domain.NormalizedParameterAt(t), 1.0) + 1.0, 1.0) * kTwoPi;
    return true;
  };
  const std::vector<Sweep> sweeps = SweepsOf(boundaries, along, angle);
  const std::vector<Arc> merged = Union(ArcsOf(sweeps));
  const bool face_above = !rev.m_bTransposed;
  const bool near = NearSeam(merged);
  if (!near && !SeamOnFace(sweeps, merged, face_above)) return false;
  double place = 0.0;
  int votes_off = 0;
  if (!ProfileSeamPlace(sweeps, face_above, place, votes_off) || (!near && votes_off <= 0)) return false;
  return rev.m_curve->ChangeClosedCurveSeam(domain.ParameterAt(place / kTwoPi));
}

}  // namespace

std::unique_ptr<ON_Surface> SurfaceWithSeamClearOf(const ON_Surface& surface,
                                                   const std::vector<WyrCoreCurveList>& boundaries) {
  const ON_RevSurface* rev = ON_RevSurface::Cast(&surface);
  AxisFrame frame;
  double scale = 1.0;
  if (rev == nullptr || !FrameOf(*rev, frame, scale)) return nullptr;
  const Coordinate angle = [&](const ON_3dPoint& p, double& a) { return frame.Angle(p, scale, a); };
  const std::vector<Arc> crossed = ArcsOf(SweepsOf(boundaries, angle, angle));
  const std::vector<Arc> merged = Union(crossed);
  const double seam = std::fmod(std::fmod(rev->m_angle[0], kTwoPi) + kTwoPi, kTwoPi);
  double middle = 0.0;
  const bool turn = !merged.empty() && Covers(crossed, seam) && WidestGap(merged, middle) > kAngleGap;
  if (!turn && !rev->m_curve->IsClosed()) return nullptr;
  std::unique_ptr<ON_RevSurface> moved(ON_RevSurface::Cast(rev->DuplicateSurface()));
  if (!moved) return nullptr;
  const double start = std::fmod(middle, kTwoPi);
  if (turn && !moved->SetAngleRadians(start, start + rev->m_angle.Length())) return nullptr;
  const bool profile_moved = MoveProfileSeam(*moved, frame, scale, angle, boundaries);
  if (!turn && !profile_moved) return nullptr;
  return moved;
}
