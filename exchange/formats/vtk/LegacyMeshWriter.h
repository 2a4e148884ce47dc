#pragma once
// Writes a mesh as legacy VTK polygon data (file version 4.2) straight into an output file, without
// building VTK polydata first. The bytes are those VTK's vtkPolyDataWriter writes for the polydata
// that MeshToPolyData makes of the mesh without topology: the points in single precision, one
// polygon of three or four points per face; ASCII numbers as "%g" gives them, nine values to a
// line, binary values big-endian. Internal.
#include "opennurbs_mesh.h"

class WyrOutputFile;

// Writes header (the file's second line), then the mesh as ASCII or binary data; false when a
// write to file fails. The mesh must be valid.
bool WriteLegacyMesh(const ON_Mesh& mesh, const char* header, bool binary, WyrOutputFile& file);
