// A brep from a mesh: one face per mesh face on a bilinear patch through its corners, with the
// mesh topology's vertices and edges shared between faces.
#include <algorithm>
#include <vector>

#include "opennurbs_brep.h"
#include "opennurbs_mesh.h"
#include "opennurbs_mesh_topology.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"

namespace {

// Brep vertices and edges made on first use from the topology's.
struct SharedParts {
  std::vector<int> vertex;  // topological vertex -> brep vertex
  std::vector<int> edge;    // topological edge -> brep edge

  int Vertex(ON_Brep& brep, const ON_MeshTopology& top, int topvi) {
    if (vertex[topvi] < 0) {
      const ON_3fPoint p = top.TopVertexPoint(topvi);
      vertex[topvi] = brep.NewVertex(ON_3dPoint(p.x, p.y, p.z), 0.0).m_vertex_index;
    }
    return vertex[topvi];
  }

  int Edge(ON_Brep& brep, const ON_MeshTopology& top, int topei) {
    if (edge[topei] < 0) {
      const ON_MeshTopologyEdge& e = top.m_tope[topei];
      const int v0 = Vertex(brep, top, e.m_topvi[0]);
      const int v1 = Vertex(brep, top, e.m_topvi[1]);
      const int c3i = brep.AddEdgeCurve(ON_BrepFromMeshLine(brep.m_V[v0].point, brep.m_V[v1].point, 3));
      edge[topei] = brep.NewEdge(brep.m_V[v0], brep.m_V[v1], c3i, nullptr, 0.0).m_edge_index;
    }
    return edge[topei];
  }
};

// Every array at the size it will have (at most the topology's counts for vertices and edges):
// arrays that grow move their elements, and each move of a brep part copies its index arrays.
void ReserveParts(ON_Brep& brep, const ON_MeshTopology& top, bool bTrimmedTriangles) {
  const int face_count = top.TopFaceCount();
  size_t faces = 0, trims = 0;
  for (int fi = 0; fi < face_count; fi++) {
    const ON_MeshTopologyFace& mf = top.m_topf[fi];
    if (!mf.IsValid()) continue;
    faces++;
    trims += (mf.IsTriangle() && bTrimmedTriangles) ? 3 : 4;
  }
  brep.m_F.Reserve(faces);
  brep.m_L.Reserve(faces);
  brep.m_S.Reserve(faces);
  brep.m_T.Reserve(trims);
  brep.m_C2.Reserve(trims);
  brep.m_V.Reserve(static_cast<size_t>(top.TopVertexCount()));
  brep.m_E.Reserve(static_cast<size_t>(top.TopEdgeCount()));
  brep.m_C3.Reserve(static_cast<size_t>(top.TopEdgeCount()));
}

}  // namespace

ON_NurbsSurface* ON_BrepFromMeshPatch(const ON_3dPoint& P, const ON_3dPoint& Q, const ON_3dPoint& R,
                                      const ON_3dPoint& S) {
  ON_NurbsSurface* srf = new ON_NurbsSurface(3, false, 2, 2, 2, 2);
  srf->SetCV(0, 0, P);
  srf->SetCV(1, 0, Q);
  srf->SetCV(1, 1, R);
  srf->SetCV(0, 1, S);
  double d = std::max(P.DistanceTo(Q), R.DistanceTo(S));
  srf->m_knot[0][0] = 0.0;
  srf->m_knot[0][1] = (d > ON_ZERO_TOLERANCE) ? d : 1.0;
  d = std::max(P.DistanceTo(S), Q.DistanceTo(R));
  srf->m_knot[1][0] = 0.0;
  srf->m_knot[1][1] = (d > ON_ZERO_TOLERANCE) ? d : 1.0;
  return srf;
}

ON_NurbsCurve* ON_BrepFromMeshLine(const ON_3dPoint& a, const ON_3dPoint& b, int dim) {
  ON_NurbsCurve* c = new ON_NurbsCurve(dim, false, 2, 2);
  c->m_knot[0] = 0.0;
  c->m_knot[1] = 1.0;
  c->SetCV(0, a);
  c->SetCV(1, b);
  return c;
}

ON_Brep* ON_BrepFromMesh(const ON_MeshTopology& top, bool bTrimmedTriangles, ON_Brep* pBrep) {
  if (pBrep) pBrep->Destroy();
  if (!top.m_mesh || !top.IsValid()) return nullptr;
  ON_Brep* brep = pBrep ? pBrep : new ON_Brep();
  const int face_count = top.TopFaceCount();
  ReserveParts(*brep, top, bTrimmedTriangles);
  SharedParts parts;
  parts.vertex.assign(static_cast<size_t>(top.TopVertexCount()), -1);
  parts.edge.assign(static_cast<size_t>(top.TopEdgeCount()), -1);

  const ON_Surface::ISO quad_iso[4] = {ON_Surface::S_iso, ON_Surface::E_iso, ON_Surface::N_iso, ON_Surface::W_iso};
  for (int fi = 0; fi < face_count; fi++) {
    const ON_MeshTopologyFace& mf = top.m_topf[fi];
    if (!mf.IsValid()) continue;  // degenerate faces make no brep face
    int fvi[4];
    if (!top.GetTopFaceVertices(fi, fvi)) continue;
    const bool triangle = mf.IsTriangle();
    ON_3dPoint corner[4];
    for (int k = 0; k < 3; k++) corner[k] = brep->m_V[parts.Vertex(*brep, top, fvi[k])].point;
    if (!triangle) corner[3] = brep->m_V[parts.Vertex(*brep, top, fvi[3])].point;
    else if (bTrimmedTriangles) corner[3] = corner[2] - corner[1] + corner[0];  // parallelogram, trimmed
    else corner[3] = corner[0];                                                  // west side collapsed

    ON_NurbsSurface* srf = ON_BrepFromMeshPatch(corner[0], corner[1], corner[2], corner[3]);
    const ON_Interval u = srf->Domain(0), v = srf->Domain(1);
    const ON_3dPoint uv[4] = {{u[0], v[0], 0.0}, {u[1], v[0], 0.0}, {u[1], v[1], 0.0}, {u[0], v[1], 0.0}};
    const int si = brep->AddSurface(srf);
    const int face = brep->NewFace(si).m_face_index;
    const int li = brep->NewLoop(ON_BrepLoop::outer, brep->m_F[face]).m_loop_index;
    brep->m_L[li].m_pbox = ON_BoundingBox(uv[0], uv[2]);

    // Side k of the mesh face runs from corner k - 1 to corner k; the trim from corner i to
    // corner i + 1 therefore uses side i + 1.
    const int sides = (triangle && bTrimmedTriangles) ? 3 : 4;
    for (int lti = 0; lti < sides; lti++) {
      const int next = (lti + 1) % sides;
      const int c2i = brep->AddTrimCurve(ON_BrepFromMeshLine(uv[lti], uv[next], 2));
      if (triangle && !bTrimmedTriangles && lti == 3) {
        brep->NewSingularTrim(brep->m_V[parts.vertex[fvi[0]]], brep->m_L[li], quad_iso[3], c2i);
        continue;
      }
      const int fei = triangle ? (lti + 1) % 3 : (lti + 1) % 4;
      const int ei = parts.Edge(*brep, top, mf.m_topei[fei]);
      ON_BrepTrim& trim = brep->NewTrim(brep->m_E[ei], mf.m_reve[fei] != 0, brep->m_L[li], c2i);
      trim.m_tolerance[0] = trim.m_tolerance[1] = 0.0;
      trim.m__legacy_2d_tol = trim.m__legacy_3d_tol = 0.0;
      trim.m_iso = (sides == 3 && lti == 2) ? ON_Surface::not_iso : quad_iso[lti];
      trim.m_type = (top.m_tope[mf.m_topei[fei]].m_topf_count > 1) ? ON_BrepTrim::mated : ON_BrepTrim::boundary;
    }
  }
  brep->SetVertexTolerances(false);
  brep->SetEdgeTolerances(false);
  brep->SetTrimTolerances(false);
  brep->SetTrimIsoFlags();
  brep->SetTrimTypeFlags(false);
  brep->SetTrimBoundingBoxes(false);
  return brep;
}
