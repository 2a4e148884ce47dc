#pragma once
#include <cstdio>

#include "CString.h"
#include "MfcTypes.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_mesh.h"
#include "opennurbs_point.h"

// What reading an STL file found besides its meshes: enough to tell a file without facets and a
// binary file cut short from a whole one.
struct WyrSTLFacetCounts {
  int binary = 0;                // 1 when the file was read as binary STL
  long long inHeader = 0;        // binary: the facet count its header gives
  long long read = 0;            // facets read whole, the dropped ones (degenerate, not finite) too
};

// STL files, ASCII and binary, to and from OpenNURBS meshes. Results: 1 success, 0 failure (the
// reason in GetError).
class WYRLIB_API WyrSTL {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrSTL)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Reads a file: one mesh per solid of an ASCII file, one mesh for a binary file. A file whose size
  // is that of its header's facet count is binary; otherwise it is ASCII when a line starts with the
  // word "facet". An ASCII solid whose end line is missing keeps its whole facets. Meshes that are
  // not valid are left out, so a file without any facets gives an empty array and 1. Fails on a file
  // that cannot be read and on an empty (0-byte) file; the array is emptied first, unless the
  // file cannot be opened or is empty.
  static int STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
  // The same, telling also what the file held (counts are set on success).
  static int STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, WyrSTLFacetCounts& counts);
  // Reads a file and puts all its meshes, joined, into mesh; mesh is untouched on failure.
  static int STLToMesh(CString path, ON_Mesh& mesh);
  // Writes the meshes joined into one: type 0 ASCII, any other value binary.
  static int MeshToSTL(const ON_ClassArray<ON_Mesh>& meshes, CString path, int type);
  static int MeshToSTL(const ON_Mesh& mesh, CString path, int type);
  // Asks for the file type (0 ASCII, 1 binary) in the STL Export Options dialog, preset with type.
  // 1 after OK with the choice in type; 0 after Cancel (type untouched) or when no window can be
  // shown. With a null parent the application's active window owns the dialog.
  static int GetSTLExportOptions(int& type, const HWND* parent);

 protected:
  // Reads binary STL from the file's position into mesh, which it replaces.
  static int ReadBinarySTLFile(FILE* file, ON_Mesh& mesh);
  // Reads the whole file as ASCII STL, appending the valid meshes to the array.
  static int ReadASCIISTLFile(FILE* file, ON_ClassArray<ON_Mesh>& meshes);
  // Writes one facet with its normal: type 0 ASCII, otherwise binary. 0 when the write fails.
  static int WriteFace(FILE* file, ON_3dPoint p1, ON_3dPoint p2, ON_3dPoint p3, int type);
};
