#pragma once
#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_mesh.h"

struct ToolkitFile;
struct ToolkitDatabase;

// 3D Studio mesh files (3DS). Every triangle-mesh object of a file is read into a mesh; meshes are
// written as named triangle-mesh objects, split into parts when they exceed the format's 16-bit
// counts. Results: 1 success, 0 failure (the reason in GetError).
//
// Writing runs as a session: WriteStart, AddMesh for each mesh, WriteEnd. One session at a time in
// the process; reading between the steps of a session is not allowed (it clears the toolkit's
// pending errors).
class WYRLIB_API Wyr3DS {
  WYR_DECLARE_TRIVIAL_MEMBERS(Wyr3DS)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Appends one mesh per valid triangle-mesh object of the file; the meshes already in the array
  // stay (also those appended before a failure).
  static int _3DSToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
  // Reads the file and puts all its meshes, joined, into mesh; mesh is untouched on failure.
  static int _3DSToMesh(CString path, ON_Mesh& mesh);

  // Opens the write session: the file, and an empty mesh database.
  static int WriteStart(CString path);
  // Adds the mesh (quads split into triangles) as the object name (10 characters at most), or as
  // parts "name-1", "name-2", ... when it has 65535 vertices or faces or more.
  static int AddMesh(const ON_Mesh& mesh, CString name);
  // Splits the mesh into parts of at most maxVertices vertices and maxTriangles triangles and adds
  // each as "name-<part from 1>". Fails ("Invalid mesh", or the toolkit's text) when the mesh
  // cannot be split or a part cannot be built or added.
  static int AddMeshPartition(const ON_Mesh& mesh, CString name, int maxVertices, int maxTriangles);
  // The mesh of one part of a partitioned mesh, its vertices compacted; "Invalid mesh" when not valid.
  static int GetMeshPartition(const ON_Mesh& mesh, int part, ON_Mesh& result);
  // Writes the database to the file, closes the file and releases the database, all of which is
  // done even when one step fails.
  static int WriteEnd();

  // A session with the one object "Mesh". When the mesh cannot be added the session ends without
  // writing its database, and the call fails with the reason.
  static int MeshTo3DS(const ON_Mesh& mesh, CString path);
  // A session with one object per mesh, "Mesh 0", "Mesh 1", ...; fails like the above when a mesh
  // cannot be added.
  static int MeshTo3DS(const ON_ClassArray<ON_Mesh>& meshes, CString path);

  // 1 when the toolkit has no pending error; else the text of its oldest one goes to the error
  // text and the result is 0.
  static int ErrorHandler();

 protected:
  // Ends the session without writing its database: closes the toolkit's files, releases the
  // database.
  static void AbandonSession();

  static ToolkitFile* OutputFile;
  static ToolkitDatabase* OutputDatabase;
};
