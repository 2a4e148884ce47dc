#include "WyrCoreLoopGaps.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <memory>

#include "WyrCoreCurveEnds.h"
#include "WyrCoreCurveStore.h"
#include "WyrCoreSeamInfo.h"
#include "WyrCoreSurfaceSampling.h"

namespace {

const double kMeetingFraction = 1.0e-3;  // of the boundary's size
const int kBoundarySamples = 4;          // points per parameter curve when a boundary has no 3-D curves
const int kGapSamples = 8;               // intervals along the parameter line across a gap

// One end of a parameter curve: the curve's index in the list, 0 its start or 1 its end.
struct CurveEnd {
  size_t curve;
  int side;
  ON_3dPoint uv;
};

double BoundarySize(const ON_Surface& surface, const WyrCoreCurveList& plist, const WyrCoreCurveList& list3d) {
  ON_BoundingBox box;
  for (const ON_Curve* curve : list3d) {
    if (curve != nullptr) curve->GetBoundingBox(box, box.IsValid());
  }
  if (box.IsValid()) return box.Diagonal().Length();
  for (const ON_Curve* curve : plist) {
    if (curve == nullptr) continue;
    for (int k = 0; k <= kBoundarySamples; k++) {
      const ON_3dPoint uv = curve->PointAt(curve->Domain().ParameterAt(static_cast<double>(k) / kBoundarySamples));
      box.Set(surface.PointAt(uv.x, uv.y), box.IsValid());
    }
  }
  return box.IsValid() ? box.Diagonal().Length() : 0.0;
}

// The length on the surface of the parameter line from a to b.
double GapLengthOnSurface(const ON_Surface& surface, const ON_3dPoint& a, const ON_3dPoint& b) {
  double length = 0.0;
  ON_3dPoint previous = surface.PointAt(a.x, a.y);
  for (int k = 1; k <= kGapSamples; k++) {
    const ON_3dPoint uv = a + (b - a) * (static_cast<double>(k) / kGapSamples);
    const ON_3dPoint p = surface.PointAt(uv.x, uv.y);
    length += previous.DistanceTo(p);
    previous = p;
  }
  return length;
}

std::vector<CurveEnd> EndsOf(const WyrCoreCurveList& plist) {
  std::vector<CurveEnd> ends;
  for (size_t i = 0; i < plist.size(); i++) {
    if (plist[i] == nullptr) continue;
    ends.push_back({i, 0, plist[i]->PointAtStart()});
    ends.push_back({i, 1, plist[i]->PointAtEnd()});
  }
  return ends;
}

// For each end, the index of the nearest end of another curve (or of the same curve when it is
// the only one); -1 when there is none.
std::vector<int> NearestEnds(const std::vector<CurveEnd>& ends, bool single_curve) {
  std::vector<int> nearest(ends.size(), -1);
  for (size_t a = 0; a < ends.size(); a++) {
    double best = DBL_MAX;
    for (size_t b = 0; b < ends.size(); b++) {
      if (a == b || (ends[a].curve == ends[b].curve && !single_curve)) continue;
      const double d = ends[a].uv.DistanceTo(ends[b].uv);
      if (d < best) {
        best = d;
        nearest[a] = static_cast<int>(b);
      }
    }
  }
  return nearest;
}

// Whether both points lie on one side of a closed direction of the surface: chains ending there
// are joined along the seam by the face, not here.
bool OnOneSeamSide(const ON_Surface& surface, const ON_3dPoint& a, const ON_3dPoint& b, double ptol) {
  for (int dir = 0; dir < 2; dir++) {
    if (!surface.IsClosed(dir)) continue;
    const ON_Interval domain = surface.Domain(dir);
    const double side = SnapToSide(domain, a[dir], ptol);
    if ((side == domain[0] || side == domain[1]) && SnapToSide(domain, b[dir], ptol) == side) return true;
  }
  return false;
}

void Replace(WyrCoreCurveList& list, const ON_Curve* old_curve, ON_Curve* new_curve) {
  std::replace(list.begin(), list.end(), const_cast<ON_Curve*>(old_curve), new_curve);
}

}  // namespace

double MeetingDistance(const ON_Surface& surface, const WyrCoreCurveList& plist, const WyrCoreCurveList& list3d,
                       double tolerance) {
  return std::max(2.0 * tolerance, kMeetingFraction * BoundarySize(surface, plist, list3d));
}

void CloseParameterGaps(const ON_Surface& surface, WyrCoreCurveList& plist, double ptol, double limit,
                        WyrCoreSeamInfo& seam, WyrCoreCurveStore& store) {
  const std::vector<CurveEnd> ends = EndsOf(plist);
  const std::vector<int> nearest = NearestEnds(ends, ends.size() == 2);
  std::map<size_t, std::unique_ptr<ON_Curve>> moved;  // copies of the curves whose ends move
  for (size_t a = 0; a < ends.size(); a++) {
    const int b = nearest[a];
    // Each pair once, and only ends that are each other's nearest.
    if (b < 0 || static_cast<size_t>(b) < a || nearest[b] != static_cast<int>(a)) continue;
    const ON_3dPoint pa = ends[a].uv, pb = ends[b].uv;
    if (!(pa.DistanceTo(pb) > ptol)) continue;
    if (surface.IsAtSingularity(pa.x, pa.y, false) || surface.IsAtSingularity(pb.x, pb.y, false)) continue;
    if (OnOneSeamSide(surface, pa, pb, ptol)) continue;
    if (!(GapLengthOnSurface(surface, pa, pb) <= limit)) continue;
    const ON_3dPoint meeting = MeetingPoint(surface, pa, pb);
    for (const CurveEnd* end : {&ends[a], &ends[b]}) {
      std::unique_ptr<ON_Curve>& copy = moved[end->curve];
      if (!copy) copy.reset(plist[end->curve]->DuplicateCurve());
      if (copy && !MoveCurveEnd(copy, end->side, meeting)) copy.reset();
    }
  }
  for (auto& entry : moved) {
    if (!entry.second) continue;
    const ON_Curve* old_curve = plist[entry.first];
    ON_Curve* new_curve = store.Keep(entry.second.release());
    plist[entry.first] = new_curve;
    Replace(seam.m_u_seam_curves, old_curve, new_curve);
    Replace(seam.m_v_seam_curves, old_curve, new_curve);
  }
}
