#include "WyrCoreLoopAssembly.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>

#include "WyrCoreClosestPoint.h"
#include "WyrCoreCurveSampling.h"
#include "WyrCoreCurveStore.h"
#include "WyrCoreSurfaceSampling.h"

namespace {

const double kDirectionMatch = 0.9807852804032304;  // cos(pi/16)
const double kCollapsedSideFraction = 0.01;
const int kMiddleNewtonSteps = 8;
const double kPointImageFraction = 1.0e-6;

ON_3dPoint SurfacePoint(const ON_Surface& surface, const ON_3dPoint& uv) { return surface.PointAt(uv.x, uv.y); }

bool AtSingularity(const ON_Surface& surface, const ON_3dPoint& uv) {
  return surface.IsAtSingularity(uv.x, uv.y, false);
}

void Translate(ON_Curve& curve, int dir, double delta) {
  ON_Xform move;
  move.Translation(dir == 0 ? delta : 0.0, dir == 1 ? delta : 0.0, 0.0);
  curve.Transform(move);
}

ON_3dPoint PointAtFraction(const ON_Curve& curve, double fraction) {
  return curve.PointAt(curve.Domain().ParameterAt(fraction));
}

// Whether Newton steps from the middle of the curve's domain come within tolerance of point.
bool NearCurveMiddle(const ON_Curve& curve, const ON_3dPoint& point, double tolerance) {
  const ON_Interval domain = curve.Domain();
  double t = domain.Mid();
  for (int step = 0; step < kMiddleNewtonSteps; step++) {
    ON_3dPoint q;
    ON_3dVector d;
    if (!curve.Ev1Der(t, q, d)) return false;
    const ON_3dVector e = point - q;
    if (e.Length() <= tolerance) return true;
    if (!(d * d > 0.0)) return false;
    t = std::min(domain[1], std::max(domain[0], t + (e * d) / (d * d)));
  }
  return false;
}

// A curve listed as a seam curve that has no neighbour, or repeats a seam curve handled before,
// is a copy meant for the other side of the seam: it moves across the domain by one period, from
// the side it lies nearer to. (The loop's range is as wide as the period only where the loop goes
// all the way round: a half turn, or a seam edge and a meridian on a sphere, span less or nothing.)
void MoveSeamCopy(ON_Curve& x, int dir, bool has_neighbour, const ON_Interval& domain, double ptol,
                  std::vector<std::pair<ON_3dPoint, ON_3dPoint>>& recorded) {
  const ON_3dPoint xs = x.PointAtStart(), xe = x.PointAtEnd();
  const auto near_an_end = [&](const ON_3dPoint& p) { return p.DistanceTo(xs) < ptol || p.DistanceTo(xe) < ptol; };
  bool duplicate = false;
  for (const auto& ends : recorded) {
    if (near_an_end(ends.first) && near_an_end(ends.second)) duplicate = true;
  }
  const double period = domain.Length();
  if ((!has_neighbour || duplicate) && std::isfinite(period)) {
    const double start = xs[dir];
    Translate(x, dir, (std::fabs(start - domain[0]) < std::fabs(start - domain[1])) ? period : -period);
  }
  recorded.emplace_back(x.PointAtStart(), x.PointAtEnd());
}

// Head-to-tail orientation of the other curves against x; true when one of them touches x.
bool OrientNeighbours(WyrCoreCurveList& plist, size_t x, double ptol) {
  bool has_neighbour = false;
  for (size_t d = 0; d < plist.size(); d++) {
    if (d == x || plist[d] == nullptr) continue;
    const ON_3dPoint xs = plist[x]->PointAtStart(), xe = plist[x]->PointAtEnd();
    const ON_3dPoint ds = plist[d]->PointAtStart(), de = plist[d]->PointAtEnd();
    const double h = std::min(ds.DistanceTo(xe), de.DistanceTo(xs));
    const double s = std::min(de.DistanceTo(xe), ds.DistanceTo(xs));
    if (std::min(h, s) < ptol) {
      has_neighbour = true;
      if (s < h) plist[d]->Reverse();
    }
  }
  return has_neighbour;
}

bool Listed(const WyrCoreCurveList& list, const ON_Curve* curve) {
  return std::find(list.begin(), list.end(), curve) != list.end();
}

// A chain narrower than ptol lying on a seam of a closed direction moves to the seam's other side
// (a chain on a v seam before one on a u seam).
void MoveNarrowSeamChain(const ON_Surface& surface, ON_Curve& chain, bool closed_u, bool closed_v, double ptol) {
  ON_BoundingBox box;
  if (!chain.GetTightBoundingBox(box)) return;
  const ON_Interval ud = surface.Domain(0), vd = surface.Domain(1);
  if (closed_v && box.m_max.y - box.m_min.y < ptol) {
    const double mid = 0.5 * (box.m_min.y + box.m_max.y);
    if (std::fabs(mid - vd[1]) < ptol) {
      Translate(chain, 1, -(vd[1] - vd[0]));
      return;
    }
    if (std::fabs(mid - vd[0]) < ptol) {
      Translate(chain, 1, vd[1] - vd[0]);
      return;
    }
  }
  if (closed_u && box.m_max.x - box.m_min.x < ptol) {
    const double mid = 0.5 * (box.m_min.x + box.m_max.x);
    if (std::fabs(mid - ud[0]) < ptol) {
      Translate(chain, 0, ud[1] - ud[0]);
    } else if (std::fabs(mid - ud[1]) < ptol) {
      Translate(chain, 0, -(ud[1] - ud[0]));
    }
  }
}

// Whether the surface image of the parameter curve is a point (a pole piece, a bridge between ends
// that meet): it stays within tolerance of its start, or within a millionth of what the curve's
// parameter extent spans in the middle of the surface (ends at a pole written with fewer digits
// than the tolerance asks for miss each other by more than it).
bool ImageIsPoint(const ON_Surface& surface, const ON_Curve& c2d, double tolerance) {
  ON_BoundingBox box;
  ON_3dPoint middle;
  ON_3dVector su, sv;
  double reach = 0.0;
  if (c2d.GetBoundingBox(box) &&
      surface.Ev1Der(surface.Domain(0).Mid(), surface.Domain(1).Mid(), middle, su, sv)) {
    reach = kPointImageFraction * (su.Length() * (box.m_max.x - box.m_min.x) + sv.Length() * (box.m_max.y - box.m_min.y));
  }
  const double spread = std::max(tolerance, reach);
  const ON_3dPoint start = SurfacePoint(surface, c2d.PointAtStart());
  for (const double fraction : {0.25, 0.5, 0.75, 1.0}) {
    if (!(SurfacePoint(surface, PointAtFraction(c2d, fraction)).DistanceTo(start) < spread)) return false;
  }
  return true;
}

ON_SimpleArray<const ON_Curve*> NonNull(const WyrCoreCurveList& curves) {
  ON_SimpleArray<const ON_Curve*> result;
  for (const ON_Curve* curve : curves) {
    if (curve != nullptr) result.Append(curve);
  }
  return result;
}

}  // namespace

bool AssembleLoopCurves(const ON_Surface* surface, WyrCoreCurveList& plist, const WyrCoreSeamInfo& seam,
                        double tolerance, double ptol, WyrCoreCurveStore& store) {
  if (surface == nullptr) return false;
  const ON_Interval udomain = surface->Domain(0), vdomain = surface->Domain(1);
  std::vector<std::pair<ON_3dPoint, ON_3dPoint>> recorded_u, recorded_v;
  for (size_t x = 0; x < plist.size(); x++) {
    if (plist[x] == nullptr) continue;
    const bool has_neighbour = OrientNeighbours(plist, x, ptol);
    if (Listed(seam.m_u_seam_curves, plist[x])) MoveSeamCopy(*plist[x], 0, has_neighbour, udomain, ptol, recorded_u);
    if (Listed(seam.m_v_seam_curves, plist[x])) MoveSeamCopy(*plist[x], 1, has_neighbour, vdomain, ptol, recorded_v);
  }

  ON_SimpleArray<ON_Curve*> chains;
  ON_JoinCurves(NonNull(plist), chains, ptol, false, nullptr);
  if (chains.Count() <= 1) {
    for (int i = 0; i < chains.Count(); i++) delete chains[i];
    return true;
  }
  plist.clear();
  const bool closed_u = IsClosedBySampling(surface, 0, tolerance);
  const bool closed_v = IsClosedBySampling(surface, 1, tolerance);
  for (int i = 0; i < chains.Count(); i++) {
    MoveNarrowSeamChain(*surface, *chains[i], closed_u, closed_v, ptol);
    const WyrCoreCurveList curves = store.KeepChain(chains[i]);
    plist.insert(plist.end(), curves.begin(), curves.end());
  }
  return true;
}

int JoinLoopCurves(const ON_Surface* surface, WyrCoreCurveLists& plists, WyrCoreCurveLists& lists3d, double jtol,
                   double tolerance, double& tolOut, WyrCoreCurveStore& store) {
  const WyrCoreCurveList input = plists.empty() ? WyrCoreCurveList() : plists[0];
  const WyrCoreCurveList input3d = lists3d.empty() ? WyrCoreCurveList() : lists3d[0];
  plists.clear();
  lists3d.clear();
  if (surface == nullptr) return -1;
  ON_SimpleArray<ON_Curve*> joined;
  ON_JoinCurves(NonNull(input), joined, jtol, false, nullptr);
  WyrCoreCurveLists chains;
  for (int i = 0; i < joined.Count(); i++) chains.push_back(store.KeepChain(joined[i]));
  for (WyrCoreCurveList& chain : chains) {
    WyrCoreCurveList candidates = input3d;
    double t = 0.0;
    const int rc = MatchChainCurves(surface, chain, candidates, tolerance, t);
    if (rc != 0) return rc;
    tolOut = std::max(tolOut, t);
    plists.push_back(chain);
    lists3d.push_back(candidates);
  }
  return 0;
}

int MatchChainCurves(const ON_Surface* surface, WyrCoreCurveList& chain, WyrCoreCurveList& candidates,
                     double tolerance, double& tolOut) {
  tolOut = tolerance;
  ON_SimpleArray<ON_Curve*> present;
  for (ON_Curve* curve : chain) {
    if (curve != nullptr) present.Append(curve);
  }
  ON_SimpleArray<int> order;
  ON_SimpleArray<bool> reverse;
  if (present.Count() > 0 && ON_SortCurves(present, order, reverse)) {
    chain.clear();
    for (int i = 0; i < present.Count(); i++) {
      ON_Curve* curve = present[order[i]];
      if (reverse[i]) curve->Reverse();
      chain.push_back(curve);
    }
  }

  std::vector<bool> picked(candidates.size(), false);
  WyrCoreCurveList picks;
  WyrCoreCurveStations stations;  // every parameter curve is matched against the same candidates
  for (const ON_Curve* pc : chain) {
    int matches = 0, match = -1, nearest = -1;
    double nearest_distance = DBL_MAX;
    for (size_t j = 0; j < candidates.size(); j++) {
      if (candidates[j] == nullptr) continue;
      double d = DBL_MAX;
      const int r = MatchCurveOnSurface(surface, pc, candidates[j], tolOut, d, &stations);
      // A curve listed twice (a seam edge that the loop runs along both ways) is one match; its
      // first entry not picked yet is taken.
      if (!picked[j] && (r == 1 || r == -1) && (match < 0 || candidates[match] != candidates[j])) {
        matches++;
        match = static_cast<int>(j);
      }
      if (d < nearest_distance) {
        nearest_distance = d;
        nearest = static_cast<int>(j);
      }
    }
    int pick = -1;
    if (matches == 1) {
      pick = match;
    } else if (pc != nullptr && surface != nullptr) {
      const ON_3dPoint start = pc->PointAtStart(), end = pc->PointAtEnd();
      bool degenerate_nearest = false;
      if (nearest >= 0 && nearest_distance < tolOut) {
        const ON_Curve* l = candidates[nearest];
        degenerate_nearest = l->PointAtStart().DistanceTo(l->PointAtEnd()) < tolOut;
      }
      const bool singular_start = AtSingularity(*surface, start), singular_end = AtSingularity(*surface, end);
      // Only a curve whose image is a point (a pole piece, a bridge) goes without a 3-D curve: a
      // closed curve's ends meet too, and a meridian's both lie at poles. A curve with an image
      // takes the nearest 3-D curve, and the tolerance grows to cover their distance.
      const bool point_image = ImageIsPoint(*surface, *pc, tolOut);
      if (!(point_image && ((singular_start && singular_end) || !degenerate_nearest))) {
        pick = nearest;
        if (nearest >= 0 && !point_image && tolOut < nearest_distance) {
          tolOut = nearest_distance;
        }
      }
    }
    if (pick >= 0) picked[pick] = true;
    picks.push_back(pick >= 0 ? candidates[pick] : nullptr);
  }
  candidates = picks;
  return 0;
}

int MatchCurveOnSurface(const ON_Surface* surface, const ON_Curve* c2d, const ON_Curve* c3d, double tolerance,
                        double& distance, WyrCoreCurveStations* stations) {
  if (surface == nullptr || c2d == nullptr || c3d == nullptr) return 0;
  const ON_3dPoint s3 = c3d->PointAtStart(), e3 = c3d->PointAtEnd();
  const ON_3dPoint a3 = PointAtFraction(*c3d, 0.1), b3 = PointAtFraction(*c3d, 0.9);
  const ON_3dPoint ps = SurfacePoint(*surface, c2d->PointAtStart());
  const ON_3dPoint pe = SurfacePoint(*surface, c2d->PointAtEnd());
  const ON_3dPoint pa = SurfacePoint(*surface, PointAtFraction(*c2d, 0.1));
  const ON_3dPoint pb = SurfacePoint(*surface, PointAtFraction(*c2d, 0.9));
  const double d1 = s3.DistanceTo(ps), d2 = e3.DistanceTo(pe), d3 = s3.DistanceTo(pe), d4 = e3.DistanceTo(ps);
  distance = std::min(std::max(d1, d2), std::max(d3, d4));
  if (!(distance <= tolerance)) return 0;

  const ON_3dPoint pm = SurfacePoint(*surface, PointAtFraction(*c2d, 0.5));
  double middle = DBL_MAX;
  // Newton steps from the middle of the 3-D curve usually reach it; only when they do not is the
  // whole curve searched from its coarse stations.
  if (!NearCurveMiddle(*c3d, pm, tolerance)) {
    double t = 0.0;
    ClosestCurveParameter(c3d, &pm, t, tolerance, middle, stations);
  } else {
    middle = 0.0;
  }
  if (!(middle <= tolerance)) {
    distance = std::max(distance, middle);
    return 0;
  }

  ON_3dVector ta = pa - ps, tb = a3 - s3, tc = pb - pe, td = b3 - e3;
  ta.Unitize();
  tb.Unitize();
  tc.Unitize();
  td.Unitize();
  if (ta * tb >= kDirectionMatch && tc * td >= kDirectionMatch) return 1;
  if (ta * td >= kDirectionMatch && tc * tb >= kDirectionMatch) return -1;
  return 0;
}

namespace {

// A loop that meets itself across a seam at a point of a domain side (the same surface point, the
// seam coordinate a whole period apart) winds once round the surface and bounds nothing by itself.
// When that side is a nearly collapsed iso curve (a profile ending just off the axis of revolution,
// its iso curve shorter than a hundredth of the loop), the loop's curves came round it only by the
// way they were pulled back near it: the loop is closed along the side instead, as at a pole.
bool ClosesAlongCollapsedSide(const ON_Surface& surface, const ON_3dPoint& e, const ON_3dPoint& s, int seam,
                              const WyrCoreCurveList& chain3d, double ptol) {
  if (seam != 1 && seam != 2) return false;
  const int wrap = seam - 1, across = 1 - wrap;  // the seam's direction and the other one
  const ON_Interval wd = surface.Domain(wrap), ad = surface.Domain(across);
  if (!(std::fabs(std::fabs(e[wrap] - s[wrap]) - wd.Length()) <= ptol)) return false;
  if (!(std::fabs(e[across] - s[across]) <= ptol)) return false;
  const double side = SnapToSide(ad, e[across], ptol);
  if (side != ad[0] && side != ad[1]) return false;
  std::unique_ptr<ON_Curve> iso(surface.IsoCurve(wrap, side));
  if (!iso) return false;
  double loop_length = 0.0;
  for (const ON_Curve* c : chain3d) loop_length += ApproximateCurveLength(c);
  return ApproximateCurveLength(iso.get()) < kCollapsedSideFraction * loop_length;
}

}  // namespace

bool CloseLoopGaps(const ON_Surface* surface, WyrCoreCurveList& chain, WyrCoreCurveList& chain3d, double ptol,
                   double tolerance, WyrCoreCurveStore& store) {
  if (surface == nullptr) return false;
  if (chain3d.size() < chain.size()) chain3d.resize(chain.size(), nullptr);
  for (size_t i = 0; i < chain.size(); i++) {
    const size_t n = (i + 1) % chain.size();
    if (chain[i] == nullptr || chain[n] == nullptr) continue;
    const ON_3dPoint e = chain[i]->PointAtEnd(), s = chain[n]->PointAtStart();
    if (!(e.DistanceTo(s) > ptol)) continue;
    const double gap3d = SurfacePoint(*surface, e).DistanceTo(SurfacePoint(*surface, s));
    const int seam_e = SeamKindNear(surface, e.x, e.y, ptol), seam_s = SeamKindNear(surface, s.x, s.y, ptol);
    const bool singular = AtSingularity(*surface, e) && AtSingularity(*surface, s);
    if (!(singular || gap3d < 2.0 * tolerance || (seam_e == seam_s && seam_e != 0))) return false;
    // Ends on one seam are joined along it by the face; an end on a seam facing one that is not
    // has no partner there and is bridged like ends on no seam.
    const bool collapsed_side = seam_e == seam_s && ClosesAlongCollapsedSide(*surface, e, s, seam_e, chain3d, ptol);
    if ((seam_e == 0 && seam_s == 0) || seam_e != seam_s || singular || collapsed_side) {
      chain.insert(chain.begin() + n, store.Keep(new ON_LineCurve(e, s)));
      chain3d.insert(chain3d.begin() + n, nullptr);
    }
  }
  return true;
}
