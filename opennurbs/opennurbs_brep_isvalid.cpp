// Brep validity: the index bookkeeping of the components, their geometry, and the tolerances and
// flags that relate them. The messages name the component as ON_Brep.m_X[i] so a log pinpoints it.
#include <cmath>
#include <cstdarg>

#include "opennurbs_brep.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_textlog.h"

namespace {

// Logs the reason and returns false.
bool Fail(ON_TextLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Returning false lets a check log and leave in one statement. With no log the message is not even
// formatted.
bool Fail(ON_TextLog* log, const char* format, ...) {
  if (log) {
    va_list args;
    va_start(args, format);
    log->PrintVargs(format, args);
    va_end(args);
  }
  return false;
}

// Rejects -1 and other negatives as well as indices past the end. Callers put it first in an ||
// chain, which keeps a bad index from being used by the tests after it.
template <class T>
bool InRange(int i, const T& array) {
  return i >= 0 && i < array.Count();
}

bool Lists(const ON_SimpleArray<int>& indices, int i) {
  for (int k = 0; k < indices.Count(); k++)
    if (indices[k] == i) return true;
  return false;
}

// Other kinds of curve cast to null and count as not nested.
bool IsNestedPolyCurve(const ON_Curve* curve) {
  const ON_PolyCurve* poly = ON_PolyCurve::Cast(curve);
  return poly && poly->IsNested();
}

// Components marked deleted (index -1) must carry no references.
bool DeletedComponentsAreEmpty(const ON_Brep& b, ON_TextLog* log) {
  // An index has just two legal values, -1 or the position in the array, so once this function has
  // passed, a test for >= 0 is enough to know that a live component sits in its own slot.
  for (int vi = 0; vi < b.m_V.Count(); vi++) {
    const ON_BrepVertex& v = b.m_V[vi];
    if (v.m_vertex_index == -1) {
      if (v.m_ei.Count() > 0) return Fail(log, "ON_Brep.m_V[%d] is deleted but has %d edges.\n", vi, v.m_ei.Count());
    } else if (v.m_vertex_index != vi) {
      return Fail(log, "ON_Brep.m_V[%d].m_vertex_index = %d (should be %d).\n", vi, v.m_vertex_index, vi);
    }
  }
  for (int ei = 0; ei < b.m_E.Count(); ei++) {
    const ON_BrepEdge& e = b.m_E[ei];
    if (e.m_edge_index == -1) {
      if (e.m_ti.Count() > 0 || e.m_c3i != -1 || e.ProxyCurve() || e.m_vi[0] != -1 || e.m_vi[1] != -1)
        return Fail(log, "ON_Brep.m_E[%d] is deleted but still refers to other parts.\n", ei);
    } else if (e.m_edge_index != ei) {
      return Fail(log, "ON_Brep.m_E[%d].m_edge_index = %d (should be %d).\n", ei, e.m_edge_index, ei);
    }
  }
  for (int ti = 0; ti < b.m_T.Count(); ti++) {
    const ON_BrepTrim& t = b.m_T[ti];
    if (t.m_trim_index == -1) {
      if (t.m_ei != -1 || t.m_li != -1 || t.m_c2i != -1 || t.m_vi[0] != -1 || t.m_vi[1] != -1)
        return Fail(log, "ON_Brep.m_T[%d] is deleted but still refers to other parts.\n", ti);
    } else if (t.m_trim_index != ti) {
      return Fail(log, "ON_Brep.m_T[%d].m_trim_index = %d (should be %d).\n", ti, t.m_trim_index, ti);
    }
  }
  for (int li = 0; li < b.m_L.Count(); li++) {
    const ON_BrepLoop& l = b.m_L[li];
    if (l.m_loop_index == -1) {
      if (l.m_fi != -1 || l.m_ti.Count() > 0)
        return Fail(log, "ON_Brep.m_L[%d] is deleted but still refers to other parts.\n", li);
    } else if (l.m_loop_index != li) {
      return Fail(log, "ON_Brep.m_L[%d].m_loop_index = %d (should be %d).\n", li, l.m_loop_index, li);
    }
  }
  for (int fi = 0; fi < b.m_F.Count(); fi++) {
    const ON_BrepFace& f = b.m_F[fi];
    if (f.m_face_index == -1) {
      if (f.m_si != -1 || f.ProxySurface() || f.m_li.Count() > 0)
        return Fail(log, "ON_Brep.m_F[%d] is deleted but still refers to other parts.\n", fi);
    } else if (f.m_face_index != fi) {
      return Fail(log, "ON_Brep.m_F[%d].m_face_index = %d (should be %d).\n", fi, f.m_face_index, fi);
    }
  }
  return true;
}

// Counts that every brep with faces or edges needs.
bool CountsAreConsistent(const ON_Brep& b, ON_TextLog* log) {
  if (b.m_F.Count() == 0 && b.m_E.Count() == 0 && b.m_V.Count() == 0)
    return Fail(log, "ON_Brep has no faces, edges or vertices.\n");
  // A face needs a surface and at least one loop of trims with 2d curves, so one empty array
  // already rules the faces out. Vertices are covered by way of the edges, tested next.
  if (b.m_F.Count() > 0 && (b.m_E.Count() == 0 || b.m_L.Count() == 0 || b.m_S.Count() == 0 || b.m_T.Count() == 0 ||
                            b.m_C2.Count() == 0))
    return Fail(log, "ON_Brep has faces but misses edges, loops, surfaces, trims or 2d curves.\n");
  if (b.m_E.Count() > 0 && (b.m_C3.Count() == 0 || b.m_V.Count() == 0))
    return Fail(log, "ON_Brep has edges but no 3d curves or vertices.\n");
  return true;
}

// Checks the vertex's side of the link; EdgeTopologyIsValid checks that the edge's vertices list
// it back.
bool VertexTopologyIsValid(const ON_Brep& b, int vi, ON_TextLog* log) {
  const ON_BrepVertex& v = b.m_V[vi];
  for (int vei = 0; vei < v.m_ei.Count(); vei++) {
    const int ei = v.m_ei[vei];
    if (!InRange(ei, b.m_E)) return Fail(log, "ON_Brep.m_V[%d].m_ei[%d] = %d is not a valid edge index.\n", vi, vei, ei);
    const ON_BrepEdge& e = b.m_E[ei];
    if (e.m_edge_index != ei) return Fail(log, "ON_Brep.m_V[%d].m_ei[%d] = %d is a deleted edge.\n", vi, vei, ei);
    if (e.m_vi[0] != vi && e.m_vi[1] != vi)
      return Fail(log, "ON_Brep.m_V[%d].m_ei[%d] = %d: that edge does not use the vertex.\n", vi, vei, ei);
    // Counts across the whole list for each entry, so a duplicate is found wherever it stands.
    int uses = 0;
    for (int k = 0; k < v.m_ei.Count(); k++)
      if (v.m_ei[k] == ei) uses++;
    // A closed edge is listed twice, any other edge once.
    const int expected = (e.m_vi[0] == vi && e.m_vi[1] == vi) ? 2 : 1;
    // Looser than equality: an edge that both starts and ends here may be listed once or twice,
    // but three times fails. An open edge passes with one listing only.
    if (uses != expected && !(expected == 2 && uses == 1))
      return Fail(log, "ON_Brep.m_V[%d] lists edge %d %d times.\n", vi, ei, uses);
  }
  return true;
}

// Checks links in both directions: each vertex must list the edge and each listed trim must name
// it. The range and null test on m_c3i comes before the lines that use that curve.
bool EdgeTopologyIsValid(const ON_Brep& b, int ei, ON_TextLog* log) {
  const ON_BrepEdge& e = b.m_E[ei];
  if (e.m_brep != &b) return Fail(log, "ON_Brep.m_E[%d].m_brep does not point to this brep.\n", ei);
  if (!InRange(e.m_c3i, b.m_C3) || !b.m_C3[e.m_c3i])
    return Fail(log, "ON_Brep.m_E[%d].m_c3i = %d is not a valid 3d curve.\n", ei, e.m_c3i);
  // Compares pointers: the proxy must hold the very curve in m_C3, and an equal copy fails.
  if (e.ProxyCurve() != b.m_C3[e.m_c3i]) return Fail(log, "ON_Brep.m_E[%d] does not use m_C3[m_c3i].\n", ei);
  // The edge may use part of its curve, (2, 5) of (0, 10) for example, but not reach outside it.
  // Domain() is the edge's own range and is tested separately.
  const ON_Interval pd = e.ProxyCurveDomain();
  if (!pd.IsIncreasing() || !b.m_C3[e.m_c3i]->Domain().Includes(pd))
    return Fail(log, "ON_Brep.m_E[%d] uses a part outside its 3d curve's domain.\n", ei);
  if (!e.Domain().IsIncreasing()) return Fail(log, "ON_Brep.m_E[%d].Domain() is not increasing.\n", ei);
  for (int evi = 0; evi < 2; evi++) {
    const int vi = e.m_vi[evi];
    if (!InRange(vi, b.m_V) || b.m_V[vi].m_vertex_index != vi)
      return Fail(log, "ON_Brep.m_E[%d].m_vi[%d] = %d is not a valid vertex.\n", ei, evi, vi);
    bool listed = false;
    for (int k = 0; k < b.m_V[vi].m_ei.Count(); k++)
      if (b.m_V[vi].m_ei[k] == ei) listed = true;
    if (!listed) return Fail(log, "ON_Brep.m_E[%d]: vertex %d does not list the edge.\n", ei, vi);
  }
  for (int eti = 0; eti < e.m_ti.Count(); eti++) {
    const int ti = e.m_ti[eti];
    if (!InRange(ti, b.m_T) || b.m_T[ti].m_trim_index != ti)
      return Fail(log, "ON_Brep.m_E[%d].m_ti[%d] = %d is not a valid trim.\n", ei, eti, ti);
    // Looks back only, so each pair is compared once.
    for (int k = 0; k < eti; k++)
      if (e.m_ti[k] == ti) return Fail(log, "ON_Brep.m_E[%d] lists trim %d twice.\n", ei, ti);
    if (b.m_T[ti].m_ei != ei) return Fail(log, "ON_Brep.m_E[%d].m_ti[%d] = %d: that trim uses another edge.\n", ei, eti, ti);
  }
  return true;
}

// Ranges are tested before use, and the loop before the edge, since a singular trim has no edge
// and leaves early.
bool TrimTopologyIsValid(const ON_Brep& b, int ti, ON_TextLog* log) {
  const ON_BrepTrim& t = b.m_T[ti];
  if (t.m_brep != &b) return Fail(log, "ON_Brep.m_T[%d].m_brep does not point to this brep.\n", ti);
  for (int k = 0; k < 2; k++)
    if (!InRange(t.m_vi[k], b.m_V) || b.m_V[t.m_vi[k]].m_vertex_index != t.m_vi[k])
      return Fail(log, "ON_Brep.m_T[%d].m_vi[%d] = %d is not a valid vertex.\n", ti, k, t.m_vi[k]);
  if (!InRange(t.m_c2i, b.m_C2) || !b.m_C2[t.m_c2i])
    return Fail(log, "ON_Brep.m_T[%d].m_c2i = %d is not a valid 2d curve.\n", ti, t.m_c2i);
  if (t.ProxyCurve() != b.m_C2[t.m_c2i]) return Fail(log, "ON_Brep.m_T[%d] does not use m_C2[m_c2i].\n", ti);
  const ON_Interval pd = t.ProxyCurveDomain();
  if (!pd.IsIncreasing() || !b.m_C2[t.m_c2i]->Domain().Includes(pd))
    return Fail(log, "ON_Brep.m_T[%d] uses a part outside its 2d curve's domain.\n", ti);
  if (!t.Domain().IsIncreasing()) return Fail(log, "ON_Brep.m_T[%d].Domain() is not increasing.\n", ti);
  if (!InRange(t.m_li, b.m_L) || b.m_L[t.m_li].m_loop_index != t.m_li)
    return Fail(log, "ON_Brep.m_T[%d].m_li = %d is not a valid loop.\n", ti, t.m_li);
  if (b.m_L[t.m_li].IndexOfTrim(t) < 0) return Fail(log, "ON_Brep.m_T[%d]: loop %d does not list the trim.\n", ti, t.m_li);
  if (t.m_type == ON_BrepTrim::singular) {
    // A singular trim collapses to a point in space, so it has one vertex at both ends and no
    // edge.
    if (t.m_ei != -1 || t.m_vi[0] != t.m_vi[1])
      return Fail(log, "ON_Brep.m_T[%d] is singular but has an edge or two vertices.\n", ti);
    return true;
  }
  if (!InRange(t.m_ei, b.m_E) || b.m_E[t.m_ei].m_edge_index != t.m_ei)
    return Fail(log, "ON_Brep.m_T[%d].m_ei = %d is not a valid edge.\n", ti, t.m_ei);
  const ON_BrepEdge& e = b.m_E[t.m_ei];
  // An edge from vertex 3 to vertex 7 needs trim vertices {3, 7}, or {7, 3} when m_bRev3d is set.
  if (t.m_vi[0] != e.m_vi[t.m_bRev3d ? 1 : 0] || t.m_vi[1] != e.m_vi[t.m_bRev3d ? 0 : 1])
    return Fail(log, "ON_Brep.m_T[%d] vertices do not match its edge %d (m_bRev3d = %d).\n", ti, t.m_ei, t.m_bRev3d ? 1 : 0);
  return true;
}

// The links are checked before the walk along the vertices, which indexes m_T with each entry
// untested.
bool LoopTopologyIsValid(const ON_Brep& b, int li, ON_TextLog* log) {
  const ON_BrepLoop& l = b.m_L[li];
  if (l.m_brep != &b) return Fail(log, "ON_Brep.m_L[%d].m_brep does not point to this brep.\n", li);
  if (!InRange(l.m_fi, b.m_F) || b.m_F[l.m_fi].m_face_index != l.m_fi)
    return Fail(log, "ON_Brep.m_L[%d].m_fi = %d is not a valid face.\n", li, l.m_fi);
  if (l.m_ti.Count() < 1) return Fail(log, "ON_Brep.m_L[%d] has no trims.\n", li);
  for (int lti = 0; lti < l.m_ti.Count(); lti++) {
    const int ti = l.m_ti[lti];
    if (!InRange(ti, b.m_T) || b.m_T[ti].m_trim_index != ti)
      return Fail(log, "ON_Brep.m_L[%d].m_ti[%d] = %d is not a valid trim.\n", li, lti, ti);
    if (b.m_T[ti].m_li != li) return Fail(log, "ON_Brep.m_L[%d].m_ti[%d] = %d: that trim is in another loop.\n", li, lti, ti);
    for (int k = 0; k < lti; k++)
      if (l.m_ti[k] == ti) return Fail(log, "ON_Brep.m_L[%d] lists trim %d twice.\n", li, ti);
  }
  // Each trim starts at the vertex where the previous one ends.
  const int n = l.m_ti.Count();
  // The modulo compares the last trim with the first, so the loop must close. A single trim is
  // compared with itself and needs the same vertex at both ends.
  for (int lti = 0; lti < n; lti++) {
    const ON_BrepTrim& t0 = b.m_T[l.m_ti[lti]];
    const ON_BrepTrim& t1 = b.m_T[l.m_ti[(lti + 1) % n]];
    if (t0.m_vi[1] != t1.m_vi[0])
      return Fail(log, "ON_Brep.m_L[%d]: trim %d ends at a vertex where the next trim does not start (at %d).\n", li,
                  l.m_ti[lti], lti);
  }
  return true;
}

// Position decides the kind of loop: m_li[0] is the outer one and later ones are inner or slit.
// SeamsAreJoined relies on this when it takes the first loop as the outer one.
bool FaceTopologyIsValid(const ON_Brep& b, int fi, ON_TextLog* log) {
  const ON_BrepFace& f = b.m_F[fi];
  if (f.m_brep != &b) return Fail(log, "ON_Brep.m_F[%d].m_brep does not point to this brep.\n", fi);
  if (f.m_li.Count() < 1) return Fail(log, "ON_Brep.m_F[%d] has no loops.\n", fi);
  for (int fli = 0; fli < f.m_li.Count(); fli++) {
    const int li = f.m_li[fli];
    if (!InRange(li, b.m_L) || b.m_L[li].m_loop_index != li)
      return Fail(log, "ON_Brep.m_F[%d].m_li[%d] = %d is not a valid loop.\n", fi, fli, li);
    for (int k = 0; k < fli; k++)
      if (f.m_li[k] == li) return Fail(log, "ON_Brep.m_F[%d] lists loop %d twice.\n", fi, li);
    if (b.m_L[li].m_fi != fi) return Fail(log, "ON_Brep.m_F[%d].m_li[%d] = %d: that loop is on another face.\n", fi, fli, li);
    const ON_BrepLoop::TYPE type = b.m_L[li].m_type;
    if (fli == 0 && type != ON_BrepLoop::outer) return Fail(log, "ON_Brep.m_F[%d]: the first loop is not an outer loop.\n", fi);
    if (fli > 0 && type != ON_BrepLoop::inner && type != ON_BrepLoop::slit)
      return Fail(log, "ON_Brep.m_F[%d].m_li[%d]: a later loop is not an inner loop.\n", fi, fli);
  }
  if (!InRange(f.m_si, b.m_S) || !b.m_S[f.m_si]) return Fail(log, "ON_Brep.m_F[%d].m_si = %d is not a valid surface.\n", fi, f.m_si);
  if (f.ProxySurface() != b.m_S[f.m_si]) return Fail(log, "ON_Brep.m_F[%d] does not use m_S[m_si].\n", fi);
  // Trims are given in the surface's own (u, v), and a transposed proxy would swap the two.
  if (f.ProxySurfaceIsTransposed()) return Fail(log, "ON_Brep.m_F[%d] uses its surface transposed.\n", fi);
  return true;
}

// Whether an edge is closed as OpenNURBS decides it: its curve is closed, or it uses its whole
// curve from one vertex back to it with ends that lie within the edge's tolerance of each other
// and within the vertex's tolerance of it.
bool EdgeIsClosed(const ON_Brep& b, const ON_BrepEdge& e) {
  // The qualified call bypasses virtual dispatch and asks the proxy base class alone.
  if (e.ON_CurveProxy::IsClosed()) return true;
  const ON_Curve* curve = e.ProxyCurve();
  if (!curve || e.m_vi[0] < 0 || e.m_vi[0] != e.m_vi[1] || e.m_vi[0] >= b.m_V.Count() ||
      e.ProxyCurveDomain() != curve->Domain())
    return false;
  const ON_BrepVertex& v = b.m_V[e.m_vi[0]];
  const ON_3dPoint P = e.PointAtStart(), Q = e.PointAtEnd();
  // With tolerance 0.01, ends 0.005 apart count as meeting. An unset tolerance is negative and no
  // distance is below it, so such an edge counts as open here.
  return P.DistanceTo(Q) <= e.m_tolerance && v.point.DistanceTo(P) <= v.m_tolerance &&
         v.point.DistanceTo(Q) <= v.m_tolerance;
}

// Every index of every live component is inside its array (checked before anything is indexed).
bool IndicesAreInRange(const ON_Brep& b, ON_TextLog* log) {
  // Only the upper end is tested, so the -1 of deleted parts passes. For live parts the topology
  // checks reject negative indices that are not allowed.
  auto bad = [&](const char* what, int i) {
    if (log) log->Print("ON_Brep has an out-of-range index in %s %d.\n", what, i);
    return false;
  };
  for (int vi = 0; vi < b.m_V.Count(); vi++)
    for (int k = 0; k < b.m_V[vi].m_ei.Count(); k++)
      if (b.m_V[vi].m_ei[k] >= b.m_E.Count()) return bad("vertex", vi);
  for (int ei = 0; ei < b.m_E.Count(); ei++) {
    const ON_BrepEdge& e = b.m_E[ei];
    if (e.m_c3i >= b.m_C3.Count() || e.m_vi[0] >= b.m_V.Count() || e.m_vi[1] >= b.m_V.Count()) return bad("edge", ei);
    for (int k = 0; k < e.m_ti.Count(); k++)
      if (e.m_ti[k] >= b.m_T.Count()) return bad("edge", ei);
  }
  for (int ti = 0; ti < b.m_T.Count(); ti++) {
    const ON_BrepTrim& t = b.m_T[ti];
    if (t.m_c2i >= b.m_C2.Count() || t.m_ei >= b.m_E.Count() || t.m_li >= b.m_L.Count() ||
        t.m_vi[0] >= b.m_V.Count() || t.m_vi[1] >= b.m_V.Count())
      return bad("trim", ti);
  }
  for (int li = 0; li < b.m_L.Count(); li++) {
    const ON_BrepLoop& l = b.m_L[li];
    if (l.m_fi >= b.m_F.Count()) return bad("loop", li);
    for (int k = 0; k < l.m_ti.Count(); k++)
      if (l.m_ti[k] >= b.m_T.Count()) return bad("loop", li);
  }
  for (int fi = 0; fi < b.m_F.Count(); fi++) {
    const ON_BrepFace& f = b.m_F[fi];
    if (f.m_si >= b.m_S.Count()) return bad("face", fi);
    for (int k = 0; k < f.m_li.Count(); k++)
      if (f.m_li[k] >= b.m_L.Count()) return bad("face", fi);
  }
  return true;
}

// The other seam trims of the trim's edge in the trim's loop.
int SeamPartnerCount(const ON_Brep& b, const ON_BrepTrim& t) {
  // Expects t.m_ei and the edge's trim indices to be in range already; they are used untested.
  const ON_BrepEdge& e = b.m_E[t.m_ei];
  int partners = 0;
  for (int eti = 0; eti < e.m_ti.Count(); eti++) {
    const ON_BrepTrim& other = b.m_T[e.m_ti[eti]];
    // The trim itself is a seam in its own loop, so it has to be left out by index.
    if (other.m_trim_index != t.m_trim_index && other.m_type == ON_BrepTrim::seam && other.m_li == t.m_li) partners++;
  }
  return partners;
}

// A trim's type agrees with the uses of its edge: a boundary trim has its edge alone, a mated one
// shares it, a seam trim shares it with exactly one other seam trim of its loop (an outer loop
// unless the edge is non-manifold), and an edge whose two trims lie in one loop is a seam.
bool TrimTypeFitsItsEdge(const ON_Brep& b, const ON_BrepTrim& t, ON_TextLog* log) {
  const int ti = t.m_trim_index;
  const ON_BrepEdge& e = b.m_E[t.m_ei];
  const ON_BrepLoop& loop = b.m_L[t.m_li];
  // TrimTopologyIsValid checks the edge's index and vertices but not that the edge lists the trim;
  // this closes the link from the trim's side.
  if (!Lists(e.m_ti, ti)) return Fail(log, "ON_Brep.m_T[%d] is not listed by its edge %d.\n", ti, t.m_ei);
  const int uses = e.m_ti.Count();
  if (uses == 2) {
    // Takes the entry that is not ti: for {4, 9} and ti = 4 that is index 1, trim 9. Edges with
    // three or more trims skip this test, so sharing a loop does not by itself force the seam type
    // there.
    const ON_BrepTrim& other = b.m_T[e.m_ti[e.m_ti[0] == ti ? 1 : 0]];
    if (other.m_li == t.m_li && t.m_type != ON_BrepTrim::seam)
      return Fail(log, "ON_Brep.m_T[%d] is not a seam trim but both trims of its edge %d are in its loop.\n", ti, t.m_ei);
  }
  const bool face_loop = loop.m_type == ON_BrepLoop::outer || loop.m_type == ON_BrepLoop::inner;
  switch (t.m_type) {
    case ON_BrepTrim::boundary:
      if (uses > 1) return Fail(log, "ON_Brep.m_T[%d] is a boundary trim but its edge has %d trims.\n", ti, uses);
      if (!face_loop) return Fail(log, "ON_Brep.m_T[%d] is a boundary trim in a loop that is neither outer nor inner.\n", ti);
      return true;
    case ON_BrepTrim::mated:
      if (uses < 2) return Fail(log, "ON_Brep.m_T[%d] is mated but its edge has one trim.\n", ti);
      if (!face_loop) return Fail(log, "ON_Brep.m_T[%d] is mated in a loop that is neither outer nor inner.\n", ti);
      return true;
    case ON_BrepTrim::seam:
      // With two uses the partner must be the other trim. With more, exactly one of the others is
      // a seam in this loop, and the rest lie in other loops or have another type.
      if (uses < 2 || SeamPartnerCount(b, t) != 1)
        return Fail(log, "ON_Brep.m_T[%d] is a seam but its edge has not exactly one seam partner in the loop.\n", ti);
      if (loop.m_type != ON_BrepLoop::outer && uses <= 2)
        return Fail(log, "ON_Brep.m_T[%d] is a seam trim of a manifold edge in a loop that is not outer.\n", ti);
      return true;
    default:
      // Curves and points on a face have loops of their own kinds, which faces do not take.
      return Fail(log, "ON_Brep.m_T[%d].m_type = %d is not valid in a loop of a face.\n", ti, t.m_type);
  }
}

// A slit loop: an even number of seam trims, at least two, none along a side of the domain.
bool SlitLoopIsValid(const ON_Brep& b, const ON_BrepLoop& l, ON_TextLog* log) {
  // Seam trims pair up within a loop, which an odd count cannot give.
  const int n = l.m_ti.Count();
  if (n < 2 || n % 2 != 0) return Fail(log, "ON_Brep.m_L[%d] is a slit loop of %d trims.\n", l.m_loop_index, n);
  for (int lti = 0; lti < n; lti++) {
    const ON_BrepTrim& t = b.m_T[l.m_ti[lti]];
    if (t.m_type != ON_BrepTrim::seam)
      return Fail(log, "ON_Brep.m_L[%d] is a slit loop but trim %d is not a seam trim.\n", l.m_loop_index, t.m_trim_index);
    if (t.m_iso == ON_Surface::W_iso || t.m_iso == ON_Surface::S_iso || t.m_iso == ON_Surface::E_iso ||
        t.m_iso == ON_Surface::N_iso)
      return Fail(log, "ON_Brep.m_L[%d] is a slit loop but trim %d runs along a side.\n", l.m_loop_index, t.m_trim_index);
  }
  return true;
}

}  // namespace

// Runs the range check first, because later checks index arrays with values taken from other
// components. The shape of curves and the tolerances are not looked at, so a brep can pass here
// before its tolerances are set.
bool ON_Brep::IsValidTopology(ON_TextLog* text_log) const {
  if (!IndicesAreInRange(*this, text_log) || !CountsAreConsistent(*this, text_log) ||
      !DeletedComponentsAreEmpty(*this, text_log))
    return false;
  for (int vi = 0; vi < m_V.Count(); vi++)
    if (m_V[vi].m_vertex_index >= 0 && !VertexTopologyIsValid(*this, vi, text_log)) return false;
  for (int ei = 0; ei < m_E.Count(); ei++)
    if (m_E[ei].m_edge_index >= 0 && !EdgeTopologyIsValid(*this, ei, text_log)) return false;
  for (int ti = 0; ti < m_T.Count(); ti++)
    if (m_T[ti].m_trim_index >= 0 && !TrimTopologyIsValid(*this, ti, text_log)) return false;
  for (int li = 0; li < m_L.Count(); li++)
    if (m_L[li].m_loop_index >= 0 && !LoopTopologyIsValid(*this, li, text_log)) return false;
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (m_F[fi].m_face_index >= 0 && !FaceTopologyIsValid(*this, fi, text_log)) return false;
  return true;
}

// Null slots in the curve and surface arrays are skipped here; a live edge, trim or face that
// points to one fails in the topology checks.
bool ON_Brep::IsValidGeometry(ON_TextLog* text_log) const {
  for (int i = 0; i < m_C2.Count(); i++) {
    if (!m_C2[i]) continue;
    if (!m_C2[i]->IsValid(text_log)) return Fail(text_log, "ON_Brep.m_C2[%d] is not valid.\n", i);
    if (m_C2[i]->Dimension() != 2) return Fail(text_log, "ON_Brep.m_C2[%d] is not 2-dimensional.\n", i);
    if (IsNestedPolyCurve(m_C2[i])) return Fail(text_log, "ON_Brep.m_C2[%d] is a nested polycurve.\n", i);
  }
  for (int i = 0; i < m_C3.Count(); i++) {
    if (!m_C3[i]) continue;
    if (!m_C3[i]->IsValid(text_log)) return Fail(text_log, "ON_Brep.m_C3[%d] is not valid.\n", i);
    if (m_C3[i]->Dimension() != 3) return Fail(text_log, "ON_Brep.m_C3[%d] is not 3-dimensional.\n", i);
    if (IsNestedPolyCurve(m_C3[i])) return Fail(text_log, "ON_Brep.m_C3[%d] is a nested polycurve.\n", i);
  }
  for (int i = 0; i < m_S.Count(); i++) {
    if (!m_S[i]) continue;
    if (!m_S[i]->IsValid(text_log)) return Fail(text_log, "ON_Brep.m_S[%d] is not valid.\n", i);
    if (m_S[i]->Dimension() != 3) return Fail(text_log, "ON_Brep.m_S[%d] is not 3-dimensional.\n", i);
  }
  for (int vi = 0; vi < m_V.Count(); vi++)
    if (m_V[vi].m_vertex_index >= 0 && !m_V[vi].point.IsValid())
      return Fail(text_log, "ON_Brep.m_V[%d].point is not valid.\n", vi);
  for (int ei = 0; ei < m_E.Count(); ei++) {
    const ON_BrepEdge& e = m_E[ei];
    if (e.m_edge_index < 0 || !e.ProxyCurve()) continue;
    // Closed edges start and end at one vertex, open ones at two.
    const bool closed = EdgeIsClosed(*this, e);
    if (closed && e.m_vi[0] != e.m_vi[1]) return Fail(text_log, "ON_Brep.m_E[%d] is closed but has two vertices.\n", ei);
    // EdgeIsClosed reads the edge and vertex tolerances, so an edge whose ends only nearly meet
    // passes with one vertex only if those tolerances are set and wide enough.
    if (!closed && e.m_vi[0] == e.m_vi[1]) return Fail(text_log, "ON_Brep.m_E[%d] is open but has one vertex.\n", ei);
  }
  return true;
}

// The tests are written !(x >= 0.0) and not x < 0.0 so that NaN fails too. They show that a value
// is set, not that it suits the geometry.
bool ON_Brep::IsValidTolerancesAndFlags(ON_TextLog* text_log) const {
  for (int vi = 0; vi < m_V.Count(); vi++)
    if (m_V[vi].m_vertex_index >= 0 && !(m_V[vi].m_tolerance >= 0.0))
      return Fail(text_log, "ON_Brep.m_V[%d].m_tolerance is not set.\n", vi);
  for (int ei = 0; ei < m_E.Count(); ei++)
    if (m_E[ei].m_edge_index >= 0 && !(m_E[ei].m_tolerance >= 0.0))
      return Fail(text_log, "ON_Brep.m_E[%d].m_tolerance is not set.\n", ei);
  for (int ti = 0; ti < m_T.Count(); ti++) {
    const ON_BrepTrim& t = m_T[ti];
    if (t.m_trim_index < 0) continue;
    if (!(t.m_tolerance[0] >= 0.0) || !(t.m_tolerance[1] >= 0.0))
      return Fail(text_log, "ON_Brep.m_T[%d].m_tolerance is not set.\n", ti);
    if (t.m_type == ON_BrepTrim::unknown || t.m_type >= ON_BrepTrim::trim_type_count)
      return Fail(text_log, "ON_Brep.m_T[%d].m_type is not set.\n", ti);
  }
  return true;
}

// Requires the stored index to equal vi, so a deleted vertex fails here; IsValid passes in live
// ones only.
bool ON_Brep::IsValidVertex(int vi, ON_TextLog* text_log) const {
  if (!InRange(vi, m_V) || m_V[vi].m_vertex_index != vi) return Fail(text_log, "ON_Brep.m_V[%d] is not a vertex.\n", vi);
  if (!VertexTopologyIsValid(*this, vi, text_log)) return false;
  if (!m_V[vi].point.IsValid()) return Fail(text_log, "ON_Brep.m_V[%d].point is not valid.\n", vi);
  if (!(m_V[vi].m_tolerance >= 0.0)) return Fail(text_log, "ON_Brep.m_V[%d].m_tolerance is not set.\n", vi);
  return true;
}

// The topology check must pass before IsValid and EdgeIsClosed evaluate the edge, since it
// establishes that the curve is attached.
bool ON_Brep::IsValidEdge(int ei, ON_TextLog* text_log) const {
  if (!InRange(ei, m_E) || m_E[ei].m_edge_index != ei) return Fail(text_log, "ON_Brep.m_E[%d] is not an edge.\n", ei);
  const ON_BrepEdge& e = m_E[ei];
  if (!EdgeTopologyIsValid(*this, ei, text_log)) return false;
  if (!e.IsValid(text_log)) return Fail(text_log, "ON_Brep.m_E[%d] is not a valid curve.\n", ei);
  const bool closed = EdgeIsClosed(*this, e);
  // One comparison covers both faults: closed with two vertices, and open with one.
  if (closed != (e.m_vi[0] == e.m_vi[1]))
    return Fail(text_log, "ON_Brep.m_E[%d]: closed curve and vertex count do not agree.\n", ei);
  if (!(e.m_tolerance >= 0.0)) return Fail(text_log, "ON_Brep.m_E[%d].m_tolerance is not set.\n", ei);
  return true;
}

// TrimTopologyIsValid comes first because m_C2[t.m_c2i] and, for trims that are not singular,
// m_E[t.m_ei] are used untested afterwards. Singular trims take a branch of their own: with no
// edge to compare, they are tied to a side of the surface's domain instead.
bool ON_Brep::IsValidTrim(int ti, ON_TextLog* text_log) const {
  if (!InRange(ti, m_T) || m_T[ti].m_trim_index != ti) return Fail(text_log, "ON_Brep.m_T[%d] is not a trim.\n", ti);
  const ON_BrepTrim& t = m_T[ti];
  if (!TrimTopologyIsValid(*this, ti, text_log)) return false;
  const ON_Curve* c2 = m_C2[t.m_c2i];
  if (c2->Dimension() != 2) return Fail(text_log, "ON_Brep.m_T[%d] curve is not 2-dimensional.\n", ti);
  // The trim runs over a part of its curve in the curve's own parameters (not reversed by its proxy).
  const ON_Interval td = t.Domain(), cd = c2->Domain();
  if (!cd.Includes(td))
    return Fail(text_log, "ON_Brep.m_T[%d].Domain() = (%g,%g) is not included in its 2d curve's domain (%g,%g).\n", ti,
                td[0], td[1], cd[0], cd[1]);
  if (t.m_type == ON_BrepTrim::singular) {
    if (t.m_iso != ON_Surface::W_iso && t.m_iso != ON_Surface::S_iso && t.m_iso != ON_Surface::E_iso &&
        t.m_iso != ON_Surface::N_iso)
      return Fail(text_log, "ON_Brep.m_T[%d] is singular but not along a side (m_iso = %d).\n", ti, t.m_iso);
    // A singular trim runs along a side, which has two different ends in parameter space even
    // though its image is one point.
    if (c2->IsClosed()) return Fail(text_log, "ON_Brep.m_T[%d] is singular but its 2d curve is closed.\n", ti);
  } else {
    // Only a trim using the whole of a closed curve must return to its vertex; one on a part, say
    // (0, 3) of (0, 10), may join two.
    if (td == cd && c2->IsClosed() && t.m_vi[0] != t.m_vi[1])
      return Fail(text_log, "ON_Brep.m_T[%d] curve is closed but the trim has two vertices.\n", ti);
    if (!TrimTypeFitsItsEdge(*this, t, text_log)) return false;
  }
  if (!(t.m_tolerance[0] >= 0.0) || !(t.m_tolerance[1] >= 0.0))
    return Fail(text_log, "ON_Brep.m_T[%d].m_tolerance is not set.\n", ti);
  if (!t.m_pbox.IsValid()) return Fail(text_log, "ON_Brep.m_T[%d].m_pbox is not valid.\n", ti);
  return true;
}

// Works from the loop down: links first, then each trim, then how the trims' curves meet. The
// topology step lets the later steps use the entries of m_ti without range tests.
bool ON_Brep::IsValidLoop(int li, ON_TextLog* text_log) const {
  if (!InRange(li, m_L) || m_L[li].m_loop_index != li) return Fail(text_log, "ON_Brep.m_L[%d] is not a loop.\n", li);
  const ON_BrepLoop& l = m_L[li];
  if (!LoopTopologyIsValid(*this, li, text_log)) return false;
  if (l.m_type != ON_BrepLoop::outer && l.m_type != ON_BrepLoop::inner && l.m_type != ON_BrepLoop::slit)
    return Fail(text_log, "ON_Brep.m_L[%d].m_type = %d is not outer, inner or slit.\n", li, l.m_type);
  for (int lti = 0; lti < l.m_ti.Count(); lti++)
    if (!IsValidTrim(l.m_ti[lti], text_log)) return false;
  if (l.m_type == ON_BrepLoop::slit && !SlitLoopIsValid(*this, l, text_log)) return false;
  // The trims' curves meet in parameter space.
  const int n = l.m_ti.Count();
  // The same walk over neighbours as in LoopTopologyIsValid, now with points: sharing a vertex
  // does not prove that the 2d curves touch.
  for (int lti = 0; lti < n; lti++) {
    const ON_BrepTrim& t0 = m_T[l.m_ti[lti]];
    const ON_BrepTrim& t1 = m_T[l.m_ti[(lti + 1) % n]];
    const ON_3dPoint P0 = t0.PointAtEnd(), P1 = t1.PointAtStart();
    // Relative to the coordinates: near x = 1000 the gap may be 2000 * 1e-10 = 2e-7.
    // ON_ZERO_TOLERANCE takes over near zero, where the relative part vanishes. Each direction has
    // its own allowance, as u and v can differ widely in size.
    const double xtol = std::fmax((std::fabs(P0.x) + std::fabs(P1.x)) * 1.0e-10, ON_ZERO_TOLERANCE);
    const double ytol = std::fmax((std::fabs(P0.y) + std::fabs(P1.y)) * 1.0e-10, ON_ZERO_TOLERANCE);
    if (std::fabs(P0.x - P1.x) > xtol || std::fabs(P0.y - P1.y) > ytol)
      return Fail(text_log, "ON_Brep.m_L[%d]: the 2d curves of trims %d and %d do not meet.\n", li, l.m_ti[lti], l.m_ti[(lti + 1) % n]);
  }
  if (!l.m_pbox.IsValid()) return Fail(text_log, "ON_Brep.m_L[%d].m_pbox is not valid.\n", li);
  return true;
}

// Reaches the loops and through them the trims, so one call covers a face with its boundary. The
// surface is only checked to be present and attached; its own validity is tested in
// IsValidGeometry.
bool ON_Brep::IsValidFace(int fi, ON_TextLog* text_log) const {
  if (!InRange(fi, m_F) || m_F[fi].m_face_index != fi) return Fail(text_log, "ON_Brep.m_F[%d] is not a face.\n", fi);
  if (!FaceTopologyIsValid(*this, fi, text_log)) return false;
  const ON_BrepFace& f = m_F[fi];
  for (int fli = 0; fli < f.m_li.Count(); fli++)
    if (!IsValidLoop(f.m_li[fli], text_log)) return false;
  return true;
}

namespace {

// The trim's ends, mapped onto the surface, are near the ends of its edge; and where a closed trim
// uses a closed edge at their one vertex, the trim's image runs the way m_bRev3d says at both ends.
bool TrimAgreesWithItsEdge(const ON_Brep& b, const ON_BrepTrim& t, ON_TextLog* log) {
  // Indexes m_E without a test, so the caller must leave out singular trims and check the topology
  // before.
  const ON_BrepEdge& e = b.m_E[t.m_ei];
  const ON_Surface* srf = t.SurfaceOf();
  if (!srf) return Fail(log, "ON_Brep.m_T[%d] has no surface.\n", t.m_trim_index);
  const ON_Interval td = t.Domain(), ed = e.Domain();
  ON_3dPoint uv[2], S[2];
  ON_3dVector duv[2], du[2], dv[2];
  for (int k = 0; k < 2; k++) {
    // Evaluates points and first derivatives at both ends: duv is the trim's direction in (u, v),
    // du and dv are the surface's partial derivatives there. Both checks that follow use them.
    if (!t.Ev1Der(td[k], uv[k], duv[k]) || !srf->Ev1Der(uv[k].x, uv[k].y, S[k], du[k], dv[k]))
      return Fail(log, "ON_Brep.m_T[%d] end is off its surface.\n", t.m_trim_index);
  }
  // When trim and edge both close at one vertex, swapped ends land on the same point and distances
  // cannot show a wrong m_bRev3d, so directions are compared.
  if (t.m_vi[0] == t.m_vi[1] && e.m_vi[0] == e.m_vi[1] && t.m_vi[0] == e.m_vi[0]) {
    for (int k = 0; k < 2; k++) {
      // Chain rule: with duv = (1, 2) the tangent in space is 1 * du + 2 * dv. After Unitize only
      // its direction is left, and only the sign of the product is used.
      ON_3dVector trim_tangent = duv[k].x * du[k] + duv[k].y * dv[k];
      trim_tangent.Unitize();
      // A reversed trim's start is matched to the edge's end, where the edge should run the
      // opposite way. The sign is then turned, so that negative means disagreement in both cases.
      double along = trim_tangent * e.TangentAt(ed[t.m_bRev3d ? 1 - k : k]);
      if (t.m_bRev3d) along = -along;
      if (along < 0.0)
        return Fail(log, "ON_Brep.m_T[%d].m_bRev3d = %s, but the closed trim and its closed edge run %s.\n",
                    t.m_trim_index, t.m_bRev3d ? "true" : "false", t.m_bRev3d ? "the same way" : "opposite ways");
    }
  }
  ON_3dPoint edge_end[2];
  // Ordered by the trim's ends: with m_bRev3d set, edge_end[0] is the edge's end, so edge_end[k]
  // and S[k] belong together.
  edge_end[t.m_bRev3d ? 1 : 0] = e.PointAtStart();
  edge_end[t.m_bRev3d ? 0 : 1] = e.PointAtEnd();
  // Trim tolerances are in parameters; multiplied by the lengths of the derivatives they become
  // distances. With a du of length 50 and a u tolerance of 1e-4, that end adds 0.005.
  const double trim_tol = du[0].Length() * t.m_tolerance[0] + dv[0].Length() * t.m_tolerance[1] +
                          du[1].Length() * t.m_tolerance[0] + dv[1].Length() * t.m_tolerance[1];
  // At least 0.01: zero tolerances still allow that much, while an edge tolerance of 0.002 and a
  // trim part of 0.001 allow 0.03.
  const double tol = std::fmax(0.01, 10.0 * (e.m_tolerance + trim_tol));
  for (int k = 0; k < 2; k++) {
    const double d = edge_end[k].DistanceTo(S[k]);
    if (d > tol) {
      if (log) log->Print("ON_Brep.m_T[%d]: its %s is %g away from its edge (allowed %g).\n", t.m_trim_index, k ? "end" : "start", d, tol);
      return false;
    }
  }
  return true;
}

// The trim's parameter box holds its start, end and middle, give or take rounding.
bool TrimBoxHoldsTrim(const ON_BrepTrim& t, ON_TextLog* log) {
  // A copy, widened in u and v only. The z range is left alone, as IsValid has just found the box
  // flat at 0 and points of a 2d curve have z = 0.
  ON_BoundingBox box = t.m_pbox;
  for (int dir = 0; dir < 2; dir++) {
    // The margin grows with the size of the coordinates; ON_ZERO_TOLERANCE covers boxes close to
    // the origin.
    const double fuzz = std::fmax(ON_SQRT_EPSILON * (std::fabs(box.m_min[dir]) + std::fabs(box.m_max[dir])), ON_ZERO_TOLERANCE);
    box.m_min[dir] -= fuzz;
    box.m_max[dir] += fuzz;
  }
  const ON_Interval td = t.Domain();
  const char* names[3] = {"start", "end", "middle"};
  const double at[3] = {td[0], td[1], td.ParameterAt(0.5)};
  for (int k = 0; k < 3; k++)
    if (!box.IsPointIn(t.PointAt(at[k])))
      return Fail(log, "ON_Brep.m_T[%d].m_pbox does not contain the %s of the trim.\n", t.m_trim_index, names[k]);
  return true;
}

// The loop's parameter box holds the boxes of its trims.
bool LoopBoxHoldsTrims(const ON_Brep& b, const ON_BrepLoop& l, ON_TextLog* log) {
  // No margin here: SetTrimBoundingBoxes builds the loop's box as the union of these very boxes,
  // so the corners compare exactly. Changing a trim's box alone can break this.
  for (int lti = 0; lti < l.m_ti.Count(); lti++) {
    const ON_BoundingBox& box = b.m_T[l.m_ti[lti]].m_pbox;
    if (!l.m_pbox.IsPointIn(box.m_min) || !l.m_pbox.IsPointIn(box.m_max))
      return Fail(log, "ON_Brep.m_L[%d].m_pbox does not contain the box of trim %d.\n", l.m_loop_index, l.m_ti[lti]);
  }
  return true;
}

// The side of the domain opposite to a trim's side (W and E, S and N); false for no side.
bool OppositeSide(ON_Surface::ISO iso, ON_Surface::ISO& opposite) {
  switch (iso) {
    case ON_Surface::W_iso: opposite = ON_Surface::E_iso; return true;
    case ON_Surface::E_iso: opposite = ON_Surface::W_iso; return true;
    case ON_Surface::S_iso: opposite = ON_Surface::N_iso; return true;
    case ON_Surface::N_iso: opposite = ON_Surface::S_iso; return true;
    default: return false;
  }
}

// The side opposite to a trim's side across the seam of a closed surface; false when the side is
// none or its direction is not closed.
bool OppositeSeamSide(const ON_Surface& srf, ON_Surface::ISO iso, ON_Surface::ISO& opposite) {
  // W and E are the ends of the u direction, so a seam there needs a surface closed in u (0); S
  // and N need it closed in v (1).
  const bool along_u_sides = (iso == ON_Surface::W_iso || iso == ON_Surface::E_iso);
  return OppositeSide(iso, opposite) && srf.IsClosed(along_u_sides ? 0 : 1);
}

// A seam of a closed surface is one edge with two seam trims in one loop, on opposite sides. An
// outer loop holding two boundary trims that run over the same stretch of the two sides, in
// opposite directions, is a seam split into two edges.
bool SeamsAreJoined(const ON_Brep& b, int fi, ON_TextLog* log) {
  // On a surface closed in u, an east trim from v = 0 to 10 and a west trim from 10 to 0, both of
  // boundary type, are reported. Stretches that match only in part are not.
  const ON_BrepFace& f = b.m_F[fi];
  const ON_Surface* srf = b.m_S[f.m_si];
  if (!srf || f.m_li.Count() < 1) return true;
  const ON_BrepLoop& outer = b.m_L[f.m_li[0]];
  const int n = outer.m_ti.Count();
  for (int i = 0; i < n; i++) {
    const ON_BrepTrim& t0 = b.m_T[outer.m_ti[i]];
    ON_Surface::ISO opposite;
    if (t0.m_type != ON_BrepTrim::boundary || !OppositeSeamSide(*srf, t0.m_iso, opposite)) continue;
    // Along W/E the trims run in v, along S/N in u.
    const int along = (t0.m_iso == ON_Surface::W_iso || t0.m_iso == ON_Surface::E_iso) ? 1 : 0;
    // Kept in the trim's own direction, so it is decreasing for a west or north trim of a
    // counter-clockwise loop. NormalizedParameterAt gives 0 at the trim's start and 1 at its end
    // either way.
    const ON_Interval side(t0.PointAtStart()[along], t0.PointAtEnd()[along]);
    // A counter-clockwise outer loop runs up the east side, down the west, along the south and
    // back along the north.
    const bool forward = (t0.m_iso == ON_Surface::E_iso || t0.m_iso == ON_Surface::S_iso);
    if (forward ? !side.IsIncreasing() : !side.IsDecreasing()) continue;
    for (int j = 0; j < n; j++) {
      const ON_BrepTrim& t1 = b.m_T[outer.m_ti[j]];
      if (j == i || t1.m_type != ON_BrepTrim::boundary || t1.m_iso != opposite) continue;
      // The partner runs the other way, so it should start at 1 and end at 0 of this stretch. The
      // 1.0e-4 is a fraction of the stretch: 0.001 for one that is 10 long.
      const double s1 = side.NormalizedParameterAt(t1.PointAtStart()[along]);
      const double s0 = side.NormalizedParameterAt(t1.PointAtEnd()[along]);
      if (std::fabs(s1 - 1.0) <= 1.0e-4 && std::fabs(s0) <= 1.0e-4)
        return Fail(log,
                    "ON_Brep.m_F[%d] is on a closed surface: boundary trims %d and %d of its outer loop split a seam "
                    "(they should be seam trims of one edge).\n",
                    fi, t0.m_trim_index, t1.m_trim_index);
    }
  }
  return true;
}

// Each seam trim has exactly one seam partner on its edge in its loop, on the opposite side.
bool SeamTrimIsMatched(const ON_Brep& b, const ON_BrepTrim& t, ON_TextLog* log) {
  const ON_BrepEdge& e = b.m_E[t.m_ei];
  // -1 means none found yet. A second match fails at once, and the one remembered is needed
  // afterwards to compare sides.
  int partner = -1;
  for (int eti = 0; eti < e.m_ti.Count(); eti++) {
    const ON_BrepTrim& other = b.m_T[e.m_ti[eti]];
    if (other.m_trim_index == t.m_trim_index || other.m_type != ON_BrepTrim::seam || other.m_li != t.m_li) continue;
    if (partner >= 0) return Fail(log, "ON_Brep.m_T[%d] has two seam partners in its loop.\n", t.m_trim_index);
    partner = other.m_trim_index;
  }
  if (partner < 0) return Fail(log, "ON_Brep.m_T[%d] is a seam trim without a seam partner in its loop.\n", t.m_trim_index);
  ON_Surface::ISO opposite;
  // Tested only if this trim lies on a side: W_iso asks for E_iso, and so on. OppositeSide leaves
  // its output unset otherwise, and the && keeps it from being read.
  if (OppositeSide(t.m_iso, opposite) && b.m_T[partner].m_iso != opposite)
    return Fail(log, "ON_Brep.m_T[%d] and its seam partner %d are not on opposite sides.\n", t.m_trim_index, partner);
  return true;
}

}  // namespace

// Goes from index ranges to geometry, then to vertices, edges and faces, so that later stages may
// rely on what earlier ones established; the last passes compare trims with their surface, edge
// and boxes. Stops at the first fault, with its message in text_log.
bool ON_Brep::IsValid(ON_TextLog* text_log) const {
  if (!IndicesAreInRange(*this, text_log) || !CountsAreConsistent(*this, text_log) ||
      !DeletedComponentsAreEmpty(*this, text_log))
    return false;
  if (!IsValidGeometry(text_log)) return false;
  for (int vi = 0; vi < m_V.Count(); vi++)
    if (m_V[vi].m_vertex_index >= 0 && !IsValidVertex(vi, text_log)) return false;
  for (int ei = 0; ei < m_E.Count(); ei++)
    if (m_E[ei].m_edge_index >= 0 && !IsValidEdge(ei, text_log)) return false;
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (m_F[fi].m_face_index >= 0 && !IsValidFace(fi, text_log)) return false;
  // Loops that no face lists, and trims that no loop lists, are not allowed either.
  for (int li = 0; li < m_L.Count(); li++)
    if (m_L[li].m_loop_index >= 0 && !LoopTopologyIsValid(*this, li, text_log)) return false;
  for (int ti = 0; ti < m_T.Count(); ti++) {
    const ON_BrepTrim& t = m_T[ti];
    if (t.m_trim_index < 0) continue;
    // Has to come before the iso test, which dereferences m_C2[t.m_c2i].
    if (!TrimTopologyIsValid(*this, ti, text_log)) return false;
    // The trim's iso flag is what its curve says.
    const ON_Surface* srf = t.SurfaceOf();
    if (srf) {
      const ON_Interval pd = t.ProxyCurveDomain();
      // The same call as SetTrimIsoFlags makes, on the used part of the curve, so a flag set there
      // matches.
      const ON_Surface::ISO iso = srf->IsIsoparametric(*m_C2[t.m_c2i], &pd);
      if (t.m_iso != iso) return Fail(text_log, "ON_Brep.m_T[%d].m_iso = %d and it should be %d.\n", ti, t.m_iso, iso);
    }
    // A singular trim has m_ei == -1, and the edge checks after this line index m_E with it.
    if (t.m_type == ON_BrepTrim::singular) continue;
    if (!TrimAgreesWithItsEdge(*this, t, text_log)) return false;
    if (t.m_pbox.m_min.z != 0.0 || t.m_pbox.m_max.z != 0.0) return Fail(text_log, "ON_Brep.m_T[%d].m_pbox is not flat.\n", ti);
    if (!TrimBoxHoldsTrim(t, text_log)) return false;
    if (t.m_type == ON_BrepTrim::seam && t.m_iso != ON_Surface::S_iso && t.m_iso != ON_Surface::E_iso &&
        t.m_iso != ON_Surface::N_iso && t.m_iso != ON_Surface::W_iso)
      return Fail(text_log, "ON_Brep.m_T[%d] is a seam but not along a side.\n", ti);
    if (t.m_type == ON_BrepTrim::seam && !SeamTrimIsMatched(*this, t, text_log)) return false;
  }
  // Runs after each live face has passed IsValidFace, so m_si, m_li[0] and the trims of that loop
  // can be used without range tests.
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (m_F[fi].m_face_index >= 0 && !SeamsAreJoined(*this, fi, text_log)) return false;
  for (int li = 0; li < m_L.Count(); li++) {
    const ON_BrepLoop& l = m_L[li];
    if (l.m_loop_index < 0) continue;
    // Compares with exact zeros, which SetTrimBoundingBox writes; a union of flat boxes stays
    // flat.
    if (l.m_pbox.m_min.z != 0.0 || l.m_pbox.m_max.z != 0.0) return Fail(text_log, "ON_Brep.m_L[%d].m_pbox is not flat.\n", li);
    if (!LoopBoxHoldsTrims(*this, l, text_log)) return false;
  }
  return true;
}
