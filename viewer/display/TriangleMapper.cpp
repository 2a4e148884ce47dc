#include "TriangleMapper.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkOpenGLIndexBufferObject.h>
#include <vtkOpenGLRenderWindow.h>
#include <vtkOpenGLState.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTypeInt32Array.h>
#include <vtk_glew.h>

vtkStandardNewMacro(CTriangleMapper);

namespace {

// Drawn as an opaque filled surface: polygons only, in surface representation on both sides,
// nothing translucent.
bool IsOpaqueSurface(vtkActor* actor, vtkPolyData* data) {
  if (!data || data->GetNumberOfPolys() == 0 || data->GetNumberOfVerts() || data->GetNumberOfLines() ||
      data->GetNumberOfStrips())
    return false;
  vtkProperty* back = actor->GetBackfaceProperty();
  for (vtkProperty* property : {actor->GetProperty(), back ? back : actor->GetProperty()})
    if (property->GetRepresentation() != VTK_SURFACE || property->GetOpacity() < 1.0 ||
        property->GetEdgeVisibility() || property->GetVertexVisibility())
      return false;
  return !actor->HasTranslucentPolygonalGeometry();
}

// True when every corner of the actor's bounds lies beyond the camera's near plane: every line of
// sight then starts outside the model. A mirrored actor would turn its faces the other way round.
bool SeenFromOutside(vtkRenderer* renderer, vtkActor* actor) {
  if (!(actor->GetMatrix()->Determinant() > 0.0)) return false;
  const double* bounds = actor->GetBounds();
  if (!bounds || !vtkMath::AreBoundsInitialized(bounds)) return false;
  vtkCamera* camera = renderer->GetActiveCamera();
  double position[3], direction[3], range[2];
  camera->GetPosition(position);
  camera->GetDirectionOfProjection(direction);
  camera->GetClippingRange(range);
  for (int corner = 0; corner < 8; ++corner) {
    const double point[3] = {bounds[corner & 1], bounds[2 + ((corner >> 1) & 1)], bounds[4 + (corner >> 2)]};
    const double depth = (point[0] - position[0]) * direction[0] + (point[1] - position[1]) * direction[1] +
                         (point[2] - position[2]) * direction[2];
    if (!(depth > range[0])) return false;
  }
  return true;
}

}  // namespace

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

void CTriangleMapper::RenderPiece(vtkRenderer* renderer, vtkActor* actor) {
  m_leftOut = HiddenSide::None;
  auto* window = vtkOpenGLRenderWindow::SafeDownCast(renderer->GetRenderWindow());
  if (!window || !IsOpaqueSurface(actor, GetInput())) {
    Superclass::RenderPiece(renderer, actor);
    return;
  }
  if (m_hiddenSide != HiddenSide::None && SeenFromOutside(renderer, actor)) m_leftOut = m_hiddenSide;
  vtkOpenGLState* state = window->GetState();
  vtkOpenGLState::ScopedglEnableDisable blending(state, GL_BLEND);
  vtkOpenGLState::ScopedglEnableDisable culling(state, GL_CULL_FACE);
  int cullFace = GL_BACK;
  state->vtkglGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
  state->vtkglDisable(GL_BLEND);
  if (m_leftOut != HiddenSide::None) {
    state->vtkglCullFace(m_leftOut == HiddenSide::Back ? GL_BACK : GL_FRONT);
    state->vtkglEnable(GL_CULL_FACE);
  }
  Superclass::RenderPiece(renderer, actor);
  state->vtkglCullFace(static_cast<unsigned int>(cullFace));
}
