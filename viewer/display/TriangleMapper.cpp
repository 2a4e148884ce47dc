#include "TriangleMapper.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkOpenGLIndexBufferObject.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTypeInt32Array.h>

vtkStandardNewMacro(CTriangleMapper);

bool IsPlainTriangleSurface(vtkPolyData* data) {
  vtkCellArray* polygons = data ? data->GetPolys() : nullptr;
  if (!polygons || polygons->GetNumberOfCells() == 0 || polygons->IsStorage64Bit()) return false;
  if (polygons->GetNumberOfConnectivityIds() != 3 * polygons->GetNumberOfCells()) return false;
  if (data->GetNumberOfVerts() || data->GetNumberOfLines() || data->GetNumberOfStrips()) return false;
  return data->GetPointData()->GetAttribute(vtkDataSetAttributes::EDGEFLAG) == nullptr;
}

void CTriangleMapper::BuildIBO(vtkRenderer* renderer, vtkActor* actor, vtkPolyData* data) {
  vtkProperty* property = actor->GetProperty();
  const bool plainSurface = property->GetRepresentation() == VTK_SURFACE && !property->GetEdgeVisibility() &&
                            !property->GetVertexVisibility();
  if (!plainSurface || !IsPlainTriangleSurface(data)) {
    Superclass::BuildIBO(renderer, actor, data);
    return;
  }
  // VTK builds everything but the triangles (nothing to build: no other cells), then the
  // triangles' indices go to OpenGL straight from the cells.
  vtkNew<vtkPolyData> withoutPolygons;
  withoutPolygons->ShallowCopy(data);
  vtkNew<vtkCellArray> none;
  withoutPolygons->SetPolys(none);
  Superclass::BuildIBO(renderer, actor, withoutPolygons);

  vtkTypeInt32Array* indices = data->GetPolys()->GetConnectivityArray32();
  const size_t count = static_cast<size_t>(indices->GetNumberOfValues());
  vtkOpenGLIndexBufferObject* triangles = this->Primitives[PrimitiveTris].IBO;
  // Point numbers are never negative: as signed and unsigned 32-bit values they are the same bits.
  static_assert(sizeof(vtkTypeInt32) == sizeof(unsigned int), "OpenGL indices are 32-bit");
  if (triangles->Upload(reinterpret_cast<const unsigned int*>(indices->GetPointer(0)), count,
                        vtkOpenGLBufferObject::ElementArrayBuffer))
    triangles->IndexCount = count;
}
