#include "WyrCoreSeamPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const int kSamplesPerCurve = 32;
const double kTwoPi = 2.0 * ON_PI;
const double kOnAxisFraction = 1.0e-9;    // of the profile's size: a point this near the axis has no angle
const double kOffPlaneFraction = 1.0e-6;  // of the profile's size: a profile point off its plane
const double kAngleGap = 1.0e-6;      // radians between arcs that count as a gap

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

// The angles a curve sweeps, from its sampled points unwrapped along it.
bool SweptArc(const ON_Curve& curve, const AxisFrame& frame, double scale, Arc& arc) {
  const ON_Interval domain = curve.Domain();
  bool started = false;
  double previous = 0.0, low = 0.0, high = 0.0, unwrapped = 0.0;
  for (int i = 0; i <= kSamplesPerCurve; i++) {
    double angle = 0.0;
    if (!frame.Angle(curve.PointAt(domain.ParameterAt(static_cast<double>(i) / kSamplesPerCurve)), scale, angle)) {
      continue;
    }
    if (!started) {
      unwrapped = low = high = angle;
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

}  // namespace

std::unique_ptr<ON_Surface> SurfaceWithSeamClearOf(const ON_Surface& surface,
                                                   const std::vector<WyrCoreCurveList>& boundaries) {
  const ON_RevSurface* rev = ON_RevSurface::Cast(&surface);
  AxisFrame frame;
  double scale = 1.0;
  if (rev == nullptr || !FrameOf(*rev, frame, scale)) return nullptr;
  std::vector<Arc> crossed;
  for (const WyrCoreCurveList& boundary : boundaries) {
    std::vector<Arc> arcs;
    for (const ON_Curve* curve : boundary) {
      Arc arc;
      if (curve != nullptr && SweptArc(*curve, frame, scale, arc)) arcs.push_back(arc);
    }
    double middle = 0.0;
    const std::vector<Arc> merged = Union(arcs);
    if (!merged.empty() && WidestGap(merged, middle) > kAngleGap) crossed.insert(crossed.end(), arcs.begin(), arcs.end());
  }
  const std::vector<Arc> merged = Union(crossed);
  const double seam = std::fmod(std::fmod(rev->m_angle[0], kTwoPi) + kTwoPi, kTwoPi);
  double middle = 0.0;
  if (merged.empty() || !Covers(crossed, seam) || !(WidestGap(merged, middle) > kAngleGap)) return nullptr;
  std::unique_ptr<ON_RevSurface> turned(ON_RevSurface::Cast(rev->DuplicateSurface()));
  const double start = std::fmod(middle, kTwoPi);
  if (!turned || !turned->SetAngleRadians(start, start + rev->m_angle.Length())) return nullptr;
  return turned;
}
