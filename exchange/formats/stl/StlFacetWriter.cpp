#include "StlFacetWriter.h"

#include <algorithm>
#include <cstring>

#include "StlText.h"
#include "WyrChunkPipeline.h"

namespace {

// Inlined into the loop below: a facet costs little besides its normal.
inline void FacetValues(float values[12], const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3) {
  ON_3dVector normal;
  normal.PerpendicularTo(p1, p2, p3);  // the zero vector for a degenerate triangle
  values[0] = static_cast<float>(normal.x), values[1] = static_cast<float>(normal.y);
  values[2] = static_cast<float>(normal.z);
  values[3] = static_cast<float>(p1.x), values[4] = static_cast<float>(p1.y), values[5] = static_cast<float>(p1.z);
  values[6] = static_cast<float>(p2.x), values[7] = static_cast<float>(p2.y), values[8] = static_cast<float>(p2.z);
  values[9] = static_cast<float>(p3.x), values[10] = static_cast<float>(p3.y), values[11] = static_cast<float>(p3.z);
}

inline void FacetRecord(uint8_t* record, const float values[12]) {
  std::memcpy(record, values, 12 * sizeof(float));  // little-endian host, as the format
  record[48] = 0;
  record[49] = 0;
}

}  // namespace

void StlFacetValues(float values[12], const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3) {
  FacetValues(values, p1, p2, p3);
}

void StlFacetRecord(uint8_t record[kStlFacetRecordSize], const float values[12]) { FacetRecord(record, values); }

uint32_t StlWrittenFacetCount(const StlTriangles& mesh) {
  uint32_t count = 0;
  for (int i = 0; i < mesh.faceCount; ++i) count += StlFaceIndicesValid(mesh.faces[i], mesh.vertexCount) ? 1 : 0;
  return count;
}

namespace {

template <class PutFacet>
void ForEachFacet(const StlTriangles& mesh, int first, int last, PutFacet put) {
  const ON_3fPoint* v = mesh.vertices;
  for (int i = first; i < last; ++i) {
    const ON_MeshFace& face = mesh.faces[i];
    if (!StlFaceIndicesValid(face, mesh.vertexCount)) continue;
    float values[12];
    FacetValues(values, ON_3dPoint(v[face.vi[0]]), ON_3dPoint(v[face.vi[1]]), ON_3dPoint(v[face.vi[2]]));
    put(values);
  }
}

}  // namespace

void AppendStlFacets(const StlTriangles& mesh, int first, int last, bool binary, WyrChunkBuffer& out) {
  if (last <= first) return;
  if (binary) {
    uint8_t* const start = out.Room(static_cast<size_t>(last - first) * kStlFacetRecordSize);
    uint8_t* record = start;
    ForEachFacet(mesh, first, last, [&](const float values[12]) {
      FacetRecord(record, values);
      record += kStlFacetRecordSize;
    });
    out.Add(static_cast<size_t>(record - start));
    return;
  }
  // ASCII text: the room for the longest facet, then what it took.
  ForEachFacet(mesh, first, last, [&](const float values[12]) {
    out.Add(StlFacetText(reinterpret_cast<char*>(out.Room(kStlFacetTextCapacity)), values, values + 3));
  });
}

bool WriteStlFacets(FILE* file, const StlTriangles& mesh, bool binary, int facesPerChunk, size_t maxThreads) {
  if (mesh.faceCount <= 0) return true;
  const int64_t perChunk = std::max(facesPerChunk, 1);
  const size_t chunks = static_cast<size_t>((mesh.faceCount + perChunk - 1) / perChunk);
  return WyrWriteChunksInOrder(
      chunks, WyrWorkerThreadsFor(chunks, maxThreads),
      [&](size_t chunk, WyrChunkBuffer& out) {
        const int64_t first = static_cast<int64_t>(chunk) * perChunk;
        const int64_t last = std::min<int64_t>(first + perChunk, mesh.faceCount);
        AppendStlFacets(mesh, static_cast<int>(first), static_cast<int>(last), binary, out);
      },
      [&](const WyrChunkBuffer& out) {
        return out.Size() == 0 || std::fwrite(out.Data(), 1, out.Size(), file) == out.Size();
      });
}
