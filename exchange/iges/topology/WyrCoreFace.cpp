#include "WyrCoreFace.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "WyrCoreLoopAssembly.h"
#include "WyrCoreLoopClassification.h"
#include "WyrCorePoleClosure.h"
#include "WyrCoreSurfaceSampling.h"

namespace {

const double kMinimumParameterTolerance = 1.0e-4;
const double kBuildStartTolerance = 2.220446049250313e-16;  // 2^-52

void Append(WyrCoreCurveList& to, const WyrCoreCurveList& from) { to.insert(to.end(), from.begin(), from.end()); }

ON_3dPoint SurfacePoint(const ON_Surface& surface, const ON_2dPoint& uv) { return surface.PointAt(uv.x, uv.y); }
ON_3dPoint SurfacePoint(const ON_Surface& surface, const ON_3dPoint& uv) { return surface.PointAt(uv.x, uv.y); }

// The 3-D curve of a boundary segment between two parameter points on one iso line: the part of
// the surface's iso curve, or the line between the two surface points when the surface has none.
ON_Curve* BoundarySegment3d(const ON_Surface& surface, const ON_2dPoint& from, const ON_2dPoint& to) {
  const int dir = (from.y == to.y) ? 0 : 1;  // 0: along u at constant v
  const double c = (dir == 0) ? from.y : from.x;
  const double a = (dir == 0) ? from.x : from.y, b = (dir == 0) ? to.x : to.y;
  ON_Curve* iso = (a != b) ? surface.IsoCurve(dir, c) : nullptr;
  if (iso != nullptr && iso->Trim(ON_Interval(std::min(a, b), std::max(a, b)))) {
    if (a > b) iso->Reverse();
    return iso;
  }
  delete iso;
  return new ON_LineCurve(SurfacePoint(surface, from), SurfacePoint(surface, to));
}

}  // namespace

WyrCoreFace::WyrCoreFace(const ON_Surface* surface, double tolerance)
    : m_surface(surface),
      m_length3d_bound(DBL_MAX),
      m_tolerance(tolerance),
      m_length2d_bound(DBL_MAX),
      m_speed_factor(SurfaceParameterSpeedFactor(surface)),
      m_store(std::make_unique<WyrCoreCurveStore>()) {
  m_ptolerance = ParameterToleranceFor(tolerance);
  if (surface != nullptr) m_search = std::make_unique<WyrCoreSurfaceSearch>(*surface);
}

WyrCoreFace::~WyrCoreFace() = default;

double WyrCoreFace::ParameterToleranceFor(double tolerance) const {
  return std::max(kMinimumParameterTolerance, tolerance * m_speed_factor);
}

void WyrCoreFace::AddLoop(const WyrCoreLoop& loop) { m_loops.push_back(loop); }

void WyrCoreFace::UpdateTolerance(double d, double l3, double l2) {
  // A curve of no length (a degenerate edge, a curve that cannot be sampled) sets no bound: it
  // would drive both tolerances to 0 and no point could be pulled back afterwards.
  if (!(l3 > 0.0)) l3 = DBL_MAX;
  if (!(l2 > 0.0)) l2 = DBL_MAX;
  if (d > m_tolerance || l3 < m_length3d_bound) {
    m_tolerance = std::max(m_tolerance, d);
    m_length3d_bound = std::min(m_length3d_bound, l3);
    if (m_tolerance >= m_length3d_bound) m_tolerance = 0.99 * m_length3d_bound;
    m_ptolerance = std::max(m_ptolerance, ParameterToleranceFor(m_tolerance));
  }
  m_length2d_bound = std::min(m_length2d_bound, l2);
  if (m_length2d_bound <= m_ptolerance) m_ptolerance = 0.99 * m_length2d_bound;
}

// The open ends of the chains that lie on a seam, each 3-D point once. A chain open in parameter
// space only (its ends the same surface point a period apart) runs once round the surface: its
// ends give one point, with the sense it runs round in.
void WyrCoreFace::CollectSeamPoints(const WyrCoreCurveLists& chains, std::vector<WyrCoreSeamPoint>& seam_points,
                                    std::vector<int>& winds) const {
  const ON_Interval ud = m_surface->Domain(0), vd = m_surface->Domain(1);
  for (const WyrCoreCurveList& chain : chains) {
    if (chain.empty() || chain.front() == nullptr || chain.back() == nullptr) continue;
    const ON_3dPoint ends[2] = {chain.front()->PointAtStart(), chain.back()->PointAtEnd()};
    const bool apart3d =
        SurfacePoint(*m_surface, ends[0]).DistanceTo(SurfacePoint(*m_surface, ends[1])) > m_tolerance;
    if (!apart3d && !(ends[0].DistanceTo(ends[1]) > m_ptolerance)) continue;
    for (const ON_3dPoint& end : ends) {
      WyrCoreSeamPoint sp;
      sp.kind = SeamKindNear(m_surface, end.x, end.y, m_ptolerance);
      if (sp.kind == 0) continue;
      sp.point.Set((sp.kind & 1) ? SnapToSide(ud, end.x, m_ptolerance) : end.x,
                   (sp.kind & 2) ? SnapToSide(vd, end.y, m_ptolerance) : end.y);
      sp.opposite = sp.point;
      if (sp.kind == 1) sp.opposite.x = (std::fabs(sp.point.x - ud[0]) < std::fabs(sp.point.x - ud[1])) ? ud[1] : ud[0];
      if (sp.kind == 2) sp.opposite.y = (std::fabs(sp.point.y - vd[0]) < std::fabs(sp.point.y - vd[1])) ? vd[1] : vd[0];
      const ON_3dPoint p = SurfacePoint(*m_surface, sp.point);
      const bool listed = std::any_of(seam_points.begin(), seam_points.end(), [&](const WyrCoreSeamPoint& other) {
        return !(SurfacePoint(*m_surface, other.point).DistanceTo(p) > m_tolerance);
      });
      if (listed) continue;
      const int dir = (sp.kind == 1) ? 0 : 1;
      winds.push_back((apart3d || sp.kind == 3) ? 0 : (ends[1][dir] > ends[0][dir] ? 1 : -1));
      seam_points.push_back(sp);
    }
  }
}

// The coordinates along the seam lines of a kind of points that lie on the face: the first points
// of the final loops made so far (the loops that close by themselves, holes of the face).
std::vector<double> WyrCoreFace::PointsAlongSeams(int kind) const {
  std::vector<double> inside;
  for (const WyrCoreCurveList& loop : m_final_plists) {
    const auto first = std::find_if(loop.begin(), loop.end(), [](const ON_Curve* c) { return c != nullptr; });
    if (first != loop.end()) inside.push_back((*first)->PointAtStart()[kind == 1 ? 1 : 0]);
  }
  return inside;
}

// Boundary segments pairing the seam points along the seam lines (and, for a point left without a
// partner, over to a collapsed side of the surface and along it).
void WyrCoreFace::AddSeamSegments(const std::vector<WyrCoreSeamPoint>& seam_points, const std::vector<int>& winds,
                                  WyrCoreCurveList& ppool, WyrCoreCurveList& pool3d) {
  const auto add_segment = [&](const ON_2dPoint& from, const ON_2dPoint& to, bool with3d) {
    ppool.push_back(m_store->Keep(new ON_LineCurve(ON_3dPoint(from.x, from.y, 0.0), ON_3dPoint(to.x, to.y, 0.0))));
    if (with3d) pool3d.push_back(m_store->Keep(BoundarySegment3d(*m_surface, from, to)));
  };
  for (int kind = 2; kind >= 1; kind--) {
    std::vector<WyrSeamCrossing> crossings;
    double low = 0.0, high = 0.0;
    for (size_t k = 0; k < seam_points.size(); k++) {
      const WyrCoreSeamPoint& sp = seam_points[k];
      if (sp.kind != kind) continue;
      const double c = (kind == 2) ? sp.point.y : sp.point.x, o = (kind == 2) ? sp.opposite.y : sp.opposite.x;
      if (crossings.empty()) {
        low = std::min(c, o);
        high = std::max(c, o);
      }
      crossings.push_back({(kind == 2) ? sp.point.x : sp.point.y, winds[k]});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const WyrSeamCrossing& a, const WyrSeamCrossing& b) { return a.along < b.along; });
    std::vector<double> along;
    for (const WyrSeamCrossing& c : crossings) along.push_back(c.along);
    double pole = 0.0;
    const bool to_pole = PoleSideToClose(*m_surface, kind, crossings, PointsAlongSeams(kind), pole);
    if (to_pole) along.insert(std::upper_bound(along.begin(), along.end(), pole), pole);
    // (u, v) of a point at `a` along the seam line at `at` across it.
    const auto uv = [kind](double a, double at) { return (kind == 2) ? ON_2dPoint(a, at) : ON_2dPoint(at, a); };
    for (size_t i = 0; i + 1 < along.size(); i += 2) {
      const double a = along[i], b = along[i + 1];
      add_segment(uv(a, low), uv(b, low), true);
      add_segment(uv(b, high), uv(a, high), true);
      // The collapsed side between the seam lines: a piece of the boundary with no 3-D curve.
      if (to_pole && (a == pole || b == pole)) add_segment(uv(pole, low), uv(pole, high), false);
    }
  }
}

int WyrCoreFace::CloseAlongSeams(WyrCoreCurveList& ppool, WyrCoreCurveList& pool3d) {
  WyrCoreCurveLists plists{ppool}, lists3d{pool3d};
  double g = 0.0;
  if (JoinLoopCurves(m_surface, plists, lists3d, m_ptolerance, m_tolerance, g, *m_store) != 0) return -1;
  m_tolerance = std::max(m_tolerance, g);
  std::vector<WyrCoreSeamPoint> seam_points;
  std::vector<int> winds;
  CollectSeamPoints(plists, seam_points, winds);
  AddSeamSegments(seam_points, winds, ppool, pool3d);

  plists.assign(1, ppool);
  lists3d.assign(1, pool3d);
  g = 0.0;
  if (JoinLoopCurves(m_surface, plists, lists3d, m_ptolerance, m_tolerance, g, *m_store) != 0) return -1;
  m_tolerance = std::max(m_tolerance, g);
  for (size_t i = 0; i < plists.size(); i++) {
    m_final_plists.push_back(plists[i]);
    m_final_lists3d.push_back(lists3d[i]);
  }
  return 0;
}

bool WyrCoreFace::RunsRoundSurface(const WyrCoreCurveLists& chains) const {
  for (const WyrCoreCurveList& chain : chains) {
    if (chain.empty() || chain.front() == nullptr || chain.back() == nullptr) continue;
    const ON_3dPoint start = chain.front()->PointAtStart(), end = chain.back()->PointAtEnd();
    if (!(start.DistanceTo(end) > m_ptolerance)) continue;
    const int kind = SeamKindNear(m_surface, start.x, start.y, m_ptolerance);
    if (kind != 0 && kind == SeamKindNear(m_surface, end.x, end.y, m_ptolerance) &&
        !(SurfacePoint(*m_surface, start).DistanceTo(SurfacePoint(*m_surface, end)) > m_tolerance)) {
      return true;
    }
  }
  return false;
}

int WyrCoreFace::Build() {
  m_tolerance = kBuildStartTolerance;
  m_final_plists.clear();
  m_final_lists3d.clear();
  m_marks.clear();
  if (m_surface == nullptr) return -1;
  WyrCoreCurveList ppool, pool3d;
  for (auto loop = m_loops.rbegin(); loop != m_loops.rend(); ++loop) {
    m_tolerance = std::max(m_tolerance, loop->GetTolerance());
    WyrCoreCurveList plist, list3d;
    for (const WyrCoreCurveList& chain : loop->GetParameterChains()) Append(plist, chain);
    for (const WyrCoreCurveList& chain : loop->GetChains3d()) Append(list3d, chain);
    if (loop->GetSeamInfo().m_seam_points.empty() && !RunsRoundSurface(loop->GetParameterChains())) {
      m_final_plists.push_back(plist);
      m_final_lists3d.push_back(list3d);
    } else {
      Append(ppool, plist);
      Append(pool3d, list3d);
    }
  }
  if (!ppool.empty() && CloseAlongSeams(ppool, pool3d) != 0) return -1;
  return ClassifyLoops();
}

int WyrCoreFace::ClassifyLoops() {
  const int n = static_cast<int>(m_final_plists.size());
  m_marks.assign(n, -1);
  for (int e = 0; e < n; e++) {
    if (m_marks[e] >= 0) continue;
    // PointInLoopTest against loop e, its polygon sampled once for all the loops tested.
    WyrCorePointList polygon;
    bool sampled = false;
    for (int i = 0; i < n; i++) {
      if (i == e || m_marks[i] != -1) continue;
      if (!sampled && !LoopPolygon(m_final_plists[e], polygon)) return -1;
      sampled = true;
      const int inside = PointInPolygonTest(polygon, m_final_plists[i]);
      if (inside < 0) return -1;
      if (inside == 0) {
        m_marks[e] = -2;
        m_marks[i] = e;
      }
    }
  }
  for (int i = 0; i < n; i++) {
    const double w = LoopWindingSum(m_final_plists[i]);
    const bool outer = m_marks[i] < 0;
    if ((outer && w > DBL_MIN) || (!outer && w < -DBL_MIN)) ReverseLoop(m_final_lists3d[i], m_final_plists[i]);
  }
  return 0;
}

int WyrCoreFace::OuterLoopCount() const {
  return static_cast<int>(std::count_if(m_marks.begin(), m_marks.end(), [](int mark) { return mark < 0; }));
}

int WyrCoreFace::OuterLoopIndex(int n) const {
  for (size_t i = 0; i < m_marks.size(); i++) {
    if (m_marks[i] < 0 && n-- == 0) return static_cast<int>(i);
  }
  return -1;
}

void WyrCoreFace::GetOuterLoopCurves(int n, WyrCoreCurveLists& plists, WyrCoreCurveLists& lists3d) const {
  const int e = OuterLoopIndex(n);
  if (e < 0) return;
  plists.clear();
  lists3d.clear();
  for (size_t i = 0; i < m_marks.size(); i++) {
    if (static_cast<int>(i) == e) {
      plists.insert(plists.begin(), m_final_plists[i]);
      lists3d.insert(lists3d.begin(), m_final_lists3d[i]);
    } else if (m_marks[i] == e) {
      plists.push_back(m_final_plists[i]);
      lists3d.push_back(m_final_lists3d[i]);
    }
  }
}
