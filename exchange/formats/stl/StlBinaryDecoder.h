#pragma once
// Decodes binary STL bytes, fed in pieces of any size, straight into a mesh: every facet brings its
// own three vertices (nothing merged); normals and attribute bytes are ignored.
#include <cstddef>
#include <cstdint>

class ON_Mesh;

class StlBinaryDecoder {
 public:
  // bytesAfterHeader: how many bytes follow the 84-byte header in the file, which limits the facet
  // count; a negative value when that is unknown (not a regular file).
  StlBinaryDecoder(ON_Mesh& mesh, int64_t bytesAfterHeader);

  void Feed(const uint8_t* data, size_t size);
  // Gives the mesh the facets read; a facet cut off by the end of the bytes is dropped.
  void Finish();

  // The facet count of the header (0 until the header is read) and the facets read whole so far.
  uint32_t HeaderCount() const { return m_headerCount; }
  int64_t FacetsRead() const { return m_decoded; }

  // Whole facets the header's count and the file's size allow.
  static int64_t FacetLimit(uint32_t headerCount, int64_t bytesAfterHeader);

 private:
  void Start();
  void DecodeFacets(const uint8_t* data, size_t count);

  ON_Mesh& m_mesh;
  int64_t m_bytesAfterHeader;
  uint8_t m_pending[84];  // the header, then a facet cut by the end of a piece
  size_t m_pendingSize = 0;
  bool m_started = false;
  uint32_t m_headerCount = 0;
  int64_t m_limit = 0;     // facets to read
  int64_t m_decoded = 0;   // facets read
};

// Drops the facets of a mesh made by StlBinaryDecoder (facet k on vertices 3k, 3k+1, 3k+2) that have
// a coordinate that is not finite, keeping the others in order. Returns the number dropped.
int64_t StlDropNonFiniteFacets(ON_Mesh& mesh);
