// Derived brep data: trim iso and type flags, tolerances, parameter boxes, loop direction.
#include <cmath>
#include <memory>
#include <vector>

#include "opennurbs_brep.h"

// Recomputes the values a brep derives from its curves, surfaces and index lists. Brep, face and
// loop overloads walk the index lists down to the trim overload that does the work; they go on
// after a failure and return false if something failed. With bLazy set, a tolerance that is not
// negative, a known type or a valid box is kept. Vertex tolerances are measured from vertex.point,
// so SetVertices belongs before SetVertexTolerances, and curves must be attached to their edges
// and trims first. The remaining methods find a loop's direction, reverse a loop and give a trim a
// whole curve of its own.
bool ON_Brep::SetTrimIsoFlags() {
  bool rc = true;
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (!SetTrimIsoFlags(m_F[fi])) rc = false;
  return rc;
}

bool ON_Brep::SetTrimIsoFlags(ON_BrepFace& face) {
  bool rc = true;
  for (int fli = 0; fli < face.m_li.Count(); fli++) {
    const int li = face.m_li[fli];
    if (li < 0 || li >= m_L.Count() || !SetTrimIsoFlags(m_L[li])) rc = false;
  }
  return rc;
}

bool ON_Brep::SetTrimIsoFlags(ON_BrepLoop& loop) {
  bool rc = true;
  for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
    const int ti = loop.m_ti[lti];
    if (ti < 0 || ti >= m_T.Count() || !SetTrimIsoFlags(m_T[ti])) rc = false;
  }
  return rc;
}

// Classifies only the part of the 2d curve that the trim uses, hence the proxy domain passed along
// with the curve. IsValid repeats the same call and compares, so a change of curve, domain or
// surface calls for setting the flag again. On failure m_iso keeps its old value.
bool ON_Brep::SetTrimIsoFlags(ON_BrepTrim& trim) {
  if (trim.m_li < 0 || trim.m_li >= m_L.Count()) return false;
  const int fi = m_L[trim.m_li].m_fi;
  if (fi < 0 || fi >= m_F.Count()) return false;
  const ON_Surface* srf = m_F[fi].SurfaceOf();
  const ON_Curve* c2 = (trim.m_c2i >= 0 && trim.m_c2i < m_C2.Count()) ? m_C2[trim.m_c2i] : nullptr;
  if (!srf || !c2) return false;
  const ON_Interval pd = trim.ProxyCurveDomain();
  trim.m_iso = srf->IsIsoparametric(*c2, &pd);
  return true;
}

// Derives the type from the loop first, then from the uses of the edge. For trim 5, an edge
// listing {5} gives boundary, {5, 9} gives seam if trim 9 is in the same loop and mated if it is
// not. Broken indices give unknown, as does an edge that lists no trims.
ON_BrepTrim::TYPE ON_Brep::TrimType(const ON_BrepTrim& trim, bool bLazy) const {
  ON_BrepTrim::TYPE type = bLazy ? trim.m_type : ON_BrepTrim::unknown;
  if (type != ON_BrepTrim::unknown || trim.m_li < 0 || trim.m_li >= m_L.Count()) return type;
  const ON_BrepLoop& loop = m_L[trim.m_li];
  if (loop.m_type == ON_BrepLoop::ptonsrf) return ON_BrepTrim::ptonsrf;
  if (loop.m_type == ON_BrepLoop::crvonsrf) return ON_BrepTrim::crvonsrf;
  // Exactly -1 marks a trim without an edge; other negative values are bad indices and fall to the
  // next test.
  if (trim.m_ei == -1) return ON_BrepTrim::singular;
  if (trim.m_ei < 0 || trim.m_ei >= m_E.Count()) return ON_BrepTrim::unknown;
  const ON_BrepEdge& edge = m_E[trim.m_ei];
  if (edge.m_ti.Count() == 1 && edge.m_ti[0] == trim.m_trim_index) return ON_BrepTrim::boundary;
  if (edge.m_ti.Count() > 1) {
    for (int eti = 0; eti < edge.m_ti.Count(); eti++) {
      const int other = edge.m_ti[eti];
      if (other != trim.m_trim_index && other >= 0 && other < m_T.Count() && m_T[other].m_li == trim.m_li)
        return ON_BrepTrim::seam;
    }
    return ON_BrepTrim::mated;
  }
  return ON_BrepTrim::unknown;
}

bool ON_Brep::SetTrimTypeFlags(bool bLazy) {
  bool rc = true;
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (!SetTrimTypeFlags(m_F[fi], bLazy)) rc = false;
  return rc;
}

bool ON_Brep::SetTrimTypeFlags(ON_BrepFace& face, bool bLazy) {
  bool rc = true;
  for (int fli = 0; fli < face.m_li.Count(); fli++) {
    const int li = face.m_li[fli];
    if (li < 0 || li >= m_L.Count() || !SetTrimTypeFlags(m_L[li], bLazy)) rc = false;
  }
  return rc;
}

bool ON_Brep::SetTrimTypeFlags(ON_BrepLoop& loop, bool bLazy) {
  bool rc = true;
  for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
    const int ti = loop.m_ti[lti];
    if (ti < 0 || ti >= m_T.Count() || !SetTrimTypeFlags(m_T[ti], bLazy)) rc = false;
  }
  return rc;
}

// Returns false when the type stays unknown. Without bLazy a known type is overwritten even if
// TrimType can no longer work one out, so loops and edges must be linked beforehand.
bool ON_Brep::SetTrimTypeFlags(ON_BrepTrim& trim, bool bLazy) {
  if (!bLazy || trim.m_type == ON_BrepTrim::unknown) trim.m_type = TrimType(trim, false);
  return trim.m_type != ON_BrepTrim::unknown;
}

// A closed edge matches at both ends and is measured at both. A bad edge index or an edge without
// a curve stops the work with m_tolerance unchanged, while unusable trims are just skipped.
bool ON_Brep::SetVertexTolerance(ON_BrepVertex& vertex, bool bLazy) const {
  if (vertex.m_tolerance >= 0.0 && bLazy) return true;
  // The largest distance from the vertex to the ends of its edges and of their trims' images.
  double tolerance = 0.0;
  for (int vei = 0; vei < vertex.m_ei.Count(); vei++) {
    const int ei = vertex.m_ei[vei];
    if (ei < 0 || ei >= m_E.Count()) return false;
    const ON_BrepEdge& edge = m_E[ei];
    if (!edge.ProxyCurve()) return false;
    const ON_Interval ed = edge.Domain();
    for (int end = 0; end < 2; end++) {
      if (edge.m_vi[end] != vertex.m_vertex_index) continue;
      tolerance = std::fmax(tolerance, vertex.point.DistanceTo(edge.PointAt(ed[end])));
      for (int eti = 0; eti < edge.m_ti.Count(); eti++) {
        const int ti = edge.m_ti[eti];
        if (ti < 0 || ti >= m_T.Count()) continue;
        const ON_BrepTrim& trim = m_T[ti];
        const ON_Surface* srf = trim.SurfaceOf();
        if (!srf || !trim.ProxyCurve()) continue;
        // A trim running against its edge has its own start at the edge's end, so edge end 0 is
        // looked up at index 1 of the trim's domain.
        const ON_3dPoint uv = trim.PointAt(trim.Domain()[trim.m_bRev3d ? 1 - end : end]);
        tolerance = std::fmax(tolerance, vertex.point.DistanceTo(srf->PointAt(uv.x, uv.y)));
      }
    }
  }
  // The extra 0.1 percent keeps later <= comparisons true despite rounding: a gap of 0.01 is
  // stored as 0.01001. Gaps within ON_ZERO_TOLERANCE count as none.
  vertex.m_tolerance = (tolerance <= ON_ZERO_TOLERANCE) ? 0.0 : 1.001 * tolerance;
  return true;
}

bool ON_Brep::SetVertexTolerances(bool bLazy) {
  bool rc = true;
  for (int vi = 0; vi < m_V.Count(); vi++)
    if (m_V[vi].m_vertex_index >= 0 && !SetVertexTolerance(m_V[vi], bLazy)) rc = false;
  return rc;
}

bool ON_Brep::SetEdgeTolerance(ON_BrepEdge& edge, bool bLazy) const {
  if (edge.m_tolerance >= 0.0 && bLazy) return true;
  // The largest distance between the edge and the images of its trims, sampled along the edge.
  double tolerance = 0.0;
  const ON_Interval ed = edge.Domain();
  for (int eti = 0; eti < edge.m_ti.Count() && edge.ProxyCurve(); eti++) {
    const int ti = edge.m_ti[eti];
    if (ti < 0 || ti >= m_T.Count()) continue;
    const ON_BrepTrim& trim = m_T[ti];
    const ON_Surface* srf = trim.SurfaceOf();
    if (!srf || !trim.ProxyCurve()) continue;
    const ON_Interval td = trim.Domain();
    const int samples = 8;
    // Nine points, ends included. For a reversed trim the edge fraction 0.25 pairs with the trim
    // fraction 0.75, which starts the closest-point search on the matching stretch.
    for (int k = 0; k <= samples; k++) {
      const double x = static_cast<double>(k) / samples;
      const ON_3dPoint uv = trim.PointAt(td.ParameterAt(trim.m_bRev3d ? 1.0 - x : x));
      const ON_3dPoint Q = srf->PointAt(uv.x, uv.y);
      double t = ed.ParameterAt(x);
      // The parameters of edge and trim need not agree inside: use the nearest edge point.
      if (!edge.GetLocalClosestPoint(Q, t, &t)) t = ed.ParameterAt(x);
      tolerance = std::fmax(tolerance, Q.DistanceTo(edge.PointAt(t)));
    }
  }
  edge.m_tolerance = (tolerance <= ON_ZERO_TOLERANCE) ? 0.0 : 1.001 * tolerance;
  return true;
}

bool ON_Brep::SetEdgeTolerances(bool bLazy) {
  bool rc = true;
  for (int ei = 0; ei < m_E.Count(); ei++)
    if (m_E[ei].m_edge_index >= 0 && !SetEdgeTolerance(m_E[ei], bLazy)) rc = false;
  return rc;
}

bool ON_Brep::SetTrimTolerance(ON_BrepTrim& trim, bool bLazy) const {
  if (trim.m_tolerance[0] >= 0.0 && trim.m_tolerance[1] >= 0.0 && bLazy) return true;
  // How far the trim's ends miss its neighbours' ends in each parameter direction.
  if (trim.m_li < 0 || trim.m_li >= m_L.Count()) return false;
  const ON_BrepLoop& loop = m_L[trim.m_li];
  const int n = loop.m_ti.Count();
  const int lti = loop.IndexOfTrim(trim);
  if (lti < 0) return false;
  // Adding n keeps the index from going negative: in a loop of four, trim 0 has 3 before it and 1
  // after. In a loop of one trim both neighbours are the trim itself, so its own closing gap is
  // measured.
  const int prev_ti = loop.m_ti[(lti - 1 + n) % n], next_ti = loop.m_ti[(lti + 1) % n];
  if (prev_ti < 0 || next_ti < 0 || prev_ti >= m_T.Count() || next_ti >= m_T.Count()) return false;
  const ON_BrepTrim& prev = m_T[prev_ti];
  const ON_BrepTrim& next = m_T[next_ti];
  if (!prev.ProxyCurve() || !next.ProxyCurve() || !trim.ProxyCurve()) return false;
  const ON_3dPoint prev_end = prev.PointAtEnd(), start = trim.PointAtStart();
  const ON_3dPoint end = trim.PointAtEnd(), next_start = next.PointAtStart();
  for (int dir = 0; dir < 2; dir++) {
    if (trim.m_tolerance[dir] >= 0.0 && bLazy) continue;
    const double d = std::fmax(std::fabs(prev_end[dir] - start[dir]), std::fabs(end[dir] - next_start[dir]));
    trim.m_tolerance[dir] = (d > ON_ZERO_TOLERANCE) ? 1.001 * d : 0.0;
  }
  return true;
}

bool ON_Brep::SetTrimTolerances(bool bLazy) {
  bool rc = true;
  for (int ti = 0; ti < m_T.Count(); ti++)
    if (m_T[ti].m_trim_index >= 0 && !SetTrimTolerance(m_T[ti], bLazy)) rc = false;
  return rc;
}

bool ON_Brep::SetTrimBoundingBox(ON_BrepTrim& trim, bool bLazy) {
  if (trim.m_pbox.IsValid() && bLazy) return true;
  trim.m_pbox.Destroy();
  if (trim.ProxyCurve()) {
    trim.m_pbox = trim.BoundingBox();
    trim.m_pbox.m_min.z = trim.m_pbox.m_max.z = 0.0;
  }
  return trim.m_pbox.IsValid();
}

bool ON_Brep::SetTrimBoundingBoxes(ON_BrepLoop& loop, bool bLazy) {
  bool rc = true;
  const bool set_loop = !(bLazy && loop.m_pbox.IsValid());
  if (set_loop) loop.m_pbox.Destroy();
  for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
    const int ti = loop.m_ti[lti];
    if (ti < 0 || ti >= m_T.Count()) continue;
    if (!SetTrimBoundingBox(m_T[ti], bLazy)) rc = false;
    else if (set_loop) loop.m_pbox.Union(m_T[ti].m_pbox);
  }
  return rc && loop.m_pbox.IsValid();
}

bool ON_Brep::SetTrimBoundingBoxes(ON_BrepFace& face, bool bLazy) {
  bool rc = true;
  for (int fli = 0; fli < face.m_li.Count(); fli++) {
    const int li = face.m_li[fli];
    if (li >= 0 && li < m_L.Count() && !SetTrimBoundingBoxes(m_L[li], bLazy)) rc = false;
  }
  return rc;
}

bool ON_Brep::SetTrimBoundingBoxes(bool bLazy) {
  bool rc = true;
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (!SetTrimBoundingBoxes(m_F[fi], bLazy)) rc = false;
  return rc;
}

// Counts ends rather than edges: a closed edge gives both of its ends. A vertex without a usable
// end keeps its point.
void ON_Brep::SetVertices() {
  // Vertex points as the mean of the ends of their edges.
  for (int vi = 0; vi < m_V.Count(); vi++) {
    ON_BrepVertex& vertex = m_V[vi];
    ON_3dVector sum(0.0, 0.0, 0.0);
    int count = 0;
    for (int vei = 0; vei < vertex.m_ei.Count(); vei++) {
      const int ei = vertex.m_ei[vei];
      if (ei < 0 || ei >= m_E.Count() || !m_E[ei].ProxyCurve()) continue;
      const ON_BrepEdge& edge = m_E[ei];
      if (edge.m_vi[0] == vi) {
        sum = sum + ON_3dVector(edge.PointAtStart());
        count++;
      }
      if (edge.m_vi[1] == vi) {
        sum = sum + ON_3dVector(edge.PointAtEnd());
        count++;
      }
    }
    if (count > 0) vertex.point = ON_3dPoint(sum / count);
  }
}

// Returns 1 for a counter-clockwise loop, -1 for a clockwise one, and 0 when the area is zero or a
// trim has no curve. The samples of successive trims form one polygon.
int ON_Brep::LoopDirection(const ON_BrepLoop& loop) const {
  // Twice the signed area enclosed by the trims, from dense samples of each trim.
  double twice_area = 0.0;
  bool have_start = false;
  ON_3dPoint start, prev;
  for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
    const int ti = loop.m_ti[lti];
    if (ti < 0 || ti >= m_T.Count() || !m_T[ti].ProxyCurve()) return 0;
    const ON_BrepTrim& trim = m_T[ti];
    const ON_Interval d = trim.Domain();
    const int samples = 4 * (trim.SpanCount() > 0 ? trim.SpanCount() : 1) * (trim.Degree() > 0 ? trim.Degree() : 1) + 4;
    for (int k = 0; k <= samples; k++) {
      const ON_3dPoint p = trim.PointAt(d.ParameterAt(static_cast<double>(k) / samples));
      if (!have_start) {
        start = prev = p;
        have_start = true;
        continue;
      }
      // Cross product of the arms from start to prev and to p. The unit square (0,0), (1,0),
      // (1,1), (0,1), (0,0) adds 0, 1, 1, 0, so the sum is 2 and the direction 1. Measured from
      // start, a closing segment would add nothing, so none is needed.
      twice_area += (prev.x - start.x) * (p.y - start.y) - (p.x - start.x) * (prev.y - start.y);
      prev = p;
    }
  }
  if (twice_area > 0.0) return 1;
  if (twice_area < 0.0) return -1;
  return 0;
}

// Leaves the trim with a curve no other live trim uses, covered whole, unreversed and with the
// trim's own domain. The curve is changed in place if that takes only a new domain; otherwise a
// copy is added to m_C2 and the former curve stays there.
bool ON_Brep::StandardizeTrimCurve(int trim_index) {
  if (trim_index < 0 || trim_index >= m_T.Count()) return false;
  ON_BrepTrim& trim = m_T[trim_index];
  if (trim.m_trim_index < 0 || trim.m_c2i < 0 || trim.m_c2i >= m_C2.Count() || !m_C2[trim.m_c2i]) return false;
  ON_Curve* c2 = m_C2[trim.m_c2i];
  const ON_Interval curve_domain = c2->Domain(), used = trim.ProxyCurveDomain(), domain = trim.Domain();
  int users = 0;
  for (int ti = 0; ti < m_T.Count(); ti++)
    if (m_T[ti].m_trim_index >= 0 && m_T[ti].m_c2i == trim.m_c2i) users++;
  if (!trim.ProxyCurveIsReversed() && used == curve_domain && users <= 1) {
    if (domain == curve_domain) return true;
    if (c2->SetDomain(domain[0], domain[1])) {
      trim.SetProxyCurve(c2);
      return true;
    }
  }
  // Trim takes parameters of the original curve, so it comes before Reverse, and SetDomain comes
  // last to give the result the trim's domain whatever the other two left.
  std::unique_ptr<ON_Curve> copy(c2->DuplicateCurve());
  if (!copy || (used != curve_domain && !copy->Trim(used)) || (trim.ProxyCurveIsReversed() && !copy->Reverse()) ||
      !copy->SetDomain(domain[0], domain[1]) || copy->Domain() != domain)
    return false;
  // The unique_ptr holds the copy until m_C2 has taken it, so a failed add frees it and a
  // successful one does not free it twice.
  const int c2i = AddTrimCurve(copy.get());
  if (c2i < 0) return false;
  trim.m_c2i = c2i;
  trim.SetProxyCurve(copy.release());
  return true;
}

bool ON_Brep::FlipLoop(ON_BrepLoop& loop) {
  // Both the list and its trims are turned: {3, 5, 8} becomes {8, 5, 3}, so that a trim still
  // starts where the one before it ends.
  loop.m_ti.Reverse();
  bool rc = true;
  for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
    const int ti = loop.m_ti[lti];
    // A trim reversed runs against its edge the other way and swaps its vertices.
    if (ti < 0 || ti >= m_T.Count() || !m_T[ti].Reverse()) rc = false;
  }
  return rc;
}
