#pragma once
// CMeshFacetSource: a pipeline source whose output is a mesh as MeshToDisplayPolyData gives it
// (every vertex a point, every face a polygon), its points read from the mesh's memory in place.
// Made only when something downstream first asks for it.
#include <vtkPolyDataAlgorithm.h>

class ON_Mesh;

class CMeshFacetSource : public vtkPolyDataAlgorithm {
 public:
  static CMeshFacetSource* New();
  vtkTypeMacro(CMeshFacetSource, vtkPolyDataAlgorithm)

  // The mesh must outlive the source unchanged.
  void SetMesh(const ON_Mesh* mesh);

 protected:
  CMeshFacetSource();
  ~CMeshFacetSource() override = default;
  int RequestData(vtkInformation* request, vtkInformationVector** inputs, vtkInformationVector* output) override;

 private:
  CMeshFacetSource(const CMeshFacetSource&) = delete;
  void operator=(const CMeshFacetSource&) = delete;

  const ON_Mesh* Mesh = nullptr;
};
