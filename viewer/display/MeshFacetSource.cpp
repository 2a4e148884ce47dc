/*
 * Feeds a mesh into a VTK pipeline, converting it to polygon data only when output is requested.
 */
#include "MeshFacetSource.h"

#include <vtkInformationVector.h>
#include <vtkObjectFactory.h>
#include <vtkPolyData.h>

#include "MeshToDisplayPolyData.h"

vtkStandardNewMacro(CMeshFacetSource);

CMeshFacetSource::CMeshFacetSource() { SetNumberOfInputPorts(0); }

void CMeshFacetSource::SetMesh(const ON_Mesh* mesh) {
  // Setting the same mesh again leaves the modification time alone, so finished output is not made
  // anew.
  if (Mesh == mesh) return;
  Mesh = mesh;
  Modified();
}

int CMeshFacetSource::RequestData(vtkInformation*, vtkInformationVector**, vtkInformationVector* output) {
  vtkPolyData* data = vtkPolyData::GetData(output);
  if (!data) return 0;
  data->Initialize();
  if (Mesh) MeshToBorrowingPolyData(*Mesh, data);
  return 1;
}
