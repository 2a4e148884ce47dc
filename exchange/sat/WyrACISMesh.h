#pragma once
// Meshes as ACIS SAT text (version 4.00): every mesh face becomes a planar face bounded by
// straight edges, one body per mesh. The record lines are filled in while the mesh topology is
// walked; no entity graph is built. Results: 1 success, 0 failure (the reason in GetError;
// "Insufficient memory" when memory runs out, which no function lets out as an exception).
#include <cstdio>
#include <vector>

#include "CArray.h"
#include "CString.h"
#include "CStringArray.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_mesh.h"

class WyrProgress;

// The records of one mesh face: a face, its loop, its plane and its 3 or 4 coedges.
struct stWyrSATPlanarFace {
  int isQuad = 0;
  int faceIndex = 0;
  int nextFaceIndex = -1;  // -1 for the last face
  int loopIndex = 0;
  int surfaceIndex = 0;
  int coedgeIndex[4] = {0, 0, 0, 0};     // a triangle repeats its third coedge
  int coedgeReversed[4] = {0, 0, 0, 0};  // side k runs against its topological edge
  int edgeIndex[4] = {0, 0, 0, 0};
  double point[4][3] = {};  // the corner at the end of each side; a triangle repeats its third
  double normal[3] = {};
  double uDirection[3] = {};  // point 1 - point 0
  int partnerIndex[4] = {-1, -1, -1, -1};

  int SideCount() const { return isQuad ? 4 : 3; }
};

// The records of one topological edge.
struct stWyrSATEdge {
  int edgeIndex = 0;
  int startVertexIndex = 0;
  int endVertexIndex = 0;
};

// The record lines of one body, each ending with a line feed; line 0 is the body record.
class WYRLIB_API WyrBodyStrings : public CStringArray {};

class WYRLIB_API WyrACISMesh {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrACISMesh)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // One body. With showProgress the progress window shows the work on the mesh.
  static int MeshToSAT(const ON_Mesh& mesh, CString path, int showProgress);
  // One body per mesh, or with join (and more than one mesh) one body of all meshes appended
  // and their identical vertices combined.
  static int MeshToSAT(const ON_ClassArray<ON_Mesh>& meshes, CString path, int join, int showProgress);

  // Appends the record lines of one body numbered from nextIndex (the body record itself is
  // bodyIndex); on return bodyIndex is one higher and nextIndex the first index after the body.
  // Faces that the mesh topology finds degenerate (no area, or vertex indices outside the
  // mesh) are left out. 1, or 0 with "Insufficient memory" when memory runs out.
  static int CreateBodyStrings(const ON_Mesh& mesh, WyrBodyStrings* strings, int& bodyIndex, int& nextIndex,
                               int showProgress);
  // Writes the header, the body records of all bodies, then their other records, and the end
  // marker. 0 with "Unable to write to file" when the file cannot be opened or written.
  static int WriteSATFile(int bodies, CArray<WyrBodyStrings, WyrBodyStrings>& bodyStrings, const CString& path);
  // The three header lines (the path is not used). 1 when they were written.
  static int WriteStart(const CString& path, FILE* file, int bodies);
  // The end marker; closes the file. 1 when everything reached the file.
  static int WriteEnd(FILE* file);

 protected:
  friend class WyrACISMeshBody;  // writes the records of one body

  // Pairs the coedges of faces that share an edge; a side whose edge no other face uses keeps -1.
  // With more than two faces on an edge a side's partner is the last other face's (in face order)
  // and every other face's side names the side looked at last.
  static void SetCoedgePartners(stWyrSATPlanarFace* faces, int faceCount, int showProgress, WyrProgress& progress);
  // For every edge record from firstEdgeIndex on, the first coedge on it (faces in order, their
  // sides in order), or -1.
  static std::vector<int> GetCoedgesFromEdges(const stWyrSATPlanarFace* faces, int faceCount, int firstEdgeIndex,
                                              int edgeCount);
  // For every vertex record from firstVertexIndex on, the first edge record (in edge order) that
  // starts or ends at it, or -1.
  static std::vector<int> GetEdgesFromVertices(const stWyrSATEdge* edges, int edgeCount, int firstVertexIndex,
                                               int vertexCount);
};
