#pragma once
// Writing the facets of a triangle mesh as STL, binary records or ASCII text: made in chunks on
// worker threads for large meshes, written in order by the calling thread.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "opennurbs_mesh.h"
#include "opennurbs_point.h"

class WyrChunkBuffer;

// A binary facet record: normal and three vertices as single precision numbers, little-endian, then
// an attribute word that is zero.
constexpr size_t kStlFacetRecordSize = 50;

// The unit normal of the triangle (p1, p2, p3) that facets carry: bit for bit the kernel's
// ON_3dVector::PerpendicularTo, the zero vector for a degenerate triangle.
ON_3dVector StlFacetNormal(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3);

// The twelve numbers of the facet (p1, p2, p3): its normal, then the three points, in single
// precision. The normal is the kernel's unit normal of the points (ON_3dVector::PerpendicularTo):
// the zero vector for a degenerate triangle.
void StlFacetValues(float values[12], const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3);

// The binary record of the facet whose numbers StlFacetValues gave.
void StlFacetRecord(uint8_t record[kStlFacetRecordSize], const float values[12]);

// The faces of a triangle mesh (vi[0], vi[1], vi[2] of every face are its corners).
struct StlTriangles {
  const ON_3fPoint* vertices;
  int vertexCount;
  const ON_MeshFace* faces;
  int faceCount;
};

// Whether the face's corners are all inside the vertex array; faces that are not cannot be written.
inline bool StlFaceIndicesValid(const ON_MeshFace& face, int vertexCount) {
  for (int i = 0; i < 3; ++i)
    if (face.vi[i] < 0 || face.vi[i] >= vertexCount) return false;
  return true;
}

// Faces of the mesh that are written: those with valid indices.
uint32_t StlWrittenFacetCount(const StlTriangles& mesh);

// Adds the facets of faces first to last - 1 to out in order, as binary records or as ASCII text,
// leaving out the faces whose indices are not valid.
void AppendStlFacets(const StlTriangles& mesh, int first, int last, bool binary, WyrChunkBuffer& out);

// Writes the facets of all the mesh's faces with valid indices to file, in order, as binary records
// or ASCII text: made in chunks of facesPerChunk faces, on up to maxThreads worker threads when
// there are several chunks, while this thread writes them. False when a write fails.
bool WriteStlFacets(FILE* file, const StlTriangles& mesh, bool binary, int facesPerChunk, size_t maxThreads);
