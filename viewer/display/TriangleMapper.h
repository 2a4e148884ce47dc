#pragma once
// CTriangleMapper: VTK's OpenGL polygon-data mapper, except that surfaces made of triangles only,
// stored with 32-bit cell indices (what MeshToMergedPolyData makes of a triangle mesh), give their
// cell indices to OpenGL as they are. VTK's own mapper copies them one cell at a time into a
// growing index list first: on a million triangles that is a quarter of the first frame, and the
// list, grown by doubling, is held twice at its largest. Every other case is VTK's own.
#include <vtkOpenGLPolyDataMapper.h>

class CTriangleMapper : public vtkOpenGLPolyDataMapper {
 public:
  static CTriangleMapper* New();
  vtkTypeMacro(CTriangleMapper, vtkOpenGLPolyDataMapper)

 protected:
  CTriangleMapper() = default;
  ~CTriangleMapper() override = default;
  void BuildIBO(vtkRenderer* renderer, vtkActor* actor, vtkPolyData* data) override;

 private:
  CTriangleMapper(const CTriangleMapper&) = delete;
  void operator=(const CTriangleMapper&) = delete;
};

// True when data's polygons are all triangles over 32-bit indices and it has no other cells:
// the cell connectivity is then an index list of triangles as OpenGL draws them.
bool IsPlainTriangleSurface(vtkPolyData* data);
