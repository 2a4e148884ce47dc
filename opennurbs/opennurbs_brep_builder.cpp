// Building breps: geometry arrays and new vertices, edges, faces, loops and trims.
#include "opennurbs_brep.h"
#include "opennurbs_linecurve.h"

namespace {

// Grows the loop's parameter box by the trim curve's box (z flattened).
void AddToLoopBox(ON_BrepLoop& loop, const ON_Curve* c2) {
  // The curve can be null because a trim made without a valid c2i has no proxy curve; the loop box
  // then stays as it was.
  if (!c2) return;
  ON_BoundingBox box;
  if (!c2->GetBoundingBox(box)) return;
  box.m_min.z = box.m_max.z = 0.0;
  // Callers append the trim to m_ti before calling this, so a count of 1 means this is the loop's
  // first trim and its box replaces whatever was there. Later trims enlarge it: boxes 0..1 and
  // 1..3 in s give 0..3.
  if (loop.m_ti.Count() == 1 || !loop.m_pbox.IsValid()) loop.m_pbox = box;
  else loop.m_pbox.Union(box);
}

}  // namespace

int ON_Brep::AddTrimCurve(ON_Curve* curve) {
  if (!curve) return -1;
  // The dimension is tested again after the change, and the append comes last, so a rejected curve
  // never enters m_C2 and is not deleted with the brep.
  if (curve->Dimension() != 2) curve->ChangeDimension(2);
  if (curve->Dimension() != 2) return -1;  // the caller keeps a curve it cannot flatten
  m_C2.Append(curve);
  return m_C2.Count() - 1;
}

int ON_Brep::AddEdgeCurve(ON_Curve* curve) {
  if (!curve) return -1;
  if (curve->Dimension() != 3) curve->ChangeDimension(3);
  if (curve->Dimension() != 3) return -1;
  m_C3.Append(curve);
  // Appending makes the last slot the new one, so the index is count minus one. Components store
  // this number, so removing an entry from the middle of the array would shift what they refer to.
  return m_C3.Count() - 1;
}

int ON_Brep::AddSurface(ON_Surface* surface) {
  if (!surface) return -1;
  m_S.Append(surface);
  m_bbox.Destroy();
  // A new surface can change both extent and closedness, so the stored box and solid state go back
  // to unknown.
  m_is_solid = 0;
  return m_S.Count() - 1;
}

ON_BrepVertex& ON_Brep::NewVertex() {
  // The count before appending is the index the new element gets. The returned reference points
  // into m_V, and a later append may move the elements, so keep the index rather than the
  // reference.
  const int vi = m_V.Count();
  ON_BrepVertex& vertex = m_V.AppendNew();
  vertex.m_vertex_index = vi;
  vertex.point = ON_3dPoint::UnsetPoint;
  vertex.m_tolerance = ON_UNSET_VALUE;
  return vertex;
}

ON_BrepVertex& ON_Brep::NewVertex(ON_3dPoint vertex_point, double vertex_tolerance) {
  ON_BrepVertex& vertex = NewVertex();
  vertex.point = vertex_point;
  vertex.m_tolerance = vertex_tolerance;
  return vertex;
}

ON_BrepEdge& ON_Brep::NewEdge(int c3i) {
  const int ei = m_E.Count();
  ON_BrepEdge& edge = m_E.AppendNew();
  edge.m_edge_index = ei;
  edge.m_c3i = c3i;
  edge.m_tolerance = ON_UNSET_VALUE;
  edge.m_brep = this;
  // An index outside m_C3 is still stored in m_c3i, but the edge then has no proxy curve. Add the
  // curve first to have it linked here.
  if (c3i >= 0 && c3i < m_C3.Count() && m_C3[c3i]) edge.SetProxyCurve(m_C3[c3i]);
  m_bbox.Destroy();
  return edge;
}

ON_BrepEdge& ON_Brep::NewEdge(ON_BrepVertex& v0, ON_BrepVertex& v1, int c3i, const ON_Interval* sub_domain,
                              double edge_tolerance) {
  // The vertices may live in m_V, which NewEdge does not touch; indices are taken first anyway.
  const int vi0 = v0.m_vertex_index, vi1 = v1.m_vertex_index;
  ON_BrepEdge& edge = NewEdge(c3i);
  edge.m_vi[0] = vi0;
  edge.m_vi[1] = vi1;
  // Vertex and edge must refer to each other, so the edge is recorded in the m_V entry with that
  // index. When both ends are the same vertex it is listed twice, once per end.
  if (vi0 >= 0 && vi0 < m_V.Count()) m_V[vi0].m_ei.Append(edge.m_edge_index);
  if (vi1 >= 0 && vi1 < m_V.Count()) m_V[vi1].m_ei.Append(edge.m_edge_index);
  if (sub_domain && sub_domain->IsIncreasing() && edge.ProxyCurve()) {
    ON_Interval d = edge.ProxyCurveDomain();
    // Only the overlap with the curve's domain is used: a curve on [0, 10] with sub_domain [5, 15]
    // gives an edge on [5, 10]. Without an overlap the edge keeps the whole curve.
    if (d.Intersection(*sub_domain) && d.IsIncreasing()) edge.SetProxyCurveDomain(d);
  }
  edge.m_tolerance = edge_tolerance;
  return edge;
}

ON_BrepFace& ON_Brep::NewFace(int si) {
  m_bbox.Destroy();
  m_is_solid = 0;
  const int fi = m_F.Count();
  ON_BrepFace& face = m_F.AppendNew();
  face.m_face_index = fi;
  face.m_si = si;
  face.m_brep = this;
  if (si >= 0 && si < m_S.Count()) face.SetProxySurface(m_S[si]);
  return face;
}

ON_BrepLoop& ON_Brep::NewLoop(ON_BrepLoop::TYPE loop_type) {
  m_is_solid = 0;
  const int li = m_L.Count();
  ON_BrepLoop& loop = m_L.AppendNew();
  loop.m_loop_index = li;
  loop.m_type = loop_type;
  loop.m_brep = this;
  return loop;
}

ON_BrepLoop& ON_Brep::NewLoop(ON_BrepLoop::TYPE loop_type, ON_BrepFace& face) {
  const int fi = face.m_face_index;
  ON_BrepLoop& loop = NewLoop(loop_type);
  loop.m_fi = fi;
  if (fi >= 0 && fi < m_F.Count()) {
    ON_BrepFace& f = m_F[fi];
    // Face code expects the outer loop at position 0, so it goes in front even when holes were
    // added earlier; the positions of those holes in m_li move up by one.
    if (loop_type == ON_BrepLoop::outer) f.m_li.Insert(0, loop.m_loop_index);
    else f.m_li.Append(loop.m_loop_index);
  }
  return loop;
}

ON_BrepTrim& ON_Brep::NewTrim(int c2i) {
  m_is_solid = 0;
  const int ti = m_T.Count();
  ON_BrepTrim& trim = m_T.AppendNew();
  trim.m_brep = this;
  trim.m_trim_index = ti;
  trim.m_c2i = c2i;
  const ON_Curve* c2 = (c2i >= 0 && c2i < m_C2.Count()) ? m_C2[c2i] : nullptr;
  if (c2) {
    trim.SetProxyCurve(c2);
    // The box is that of the whole 2-D curve, which matches the trim because the proxy has just
    // been set to use all of it.
    trim.m_pbox = c2->BoundingBox();
    trim.m_pbox.m_min.z = trim.m_pbox.m_max.z = 0.0;
  }
  return trim;
}

// With no edge given, the vertices stay -1 and the type stays unknown; the caller fills them in,
// as NewSingularTrim does.
ON_BrepTrim& ON_Brep::NewTrim(bool bRev3d, ON_BrepLoop& loop, int c2i) {
  const int li = loop.m_loop_index;
  ON_BrepTrim& trim = NewTrim(c2i);
  trim.m_bRev3d = bRev3d;
  trim.m_li = li;
  if (li >= 0 && li < m_L.Count()) {
    ON_BrepLoop& l = m_L[li];
    l.m_ti.Append(trim.m_trim_index);
    AddToLoopBox(l, trim.ProxyCurve());
  }
  return trim;
}

ON_BrepTrim& ON_Brep::NewTrim(ON_BrepEdge& edge, bool bRev3d, int c2i) {
  const int ei = edge.m_edge_index;
  ON_BrepTrim& trim = NewTrim(c2i);
  if (ei >= 0 && ei < m_E.Count()) {
    ON_BrepEdge& e = m_E[ei];
    trim.m_ei = ei;
    e.m_ti.Append(trim.m_trim_index);
    // The trim's ends follow its own direction: on an edge from vertex 3 to vertex 5, a reversed
    // trim gets 5 and 3. The indices are copied, so changing the edge's vertices later does not
    // update the trim.
    trim.m_vi[0] = e.m_vi[bRev3d ? 1 : 0];
    trim.m_vi[1] = e.m_vi[bRev3d ? 0 : 1];
  }
  trim.m_bRev3d = bRev3d;
  return trim;
}

ON_BrepTrim& ON_Brep::NewTrim(ON_BrepEdge& edge, bool bRev3d, ON_BrepLoop& loop, int c2i) {
  const int ei = edge.m_edge_index;
  const int li = loop.m_loop_index;
  // Counted before NewTrim, which appends the new trim to the edge's m_ti; afterwards the count
  // would never be 0 for a valid edge.
  const int earlier = (ei >= 0 && ei < m_E.Count()) ? m_E[ei].m_ti.Count() : 0;
  ON_BrepTrim& trim = NewTrim(edge, bRev3d, c2i);
  trim.m_li = li;
  if (li >= 0 && li < m_L.Count()) {
    ON_BrepLoop& l = m_L[li];
    l.m_ti.Append(trim.m_trim_index);
    AddToLoopBox(l, trim.ProxyCurve());
  }
  // The edge's first trim is a boundary; a second one in the same loop makes both seams,
  // elsewhere both mated.
  if (earlier == 0) {
    trim.m_type = ON_BrepTrim::boundary;
  } else if (ei >= 0 && ei < m_E.Count()) {
    const ON_BrepEdge& e = m_E[ei];
    ON_BrepTrim::TYPE type = ON_BrepTrim::mated;
    // One other trim of this loop on the edge is enough to make the new trim a seam.
    for (int eti = 0; eti < e.m_ti.Count(); eti++) {
      const int other = e.m_ti[eti];
      if (other != trim.m_trim_index && other >= 0 && other < m_T.Count() && m_T[other].m_li == li)
        type = ON_BrepTrim::seam;
    }
    for (int eti = 0; eti < e.m_ti.Count(); eti++) {
      const int other = e.m_ti[eti];
      if (other < 0 || other >= m_T.Count()) continue;
      ON_BrepTrim& t = m_T[other];
      if (other == trim.m_trim_index) continue;
      // Earlier trims are retyped because a new use changes their meaning. A boundary trim in loop
      // 0 becomes mated when loop 1 uses the edge, and seam when loop 0 uses it again. A trim that
      // is already a seam stays one, even when a third trim from another loop joins.
      t.m_type = (type == ON_BrepTrim::seam && t.m_li == li) ? ON_BrepTrim::seam
                 : (t.m_type == ON_BrepTrim::seam)           ? ON_BrepTrim::seam
                                                             : ON_BrepTrim::mated;
    }
    trim.m_type = type;
  }
  return trim;
}

ON_BrepTrim& ON_Brep::NewSingularTrim(const ON_BrepVertex& vertex, ON_BrepLoop& loop, ON_Surface::ISO iso, int c2i) {
  // The index is read before anything is appended, as in the other builders, so it does not depend
  // on the reference staying valid.
  const int vi = vertex.m_vertex_index;
  ON_BrepTrim& trim = NewTrim(false, loop, c2i);
  trim.m_vi[0] = trim.m_vi[1] = vi;
  trim.m_type = ON_BrepTrim::singular;
  trim.m_iso = iso;
  trim.m_tolerance[0] = trim.m_tolerance[1] = 0.0;
  trim.m__legacy_2d_tol = trim.m__legacy_3d_tol = 0.0;
  return trim;
}

ON_BrepFace* ON_Brep::NewFace(const ON_Surface& surface) {
  ON_Surface* copy = surface.DuplicateSurface();
  if (!copy) return nullptr;
  const int face_count = m_F.Count();
  // Create empties the brep it runs on, so the face is built in a temporary one and then moved
  // over. Create sets copy to null when it succeeds, so the delete below happens only on failure.
  ON_Brep tmp;
  if (!tmp.Create(copy)) {
    delete copy;
    return nullptr;
  }
  // Append the one-face brep's parts with their indices shifted.
  const int v0 = m_V.Count(), e0 = m_E.Count(), t0 = m_T.Count(), l0 = m_L.Count();
  // These counts are the offsets for the moved indices: with 4 vertices already here, the
  // temporary vertex 0 becomes vertex 4. They must be taken before the first append.
  const int c20 = m_C2.Count(), c30 = m_C3.Count(), s0 = m_S.Count();
  for (int i = 0; i < tmp.m_S.Count(); i++) m_S.Append(tmp.m_S[i]);
  for (int i = 0; i < tmp.m_C2.Count(); i++) m_C2.Append(tmp.m_C2[i]);
  for (int i = 0; i < tmp.m_C3.Count(); i++) m_C3.Append(tmp.m_C3[i]);
  // The geometry now belongs to this brep, so the temporary lists are emptied to keep tmp's
  // destructor from deleting it.
  tmp.m_S.Empty();
  tmp.m_C2.Empty();
  tmp.m_C3.Empty();
  for (int i = 0; i < tmp.m_V.Count(); i++) {
    ON_BrepVertex& v = m_V.AppendNew();
    v = tmp.m_V[i];
    v.m_vertex_index += v0;
    for (int k = 0; k < v.m_ei.Count(); k++) v.m_ei[k] += e0;
  }
  for (int i = 0; i < tmp.m_E.Count(); i++) {
    ON_BrepEdge& e = m_E.AppendNew();
    e = tmp.m_E[i];
    e.m_edge_index += e0;
    e.m_c3i += c30;
    e.m_vi[0] += v0;
    e.m_vi[1] += v0;
    for (int k = 0; k < e.m_ti.Count(); k++) e.m_ti[k] += t0;
  }
  for (int i = 0; i < tmp.m_T.Count(); i++) {
    ON_BrepTrim& t = m_T.AppendNew();
    t = tmp.m_T[i];
    t.m_trim_index += t0;
    t.m_c2i += c20;
    // Singular trims have no edge, and their -1 must not be shifted into a real edge index.
    if (t.m_ei >= 0) t.m_ei += e0;
    t.m_vi[0] += v0;
    t.m_vi[1] += v0;
    t.m_li += l0;
  }
  for (int i = 0; i < tmp.m_L.Count(); i++) {
    ON_BrepLoop& l = m_L.AppendNew();
    l = tmp.m_L[i];
    l.m_loop_index += l0;
    l.m_fi += face_count;
    for (int k = 0; k < l.m_ti.Count(); k++) l.m_ti[k] += t0;
  }
  for (int i = 0; i < tmp.m_F.Count(); i++) {
    ON_BrepFace& f = m_F.AppendNew();
    f = tmp.m_F[i];
    f.m_face_index += face_count;
    f.m_si += s0;
    for (int k = 0; k < f.m_li.Count(); k++) f.m_li[k] += l0;
  }
  // The copied components still point at tmp and its proxies, so they must be relinked before tmp
  // goes out of scope.
  Relink();
  m_bbox.Destroy();
  m_is_solid = 0;
  return &m_F[face_count];
}

bool ON_Brep::Create(ON_Surface*& pSurface) {
  // The old contents go first, so the brep ends up empty even when the surface is refused. The
  // surface must therefore not be one this brep already owns.
  Destroy();
  ON_Surface* srf = pSurface;
  if (!srf) return false;
  const ON_Interval u = srf->Domain(0), v = srf->Domain(1);
  if (!u.IsIncreasing() || !v.IsIncreasing()) return false;
  const bool closed[2] = {srf->IsClosed(0), srf->IsClosed(1)};
  bool singular[4];
  for (int side = 0; side < 4; side++) singular[side] = srf->IsSingular(side);

  // Corners SW, SE, NE, NW; a collapsed side or a seam makes two corners one vertex.
  const ON_3dPoint P[4] = {srf->PointAt(u[0], v[0]), srf->PointAt(u[1], v[0]), srf->PointAt(u[1], v[1]),
                           srf->PointAt(u[0], v[1])};
  int vi[4];
  vi[0] = NewVertex(P[0], 0.0).m_vertex_index;
  // Vertices are shared by corner: a plain patch gives 0, 1, 2, 3; a surface closed in the first
  // direction, such as a cylinder or a sphere, gives 0, 0, 1, 1; a torus gives 0, 0, 0, 0.
  vi[1] = (singular[0] || closed[0]) ? vi[0] : NewVertex(P[1], 0.0).m_vertex_index;
  vi[2] = (singular[1] || closed[1]) ? vi[1] : NewVertex(P[2], 0.0).m_vertex_index;
  if (singular[2] || closed[0]) vi[3] = vi[2];
  else if (singular[3] || closed[1]) vi[3] = vi[0];
  else vi[3] = NewVertex(P[3], 0.0).m_vertex_index;

  const int si = AddSurface(srf);
  ON_BrepFace& face = NewFace(si);
  const int fi = face.m_face_index;
  ON_BrepLoop& loop = NewLoop(ON_BrepLoop::outer, m_F[fi]);
  const int li = loop.m_loop_index;

  const ON_2dPoint corner[4] = {{u[0], v[0]}, {u[1], v[0]}, {u[1], v[1]}, {u[0], v[1]}};
  const ON_Surface::ISO iso[4] = {ON_Surface::S_iso, ON_Surface::E_iso, ON_Surface::N_iso, ON_Surface::W_iso};
  int edge_of_side[4] = {-1, -1, -1, -1};
  bool ok = true;
  for (int side = 0; side < 4 && ok; side++) {
    // Sides run counter-clockwise from the south-west corner, as an outer loop requires, and the
    // modulo brings the west side back to corner 0. The brep owns the line at once, so Destroy
    // frees it if a later step fails.
    const int c2i = AddTrimCurve(new ON_LineCurve(corner[side], corner[(side + 1) % 4]));
    if (singular[side]) {
      NewSingularTrim(m_V[vi[side]], m_L[li], iso[side], c2i);
      continue;
    }
    // North and west reuse the south and east edges (reversed) where the surface is closed.
    const int partner = (side >= 2) ? side - 2 : -1;
    // North matches south when the second direction is closed, west matches east when the first
    // is. If the partner side collapsed it has no edge, so this side makes its own.
    const bool reuse = partner >= 0 && closed[side == 2 ? 1 : 0] && edge_of_side[partner] >= 0;
    bool rev = false;
    int ei;
    if (reuse) {
      ei = edge_of_side[partner];
      // The shared edge keeps the direction of the south or east side, while this trim runs the
      // opposite way round the loop.
      rev = true;
    } else {
      // South and north run along s (IsoCurve direction 0), east and west along t.
      const int dir = (side == 0 || side == 2) ? 0 : 1;
      // This is the fixed parameter of the side: the second parameter for south and north, the
      // first for east and west.
      const double c = (side == 0) ? v[0] : (side == 1) ? u[1] : (side == 2) ? v[1] : u[0];
      ON_Curve* c3 = srf->IsoCurve(dir, c);
      if (!c3) {
        ok = false;
        break;
      }
      if (side >= 2) c3->Reverse();  // north runs east to west, west runs north to south
      const int c3i = AddEdgeCurve(c3);
      if (c3i < 0) {
        delete c3;
        ok = false;
        break;
      }
      ei = NewEdge(m_V[vi[side]], m_V[vi[(side + 1) % 4]], c3i, nullptr, 0.0).m_edge_index;
    }
    edge_of_side[side] = ei;
    ON_BrepTrim& trim = NewTrim(m_E[ei], rev, m_L[li], c2i);
    trim.m_iso = iso[side];
  }
  if (!ok) {
    // The slot is cleared before Destroy, which would otherwise delete a surface that pSurface
    // still refers to.
    m_S[si] = nullptr;  // the caller keeps the surface
    Destroy();
    return false;
  }
  for (int lti = 0; lti < m_L[li].m_ti.Count(); lti++) {
    ON_BrepTrim& trim = m_T[m_L[li].m_ti[lti]];
    trim.m_tolerance[0] = trim.m_tolerance[1] = 0.0;
    trim.m__legacy_2d_tol = trim.m__legacy_3d_tol = 0.0;
  }
  // The four sides together span the full domain, so the loop box is set to exactly that,
  // replacing the one gathered trim by trim.
  m_L[li].m_pbox = ON_BoundingBox(ON_3dPoint(u[0], v[0], 0.0), ON_3dPoint(u[1], v[1], 0.0));
  // A null pointer tells the caller that the brep has taken the surface; on every failure it is
  // left unchanged.
  pSurface = nullptr;
  return true;
}
