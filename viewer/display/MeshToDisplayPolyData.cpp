#include "MeshToDisplayPolyData.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTypeInt32Array.h>
#include <vtkTypeInt64Array.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "VertexMerge.h"
#include "opennurbs_mesh.h"

static_assert(sizeof(ON_3fPoint) == 3 * sizeof(float), "mesh vertices are packed float triples");

namespace {

vtkSmartPointer<vtkPoints> PointsOn(vtkFloatArray* coordinates) {
  vtkNew<vtkPoints> points;
  points->SetData(coordinates);
  return points;
}

vtkSmartPointer<vtkPoints> MeshPoints(const ON_Mesh& mesh, bool borrow) {
  vtkNew<vtkFloatArray> coordinates;
  coordinates->SetNumberOfComponents(3);
  const vtkIdType count = mesh.VertexCount();
  if (borrow) {
    // VTK only reads through this pointer and never frees it (save = 1).
    coordinates->SetArray(const_cast<float*>(&mesh.m_V.Array()[0].x), 3 * count, 1);
  } else {
    coordinates->SetNumberOfTuples(count);
    std::memcpy(coordinates->GetPointer(0), mesh.m_V.Array(), sizeof(ON_3fPoint) * static_cast<size_t>(count));
  }
  return PointsOn(coordinates);
}

// Vertex numbers as the cells use them: the mesh's own, or those of merged points.
struct Identity {
  int operator()(int vertex) const { return vertex; }
};
struct Renumbered {
  const int32_t* point;
  int32_t operator()(int vertex) const { return point[vertex]; }
};

template <class IndexArray>
vtkSmartPointer<IndexArray> NewIndexArray(int64_t count) {
  auto indices = vtkSmartPointer<IndexArray>::New();
  indices->SetNumberOfValues(count);
  return indices;
}

template <class IndexArray>
vtkSmartPointer<IndexArray> Offsets(const ON_Mesh& mesh) {
  using Index = typename IndexArray::ValueType;
  const int faceCount = mesh.FaceCount();
  const ON_MeshFace* faces = mesh.m_F.Array();
  auto offsets = NewIndexArray<IndexArray>(int64_t{faceCount} + 1);
  Index* offset = offsets->GetPointer(0);
  Index position = 0;
  for (int i = 0; i < faceCount; ++i) {
    *offset++ = position;
    position += faces[i].IsTriangle() ? 3 : 4;
  }
  *offset = position;
  return offsets;
}

template <class IndexArray, class Numbering>
vtkSmartPointer<IndexArray> Connectivity(const ON_Mesh& mesh, int64_t cornerCount, Numbering number) {
  using Index = typename IndexArray::ValueType;
  const int faceCount = mesh.FaceCount();
  const ON_MeshFace* faces = mesh.m_F.Array();
  auto connectivity = NewIndexArray<IndexArray>(cornerCount);
  Index* corner = connectivity->GetPointer(0);
  for (int i = 0; i < faceCount; ++i) {
    const int* vi = faces[i].vi;
    const int corners = faces[i].IsTriangle() ? 3 : 4;
    for (int c = 0; c < corners; ++c) *corner++ = number(vi[c]);
  }
  return connectivity;
}

template <class IndexArray>
vtkSmartPointer<vtkCellArray> CellsOf(IndexArray* offsets, IndexArray* connectivity) {
  vtkNew<vtkCellArray> polygons;
  polygons->SetData(offsets, connectivity);
  return polygons;
}

// The number of polygon corners, and whether the faces are triangles over the vertices in order
// (face i on vertices 3i, 3i+1 and 3i+2: what an STL file gives).
struct FaceLayout {
  int64_t corners = 0;
  bool trianglesInVertexOrder = true;
};

FaceLayout LayoutOf(const ON_Mesh& mesh) {
  FaceLayout layout;
  const ON_MeshFace* faces = mesh.m_F.Array();
  for (int i = 0; i < mesh.FaceCount(); ++i) {
    const int* vi = faces[i].vi;
    const bool triangle = vi[2] == vi[3];
    layout.corners += triangle ? 3 : 4;
    const int64_t first = 3 * int64_t{i};
    layout.trianglesInVertexOrder =
        layout.trianglesInVertexOrder && triangle && vi[0] == first && vi[1] == first + 1 && vi[2] == first + 2;
  }
  layout.trianglesInVertexOrder = layout.trianglesInVertexOrder && layout.corners == mesh.VertexCount();
  return layout;
}

// The faces as polygons. Vertex indices of a mesh are ints, so the cells are stored with 32-bit
// offsets and indices (half the memory of VTK's default 64-bit storage) unless the corner count
// needs more.
vtkSmartPointer<vtkCellArray> MeshPolygons(const ON_Mesh& mesh) {
  const int64_t cornerCount = LayoutOf(mesh).corners;
  if (cornerCount <= INT32_MAX)
    return CellsOf<vtkTypeInt32Array>(Offsets<vtkTypeInt32Array>(mesh),
                                      Connectivity<vtkTypeInt32Array>(mesh, cornerCount, Identity{}));
  return CellsOf<vtkTypeInt64Array>(Offsets<vtkTypeInt64Array>(mesh),
                                    Connectivity<vtkTypeInt64Array>(mesh, cornerCount, Identity{}));
}

// The polygons over merged points. When the faces are triangles over the vertices in order, the
// vertices' point numbers are the corners already and become the connectivity as they are.
vtkSmartPointer<vtkCellArray> MergedPolygons(const ON_Mesh& mesh, const FaceLayout& layout, int32_t*& point) {
  if (layout.corners > INT32_MAX)
    return CellsOf<vtkTypeInt64Array>(Offsets<vtkTypeInt64Array>(mesh),
                                      Connectivity<vtkTypeInt64Array>(mesh, layout.corners, Renumbered{point}));
  if (!layout.trianglesInVertexOrder)
    return CellsOf<vtkTypeInt32Array>(Offsets<vtkTypeInt32Array>(mesh),
                                      Connectivity<vtkTypeInt32Array>(mesh, layout.corners, Renumbered{point}));
  vtkNew<vtkTypeInt32Array> connectivity;
  connectivity->SetArray(point, layout.corners, 0, vtkAbstractArray::VTK_DATA_ARRAY_FREE);
  point = nullptr;  // the array owns it now
  return CellsOf<vtkTypeInt32Array>(Offsets<vtkTypeInt32Array>(mesh), connectivity);
}

int FillPolyData(const ON_Mesh& mesh, vtkPolyData* data, bool borrow) {
  vtkObject::GlobalWarningDisplayOff();
  // Valid meshes have at most INT_MAX vertices and faces, and every index in range.
  if (!data || !mesh.IsValid()) return 0;
  const vtkSmartPointer<vtkPoints> points = MeshPoints(mesh, borrow);
  const vtkSmartPointer<vtkCellArray> polygons = MeshPolygons(mesh);
  data->Initialize();
  data->SetPoints(points);
  data->SetPolys(polygons);
  return 1;
}

}  // namespace

int MeshToDisplayPolyData(const ON_Mesh& mesh, vtkPolyData* data) { return FillPolyData(mesh, data, false); }

int MeshToBorrowingPolyData(const ON_Mesh& mesh, vtkPolyData* data) { return FillPolyData(mesh, data, true); }

int MeshToMergedPolyData(const ON_Mesh& mesh, vtkPolyData* data) {
  vtkObject::GlobalWarningDisplayOff();
  if (!data || !mesh.IsValid()) return 0;
  const size_t vertexCount = static_cast<size_t>(mesh.VertexCount());
  // Allocated with malloc, so that the connectivity array can take it over.
  auto* point = static_cast<int32_t*>(std::malloc(vertexCount * sizeof(int32_t)));
  if (!point) throw std::bad_alloc();
  vtkSmartPointer<vtkCellArray> polygons;
  vtkSmartPointer<vtkFloatArray> positions;
  try {
    positions = MergeVertexPositions(mesh.m_V.Array(), vertexCount, point);
    polygons = MergedPolygons(mesh, LayoutOf(mesh), point);
  } catch (...) {
    std::free(point);
    throw;
  }
  std::free(point);
  data->Initialize();
  data->SetPoints(PointsOn(positions));
  data->SetPolys(polygons);
  return 1;
}
