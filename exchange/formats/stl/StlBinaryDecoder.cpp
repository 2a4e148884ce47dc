#include "StlBinaryDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "opennurbs_mesh.h"

namespace {

constexpr size_t kHeaderSize = 84;
constexpr size_t kFacetSize = 50;
constexpr size_t kVerticesOffset = 12;
// Facets whose room is reserved at once when the file's size is unknown.
constexpr int64_t kUnknownSizeStep = 1 << 16;
// Vertex indices are int: three per facet.
constexpr int64_t kMaxFacets = INT_MAX / 3;

static_assert(sizeof(ON_3fPoint) == 3 * sizeof(float), "vertices are three packed floats");

uint32_t LittleEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

StlBinaryDecoder::StlBinaryDecoder(ON_Mesh& mesh, int64_t bytesAfterHeader)
    : m_mesh(mesh), m_bytesAfterHeader(bytesAfterHeader) {
  m_mesh.Destroy();
}

int64_t StlBinaryDecoder::FacetLimit(uint32_t headerCount, int64_t bytesAfterHeader) {
  int64_t limit = headerCount;
  if (bytesAfterHeader >= 0) limit = std::min<int64_t>(limit, bytesAfterHeader / static_cast<int64_t>(kFacetSize));
  return std::min(limit, kMaxFacets);
}

void StlBinaryDecoder::Start() {
  m_started = true;
  m_pendingSize = 0;
  m_headerCount = LittleEndian32(m_pending + 80);
  m_limit = FacetLimit(m_headerCount, m_bytesAfterHeader);
  if (m_bytesAfterHeader >= 0 && m_limit > 0) {
    // The facets fill every slot up to the limit: raw memory spares the arrays' zero fill.
    auto* faces = static_cast<ON_MeshFace*>(onmalloc(static_cast<size_t>(m_limit) * sizeof(ON_MeshFace)));
    auto* vertices = static_cast<ON_3fPoint*>(onmalloc(static_cast<size_t>(3 * m_limit) * sizeof(ON_3fPoint)));
    if (faces && vertices) {
      m_mesh.m_F.SetArray(faces, 0, static_cast<int>(m_limit));
      m_mesh.m_V.SetArray(vertices, 0, static_cast<int>(3 * m_limit));
      return;
    }
    onfree(faces);
    onfree(vertices);
  }
  const int64_t room = m_bytesAfterHeader >= 0 ? m_limit : std::min(m_limit, kUnknownSizeStep);
  m_mesh.m_F.Reserve(static_cast<size_t>(room));
  m_mesh.m_V.Reserve(static_cast<size_t>(3 * room));
}

void StlBinaryDecoder::DecodeFacets(const uint8_t* data, size_t count) {
  const int64_t needed = m_decoded + static_cast<int64_t>(count);
  if (needed > m_mesh.m_F.Capacity()) {  // only when the file's size is unknown
    const int64_t room = std::min(std::max<int64_t>(needed, 2 * int64_t{m_mesh.m_F.Capacity()}), m_limit);
    m_mesh.m_F.Reserve(static_cast<size_t>(room));
    m_mesh.m_V.Reserve(static_cast<size_t>(3 * room));
  }
  ON_3fPoint* v = m_mesh.m_V.Array() + 3 * m_decoded;
  ON_MeshFace* f = m_mesh.m_F.Array() + m_decoded;
  int index = static_cast<int>(3 * m_decoded);
  for (size_t i = 0; i < count; ++i, data += kFacetSize, v += 3, ++f, index += 3) {
    std::memcpy(static_cast<void*>(v), data + kVerticesOffset, 3 * sizeof(ON_3fPoint));
    f->vi[0] = index;
    f->vi[1] = index + 1;
    f->vi[2] = index + 2;
    f->vi[3] = index + 2;
  }
  m_decoded = needed;
}

void StlBinaryDecoder::Feed(const uint8_t* data, size_t size) {
  while (size > 0) {
    if (!m_started) {
      const size_t take = std::min(kHeaderSize - m_pendingSize, size);
      std::memcpy(m_pending + m_pendingSize, data, take);
      m_pendingSize += take;
      data += take;
      size -= take;
      if (m_pendingSize == kHeaderSize) Start();
      continue;
    }
    if (m_decoded == m_limit) return;  // the rest of the file is not part of the facets
    if (m_pendingSize > 0) {
      const size_t take = std::min(kFacetSize - m_pendingSize, size);
      std::memcpy(m_pending + m_pendingSize, data, take);
      m_pendingSize += take;
      data += take;
      size -= take;
      if (m_pendingSize < kFacetSize) return;
      DecodeFacets(m_pending, 1);
      m_pendingSize = 0;
      continue;
    }
    const size_t whole = static_cast<size_t>(std::min<int64_t>(size / kFacetSize, m_limit - m_decoded));
    DecodeFacets(data, whole);
    data += whole * kFacetSize;
    size -= whole * kFacetSize;
    if (m_decoded < m_limit && size > 0) {
      std::memcpy(m_pending, data, size);
      m_pendingSize = size;
      return;
    }
  }
}

void StlBinaryDecoder::Finish() {
  m_mesh.m_V.SetCount(static_cast<int>(3 * m_decoded));
  m_mesh.m_F.SetCount(static_cast<int>(m_decoded));
  if (m_decoded < m_limit) {  // the file ended early: give back the slots never filled
    m_mesh.m_V.Shrink();
    m_mesh.m_F.Shrink();
  }
}

namespace {

bool IsFinitePoint(const ON_3fPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

int64_t StlDropNonFiniteFacets(ON_Mesh& mesh) {
  const int facets = mesh.m_F.Count();
  ON_3fPoint* v = mesh.m_V.Array();
  int kept = 0;
  for (int k = 0; k < facets; ++k) {
    const ON_3fPoint* corners = v + 3 * k;
    if (!IsFinitePoint(corners[0]) || !IsFinitePoint(corners[1]) || !IsFinitePoint(corners[2])) continue;
    if (kept != k) std::memmove(static_cast<void*>(v + 3 * kept), corners, 3 * sizeof(ON_3fPoint));
    ON_MeshFace& f = mesh.m_F[kept];
    f.vi[0] = 3 * kept;
    f.vi[1] = 3 * kept + 1;
    f.vi[2] = f.vi[3] = 3 * kept + 2;
    ++kept;
  }
  mesh.m_F.SetCount(kept);
  mesh.m_V.SetCount(3 * kept);
  if (kept < facets) mesh.DestroyRuntimeCache(true);
  return facets - kept;
}
