#include "VtkPolyData.h"

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <climits>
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

// Adds the triangles of a polygon cell of more than four points (its points already the mesh's
// vertices); corners and triangles are scratch space.
void AddPolygonTriangles(ON_Mesh& mesh, vtkIdType count, const vtkIdType* ids, std::vector<ON_3dPoint>& corners,
                         std::vector<CornerTriangle>& triangles) {
  if (count > INT_MAX) return;
  corners.clear();
  for (vtkIdType i = 0; i < count; ++i) corners.push_back(ON_3dPoint(mesh.m_V[static_cast<int>(ids[i])]));
  triangles.clear();
  TriangulatePolygon(corners.data(), static_cast<int>(count), triangles);
  for (const CornerTriangle& t : triangles)
    mesh.SetTriangle(mesh.FaceCount(), static_cast<int>(ids[t[0]]), static_cast<int>(ids[t[1]]),
                     static_cast<int>(ids[t[2]]));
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
  const vtkIdType pointCount = source->GetPoints()->GetNumberOfPoints();
  if (pointCount > INT_MAX || !CellsWithinPoints(source->GetPolys(), pointCount)) return 0;
  if (triangulate) {
    // The triangle filter reads the points of every cell it is given.
    if (!CellsWithinPoints(source->GetStrips(), pointCount)) return 0;
    TriangulatePolyData(source);
    if (!source->GetPoints()) return 0;
  }
  vtkPoints* points = source->GetPoints();
  vtkCellArray* polygons = source->GetPolys();
  const vtkIdType cellCount = polygons ? polygons->GetNumberOfCells() : 0;
  if (points->GetNumberOfPoints() > INT_MAX || cellCount > INT_MAX) return 0;

  ON_Mesh built(static_cast<int>(cellCount), static_cast<int>(points->GetNumberOfPoints()), false, false);
  for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
    double p[3];
    points->GetPoint(i, p);
    built.SetVertex(static_cast<int>(i), ON_3dPoint(p[0], p[1], p[2]));
  }
  if (polygons) {
    std::vector<ON_3dPoint> corners;
    std::vector<CornerTriangle> triangles;
    auto cell = vtk::TakeSmartPointer(polygons->NewIterator());
    for (cell->GoToFirstCell(); !cell->IsDoneWithTraversal(); cell->GoToNextCell()) {
      vtkIdType count;
      const vtkIdType* ids;
      cell->GetCurrentCell(count, ids);
      // Fewer than three points make no face; more than four are split into triangles.
      if (count == 3)
        built.SetTriangle(built.FaceCount(), static_cast<int>(ids[0]), static_cast<int>(ids[1]), static_cast<int>(ids[2]));
      else if (count == 4)
        built.SetQuad(built.FaceCount(), static_cast<int>(ids[0]), static_cast<int>(ids[1]), static_cast<int>(ids[2]),
                      static_cast<int>(ids[3]));
      else if (count > 4)
        AddPolygonTriangles(built, count, ids, corners, triangles);
    }
  }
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
