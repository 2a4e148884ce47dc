// Mesh conversion of WyrONToSAT. A mesh becomes the body its brep (ON_BrepFromMesh, with trimmed
// triangles) would give, made straight from the mesh topology: one face per mesh face on the
// bilinear patch through its corners, and the topology's edges and vertices shared between faces.
// Each face's patch and lines exist only while the face is converted, so a large mesh never has a
// brep of its own beside its entities; and the NURBS data of its surfaces and curves are made only
// when their records are written (WyrACISMeshGeometry), unless a corner of a face is not a valid
// point: such a mesh is converted at once, as its conversion can fail.
#include <memory>

#include "WyrACISRoot.h"
#include "WyrACISTopology.h"
#include "WyrACIS_ONFaceBehaviour.h"
#include "WyrMeshShells.h"
#include "WyrONToSAT.h"
#include "opennurbs_brep.h"
#include "opennurbs_mesh.h"
#include "opennurbs_mesh_topology.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_textlog.h"

namespace {

// The domain of every line of a mesh brep.
const ON_Interval kLineDomain(0.0, 1.0);

ON_3dPoint VertexPoint(const ON_MeshTopology& top, int vertexIndex) {
  const ON_3fPoint p = top.TopVertexPoint(vertexIndex);
  return ON_3dPoint(p.x, p.y, p.z);
}

// For the brep checks' geometry warning: the fault of geometry a mesh's brep can have is a corner
// of a face that is not a valid point.
bool FaceCornersAreValid(const ON_MeshTopology& top) {
  for (int fi = 0; fi < top.TopFaceCount(); ++fi) {
    int fvi[4];
    if (!top.m_topf[fi].IsValid() || !top.GetTopFaceVertices(fi, fvi)) continue;
    for (int k = 0; k < 4; ++k)
      if (!VertexPoint(top, fvi[k]).IsValid()) return false;
  }
  return true;
}

// The patch under the face: for a triangle the trimmed half of a parallelogram.
std::unique_ptr<ON_NurbsSurface> FacePatch(const ON_MeshTopology& top, int faceIndex) {
  int fvi[4];
  top.GetTopFaceVertices(faceIndex, fvi);
  ON_3dPoint corner[4];
  for (int k = 0; k < 3; ++k) corner[k] = VertexPoint(top, fvi[k]);
  corner[3] = top.m_topf[faceIndex].IsTriangle() ? corner[2] - corner[1] + corner[0] : VertexPoint(top, fvi[3]);
  return std::unique_ptr<ON_NurbsSurface>(ON_BrepFromMeshPatch(corner[0], corner[1], corner[2], corner[3]));
}

// The side from corner i to corner i + 1 of the face is its edge i + 1.
int SideEdgeSlot(const ON_MeshTopologyFace& face, int side) { return (side + 1) % (face.IsTriangle() ? 3 : 4); }

// The line of the side in the patch's parameters.
std::unique_ptr<ON_NurbsCurve> SideLine(const ON_NurbsSurface& patch, const ON_MeshTopologyFace& face, int side) {
  const ON_Interval u = patch.Domain(0), v = patch.Domain(1);
  const ON_3dPoint uv[4] = {{u[0], v[0], 0.0}, {u[1], v[0], 0.0}, {u[1], v[1], 0.0}, {u[0], v[1], 0.0}};
  const int sides = face.IsTriangle() ? 3 : 4;
  return std::unique_ptr<ON_NurbsCurve>(ON_BrepFromMeshLine(uv[side], uv[(side + 1) % sides], 2));
}

std::unique_ptr<ON_NurbsCurve> EdgeLine(const ON_MeshTopology& top, int edgeIndex) {
  const ON_MeshTopologyEdge& edge = top.m_tope[edgeIndex];
  return std::unique_ptr<ON_NurbsCurve>(
      ON_BrepFromMeshLine(VertexPoint(top, edge.m_topvi[0]), VertexPoint(top, edge.m_topvi[1]), 3));
}

}  // namespace

int WyrONToSAT::ConvertMesh(const ON_Mesh* mesh, const ON_Color* color) {
  if (!mesh) return -1;
  if (WyrMeshShells::AgreeAsTheyAre(*mesh)) return ConvertMeshShell(*mesh, color);
  WyrMeshShellSplit split = WyrMeshShells::Split(*mesh);
  if (split.leftOut > 0) m_log->Print("WARNING: %d mesh faces without area left out\n", split.leftOut);
  if (split.turned > 0) m_log->Print("WARNING: %d mesh faces turned to agree with their neighbours\n", split.turned);
  if (split.shells.size() > 1)
    m_log->Print("WARNING: mesh split into %d bodies where its faces cannot agree\n",
                 static_cast<int>(split.shells.size()));
  if (split.shells.empty()) {
    m_log->PrintString("ERROR: mesh has no faces\n");
    return -1;
  }
  m_meshShells.push_back(std::move(split.shells));  // moved whole: the meshes stay where they are
  for (const ON_Mesh& shell : m_meshShells.back()) {
    const int result = ConvertMeshShell(shell, color);
    if (result < 0) return result;
  }
  return 1;
}

int WyrONToSAT::ConvertMeshShell(const ON_Mesh& mesh, const ON_Color* color) {
  const ON_MeshTopology& top = mesh.Topology();
  if (!top.m_mesh || !top.IsValid()) return -1;
  const bool deferred = FaceCornersAreValid(top);
  if (!deferred) m_log->PrintString("WARNING: source object has not valid geometry\n");
  ResetCaches();
  m_brep = nullptr;
  m_edgeCache.assign(static_cast<size_t>(top.TopEdgeCount()), nullptr);
  m_vertexCache.assign(static_cast<size_t>(top.TopVertexCount()), nullptr);
  m_meshOrigin = deferred ? &m_meshOrigins.emplace_back(SACISMeshOrigin{this, &top}) : nullptr;
  SolidBody solid = StartSolidBody(color);
  bool anyProblem = false;
  int surfaceIndex = 0;
  int curveIndex = 0;
  for (int fi = 0; fi < top.TopFaceCount(); ++fi) {
    int fvi[4];
    if (!top.m_topf[fi].IsValid() || !top.GetTopFaceVertices(fi, fvi)) continue;  // degenerate: no face
    WyrACISFace* face = nullptr;
    const int result = ConvertMeshFace(top, fi, surfaceIndex++, curveIndex, deferred, face);
    if (result < 0) return result;
    anyProblem = result > 0 || anyProblem;
    solid.AddFace(face);
  }
  m_root->AppendBody(solid.body);
  return anyProblem ? 1 : 0;
}

int WyrONToSAT::ConvertMeshFace(const ON_MeshTopology& top, int faceIndex, int surfaceIndex, int& curveIndex,
                                bool deferred, WyrACISFace*& face) {
  face = CreateACISFace();
  const ON_MeshTopologyFace& mf = top.m_topf[faceIndex];
  std::unique_ptr<ON_NurbsSurface> patch;
  std::unique_ptr<WyrACIS_ONFaceBehaviour> behaviour;  // made with the surface, when at once
  int surfaceResult = 0;
  if (deferred) {
    face->SetSurface(CreateACISMeshFaceSurface({m_meshOrigin, faceIndex, 0}));
  } else {
    patch = FacePatch(top, faceIndex);
    surfaceResult = ConvertFaceSurface(patch.get(), surfaceIndex, false, face, behaviour);
    if (surfaceResult < 0) return surfaceResult;
  }

  WyrACISLoop* loop = CreateACISLoop();
  const int sides = mf.IsTriangle() ? 3 : 4;
  WyrACISCoEdge* first = nullptr;
  WyrACISCoEdge* last = nullptr;
  for (int side = 0; side < sides; ++side) {
    const int edgeSlot = SideEdgeSlot(mf, side);
    const bool reversed = mf.m_reve[edgeSlot] != 0;
    WyrACISEdge* edge = nullptr;
    if (ConvertMeshEdge(top, mf.m_topei[edgeSlot], deferred, edge, behaviour.get()) < 0) return -1;
    WyrACISCoEdge* coedge = CreateACISCoEdge();
    if (deferred) {
      WyrACISMeshSidePCurve* pcurve = CreateACISMeshSidePCurve({m_meshOrigin, faceIndex, side});
      pcurve->SetLink(ACISLink::Face, face);
      coedge->SetLink(ACISLink::PCurve, pcurve);
      coedge->SetForward(PCurveRunsForward(reversed, false) == edge->IsForward());
      ++curveIndex;
    } else {
      const std::unique_ptr<ON_NurbsCurve> line = SideLine(*patch, mf, side);
      const int result =
          ConvertPCurveOf(line.get(), line->Domain(), reversed, curveIndex++, face, edge, coedge, behaviour.get());
      if (result < 0) return result;
    }
    if (AttachCoEdge(coedge, edge) < 0) return -1;
    AppendCoEdge(loop, coedge, first, last);
  }
  CloseRing(first, last);
  loop->SetFace(face);
  face->SetFirstLoop(loop);
  return surfaceResult;
}

int WyrONToSAT::ConvertMeshEdge(const ON_MeshTopology& top, int edgeIndex, bool deferred, WyrACISEdge*& edge,
                                WyrACIS_ONFaceBehaviour* behaviour) {
  if ((edge = FindEdge(edgeIndex)) != nullptr) return 0;
  const std::unique_ptr<ON_NurbsCurve> line = EdgeLine(top, edgeIndex);
  EdgeCurve edgeCurve;
  if (deferred) {
    // The NURBS form alone, for the edge's range and sense.
    if (GetCurveNurbForm(line.get(), line->Domain(), m_tolerance, *m_edgeForm, edgeCurve.interval) < 0) return -1;
    edge = CreateACISEdge();
    edgeCurve.entity = CreateACISMeshEdgeCurve({m_meshOrigin, edgeIndex, 0});
  } else {
    const int result = StartEdge(line.get(), line->Domain(), edge, edgeCurve, behaviour);
    if (result < 0) return result;
  }
  const ON_MeshTopologyEdge& topEdge = top.m_tope[edgeIndex];
  WyrACISVertex* start = ConvertMeshVertex(top, topEdge.m_topvi[0], edge);
  WyrACISVertex* end = ConvertMeshVertex(top, topEdge.m_topvi[1], edge);
  FinishEdge(edge, edgeCurve, start, end);
  m_edgeCache[static_cast<size_t>(edgeIndex)] = edge;
  return 0;
}

WyrACISVertex* WyrONToSAT::ConvertMeshVertex(const ON_MeshTopology& top, int vertexIndex, WyrACISEdge* edge) {
  WyrACISVertex* vertex = FindVertex(vertexIndex);
  if (vertex) return vertex;
  CreateVertex(VertexPoint(top, vertexIndex), vertex);
  vertex->SetEdge(edge);
  m_vertexCache[static_cast<size_t>(vertexIndex)] = vertex;
  return vertex;
}

// Deferred geometry, made as the conversion above makes it at once -------------------------------

WyrACISSurface* WyrONToSAT::MakeMeshFaceSurface(const ON_MeshTopology& top, int faceIndex) {
  const std::unique_ptr<ON_NurbsSurface> patch = FacePatch(top, faceIndex);
  WyrACIS_ONFaceBehaviour_BSpline behaviour;
  WyrACISSurface* surface = nullptr;
  if (!behaviour.CreateSurface(patch.get(), surface, m_tolerance) || !surface) return nullptr;
  WyrACIS_ONFaceBehaviour::SetSingularSides(patch.get(), surface);
  return surface;
}

WyrACISCurve3d* WyrONToSAT::MakeMeshEdgeCurve(const ON_MeshTopology& top, int edgeIndex) {
  const std::unique_ptr<ON_NurbsCurve> line = EdgeLine(top, edgeIndex);
  WyrACIS_ONFaceBehaviour_BSpline behaviour;
  EdgeCurve edgeCurve;
  return MakeEdgeCurve(line.get(), line->Domain(), edgeCurve, &behaviour) < 0 ? nullptr : edgeCurve.entity;
}

WyrACISCurve2d* WyrONToSAT::MakeMeshSidePCurve(const ON_MeshTopology& top, int faceIndex, int side, WyrACISFace* face) {
  if (!face) return nullptr;
  const ON_MeshTopologyFace& mf = top.m_topf[faceIndex];
  const std::unique_ptr<ON_NurbsCurve> line = SideLine(*FacePatch(top, faceIndex), mf, side);
  WyrACIS_ONFaceBehaviour_BSpline behaviour;
  WyrACISCurve2d* pcurve = nullptr;
  const bool reversed = mf.m_reve[SideEdgeSlot(mf, side)] != 0;
  if (MakePCurve(line.get(), line->Domain(), reversed, 0, face, kLineDomain, pcurve, &behaviour) < 0) return nullptr;
  MakePCurveForward(*pcurve);
  return pcurve;
}
