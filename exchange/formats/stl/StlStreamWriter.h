#pragma once
// Writing a mesh as STL to a stream the caller opened (WyrSTL::MeshToSTL writes files through it;
// the Zyn converter writes its unnamed temporary file with it). Defined in WyrSTL.cpp.
#include <cstdio>

#include "opennurbs_mesh.h"

// Writes the mesh, quads split into triangles: type 0 ASCII, any other value binary. False when a
// write fails.
bool WriteStlStream(FILE* stream, const ON_Mesh& mesh, int type);
