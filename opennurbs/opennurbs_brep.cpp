// ON_Brep and its components: construction, copying, access, boxes and transformation.
#include "opennurbs_brep.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "opennurbs_mesh.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_textlog.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(ON_BrepVertex, ON_Point, "60B5DBC0-E660-11d3-BFE4-0010830122F0")
ON_OBJECT_IMPLEMENT(ON_BrepEdge, ON_CurveProxy, "60B5DBC1-E660-11d3-BFE4-0010830122F0")
ON_OBJECT_IMPLEMENT(ON_BrepTrim, ON_CurveProxy, "60B5DBC2-E660-11d3-BFE4-0010830122F0")
ON_OBJECT_IMPLEMENT(ON_BrepLoop, ON_Geometry, "60B5DBC3-E660-11d3-BFE4-0010830122F0")
ON_OBJECT_IMPLEMENT(ON_BrepFace, ON_SurfaceProxy, "60B5DBC4-E660-11d3-BFE4-0010830122F0")
ON_OBJECT_IMPLEMENT(ON_Brep, ON_Geometry, "60B5DBC5-E660-11d3-BFE4-0010830122F0")

// Vertex ---------------------------------------------------------------------------------------

bool ON_BrepVertex::SetPoint(const ON_3dPoint& p) {
  point = p;
  return p.IsValid();
}

void ON_BrepVertex::Dump(ON_TextLog& dump) const {
  dump.Print("ON_BrepVertex[%d]: (%g, %g, %g) tolerance %g, %d edges\n", m_vertex_index, point.x, point.y, point.z,
             m_tolerance, m_ei.Count());
}

bool ON_BrepVertex::IsValid(ON_TextLog* text_log) const {
  if (m_vertex_index < 0) {
    if (text_log) text_log->Print("ON_BrepVertex m_vertex_index = %d.\n", m_vertex_index);
    return false;
  }
  return ON_Point::IsValid(text_log);
}

// Edge -----------------------------------------------------------------------------------------

ON_BrepTrim* ON_BrepEdge::Trim(int eti) const {
  if (!m_brep || eti < 0 || eti >= m_ti.Count()) return nullptr;
  const int ti = m_ti[eti];
  return (ti >= 0 && ti < m_brep->m_T.Count()) ? &m_brep->m_T[ti] : nullptr;
}

ON_BrepVertex* ON_BrepEdge::Vertex(int evi) const {
  if (!m_brep || evi < 0 || evi > 1) return nullptr;
  const int vi = m_vi[evi];
  return (vi >= 0 && vi < m_brep->m_V.Count()) ? &m_brep->m_V[vi] : nullptr;
}

int ON_BrepEdge::EdgeCurveIndexOf() const {
  return (m_brep && m_c3i >= 0 && m_c3i < m_brep->m_C3.Count()) ? m_c3i : -1;
}

const ON_Curve* ON_BrepEdge::EdgeCurveOf() const {
  const int c3i = EdgeCurveIndexOf();
  return (c3i >= 0) ? m_brep->m_C3[c3i] : nullptr;
}

bool ON_BrepEdge::ChangeEdgeCurve(int c3i) {
  if (!m_brep || c3i < 0 || c3i >= m_brep->m_C3.Count() || !m_brep->m_C3[c3i]) return false;
  m_c3i = c3i;
  SetProxyCurve(m_brep->m_C3[c3i]);
  return true;
}

bool ON_BrepEdge::IsClosed() const {
  // Closed edges start and end at one vertex; otherwise the curve decides.
  if (m_vi[0] >= 0 && m_vi[0] == m_vi[1]) return true;
  return ON_CurveProxy::IsClosed();
}

bool ON_BrepEdge::IsValid(ON_TextLog* text_log) const {
  if (m_edge_index < 0) {
    if (text_log) text_log->Print("ON_BrepEdge m_edge_index = %d.\n", m_edge_index);
    return false;
  }
  if (!ProxyCurve()) {
    if (text_log) text_log->Print("ON_BrepEdge[%d] has no curve.\n", m_edge_index);
    return false;
  }
  if (!ON_CurveProxy::IsValid(text_log)) return false;
  return true;
}

void ON_BrepEdge::Dump(ON_TextLog& dump) const {
  const ON_Interval d = Domain();
  dump.Print("ON_BrepEdge[%d]: curve %d, vertices %d -> %d, domain [%g, %g], %d trims, tolerance %g\n", m_edge_index,
             m_c3i, m_vi[0], m_vi[1], d[0], d[1], m_ti.Count(), m_tolerance);
}

// Trim -----------------------------------------------------------------------------------------

ON_BrepLoop* ON_BrepTrim::Loop() const {
  return (m_brep && m_li >= 0 && m_li < m_brep->m_L.Count()) ? &m_brep->m_L[m_li] : nullptr;
}

ON_BrepFace* ON_BrepTrim::Face() const {
  const ON_BrepLoop* loop = Loop();
  return loop ? loop->Face() : nullptr;
}

ON_BrepEdge* ON_BrepTrim::Edge() const {
  return (m_brep && m_ei >= 0 && m_ei < m_brep->m_E.Count()) ? &m_brep->m_E[m_ei] : nullptr;
}

ON_BrepVertex* ON_BrepTrim::Vertex(int tvi) const {
  if (!m_brep || tvi < 0 || tvi > 1) return nullptr;
  const int vi = m_vi[tvi];
  return (vi >= 0 && vi < m_brep->m_V.Count()) ? &m_brep->m_V[vi] : nullptr;
}

const ON_Curve* ON_BrepTrim::TrimCurveOf() const {
  return (m_brep && m_c2i >= 0 && m_c2i < m_brep->m_C2.Count()) ? m_brep->m_C2[m_c2i] : nullptr;
}

int ON_BrepTrim::EdgeCurveIndexOf() const {
  const ON_BrepEdge* edge = Edge();
  return edge ? edge->EdgeCurveIndexOf() : -1;
}

const ON_Curve* ON_BrepTrim::EdgeCurveOf() const {
  const ON_BrepEdge* edge = Edge();
  return edge ? edge->EdgeCurveOf() : nullptr;
}

int ON_BrepTrim::SurfaceIndexOf() const {
  const ON_BrepFace* face = Face();
  return face ? face->SurfaceIndexOf() : -1;
}

const ON_Surface* ON_BrepTrim::SurfaceOf() const {
  const ON_BrepFace* face = Face();
  return face ? face->SurfaceOf() : nullptr;
}

int ON_BrepTrim::FaceIndexOf() const {
  const ON_BrepLoop* loop = Loop();
  return loop ? loop->m_fi : -1;
}

bool ON_BrepTrim::ChangeTrimCurve(int c2i) {
  if (!m_brep || c2i < 0 || c2i >= m_brep->m_C2.Count() || !m_brep->m_C2[c2i]) return false;
  m_c2i = c2i;
  SetProxyCurve(m_brep->m_C2[c2i]);
  m_pbox = m_brep->m_C2[c2i]->BoundingBox();
  m_pbox.m_min.z = m_pbox.m_max.z = 0.0;
  return true;
}

bool ON_BrepTrim::Reverse() {
  bool rc = false;
  if (m_brep) {
    const ON_Interval domain = Domain();
    if (m_brep->StandardizeTrimCurve(m_trim_index)) {
      ON_Curve* c2 = m_brep->m_C2[m_c2i];
      if (c2->Reverse() && c2->SetDomain(-domain[1], -domain[0])) {
        SetProxyCurve(c2);
        rc = true;
      }
    }
  }
  if (!rc) rc = ON_CurveProxy::Reverse();
  if (rc) {
    std::swap(m_vi[0], m_vi[1]);
    if (m_ei >= 0) m_bRev3d = !m_bRev3d;
  }
  return rc;
}

bool ON_BrepTrim::IsSeam() const {
  if (m_type != seam || !m_brep) return false;
  const ON_BrepEdge* edge = Edge();
  if (!edge) return false;
  for (int eti = 0; eti < edge->m_ti.Count(); eti++) {
    const int ti = edge->m_ti[eti];
    if (ti != m_trim_index && ti >= 0 && ti < m_brep->m_T.Count() && m_brep->m_T[ti].m_li == m_li) return true;
  }
  return false;
}

bool ON_BrepTrim::IsValid(ON_TextLog* text_log) const {
  if (m_trim_index < 0) {
    if (text_log) text_log->Print("ON_BrepTrim m_trim_index = %d.\n", m_trim_index);
    return false;
  }
  if (!ProxyCurve()) {
    if (text_log) text_log->Print("ON_BrepTrim[%d] has no curve.\n", m_trim_index);
    return false;
  }
  return ON_CurveProxy::IsValid(text_log);
}

void ON_BrepTrim::Dump(ON_TextLog& dump) const {
  const ON_Interval d = Domain();
  dump.Print("ON_BrepTrim[%d]: curve %d, edge %d%s, vertices %d -> %d, loop %d, type %d, iso %d, domain [%g, %g]\n",
             m_trim_index, m_c2i, m_ei, m_bRev3d ? " (reversed)" : "", m_vi[0], m_vi[1], m_li, static_cast<int>(m_type),
             static_cast<int>(m_iso), d[0], d[1]);
}

// Loop -----------------------------------------------------------------------------------------

ON_BrepFace* ON_BrepLoop::Face() const {
  return (m_brep && m_fi >= 0 && m_fi < m_brep->m_F.Count()) ? &m_brep->m_F[m_fi] : nullptr;
}

ON_BrepTrim* ON_BrepLoop::Trim(int lti) const {
  if (!m_brep || lti < 0 || lti >= m_ti.Count()) return nullptr;
  const int ti = m_ti[lti];
  return (ti >= 0 && ti < m_brep->m_T.Count()) ? &m_brep->m_T[ti] : nullptr;
}

int ON_BrepLoop::IndexOfTrim(const ON_BrepTrim& trim) const {
  for (int lti = 0; lti < m_ti.Count(); lti++)
    if (m_ti[lti] == trim.m_trim_index) return lti;
  return -1;
}

int ON_BrepLoop::SurfaceIndexOf() const {
  const ON_BrepFace* face = Face();
  return face ? face->SurfaceIndexOf() : -1;
}

const ON_Surface* ON_BrepLoop::SurfaceOf() const {
  const ON_BrepFace* face = Face();
  return face ? face->SurfaceOf() : nullptr;
}

bool ON_BrepLoop::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (!boxmin || !boxmax || !m_pbox.IsValid()) return bGrowBox;
  for (int i = 0; i < 2; i++) {
    if (bGrowBox) {
      boxmin[i] = std::fmin(boxmin[i], m_pbox.m_min[i]);
      boxmax[i] = std::fmax(boxmax[i], m_pbox.m_max[i]);
    } else {
      boxmin[i] = m_pbox.m_min[i];
      boxmax[i] = m_pbox.m_max[i];
    }
  }
  return true;
}

bool ON_BrepLoop::IsValid(ON_TextLog* text_log) const {
  if (m_loop_index < 0 || m_ti.Count() < 1) {
    if (text_log) text_log->Print("ON_BrepLoop[%d] has %d trims.\n", m_loop_index, m_ti.Count());
    return false;
  }
  return true;
}

void ON_BrepLoop::Dump(ON_TextLog& dump) const {
  dump.Print("ON_BrepLoop[%d]: type %d, face %d, %d trims\n", m_loop_index, static_cast<int>(m_type), m_fi,
             m_ti.Count());
}

// Face -----------------------------------------------------------------------------------------

ON_BrepFace::ON_BrepFace(const ON_BrepFace& src) : ON_SurfaceProxy(src) { *this = src; }

ON_BrepFace& ON_BrepFace::operator=(const ON_BrepFace& src) {
  if (this == &src) return *this;
  ON_SurfaceProxy::operator=(src);
  m_face_index = src.m_face_index;
  m_li = src.m_li;
  m_si = src.m_si;
  m_bRev = src.m_bRev;
  m_face_material_channel = src.m_face_material_channel;
  m_face_uuid = src.m_face_uuid;
  m_bbox = src.m_bbox;
  m_domain[0] = src.m_domain[0];
  m_domain[1] = src.m_domain[1];
  m_brep = src.m_brep;
  delete m_render_mesh;
  delete m_analysis_mesh;
  m_render_mesh = src.m_render_mesh ? new ON_Mesh(*src.m_render_mesh) : nullptr;
  m_analysis_mesh = src.m_analysis_mesh ? new ON_Mesh(*src.m_analysis_mesh) : nullptr;
  return *this;
}

ON_BrepFace::~ON_BrepFace() {
  delete m_render_mesh;
  delete m_analysis_mesh;
}

ON_BrepLoop* ON_BrepFace::Loop(int fli) const {
  if (!m_brep || fli < 0 || fli >= m_li.Count()) return nullptr;
  const int li = m_li[fli];
  return (li >= 0 && li < m_brep->m_L.Count()) ? &m_brep->m_L[li] : nullptr;
}

ON_BrepLoop* ON_BrepFace::OuterLoop() const {
  for (int fli = 0; fli < m_li.Count(); fli++) {
    ON_BrepLoop* loop = Loop(fli);
    if (loop && loop->m_type == ON_BrepLoop::outer) return loop;
  }
  return nullptr;
}

int ON_BrepFace::SurfaceIndexOf() const { return (m_brep && m_si >= 0 && m_si < m_brep->m_S.Count()) ? m_si : -1; }

const ON_Surface* ON_BrepFace::SurfaceOf() const {
  const int si = SurfaceIndexOf();
  return (si >= 0) ? m_brep->m_S[si] : ProxySurface();
}

const ON_Mesh* ON_BrepFace::Mesh(ON::mesh_type mesh_type) const {
  if (mesh_type == ON::render_mesh || mesh_type == ON::default_mesh) return m_render_mesh;
  if (mesh_type == ON::analysis_mesh) return m_analysis_mesh;
  return nullptr;
}

void ON_BrepFace::SetMesh(ON::mesh_type mesh_type, ON_Mesh* mesh) {
  ON_Mesh** slot = (mesh_type == ON::analysis_mesh) ? &m_analysis_mesh : &m_render_mesh;
  if (*slot != mesh) delete *slot;
  *slot = mesh;
}

void ON_BrepFace::DestroyMesh(ON::mesh_type mesh_type) {
  if (mesh_type == ON::render_mesh || mesh_type == ON::any_mesh) {
    delete m_render_mesh;
    m_render_mesh = nullptr;
  }
  if (mesh_type == ON::analysis_mesh || mesh_type == ON::any_mesh) {
    delete m_analysis_mesh;
    m_analysis_mesh = nullptr;
  }
}

bool ON_BrepFace::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  // The surface's box: a face never leaves its surface.
  return ON_SurfaceProxy::GetBBox(boxmin, boxmax, bGrowBox);
}

bool ON_BrepFace::Reverse(int) {
  // The surface is shared with the brep; only the orientation flag belongs to the face.
  return false;
}

bool ON_BrepFace::Transpose() { return false; }

bool ON_BrepFace::IsValid(ON_TextLog* text_log) const {
  if (m_face_index < 0 || m_li.Count() < 1) {
    if (text_log) text_log->Print("ON_BrepFace[%d] has %d loops.\n", m_face_index, m_li.Count());
    return false;
  }
  return ON_SurfaceProxy::IsValid(text_log);
}

void ON_BrepFace::Dump(ON_TextLog& dump) const {
  dump.Print("ON_BrepFace[%d]: surface %d%s, %d loops\n", m_face_index, m_si, m_bRev ? " (reversed)" : "",
             m_li.Count());
}

// Brep -----------------------------------------------------------------------------------------

ON_Brep* ON_Brep::New() { return new ON_Brep(); }

ON_Brep* ON_Brep::New(const ON_Brep& src) { return new ON_Brep(src); }

ON_Brep::ON_Brep(const ON_Brep& src) : ON_Geometry(src) { *this = src; }

ON_Brep::~ON_Brep() { Destroy(); }

void ON_Brep::Destroy() {
  m_F.Destroy();
  m_L.Destroy();
  m_T.Destroy();
  m_E.Destroy();
  m_V.Destroy();
  m_C2.Destroy();
  m_C3.Destroy();
  m_S.Destroy();
  m_bbox.Destroy();
  m_is_solid = 0;
}

ON_Brep& ON_Brep::operator=(const ON_Brep& src) {
  if (this == &src) return *this;
  Destroy();
  ON_Geometry::operator=(src);
  src.m_C2.Duplicate(m_C2);
  src.m_C3.Duplicate(m_C3);
  src.m_S.Duplicate(m_S);
  m_V = src.m_V;
  m_E = src.m_E;
  m_T = src.m_T;
  m_L = src.m_L;
  m_F = src.m_F;
  m_bbox = src.m_bbox;
  m_is_solid = src.m_is_solid;
  Relink();
  return *this;
}

void ON_Brep::Relink() {
  // Components copied from another brep (or read) point at this brep's geometry: keep their
  // proxy domains and orientation while exchanging the curve or surface.
  for (int ei = 0; ei < m_E.Count(); ei++) {
    ON_BrepEdge& e = m_E[ei];
    e.m_brep = this;
    const ON_Interval proxy_domain = e.ProxyCurveDomain();
    const ON_Interval domain = e.Domain();
    const bool reversed = e.ProxyCurveIsReversed();
    const ON_Curve* c3 = (e.m_c3i >= 0 && e.m_c3i < m_C3.Count()) ? m_C3[e.m_c3i] : nullptr;
    if (c3 && proxy_domain.IsIncreasing()) e.SetProxyCurve(c3, proxy_domain);
    else e.SetProxyCurve(c3);
    if (reversed) e.ON_CurveProxy::Reverse();
    if (c3 && domain.IsIncreasing()) e.SetDomain(domain[0], domain[1]);
  }
  for (int ti = 0; ti < m_T.Count(); ti++) {
    ON_BrepTrim& t = m_T[ti];
    t.m_brep = this;
    const ON_Interval proxy_domain = t.ProxyCurveDomain();
    const ON_Interval domain = t.Domain();
    const bool reversed = t.ProxyCurveIsReversed();
    const ON_Curve* c2 = (t.m_c2i >= 0 && t.m_c2i < m_C2.Count()) ? m_C2[t.m_c2i] : nullptr;
    if (c2 && proxy_domain.IsIncreasing()) t.SetProxyCurve(c2, proxy_domain);
    else t.SetProxyCurve(c2);
    if (reversed) t.ON_CurveProxy::Reverse();
    if (c2 && domain.IsIncreasing()) t.SetDomain(domain[0], domain[1]);
  }
  for (int li = 0; li < m_L.Count(); li++) m_L[li].m_brep = this;
  for (int fi = 0; fi < m_F.Count(); fi++) {
    ON_BrepFace& f = m_F[fi];
    f.m_brep = this;
    f.SetProxySurface((f.m_si >= 0 && f.m_si < m_S.Count()) ? m_S[f.m_si] : nullptr);
  }
}

ON::object_type ON_Brep::ObjectType() const { return ON::brep_object; }

int ON_Brep::Dimension() const { return (m_C3.Count() > 0 || m_S.Count() > 0 || m_V.Count() > 0) ? 3 : 0; }

bool ON_Brep::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (!boxmin || !boxmax) return false;
  if (!m_bbox.IsValid()) {
    ON_BoundingBox box;
    for (int fi = 0; fi < m_F.Count(); fi++) {
      const ON_BrepFace& face = m_F[fi];
      if (face.m_face_index < 0) continue;
      const ON_Surface* srf = face.SurfaceOf();
      if (srf) srf->GetBoundingBox(box, box.IsValid());
    }
    for (int ei = 0; ei < m_E.Count(); ei++) {
      const ON_BrepEdge& edge = m_E[ei];
      if (edge.m_edge_index >= 0 && edge.ProxyCurve()) edge.GetBoundingBox(box, box.IsValid());
    }
    for (int vi = 0; vi < m_V.Count(); vi++) {
      if (m_V[vi].m_vertex_index >= 0 && m_V[vi].point.IsValid()) box.Set(m_V[vi].point, box.IsValid());
    }
    if (!box.IsValid()) return bGrowBox;
    const_cast<ON_Brep*>(this)->m_bbox = box;
  }
  ON_BoundingBox box = m_bbox;
  if (bGrowBox) box.Union(ON_BoundingBox(ON_3dPoint(boxmin), ON_3dPoint(boxmax)));
  for (int i = 0; i < 3; i++) boxmin[i] = box.m_min[i], boxmax[i] = box.m_max[i];
  return true;
}

void ON_Brep::ClearBoundingBox() {
  m_bbox.Destroy();
  for (int fi = 0; fi < m_F.Count(); fi++) m_F[fi].m_bbox.Destroy();
}

namespace {

// A transformed copy of the geometry, or its exact NURBS form transformed when the geometry
// cannot follow (a revolution under a shear, say); null when neither works. Exact forms keep the
// parameterisation that trims and edges refer to.
template <class T, class NurbsT>
T* TransformedCopy(const T& g, const ON_Xform& xform) {
  std::unique_ptr<T> copy(static_cast<T*>(g.DuplicateObject()));
  if (copy && copy->Transform(xform)) return copy.release();
  std::unique_ptr<NurbsT> nurbs(new NurbsT());
  if (g.GetNurbForm(*nurbs) == 1 && nurbs->Transform(xform)) return nurbs.release();
  return nullptr;
}

}  // namespace

bool ON_Brep::Transform(const ON_Xform& xform) {
  // All or nothing: the new geometry is made first and swapped in only when every piece moved.
  std::vector<ON_Curve*> c3(static_cast<size_t>(m_C3.Count()), nullptr);
  std::vector<ON_Surface*> srf(static_cast<size_t>(m_S.Count()), nullptr);
  bool ok = true;
  for (int i = 0; i < m_C3.Count() && ok; i++)
    if (m_C3[i]) ok = (c3[static_cast<size_t>(i)] = TransformedCopy<ON_Curve, ON_NurbsCurve>(*m_C3[i], xform)) != nullptr;
  for (int i = 0; i < m_S.Count() && ok; i++)
    if (m_S[i]) ok = (srf[static_cast<size_t>(i)] = TransformedCopy<ON_Surface, ON_NurbsSurface>(*m_S[i], xform)) != nullptr;
  if (!ok) {
    for (ON_Curve* c : c3) delete c;
    for (ON_Surface* s : srf) delete s;
    return false;
  }
  for (int i = 0; i < m_C3.Count(); i++) {
    delete m_C3[i];
    m_C3[i] = c3[static_cast<size_t>(i)];
  }
  for (int i = 0; i < m_S.Count(); i++) {
    delete m_S[i];
    m_S[i] = srf[static_cast<size_t>(i)];
  }
  // Distances scale with a uniform scale, and so do the tolerances that measure them.
  const double det = xform.Determinant();
  const double scale = (xform.IsSimilarity() != 0 && det != 0.0 && std::isfinite(det)) ? std::cbrt(std::fabs(det)) : 1.0;
  for (int vi = 0; vi < m_V.Count(); vi++) {
    m_V[vi].point.Transform(xform);
    if (m_V[vi].m_tolerance > 0.0) m_V[vi].m_tolerance *= scale;
  }
  for (int ei = 0; ei < m_E.Count(); ei++)
    if (m_E[ei].m_tolerance > 0.0) m_E[ei].m_tolerance *= scale;
  if (xform.IsSimilarity() != 1) m_is_solid = 0;
  Relink();
  ClearBoundingBox();
  return true;
}

bool ON_Brep::HasBrepForm() const { return true; }

ON_Brep* ON_Brep::BrepForm(ON_Brep* brep) const {
  if (brep) {
    if (brep != this) *brep = *this;
    return brep;
  }
  return new ON_Brep(*this);
}

void ON_Brep::Dump(ON_TextLog& dump) const {
  dump.Print("ON_Brep: %d surfaces, %d 3d curves, %d 2d curves, %d vertices, %d edges, %d trims, %d loops, %d faces\n",
             m_S.Count(), m_C3.Count(), m_C2.Count(), m_V.Count(), m_E.Count(), m_T.Count(), m_L.Count(), m_F.Count());
  for (int i = 0; i < m_V.Count(); i++) m_V[i].Dump(dump);
  for (int i = 0; i < m_E.Count(); i++) m_E[i].Dump(dump);
  for (int i = 0; i < m_T.Count(); i++) m_T[i].Dump(dump);
  for (int i = 0; i < m_L.Count(); i++) m_L[i].Dump(dump);
  for (int i = 0; i < m_F.Count(); i++) m_F[i].Dump(dump);
}

namespace {

int NeighbourTrim(const ON_Brep& b, int ti, int step) {
  if (ti < 0 || ti >= b.m_T.Count()) return -1;
  const int li = b.m_T[ti].m_li;
  if (li < 0 || li >= b.m_L.Count()) return -1;
  const ON_BrepLoop& loop = b.m_L[li];
  const int n = loop.m_ti.Count();
  for (int lti = 0; lti < n; lti++)
    if (loop.m_ti[lti] == ti) return loop.m_ti[(lti + step + n) % n];
  return -1;
}

}  // namespace

int ON_Brep::NextTrim(int ti) const { return NeighbourTrim(*this, ti, 1); }

int ON_Brep::PrevTrim(int ti) const { return NeighbourTrim(*this, ti, -1); }

void ON_Brep::Flip() {
  for (int fi = 0; fi < m_F.Count(); fi++) m_F[fi].m_bRev = !m_F[fi].m_bRev;
  if (m_is_solid == 1) m_is_solid = 2;
  else if (m_is_solid == 2) m_is_solid = 1;
}

bool ON_Brep::IsManifold() const {
  // Every edge used by one or two trims; seams count as a pair on one face.
  for (int ei = 0; ei < m_E.Count(); ei++) {
    const ON_BrepEdge& edge = m_E[ei];
    if (edge.m_edge_index < 0) continue;
    if (edge.m_ti.Count() < 1 || edge.m_ti.Count() > 2) return false;
  }
  return m_F.Count() > 0;
}

bool ON_Brep::IsSolid() const {
  // Closed (every edge used twice) and consistently oriented: the two trims of each edge run
  // in opposite directions relative to it, counting face reversal.
  if (!IsManifold()) return false;
  for (int ei = 0; ei < m_E.Count(); ei++) {
    const ON_BrepEdge& edge = m_E[ei];
    if (edge.m_edge_index < 0) continue;
    if (edge.m_ti.Count() != 2) return false;
    bool dir[2];
    for (int k = 0; k < 2; k++) {
      const int ti = edge.m_ti[k];
      if (ti < 0 || ti >= m_T.Count()) return false;
      const ON_BrepTrim& trim = m_T[ti];
      const ON_BrepFace* face = trim.Face();
      if (!face) return false;
      dir[k] = trim.m_bRev3d != face->m_bRev;
    }
    if (dir[0] == dir[1]) return false;
  }
  return true;
}
