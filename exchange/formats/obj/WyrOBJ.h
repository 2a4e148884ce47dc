#pragma once
#include "CString.h"
#include "CStringArray.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_color.h"
#include "opennurbs_mesh.h"

// Wavefront OBJ files: vertex positions, faces and group names are read into meshes (triangles and
// quads as they are, faces of more corners split into triangles); meshes are written as OBJ files, optionally with an MTL file that gives every written
// object a flat colour. Results: 1 success, 0 failure (the reason in GetError).
class WYRLIB_API WyrOBJ {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrOBJ)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Reads every face of the file into one mesh, which replaces mesh. Fails with the mesh untouched
  // when the file cannot be read or gives no valid mesh (a file without faces, for one).
  static int OBJToMesh(CString path, ON_Mesh& mesh);
  // Empties the array and appends one mesh per group (in the order the groups first appear), then
  // the mesh of the faces outside any group; meshes that are not valid are left out. A face under
  // several group names goes into each of their meshes. Fails, with the array untouched, when the
  // file cannot be read, or when its group lines would copy more faces than its size allows (a
  // small file naming thousands of groups before thousands of faces).
  static int OBJToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
  // Writes one mesh as the group "Object1"; with writeMaterials the MTL file is written first and
  // the group uses its one material.
  static int MeshToOBJ(const ON_Mesh& mesh, CString path, int writeMaterials);
  // Writes the meshes into one file: joined into one mesh when join is nonzero (or when there is one
  // mesh), else one group "Object<k>" per mesh, with material "Material<k>" when writeMaterials.
  static int MeshToOBJ(ON_ClassArray<ON_Mesh>& meshes, CString path, int writeMaterials, int join);
  // Writes the MTL file beside the OBJ file, one material per colour, and returns its name (the OBJ
  // file's base name with ".mtl", spaces replaced by hyphens) in mtlName.
  static int WriteMTLFile(CString objPath, const ON_SimpleArray<ON_Color>& colors, CString& mtlName);

 protected:
  // Parses a face line ("f 1 2/7 3//4 [5]"): 1 with the 1-based vertex numbers of its first four
  // references (v4 is -1 when it has three) when each lies from 1 to vertexCount, else 0 (outputs
  // untouched).
  static int GetVertexNumbers(const char* line, int vertexCount, int& v1, int& v2, int& v3, int& v4);
  // Replaces names with the names of a group line ("g name1 name2 ..."), split at spaces.
  static void GetLineGroupNames(const char* line, CStringArray& names);
  // Appends to allNames each of names that it does not hold yet.
  static void AddToGroupNames(const CStringArray& names, CStringArray& allNames);
};
