#pragma once
// CTriangleMapper: VTK's OpenGL polygon-data mapper for the views, drawing surfaces with less work
// and the same picture:
// - surfaces made of triangles only, stored with 32-bit cell indices (what MeshToMergedPolyData
//   makes of a triangle mesh), give their cell indices to OpenGL as they are. VTK's own mapper
//   copies them one cell at a time into a growing index list first: on a million triangles that
//   is a quarter of the first frame, and the list, grown by doubling, is held twice at its largest;
// - opaque filled surfaces are drawn without blending (an opaque colour blended over what is
//   behind it is that colour: software OpenGL would still read and mix every pixel);
// - the faces that no eye outside the model sees (SetHiddenSide) are left out while the camera
//   sees the whole model from outside: its near plane lies before all of it.
// Every other case is VTK's own.
#include <vtkOpenGLPolyDataMapper.h>

#include "HiddenSide.h"

class CTriangleMapper : public vtkOpenGLPolyDataMapper {
 public:
  static CTriangleMapper* New();
  vtkTypeMacro(CTriangleMapper, vtkOpenGLPolyDataMapper)

  // The faces of the input that may be left out (FindHiddenSide's answer for it); None draws
  // them all. Taken by the frames drawn afterwards.
  void SetHiddenSide(HiddenSide side) { m_hiddenSide = side; }
  // The faces the last frame left out.
  HiddenSide LeftOutInLastFrame() const { return m_leftOut; }

 protected:
  CTriangleMapper() = default;
  ~CTriangleMapper() override = default;
  void BuildIBO(vtkRenderer* renderer, vtkActor* actor, vtkPolyData* data) override;
  void RenderPiece(vtkRenderer* renderer, vtkActor* actor) override;

 private:
  CTriangleMapper(const CTriangleMapper&) = delete;
  void operator=(const CTriangleMapper&) = delete;

  HiddenSide m_hiddenSide = HiddenSide::None;
  HiddenSide m_leftOut = HiddenSide::None;
};

// True when data's polygons are all triangles over 32-bit indices and it has no other cells:
// the cell connectivity is then an index list of triangles as OpenGL draws them.
bool IsPlainTriangleSurface(vtkPolyData* data);
