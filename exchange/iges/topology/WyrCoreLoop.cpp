/*
 * Builds closed chains of parameter curves, each with its 3-D partners, from the edges of one face
 * boundary. Build flattens the edges into two lists and treats parameter gaps; ArrangeAt then
 * shifts, assembles and joins them, starting again whenever a pole bridge was added, and closes
 * what is still open. Edges and the seam record must be filled in before Build. Tolerances found
 * on the way go to the face, and the curves made here are kept in its store, so the chains hold
 * plain pointers.
 */
#include "WyrCoreLoop.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "WyrCoreCurveSampling.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoopAssembly.h"
#include "WyrCoreLoopGaps.h"

namespace {

// Each round of pole bridging closes at least one pair of pole ends; a loop has few of them.
const int kMaxPoleBridgeRounds = 8;

void AppendFlattened(ON_Curve* curve, WyrCoreCurveList& list) {
  const ON_PolyCurve* poly = ON_PolyCurve::Cast(curve);
  if (poly == nullptr) {
    list.push_back(curve);
    return;
  }
  for (int i = 0; i < poly->Count(); i++) list.push_back(poly->SegmentCurve(i));
}

}  // namespace

// The ranges start inverted, so the first UpdateParameterRanges takes over the seam record's
// values.
WyrCoreLoop::WyrCoreLoop(WyrCoreFace* face)
    : m_face(face), m_u_min(DBL_MAX), m_u_max(-DBL_MAX), m_v_min(DBL_MAX), m_v_max(-DBL_MAX) {
  m_tolerance = (face != nullptr) ? face->GetTolerance() : 0.0;
}

const ON_Surface* WyrCoreLoop::GetSurface() const { return (m_face != nullptr) ? m_face->GetSurface() : nullptr; }

WyrCoreCurveStore* WyrCoreLoop::Store() const { return (m_face != nullptr) ? &m_face->GetCurveStore() : nullptr; }

double WyrCoreLoop::FaceParameterTolerance() const {
  return (m_face != nullptr) ? m_face->GetParameterTolerance() : 0.0;
}

void WyrCoreLoop::AddEdge(const WyrCoreEdge& edge) { m_edges.push_back(edge); }

void WyrCoreLoop::UpdateParameterRanges() {
  m_u_min = std::min(m_u_min, m_seam.m_u_min);
  m_u_max = std::max(m_u_max, m_seam.m_u_max);
  m_v_min = std::min(m_v_min, m_seam.m_v_min);
  m_v_max = std::max(m_v_max, m_seam.m_v_max);
}

void WyrCoreLoop::UpdateTolerance(double deviation, double shortest3d, double shortest2d) {
  m_tolerance = std::max(m_tolerance, deviation);
  if (m_face == nullptr) return;
  m_face->UpdateTolerance(m_tolerance, shortest3d, shortest2d);
  m_tolerance = m_face->GetTolerance();
}

// The two lists need not run parallel afterwards, since a parameter curve and its 3-D curve may
// split into different numbers of segments; JoinLoopCurves matches them again by geometry.
void WyrCoreLoop::CollectSegments(WyrCoreCurveList& plist, WyrCoreCurveList& list3d) const {
  for (const WyrCoreEdge& edge : m_edges) {
    for (int i = 0; i < edge.ParameterCurveCount(); i++) {
      AppendFlattened(edge.ParameterCurve(i), plist);
      AppendFlattened(edge.Curve3d(i), list3d);
    }
  }
}

// A loop moves only when one of its sides lies a whole period from the same side of the domain. On
// the domain [0, 10] a loop over 10..14 has s1 = -10 and moves to 0..4, while one over 12..18 has
// s1 = -12 and s2 = -8 and stays. The curves are transformed in place, so other holders of these
// pointers see the move.
int WyrCoreLoop::ShiftIntoDomain(WyrCoreCurveList& plist) const {
  const ON_Surface* surface = GetSurface();
  if (surface == nullptr) return 0;
  for (int dir = 0; dir < 2; dir++) {
    if (!surface->IsPeriodic(dir)) continue;
    ON_BoundingBox box;
    for (const ON_Curve* curve : plist) {
      ON_BoundingBox curve_box;
      if (curve != nullptr && curve->GetTightBoundingBox(curve_box)) box.Union(curve_box);
    }
    if (!box.IsValid()) continue;
    const ON_Interval domain = surface->Domain(dir);
    const double period = std::fabs(domain.Length());
    if (!(period > 0.0)) continue;
    const double shift_tolerance = std::max(1.0e-4 * period, FaceParameterTolerance());
    const double low = box.m_min[dir], high = box.m_max[dir];
    const double s1 = domain[0] - low, s2 = domain[1] - high;
    const double shift =
        (std::fabs(std::fabs(s1) / period - 1.0) <= std::fabs(std::fabs(s2) / period - 1.0)) ? s1 : s2;
    const double middle = 0.5 * (low + high);
    if (!(std::fabs(std::fabs(shift) - period) < shift_tolerance)) continue;
    double delta = 0.0;
    // A loop whose middle lies inside the domain stays even if one side is a period off, such as
    // -10..12 on [0, 10].
    if (middle <= domain[0]) {
      delta = period;
    } else if (middle >= domain[1]) {
      delta = -period;
    }
    if (delta == 0.0) continue;
    ON_Xform move;
    move.Translation(dir == 0 ? delta : 0.0, dir == 1 ? delta : 0.0, 0.0);
    for (ON_Curve* curve : plist) {
      if (curve != nullptr) curve->Transform(move);
    }
  }
  return 0;
}

int WyrCoreLoop::AssembleCurves(WyrCoreCurveList& plist) {
  WyrCoreCurveStore* store = Store();
  if (store == nullptr) return -1;
  return AssembleLoopCurves(GetSurface(), plist, m_seam, m_face->GetTolerance(), m_face->GetParameterTolerance(),
                            *store)
             ? 0
             : -1;
}

int WyrCoreLoop::Arrange(WyrCoreCurveList& plist, WyrCoreCurveList& list3d, double tolerance) {
  return ArrangeAt(plist, list3d, tolerance, 0);
}

// Gathers the ends at singular points of chains that are open in parameter space and pairs each
// with the first later free end at the same 3-D point. A single chain may supply both ends, as
// when it leaves a pole and returns to it at another u. An odd number of ends adds nothing. The
// caller has already checked that there is a surface.
bool WyrCoreLoop::BridgePoles(const WyrCoreCurveLists& chains, WyrCoreCurveList& plist, double tolerance) const {
  const ON_Surface* surface = GetSurface();
  const double ptol = FaceParameterTolerance();
  WyrCorePointList ends;
  for (const WyrCoreCurveList& chain : chains) {
    if (chain.empty() || chain.front() == nullptr || chain.back() == nullptr) continue;
    const ON_3dPoint start = chain.front()->PointAtStart(), end = chain.back()->PointAtEnd();
    if (!(start.DistanceTo(end) > ptol)) continue;
    for (const ON_3dPoint& p : {start, end}) {
      if (surface->IsAtSingularity(p.x, p.y, false)) ends.push_back(p);
    }
  }
  if (ends.empty() || ends.size() % 2 != 0) return false;
  std::vector<bool> paired(ends.size(), false);
  bool added = false;
  for (size_t j = 0; j < ends.size(); j++) {
    for (size_t k = j + 1; k < ends.size() && !paired[j]; k++) {
      if (paired[k]) continue;
      const ON_3dPoint a = surface->PointAt(ends[j].x, ends[j].y), b = surface->PointAt(ends[k].x, ends[k].y);
      if (!(a.DistanceTo(b) < tolerance)) continue;
      paired[j] = paired[k] = true;
      plist.push_back(Store()->Keep(new ON_LineCurve(ends[j], ends[k])));
      added = true;
    }
  }
  return added;
}

int WyrCoreLoop::ArrangeAt(WyrCoreCurveList& plist, WyrCoreCurveList& list3d, double tolerance, int depth) {
  if (plist.empty() || GetSurface() == nullptr) return -1;
  m_pchains.clear();
  m_chains3d.clear();
  // Both lengths are taken before assembly can replace the curves in plist.
  const double shortest2d = ShortestCurveLengthOfList(plist);
  const double shortest3d = ShortestCurveLength(list3d);
  // The shift comes first because assembly decides which way a seam copy moves by the domain side
  // it lies nearer to.
  ShiftIntoDomain(plist);
  if (AssembleCurves(plist) != 0) return -1;

  WyrCoreCurveLists pchains{plist}, chains3d{list3d};
  // JoinLoopCurves raises g to the largest tolerance that any chain needed, so with at least one
  // chain it is no smaller than the tolerance passed in.
  double g = 0.0;
  const int rc =
      JoinLoopCurves(GetSurface(), pchains, chains3d, FaceParameterTolerance(), tolerance, g, *Store());
  if (rc != 0) return rc;
  UpdateTolerance(g, shortest3d, shortest2d);

  // A bridge can connect chains that were separate, so the whole arrangement is repeated with the
  // new lines and this round's chains are dropped. The full 3-D list goes along, because matching
  // has only narrowed copies of it. At the depth limit, ends still open are left to CloseGaps.
  if (depth < kMaxPoleBridgeRounds) {
    WyrCoreCurveList bridged = plist;
    if (BridgePoles(pchains, bridged, g)) {
      WyrCoreCurveList copy3d = list3d;
      return ArrangeAt(bridged, copy3d, g, depth + 1);
    }
  }

  // A failure here leaves the chains closed so far in the members, so they are complete only after
  // a return of 0.
  for (size_t i = 0; i < pchains.size(); i++) {
    if (CloseGaps(pchains[i], chains3d[i], FaceParameterTolerance(), g) != 0) return -1;
    m_pchains.push_back(pchains[i]);
    m_chains3d.push_back(chains3d[i]);
  }
  return 0;
}

int WyrCoreLoop::CloseGaps(WyrCoreCurveList& chain, WyrCoreCurveList& chain3d, double ptol, double tolerance) {
  WyrCoreCurveStore* store = Store();
  if (store == nullptr || !CloseLoopGaps(GetSurface(), chain, chain3d, ptol, tolerance, *store)) return -1;
  // The lengths are measured after closing, with the inserted bridging lines in the list.
  m_face->UpdateTolerance(tolerance, ShortestCurveLength(chain3d), ShortestCurveLengthOfList(chain));
  return 0;
}

int WyrCoreLoop::Build(double tolerance) {
  m_pchains.clear();
  m_chains3d.clear();
  WyrCoreCurveList plist, list3d;
  CollectSegments(plist, list3d);
  const ON_Surface* surface = GetSurface();
  if (surface != nullptr && Store() != nullptr) {
    // Gaps are treated before arranging because the join accepts only ends within the face's
    // parameter tolerance. Without a surface this step is skipped and Arrange returns -1.
    const double limit = MeetingDistance(*surface, plist, list3d, tolerance);
    CloseParameterGaps(*surface, plist, FaceParameterTolerance(), limit, m_seam, *Store());
  }
  return Arrange(plist, list3d, tolerance);
}
