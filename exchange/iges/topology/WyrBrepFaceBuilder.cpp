#include "WyrBrepFaceBuilder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "WyrBrepCheckpoint.h"
#include "WyrCoreClosestPoint.h"
#include "WyrCoreCurveEnds.h"
#include "WyrCoreCurveSampling.h"
#include "WyrCoreSurfaceExtension.h"

namespace {

const double kShortCurveAngle = ON_PI / 32.0;
const int kDeviationSamples = 16;  // intervals along a trim where its edge's distance is measured
const int kProjectionSteps = 6;

// One trim to be made: its own 2-D curve and its 3-D curve (null for a singular trim).
struct TrimPart {
  std::unique_ptr<ON_Curve> c2;
  const ON_Curve* c3 = nullptr;
  int seam_partner = -1;  // the earlier part on the opposite side of a seam whose edge this one shares
  int edge = -1;          // the brep edge made for the part
  bool whole_loop = false;  // the part's curve closes its loop alone
};

// Consecutive trims of a loop meet exactly: gaps within reach (the parameter tolerance plus the
// parameter length of the elements left out between them) are closed.
void MatchTrimEnds(const ON_Surface& surface, std::vector<TrimPart>& parts, const std::vector<double>& reach) {
  const size_t n = parts.size();
  for (size_t i = 0; i < n; i++) {
    std::unique_ptr<ON_Curve>& a = parts[i].c2;
    std::unique_ptr<ON_Curve>& b = parts[(i + 1) % n].c2;
    const ON_3dPoint ea = a->PointAtEnd(), sb = b->PointAtStart();
    const double gap = ea.DistanceTo(sb);
    if (gap == 0.0 || !(gap <= reach[i])) continue;
    const ON_3dPoint p = MeetingPoint(surface, ea, sb);
    MoveCurveEnd(a, 1, p);
    MoveCurveEnd(b, 0, p);
  }
}

// A part without a 3-D curve becomes a singular trim, which stands for a pole and so lies along a
// side of the domain. One inside the domain whose image on the surface is shorter than the
// tolerance is what is left of a tiny boundary curve: it is left out like a short edge.
bool IsCollapsedInside(const ON_Surface& surface, const ON_Curve& c2, double tolerance) {
  switch (surface.IsIsoparametric(c2)) {
    case ON_Surface::W_iso: case ON_Surface::S_iso: case ON_Surface::E_iso: case ON_Surface::N_iso:
      return false;
    default:
      break;
  }
  const ON_Interval domain = c2.Domain();
  double length = 0.0;
  ON_3dPoint previous;
  for (int i = 0; i <= kDeviationSamples; i++) {
    const ON_3dPoint uv = c2.PointAt(domain.ParameterAt(static_cast<double>(i) / kDeviationSamples));
    const ON_3dPoint p = surface.PointAt(uv.x, uv.y);
    if (i > 0) length += previous.DistanceTo(p);
    if (length > tolerance) return false;
    previous = p;
  }
  return true;
}

// Whether the image of the trim curve runs against the edge: their tangents at the middle of the
// trim point apart.
bool RunsAgainst(const ON_Surface& surface, const ON_Curve& c2, const ON_Curve& edge) {
  ON_3dPoint uv, p;
  ON_3dVector duv, su, sv;
  if (!c2.Ev1Der(c2.Domain().Mid(), uv, duv) || !surface.Ev1Der(uv.x, uv.y, p, su, sv)) return false;
  double t = 0.0;
  if (!edge.GetClosestPoint(p, &t)) return false;
  return (duv.x * su + duv.y * sv) * edge.DerivativeAt(t) < 0.0;
}

// Extends the surface in a direction to the interval, unless the interval leaves the domain by no
// more than a thousandth of its length: fitted parameter curves overshoot the sides slightly, and
// extending for that would move the sides off the trims that run along them.
void ExtendOver(ON_Surface& surface, int dir, const ON_Interval& interval) {
  const ON_Interval domain = surface.Domain(dir);
  const double slack = 1.0e-3 * domain.Length();
  if (interval[0] >= domain[0] - slack && interval[1] <= domain[1] + slack) return;
  if (!ExtendRoundSeam(surface, dir, interval)) surface.Extend(dir, interval);
}

// The parameter tolerance of the face's trims: 1e-8 of the domain, or the largest gap of a loop.
double TrimTolerance(const ON_Surface& surface, const WyrCoreCurveLists& lists2d) {
  double ptol = std::max(1.0e-8 * surface.Domain(0).Length(), 1.0e-8 * surface.Domain(1).Length());
  for (const WyrCoreCurveList& list : lists2d) ptol = std::max(ptol, ChainGapOfList(list));
  return ptol;
}

// The side of the domain a trim curve runs along, and the opposite side across the seam of a
// closed direction; false when the curve runs along no side of a closed direction.
bool SeamSides(const ON_Surface& surface, ON_Surface::ISO iso, ON_Surface::ISO& opposite) {
  switch (iso) {
    case ON_Surface::W_iso: opposite = ON_Surface::E_iso; return surface.IsClosed(0);
    case ON_Surface::E_iso: opposite = ON_Surface::W_iso; return surface.IsClosed(0);
    case ON_Surface::S_iso: opposite = ON_Surface::N_iso; return surface.IsClosed(1);
    case ON_Surface::N_iso: opposite = ON_Surface::S_iso; return surface.IsClosed(1);
    default: return false;
  }
}

// Whether two 3-D curves are one curve run in opposite directions (within tolerance at their ends
// and middles).
bool SameCurveReversed(const ON_Curve& a, const ON_Curve& b, double tolerance) {
  const ON_3dPoint am = a.PointAt(a.Domain().Mid()), bm = b.PointAt(b.Domain().Mid());
  return a.PointAtStart().DistanceTo(b.PointAtEnd()) <= tolerance &&
         a.PointAtEnd().DistanceTo(b.PointAtStart()) <= tolerance && am.DistanceTo(bm) <= tolerance;
}

// Pairs the parts of a loop that run along the two sides of a seam of a closed surface, over the
// same stretch in opposite directions, with one 3-D curve between them: the seam is one edge used
// by both trims, not two boundary edges.
void PairSeamParts(const ON_Surface& surface, std::vector<TrimPart>& parts, double tolerance) {
  std::vector<ON_Surface::ISO> iso(parts.size());
  for (size_t i = 0; i < parts.size(); i++) iso[i] = surface.IsIsoparametric(*parts[i].c2);
  for (size_t j = 0; j < parts.size(); j++) {
    ON_Surface::ISO opposite;
    if (parts[j].c3 == nullptr || !SeamSides(surface, iso[j], opposite)) continue;
    for (size_t i = 0; i < j; i++) {
      if (iso[i] != opposite || parts[i].c3 == nullptr || parts[i].seam_partner >= 0) continue;
      const bool taken = std::any_of(parts.begin(), parts.end(), [&](const TrimPart& p) {
        return p.seam_partner == static_cast<int>(i);
      });
      if (taken || !SameCurveReversed(*parts[i].c3, *parts[j].c3, tolerance)) continue;
      parts[j].seam_partner = static_cast<int>(i);
      break;
    }
  }
}

// The largest distance between the surface image of a trim and its edge, sampled along the trim;
// each sample is projected onto the edge by Newton steps from the parameter in proportion (or the
// previous sample's, whichever is nearer).
double TrimDeviation(const ON_Surface& surface, const ON_BrepTrim& trim, const ON_BrepEdge& edge) {
  const ON_Interval td = trim.Domain(), ed = edge.Domain();
  double largest = 0.0, previous = trim.m_bRev3d ? ed[1] : ed[0];
  for (int k = 0; k <= kDeviationSamples; k++) {
    const double fraction = static_cast<double>(k) / kDeviationSamples;
    const ON_3dPoint uv = trim.PointAt(td.ParameterAt(fraction));
    const ON_3dPoint p = surface.PointAt(uv.x, uv.y);
    double t = ed.ParameterAt(trim.m_bRev3d ? 1.0 - fraction : fraction);
    if (edge.PointAt(previous).DistanceTo(p) < edge.PointAt(t).DistanceTo(p)) t = previous;
    largest = std::max(largest, NewtonCurveDistance(edge, p, t, kProjectionSteps));
    previous = t;
  }
  return largest;
}

class FaceBuilder {
 public:
  FaceBuilder(ON_Brep& brep, const ON_Surface& surface, int si, double tolerance, double ptol,
              WyrBrepVertexList& vertices, WyrBrepEdgeCurveMap* edge_curves, WyrBrepEdgeMap* edges)
      : m_brep(brep),
        m_surface(surface),
        m_si(si),
        m_tolerance(tolerance),
        m_ptol(ptol),
        m_vertices(vertices),
        m_edge_curves(edge_curves),
        m_edges(edges) {}

  bool AddLoop(int fi, ON_BrepLoop::TYPE type, const WyrCoreCurveList& list3d, const WyrCoreCurveList& list2d);
  // The loop of the largest parameter box becomes the face's first loop, of type outer.
  void MakeLargestLoopOuter(int fi);

 private:
  bool AddTrim(int li, TrimPart& part, int seam_edge, int& chain_vertex, int close_vertex);
  int EdgeFor(const ON_Curve& c3, bool rev3d, int trim_start, int trim_end, bool whole_loop, bool& made);
  int VertexAt(int wanted, const ON_3dPoint& point);
  bool IsKnownCurve(const ON_Curve& c3) const;
  bool ClosesOpen(const TrimPart& part) const;
  int DetachTrimEnd(int ti);

  ON_Brep& m_brep;
  const ON_Surface& m_surface;
  int m_si;
  double m_tolerance;
  double m_ptol;
  WyrBrepVertexList& m_vertices;
  WyrBrepEdgeCurveMap* m_edge_curves;
  WyrBrepEdgeMap* m_edges;
  int m_largest = -1;
  double m_largest_extent[2] = {0.0, 0.0};
};

// The vertex wanted (its tolerance raised to reach the point), or without one (-1) the vertex
// near the point.
int FaceBuilder::VertexAt(int wanted, const ON_3dPoint& point) {
  if (wanted < 0) return FindOrAddVertex(&m_brep, &m_vertices, point, m_tolerance);
  ON_BrepVertex& vertex = m_brep.m_V[wanted];
  vertex.m_tolerance = std::max(vertex.m_tolerance, vertex.point.DistanceTo(point));
  return wanted;
}

// The brep edge of a 3-D curve: shared through the maps when the curve was met before, otherwise a
// new edge on a copy of it, whose ends take the vertices the trim is to start and end at (the end
// of the trim before it in the loop, the start of the loop's first trim; -1 for none: the vertex
// near the end). Consecutive trims so share their vertex even where the writer's 3-D curves are
// further apart than the tolerance. A curve that closes its loop alone is closed when its ends lie
// within the tolerance of each other, as writers leave them. made tells whether the edge is new.
// -1 on failure.
int FaceBuilder::EdgeFor(const ON_Curve& c3, bool rev3d, int trim_start, int trim_end, bool whole_loop, bool& made) {
  made = false;
  if (m_edge_curves != nullptr) {
    const auto known = m_edge_curves->find(&c3);
    if (known != m_edge_curves->end()) {
      if (m_edges == nullptr) return -1;
      const auto edge = m_edges->find(known->second);
      return (edge == m_edges->end()) ? -1 : edge->second;
    }
  }
  ON_Curve* copy = c3.DuplicateCurve();
  if (copy != nullptr) RemoveClosedSegments(*copy);
  const int c3i = m_brep.AddEdgeCurve(copy);
  if (c3i < 0) {
    delete copy;
    return -1;
  }
  if (m_edge_curves != nullptr) (*m_edge_curves)[&c3] = c3i;
  const double gap = copy->PointAtStart().DistanceTo(copy->PointAtEnd());
  const bool closed = copy->IsClosed() || (whole_loop && gap <= m_tolerance);
  int wanted0 = rev3d ? trim_end : trim_start, wanted1 = rev3d ? trim_start : trim_end;
  // A closed curve has one vertex; an open one two.
  if (closed) wanted0 = wanted1 = (wanted0 >= 0) ? wanted0 : wanted1;
  if (!closed && wanted0 >= 0 && wanted0 == wanted1) wanted1 = -1;
  int v0 = VertexAt(wanted0, copy->PointAtStart());
  int v1 = closed ? VertexAt(v0, copy->PointAtEnd()) : VertexAt(wanted1, copy->PointAtEnd());
  if (v0 >= 0 && v1 == v0 && !closed) {
    // Ends so near that they found one vertex: the end not wanted at a vertex gets its own.
    const bool at_start = wanted0 < 0 && wanted1 >= 0;
    const int vi = m_brep.NewVertex(at_start ? copy->PointAtStart() : copy->PointAtEnd(), m_tolerance).m_vertex_index;
    m_vertices.push_back(vi);
    (at_start ? v0 : v1) = vi;
  }
  if (v0 < 0 || v1 < 0) return -1;
  // Its tolerance is measured once the face's trims are made (MeasureEdgeTolerances); a closed
  // edge's reaches over the gap between its curve's ends.
  const double tolerance = closed ? gap : 0.0;
  const int ei = m_brep.NewEdge(m_brep.m_V[v0], m_brep.m_V[v1], c3i, nullptr, tolerance).m_edge_index;
  if (m_edges != nullptr) (*m_edges)[c3i] = ei;
  made = true;
  return ei;
}

// Whether the 3-D curve has its edge already (made for an earlier face).
bool FaceBuilder::IsKnownCurve(const ON_Curve& c3) const {
  return m_edge_curves != nullptr && m_edge_curves->find(&c3) != m_edge_curves->end();
}

// Whether the part is to close its loop on a new open edge: both its ends then want the loop's
// first vertex unless the trim before it ends elsewhere.
bool FaceBuilder::ClosesOpen(const TrimPart& part) const {
  if (part.c3 == nullptr || part.seam_partner >= 0 || part.c3->IsClosed()) return false;
  return !IsKnownCurve(*part.c3);
}

// Gives the end of a trim a vertex of its own when its edge is used by that trim alone and is open;
// the vertex it ended at keeps its other edges. The new vertex, or -1 when the edge is shared.
int FaceBuilder::DetachTrimEnd(int ti) {
  const int ei = m_brep.m_T[ti].m_ei;
  if (ei < 0 || m_brep.m_E[ei].m_ti.Count() != 1 || m_brep.m_E[ei].m_vi[0] == m_brep.m_E[ei].m_vi[1]) return -1;
  const int end = m_brep.m_T[ti].m_bRev3d ? 0 : 1;  // the edge's end at the trim's end
  const int old = m_brep.m_E[ei].m_vi[end];
  const ON_3dPoint point = end ? m_brep.m_E[ei].PointAtEnd() : m_brep.m_E[ei].PointAtStart();
  const int vi = m_brep.NewVertex(point, m_tolerance).m_vertex_index;
  m_vertices.push_back(vi);
  ON_SimpleArray<int>& old_edges = m_brep.m_V[old].m_ei;
  for (int k = 0; k < old_edges.Count(); k++) {
    if (old_edges[k] == ei) {
      old_edges.Remove(k);
      break;
    }
  }
  m_brep.m_V[vi].m_ei.Append(ei);
  m_brep.m_E[ei].m_vi[end] = vi;
  m_brep.m_T[ti].m_vi[1] = vi;
  return vi;
}

// Whether the trim from p0 to p1 (its surface points) runs against the 3-D curve: its ends lie
// nearer to the curve's other ends; for a closed curve, whose ends cannot tell, by the tangents.
bool TrimRunsAgainst(const ON_Surface& surface, const ON_Curve& c2, const ON_3dPoint& p0, const ON_3dPoint& p1,
                     const ON_Curve& c3, double tolerance) {
  const ON_3dPoint a = c3.PointAtStart(), b = c3.PointAtEnd();
  if (a.DistanceTo(b) <= tolerance) return RunsAgainst(surface, c2, c3);
  return std::max(p0.DistanceTo(a), p1.DistanceTo(b)) > std::max(p0.DistanceTo(b), p1.DistanceTo(a));
}

bool FaceBuilder::AddTrim(int li, TrimPart& part, int seam_edge, int& chain_vertex, int close_vertex) {
  ON_Curve* c2 = part.c2.get();
  c2->ChangeDimension(2);
  const ON_3dPoint uv0 = c2->PointAtStart(), uv1 = c2->PointAtEnd();
  const ON_3dPoint p0 = m_surface.PointAt(uv0.x, uv0.y), p1 = m_surface.PointAt(uv1.x, uv1.y);
  const ON_Surface::ISO iso = m_surface.IsIsoparametric(*c2);
  // The direction of a new edge's trim is known before the edge is made (it picks the vertices).
  const bool rev3d_new = part.c3 != nullptr && part.seam_partner < 0 && !IsKnownCurve(*part.c3) &&
                         TrimRunsAgainst(m_surface, *c2, p0, p1, *part.c3, m_tolerance);
  const int c2i = m_brep.AddTrimCurve(part.c2.release());
  if (c2i < 0) return false;
  int ti;
  if (part.c3 == nullptr) {
    const int v0 = FindOrAddVertex(&m_brep, &m_vertices, p0, m_tolerance);
    const int v1 = FindOrAddVertex(&m_brep, &m_vertices, p1, m_tolerance);
    if (v0 < 0 || v0 != v1) return false;
    ti = m_brep.NewSingularTrim(m_brep.m_V[v0], m_brep.m_L[li], iso, c2i).m_trim_index;
  } else {
    bool made = false;
    const int ei =
        (part.seam_partner >= 0) ? seam_edge : EdgeFor(*part.c3, rev3d_new, chain_vertex, close_vertex, part.whole_loop, made);
    if (ei < 0) return false;
    part.edge = ei;
    // A shared edge may run either way.
    const bool rev3d = made ? rev3d_new : TrimRunsAgainst(m_surface, *c2, p0, p1, m_brep.m_E[ei], m_tolerance);
    ON_BrepTrim& trim = m_brep.NewTrim(m_brep.m_E[ei], rev3d, m_brep.m_L[li], c2i);
    trim.m_iso = iso;
    ti = trim.m_trim_index;
  }
  m_brep.m_T[ti].m_tolerance[0] = m_brep.m_T[ti].m_tolerance[1] = m_ptol;
  chain_vertex = m_brep.m_T[ti].m_vi[1];
  return true;
}

bool FaceBuilder::AddLoop(int fi, ON_BrepLoop::TYPE type, const WyrCoreCurveList& list3d,
                          const WyrCoreCurveList& list2d) {
  if (list2d.empty() || list3d.size() > list2d.size()) return false;
  const int li = m_brep.NewLoop(type, m_brep.m_F[fi]).m_loop_index;

  // The elements that get a trim, each with its own copy of its 2-D curve.
  std::vector<TrimPart> parts;
  std::vector<double> reach;
  double skipped = 0.0, leading = 0.0;
  for (size_t k = 0; k < list2d.size(); k++) {
    const ON_Curve* c2 = list2d[k];
    const ON_Curve* c3 = (k < list3d.size()) ? list3d[k] : nullptr;
    if (c2 == nullptr) return false;
    const bool tiny =
        (c3 != nullptr) ? IsCurveShorterThan(c3, m_tolerance) : IsCollapsedInside(m_surface, *c2, m_tolerance);
    if (tiny) {
      skipped += c2->PointAtStart().DistanceTo(c2->PointAtEnd());
      if (!reach.empty()) reach.back() += skipped;
      continue;
    }
    if (parts.empty()) leading = skipped;
    TrimPart part;
    part.c2.reset(c2->DuplicateCurve());
    part.c3 = c3;
    if (!part.c2) return false;
    parts.push_back(std::move(part));
    reach.push_back(m_ptol);
    skipped = 0.0;
  }
  // Elements left out after the last trim, and before the first: the loop closes over them.
  if (!reach.empty()) reach.back() += skipped + leading;
  MatchTrimEnds(m_surface, parts, reach);
  if (parts.size() == 1) parts[0].whole_loop = true;
  PairSeamParts(m_surface, parts, m_tolerance);
  int chain_vertex = -1, first_vertex = -1;
  for (size_t k = 0; k < parts.size(); k++) {
    TrimPart& part = parts[k];
    const int close_vertex = (k + 1 == parts.size()) ? first_vertex : -1;
    // A short last edge whose start fell on the first vertex too: the trim before it ends apart.
    if (k > 0 && close_vertex >= 0 && chain_vertex == close_vertex && ClosesOpen(part)) {
      const int detached = DetachTrimEnd(m_brep.m_T.Count() - 1);
      if (detached >= 0) chain_vertex = detached;
    }
    if (!AddTrim(li, part, (part.seam_partner >= 0) ? parts[part.seam_partner].edge : -1, chain_vertex, close_vertex))
      return false;
    if (k == 0) first_vertex = m_brep.m_T[m_brep.m_T.Count() - 1].m_vi[0];
  }

  const ON_BoundingBox& box = m_brep.m_L[li].m_pbox;
  if (box.IsValid()) {
    const ON_Interval u(box.m_min.x, box.m_max.x), v(box.m_min.y, box.m_max.y);
    if (m_largest < 0 || u.Length() > m_largest_extent[0] || v.Length() > m_largest_extent[1]) {
      m_largest = li;
      m_largest_extent[0] = u.Length();
      m_largest_extent[1] = v.Length();
      ExtendOver(*m_brep.m_S[m_si], 0, u);
      ExtendOver(*m_brep.m_S[m_si], 1, v);
    }
  }
  return true;
}

void FaceBuilder::MakeLargestLoopOuter(int fi) {
  ON_BrepFace& face = m_brep.m_F[fi];
  if (face.m_li.Count() == 0) return;
  const int li = (m_largest >= 0) ? m_largest : face.m_li[0];
  m_brep.m_L[li].m_type = ON_BrepLoop::outer;
  for (int k = 0; k < face.m_li.Count(); k++) {
    if (face.m_li[k] == li) {
      std::swap(face.m_li[k], face.m_li[0]);
      break;
    }
  }
}

// Each edge of the face gets the largest distance found between it and its trims' surface images
// as its tolerance (raised, never lowered: a shared edge keeps what another face found).
void MeasureEdgeTolerances(ON_Brep& brep, int fi) {
  const ON_BrepFace& face = brep.m_F[fi];
  const ON_Surface* surface = face.SurfaceOf();
  if (surface == nullptr) return;
  for (int fli = 0; fli < face.m_li.Count(); fli++) {
    const ON_BrepLoop& loop = brep.m_L[face.m_li[fli]];
    for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
      const ON_BrepTrim& trim = brep.m_T[loop.m_ti[lti]];
      if (trim.m_ei < 0) continue;
      ON_BrepEdge& edge = brep.m_E[trim.m_ei];
      edge.m_tolerance = std::max(edge.m_tolerance, TrimDeviation(*surface, trim, edge));
    }
  }
}

// Adds the face; false when a loop cannot be made.
bool BuildFace(ON_Brep& brep, ON_Surface* copy, bool reversed, const WyrCoreCurveLists& lists3d,
               const WyrCoreCurveLists& lists2d, double tolerance, double ptol, WyrBrepVertexList& vertices,
               WyrBrepEdgeCurveMap* edge_curves, WyrBrepEdgeMap* edges) {
  const int si = brep.AddSurface(copy);
  FaceBuilder builder(brep, *copy, si, tolerance, ptol, vertices, edge_curves, edges);
  const int fi = brep.NewFace(si).m_face_index;
  brep.m_F[fi].m_bRev = reversed;
  const ON_BrepLoop::TYPE type = (lists2d.size() == 1) ? ON_BrepLoop::outer : ON_BrepLoop::inner;
  for (size_t k = 0; k < lists2d.size(); k++) {
    if (!builder.AddLoop(fi, type, lists3d[k], lists2d[k])) return false;
  }
  builder.MakeLargestLoopOuter(fi);
  brep.SetTrimIsoFlags();
  brep.SetTrimTypeFlags(false);
  MeasureEdgeTolerances(brep, fi);
  return true;
}

}  // namespace

ON_Brep* AddTrimmedFace(const ON_Surface* surface, bool reversed, const WyrCoreCurveLists& lists3d,
                        const WyrCoreCurveLists& lists2d, double tolerance, ON_Brep* brep,
                        WyrBrepVertexList* vertices, WyrBrepEdgeCurveMap* edgeCurves, WyrBrepEdgeMap* edges) {
  if (surface == nullptr || lists3d.size() != lists2d.size() || lists2d.empty()) return nullptr;
  ON_Surface* copy = ON_Surface::Cast(surface->DuplicateObject());
  if (copy == nullptr) return nullptr;
  std::unique_ptr<ON_Brep> made(brep == nullptr ? ON_Brep::New() : nullptr);
  ON_Brep& target = (brep != nullptr) ? *brep : *made;
  const WyrBrepCheckpoint checkpoint(target);
  WyrBrepVertexList local_vertices;
  if (!BuildFace(target, copy, reversed, lists3d, lists2d, tolerance, TrimTolerance(*surface, lists2d),
                 (vertices != nullptr) ? *vertices : local_vertices, edgeCurves, edges)) {
    if (brep != nullptr) checkpoint.Restore(*brep, vertices, edgeCurves, edges);
    return nullptr;
  }
  return (brep != nullptr) ? brep : made.release();
}

int FindOrAddVertex(ON_Brep* brep, WyrBrepVertexList* vertices, const ON_3dPoint& point, double tolerance) {
  if (brep == nullptr || vertices == nullptr) return -1;
  for (const int vi : *vertices) {
    if (vi < 0 || vi >= brep->m_V.Count()) continue;
    ON_BrepVertex& vertex = brep->m_V[vi];
    if (vertex.point.DistanceTo(point) < 2.0 * tolerance) {
      if (!(vertex.m_tolerance >= tolerance)) vertex.m_tolerance = tolerance;
      return vi;
    }
  }
  const int vi = brep->NewVertex(point, tolerance).m_vertex_index;
  vertices->push_back(vi);
  return vi;
}

double ChainGap(const WyrCoreCurveList& curves) {
  const ON_Curve* previous = nullptr;
  int count = 0;
  double largest = 0.0;
  for (const ON_Curve* curve : curves) {
    if (curve == nullptr) continue;
    count++;
    if (previous != nullptr) {
      const ON_3dPoint ps = previous->PointAtStart(), pe = previous->PointAtEnd();
      const ON_3dPoint cs = curve->PointAtStart(), ce = curve->PointAtEnd();
      const double gap = std::min({ps.DistanceTo(cs), ps.DistanceTo(ce), pe.DistanceTo(cs), pe.DistanceTo(ce)});
      largest = std::max(largest, gap);
    }
    previous = curve;
  }
  if (count == 1) return previous->PointAtStart().DistanceTo(previous->PointAtEnd());
  return largest;
}

double ChainGapOfList(WyrCoreCurveList curves) { return ChainGap(curves); }

bool IsCurveShorterThan(const ON_Curve* curve, double length) {
  if (curve == nullptr) return true;
  WyrCoreParameterList t;
  if (SampleCurveParameters(curve, kShortCurveAngle, t) != 0 || t.size() < 2) return true;
  double sum = 0.0;
  ON_3dPoint previous = curve->PointAt(t[0]);
  for (size_t i = 1; i < t.size(); i++) {
    const ON_3dPoint p = curve->PointAt(t[i]);
    sum += previous.DistanceTo(p);
    if (sum > length) return false;
    previous = p;
  }
  return true;
}
