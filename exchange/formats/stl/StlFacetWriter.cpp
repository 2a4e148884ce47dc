#include "StlFacetWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "StlText.h"
#include "WyrChunkPipeline.h"

namespace {

// The cross product as the kernel's ON_CrossProduct forms it, operation for operation.
inline ON_3dVector Cross(const ON_3dVector& a, const ON_3dVector& b) {
  return ON_3dVector(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}

// v divided by its length as ON_3dVector::Unitize does it, when the length is a normal finite
// number; false (v unchanged) otherwise, where the kernel takes special care.
inline bool UnitizeOrdinary(ON_3dVector& v) {
  // ON_Length3d: the largest magnitude first, the others scaled by it.
  double x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
  if (y >= x && y >= z) std::swap(x, y);
  else if (z >= x && z >= y) std::swap(x, z);
  if (!(x > ON_DBL_MIN)) return false;
  y /= x;
  z /= x;
  const double d = x * std::sqrt(1.0 + y * y + z * z);
  if (!std::isfinite(d) || !(d > ON_DBL_MIN)) return false;
  v.x /= d, v.y /= d, v.z /= d;
  return true;
}

// The kernel's unit normal of the triangle (ON_3dVector::PerpendicularTo; the zero vector for a
// degenerate triangle), bit for bit, with less work for most triangles. The kernel unitises the
// cross products of the three pairs of edges and keeps the one that is the least out of
// perpendicular to the edges, the first of equals. The three are equal in exact arithmetic, and
// come out equal whenever their products are exact, as they mostly are for the differences of
// single precision points: then their errors are equal too, the kernel keeps the first, and only
// that one needs unitising. Any other triangle takes the kernel's own path.
inline ON_3dVector FacetNormal(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3) {
  const ON_3dVector e0(p3.x - p2.x, p3.y - p2.y, p3.z - p2.z);
  const ON_3dVector e1(p1.x - p3.x, p1.y - p3.y, p1.z - p3.z);
  const ON_3dVector e2(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
  ON_3dVector n0 = Cross(e1, e2);
  const ON_3dVector n1 = Cross(e2, e0), n2 = Cross(e0, e1);
  const bool bEqual = n0.x == n1.x && n0.y == n1.y && n0.z == n1.z && n0.x == n2.x && n0.y == n2.y && n0.z == n2.z;
  if (bEqual && UnitizeOrdinary(n0)) return n0;
  ON_3dVector normal;
  normal.PerpendicularTo(p1, p2, p3);
  return normal;
}

// Inlined into the loop below: a facet costs little besides its normal.
inline void FacetValues(float values[12], const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3) {
  const ON_3dVector normal = FacetNormal(p1, p2, p3);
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

ON_3dVector StlFacetNormal(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3) {
  return FacetNormal(p1, p2, p3);
}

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
