#include "VtkPolyData.h"

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "PolygonTriangulation.h"

namespace {

// True when every cell of cells refers to points 0 .. pointCount - 1 only.
bool CellsWithinPoints(vtkCellArray* cells, vtkIdType pointCount) {
  if (!cells) return true;
  auto cell = vtk::TakeSmartPointer(cells->NewIterator());
  for (cell->GoToFirstCell(); !cell->IsDoneWithTraversal(); cell->GoToNextCell()) {
    vtkIdType count;
    const vtkIdType* ids;
    cell->GetCurrentCell(count, ids);
    for (vtkIdType i = 0; i < count; ++i)
      if (ids[i] < 0 || ids[i] >= pointCount) return false;
  }
  return true;
}

// One mesh vertex per point, in single precision as the mesh keeps them.
void AppendVertices(vtkPoints* points, ON_Mesh& mesh) {
  const vtkIdType count = points->GetNumberOfPoints();
  vtkFloatArray* floats = vtkFloatArray::FastDownCast(points->GetData());
  if (floats && floats->GetNumberOfComponents() == 3) {
    const float* xyz = floats->GetPointer(0);
    for (vtkIdType i = 0; i < count; ++i, xyz += 3) mesh.m_V.Append(ON_3fPoint(xyz[0], xyz[1], xyz[2]));
    return;
  }
  for (vtkIdType i = 0; i < count; ++i) {
    double p[3];
    points->GetPoint(i, p);
    mesh.m_V.Append(ON_3fPoint(ON_3dPoint(p[0], p[1], p[2])));
  }
}

// One flag per vertex of mesh, set for those that are not finite; empty when all are.
std::vector<char> VerticesNotFinite(const ON_Mesh& mesh) {
  std::vector<char> flags;
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    const ON_3fPoint& v = mesh.m_V[i];
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) continue;
    if (flags.empty()) flags.resize(static_cast<size_t>(mesh.VertexCount()), 0);
    flags[static_cast<size_t>(i)] = 1;
  }
  return flags;
}

// Removes the flagged vertices, numbering the faces' vertices anew; no face may use a flagged one.
void RemoveVertices(ON_Mesh& mesh, const std::vector<char>& flags) {
  std::vector<int> renumbered(flags.size(), -1);
  int kept = 0;
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    if (flags[static_cast<size_t>(i)]) continue;
    renumbered[static_cast<size_t>(i)] = kept;
    mesh.m_V[kept++] = mesh.m_V[i];
  }
  mesh.m_V.SetCount(kept);
  for (int f = 0; f < mesh.FaceCount(); ++f)
    for (int& vi : mesh.m_F[f].vi) vi = renumbered[static_cast<size_t>(vi)];
}

// Adds the triangles of a polygon cell of more than four points (its points already the mesh's
// vertices); corners and triangles are scratch space.
template <class Id>
void AddPolygonTriangles(ON_Mesh& mesh, vtkIdType count, const Id* ids, std::vector<ON_3dPoint>& corners,
                         std::vector<CornerTriangle>& triangles) {
  if (count > INT_MAX) return;
  corners.clear();
  for (vtkIdType i = 0; i < count; ++i) corners.push_back(ON_3dPoint(mesh.m_V[static_cast<int>(ids[i])]));
  triangles.clear();
  TriangulatePolygon(corners.data(), static_cast<int>(count), triangles);
  for (const CornerTriangle& t : triangles)
    mesh.m_F.Append(ON_MeshFace{{static_cast<int>(ids[t[0]]), static_cast<int>(ids[t[1]]), static_cast<int>(ids[t[2]]),
                                 static_cast<int>(ids[t[2]])}});
}

template <class Id>
bool UsesAny(const std::vector<char>& flags, vtkIdType count, const Id* ids) {
  if (flags.empty()) return false;
  for (vtkIdType k = 0; k < count; ++k)
    if (flags[static_cast<size_t>(ids[k])]) return true;
  return false;
}

// Appends the faces of the polygons, straight from the cell array's offsets and connectivity: a
// triangle for three points, a quad for four, the triangles that cover a larger polygon; fewer
// points make no face, and neither does a polygon using a point flagged in notFinite (empty: none
// is). False when a polygon refers to a point that does not exist. The vertices must be in the
// mesh already.
struct AppendFaces {
  template <class CellState>
  bool operator()(CellState& state, ON_Mesh& mesh, vtkIdType pointCount, const std::vector<char>& notFinite) const {
    const auto* offsets = state.GetOffsets()->GetPointer(0);
    const auto* connectivity = state.GetConnectivity()->GetPointer(0);
    const vtkIdType cells = state.GetNumberOfCells();
    std::vector<ON_3dPoint> corners;
    std::vector<CornerTriangle> triangles;
    for (vtkIdType c = 0; c < cells; ++c) {
      const auto* ids = connectivity + offsets[c];
      const vtkIdType count = static_cast<vtkIdType>(offsets[c + 1] - offsets[c]);
      for (vtkIdType k = 0; k < count; ++k)
        if (ids[k] < 0 || ids[k] >= pointCount) return false;
      if (UsesAny(notFinite, count, ids)) continue;
      if (count == 3 || count == 4) {
        const int d = static_cast<int>(ids[count - 1]);
        mesh.m_F.Append(ON_MeshFace{{static_cast<int>(ids[0]), static_cast<int>(ids[1]), static_cast<int>(ids[2]), d}});
      } else if (count > 4) {
        AddPolygonTriangles(mesh, count, ids, corners, triangles);
      }
    }
    return true;
  }
};

void AddFacesWithoutTopology(const ON_Mesh& mesh, vtkPoints* points, vtkCellArray* polygons) {
  points->SetNumberOfPoints(mesh.VertexCount());
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    const ON_3fPoint& v = mesh.m_V[i];
    points->SetPoint(i, v.x, v.y, v.z);
  }
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const int* vi = mesh.m_F[f].vi;
    const vtkIdType ids[4] = {vi[0], vi[1], vi[2], vi[3]};
    polygons->InsertNextCell(vi[2] == vi[3] ? 3 : 4, ids);
  }
}

void AddFacesOfTopology(const ON_Mesh& mesh, vtkPoints* points, vtkCellArray* polygons) {
  const ON_MeshTopology& topology = mesh.Topology();
  points->SetNumberOfPoints(topology.TopVertexCount());
  for (int i = 0; i < topology.TopVertexCount(); ++i) {
    const ON_3fPoint p = topology.TopVertexPoint(i);
    points->SetPoint(i, p.x, p.y, p.z);
  }
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    int topvi[4];
    if (!topology.GetTopFaceVertices(f, topvi)) continue;
    const vtkIdType ids[4] = {topvi[0], topvi[1], topvi[2], topvi[3]};
    polygons->InsertNextCell(topvi[2] == topvi[3] ? 3 : 4, ids);
  }
}


}  // namespace

int MeshToPolyData(const ON_Mesh& mesh, vtkPolyData* target, int useTopology) {
  vtkObject::SetGlobalWarningDisplay(0);
  if (!target || !mesh.IsValid()) return 0;
  vtkNew<vtkPoints> points;  // single precision, VTK's default
  vtkNew<vtkCellArray> polygons;
  polygons->AllocateEstimate(mesh.FaceCount(), 4);
  if (useTopology)
    AddFacesOfTopology(mesh, points, polygons);
  else
    AddFacesWithoutTopology(mesh, points, polygons);
  target->Initialize();
  target->SetPoints(points);
  target->SetPolys(polygons);
  target->Squeeze();
  if (useTopology) {
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(target);
    normals->Update();
    target->ShallowCopy(normals->GetOutput());
  }
  return 1;
}

int PolyDataToMesh(vtkPolyData* source, ON_Mesh& mesh, int triangulate) {
  vtkObject::SetGlobalWarningDisplay(0);
  if (!source || !source->GetPoints()) return 0;
  if (triangulate) {
    // The triangle filter reads the points of every cell it is given.
    const vtkIdType pointCount = source->GetPoints()->GetNumberOfPoints();
    if (pointCount > INT_MAX || !CellsWithinPoints(source->GetPolys(), pointCount) ||
        !CellsWithinPoints(source->GetStrips(), pointCount))
      return 0;
    TriangulatePolyData(source);
    if (!source->GetPoints()) return 0;
  }
  vtkPoints* points = source->GetPoints();
  vtkCellArray* polygons = source->GetPolys();
  const vtkIdType pointCount = points->GetNumberOfPoints();
  const vtkIdType cellCount = polygons ? polygons->GetNumberOfCells() : 0;
  if (pointCount > INT_MAX || cellCount > INT_MAX) return 0;

  ON_Mesh built(static_cast<int>(cellCount), static_cast<int>(pointCount), false, false);
  AppendVertices(points, built);
  // A point that is not finite (in single precision, as the mesh keeps it) is left out, and so is
  // every polygon using it.
  const std::vector<char> notFinite = VerticesNotFinite(built);
  if (polygons && !polygons->Visit(AppendFaces{}, built, pointCount, notFinite)) return 0;
  if (!notFinite.empty()) RemoveVertices(built, notFinite);
  if (!built.IsValid()) return 0;
  mesh = std::move(built);
  return 1;
}

int TriangulatePolyData(vtkPolyData* polydata) {
  vtkObject::SetGlobalWarningDisplay(0);
  if (!polydata) return 0;
  vtkNew<vtkTriangleFilter> filter;
  filter->SetInputData(polydata);
  filter->Update();
  vtkPolyData* triangles = filter->GetOutput();
  polydata->SetPoints(triangles->GetPoints());
  polydata->SetPolys(triangles->GetPolys());
  return 1;
}
