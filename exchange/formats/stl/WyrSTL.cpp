#include "WyrSTL.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "MeshFunctions.h"
#include "StlBinaryDecoder.h"
#include "StlFacetWriter.h"
#include "StlFirstWord.h"
#include "StlStreamWriter.h"
#include "StlText.h"
#include "WyrAllocationFailure.h"
#include "WyrDialogCall.h"
#include "WyrInputFile.h"
#include "WyrLineReader.h"
#include "WyrOutputFile.h"
#include "WyrSTLExportOptionsDlg.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrSTL)
WYR_IMPLEMENT_ERROR_TEXT(WyrSTL)

namespace {

constexpr char kReadError[] = "Unable to read STL file";
constexpr char kWriteError[] = "Unable to write to STL file";
constexpr char kNoWindowError[] = "The STL export options cannot be asked: no window can be shown.";
constexpr size_t kReadChunk = size_t{1} << 20;
constexpr size_t kLineChunk = size_t{1} << 18;
constexpr size_t kSmallestChunk = size_t{1} << 12;
constexpr size_t kStlHeaderSize = 84;
// Facets are made in chunks of this many faces (under a megabyte each), on up to this many threads:
// enough to keep the writes busy, with a few megabytes in flight.
constexpr int kBinaryFacesPerChunk = 1 << 14;
constexpr int kAsciiFacesPerChunk = 1 << 12;
constexpr size_t kMaxWriterThreads = 8;
// The 80-byte header of the binary files we write: this text, then zeros.
constexpr char kBinaryHeaderText[] = "Binary STL file\nCreated by WyrLib from Varnek\n";

// A read buffer no larger than the file needs.
size_t ChunkFor(int64_t bytesLeft, size_t largest) { return WyrReadBufferSize(bytesLeft, kSmallestChunk, largest); }

// Reads a whole regular file as ASCII STL from its start (see ReadAsciiSolids).
bool ReadAsciiFile(FILE* file, ON_ClassArray<ON_Mesh>& meshes, long long& facets);

// Reads ASCII STL lines to their end, appending the valid mesh of each solid to the array and
// counting the facets read. False on a read error.
bool ReadAsciiSolids(WyrLineReader& reader, ON_ClassArray<ON_Mesh>& meshes, long long& facets);

// Reads the six lines of a facet after its "facet" line and adds the triangle. False when the file
// ends inside the facet.
bool ReadFacet(WyrLineReader& reader, ON_Mesh& mesh) {
  const char* line;
  size_t length;
  if (!reader.Next(line, length)) return false;  // outer loop
  float xyz[9];
  for (int i = 0; i < 3; ++i) {
    if (!reader.Next(line, length)) return false;
    ParseStlVertexLine(line, length, xyz + 3 * i);
  }
  for (int i = 0; i < 2; ++i)  // endloop, endfacet
    if (!reader.Next(line, length)) return false;
  AddTriangleToMesh(mesh, ON_3dPoint(xyz[0], xyz[1], xyz[2]), ON_3dPoint(xyz[3], xyz[4], xyz[5]),
                    ON_3dPoint(xyz[6], xyz[7], xyz[8]));
  return true;
}

// True when a regular file is exactly as long as the facet count in its header says: such a file
// is binary whatever its header's text (which may well start with "solid" or even "facet"). The
// file is back at its start afterwards.
bool HasBinaryStlSize(FILE* file, int64_t size) {
  if (size < int64_t{kStlHeaderSize}) return false;
  uint8_t header[kStlHeaderSize];
  const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
  if (std::fseek(file, 0, SEEK_SET) != 0 || !read) return false;
  const int64_t count = int64_t{header[80]} | int64_t{header[81]} << 8 | int64_t{header[82]} << 16 |
                        int64_t{header[83]} << 24;
  return size == int64_t{kStlHeaderSize} + static_cast<int64_t>(kStlFacetRecordSize) * count;
}

// The binary mesh read, in the array when it is valid. A facet with a coordinate that is not finite
// would make the whole mesh invalid: such facets are dropped first.
void StoreBinaryMesh(ON_Mesh& mesh, ON_ClassArray<ON_Mesh>& meshes) {
  bool valid = mesh.IsValid();
  if (!valid && StlDropNonFiniteFacets(mesh) > 0) valid = mesh.IsValid();
  if (valid) meshes.AppendNew() = std::move(mesh);
}

}  // namespace

int WyrSTL::STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) {
  WyrSTLFacetCounts counts;
  return STLToMesh(path, meshes, counts);
}

int WyrSTL::STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, WyrSTLFacetCounts& counts) try {
  WyrInputFile file(path, "r");
  if (!file.get()) {
    SetError("%s", kReadError);
    return 0;
  }
  const int64_t size = WyrBytesLeft(file.get());
  if (size == 0) {  // no STL file at all
    SetError("%s", kReadError);
    return 0;
  }
  counts = WyrSTLFacetCounts();
  ON_Mesh binaryMesh;
  StlBinaryDecoder decoder(binaryMesh, size < 0 ? -1 : std::max<int64_t>(size - int64_t{kStlHeaderSize}, 0));
  const size_t chunkSize = ChunkFor(size, kReadChunk);
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[chunkSize]);
  size_t got;
  if (HasBinaryStlSize(file.get(), size)) {
    while ((got = std::fread(chunk.get(), 1, chunkSize, file.get())) > 0) decoder.Feed(chunk.get(), got);
  } else {
    // One pass decides the form and, for binary files, reads the facets at the same time: the file
    // is ASCII as soon as a line starts with "facet"; until then its bytes are decoded as binary STL.
    StlFacetScanner scanner;
    // A file that is no regular file (a pipe, a terminal) cannot go back to its start once it is
    // ASCII: the bytes scanned are kept for the ASCII reader instead.
    const bool keepScanned = size < 0;
    std::vector<char> scanned;
    bool any = false;
    while ((got = std::fread(chunk.get(), 1, chunkSize, file.get())) > 0) {
      any = true;
      if (keepScanned) scanned.insert(scanned.end(), chunk.get(), chunk.get() + got);
      if (scanner.Feed(chunk.get(), got)) break;
      decoder.Feed(chunk.get(), got);
    }
    if (!std::ferror(file.get()) && !any) {  // an empty pipe
      SetError("%s", kReadError);
      return 0;
    }
    if (!std::ferror(file.get()) && (scanner.FoundFacet() || scanner.Finish())) {
      meshes.Destroy();
      chunk.reset();
      counts.binary = 0;
      bool read;
      if (keepScanned) {
        WyrLineReader reader(file.get(), kLineChunk, scanned);
        std::vector<char>().swap(scanned);  // the reader holds its own copy
        read = ReadAsciiSolids(reader, meshes, counts.read);
      } else {
        read = ReadAsciiFile(file.get(), meshes, counts.read);
      }
      if (read) return 1;
      meshes.Destroy();
      SetError("%s", kReadError);
      return 0;
    }
  }
  if (std::ferror(file.get())) {
    meshes.Destroy();
    SetError("%s", kReadError);
    return 0;
  }
  decoder.Finish();
  counts.binary = 1;
  counts.inHeader = decoder.HeaderCount();
  counts.read = decoder.FacetsRead();
  meshes.Destroy();
  StoreBinaryMesh(binaryMesh, meshes);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrSTL>(); }

int WyrSTL::STLToMesh(CString path, ON_Mesh& mesh) try {
  ON_ClassArray<ON_Mesh> meshes;
  if (!STLToMesh(path, meshes)) return 0;
  mesh.Destroy();
  if (meshes.Count() == 1) {
    mesh = std::move(meshes[0]);  // the same as appending it to the emptied mesh, without a copy
    return 1;
  }
  for (int i = 0; i < meshes.Count(); ++i) mesh.Append(meshes[i]);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrSTL>(); }

int WyrSTL::ReadBinarySTLFile(FILE* file, ON_Mesh& mesh) {
  const int64_t size = WyrBytesLeft(file);
  StlBinaryDecoder decoder(mesh, size < 0 ? -1 : std::max<int64_t>(size - int64_t{kStlHeaderSize}, 0));
  const size_t chunkSize = ChunkFor(size, kReadChunk);
  std::unique_ptr<uint8_t[]> chunk(new uint8_t[chunkSize]);
  size_t got;
  while ((got = std::fread(chunk.get(), 1, chunkSize, file)) > 0) decoder.Feed(chunk.get(), got);
  decoder.Finish();
  return std::ferror(file) ? 0 : 1;
}

int WyrSTL::ReadASCIISTLFile(FILE* file, ON_ClassArray<ON_Mesh>& meshes) {
  long long facets = 0;
  return ReadAsciiFile(file, meshes, facets) ? 1 : 0;
}

namespace {

bool ReadAsciiFile(FILE* file, ON_ClassArray<ON_Mesh>& meshes, long long& facets) {
  // A file that cannot go back to its start would be read from the middle, losing facets.
  if (std::fseek(file, 0, SEEK_SET) != 0) return false;
  std::clearerr(file);
  WyrLineReader reader(file, ChunkFor(WyrBytesLeft(file), kLineChunk));
  return ReadAsciiSolids(reader, meshes, facets);
}

bool ReadAsciiSolids(WyrLineReader& reader, ON_ClassArray<ON_Mesh>& meshes, long long& facets) {
  ON_CLocaleScope locale;
  ON_Mesh current;
  // After an end line the current mesh is moved into the array rather than copied; stored is its
  // index there while nothing has changed it since. A facet that follows without a "solid" line
  // joins the mesh, so it is brought back first.
  int stored = -1;
  const char* line;
  size_t length;
  bool inFacet = false;
  while (!inFacet && reader.Next(line, length)) {
    switch (StlLineKeyword(line, length)) {
      case StlKeyword::Solid:
        current.Destroy();
        stored = -1;
        break;
      case StlKeyword::EndSolid:
        if (stored >= 0) {
          meshes.Append(meshes[stored]);
        } else if (current.IsValid()) {
          meshes.AppendNew() = std::move(current);
          current.Destroy();
          stored = meshes.Count() - 1;
        }
        break;
      case StlKeyword::Facet:
        if (stored >= 0) {
          current = meshes[stored];
          stored = -1;
        }
        inFacet = !ReadFacet(reader, current);  // the file ends inside this facet
        if (!inFacet) ++facets;
        break;
      case StlKeyword::Other: break;
    }
  }
  if (reader.ReadFailed()) return false;
  // A file that ends without the solid's end line (cut short, or written without it) keeps the
  // solid's whole facets, as if the end line had come.
  if (stored < 0 && current.IsValid()) meshes.AppendNew() = std::move(current);
  return true;
}

}  // namespace

int WyrSTL::WriteFace(FILE* file, ON_3dPoint p1, ON_3dPoint p2, ON_3dPoint p3, int type) {
  float values[12];
  StlFacetValues(values, p1, p2, p3);
  if (type == 0) {
    char text[kStlFacetTextCapacity];
    const size_t n = StlFacetText(text, values, values + 3);
    return fwrite_unlocked(text, 1, n, file) == n ? 1 : 0;
  }
  uint8_t record[kStlFacetRecordSize];
  StlFacetRecord(record, values);
  return fwrite_unlocked(record, sizeof record, 1, file) == 1 ? 1 : 0;
}

int WyrSTL::MeshToSTL(const ON_Mesh& mesh, CString path, int type) try {
  WyrOutputFile file(path);
  if (!file.IsOpen() || !WriteStlStream(file.Stream(), mesh, type) || !file.Commit()) {
    SetError("%s", kWriteError);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrSTL>(); }

bool WriteStlStream(FILE* stream, const ON_Mesh& mesh, int type) {
  ON_CLocaleScope locale;
  const ON_Mesh* source = &mesh;
  ON_Mesh triangles;
  if (mesh.QuadCount() > 0) {
    triangles = mesh;
    triangles.ConvertQuadsToTriangles();
    source = &triangles;
  }
  const StlTriangles triangleFaces = {source->m_V.Array(), source->m_V.Count(), source->m_F.Array(),
                                      source->m_F.Count()};
  if (type != 0) {
    // A face that points outside the vertex array cannot be written; the count says so.
    const uint32_t written = StlWrittenFacetCount(triangleFaces);
    uint8_t header[kStlHeaderSize] = {};
    std::memcpy(header, kBinaryHeaderText, sizeof kBinaryHeaderText - 1);
    for (int i = 0; i < 4; ++i) header[80 + i] = static_cast<uint8_t>(written >> (8 * i));
    return std::fwrite(header, 1, sizeof header, stream) == sizeof header &&
           WriteStlFacets(stream, triangleFaces, true, kBinaryFacesPerChunk, kMaxWriterThreads);
  }
  return std::fputs("solid\n", stream) >= 0 &&
         WriteStlFacets(stream, triangleFaces, false, kAsciiFacesPerChunk, kMaxWriterThreads) &&
         std::fputs("endsolid\n", stream) >= 0;
}

int WyrSTL::MeshToSTL(const ON_ClassArray<ON_Mesh>& meshes, CString path, int type) try {
  if (meshes.Count() == 1) return MeshToSTL(meshes[0], path, type);
  ON_Mesh joined;
  for (int i = 0; i < meshes.Count(); ++i) joined.Append(meshes[i]);
  return MeshToSTL(joined, path, type);
} catch (...) { return WyrAllocationFailed<WyrSTL>(); }

int WyrSTL::GetSTLExportOptions(int& type, const HWND* parent) try {
  return WyrRunOptionsDialog<WyrSTLExportOptionsDlg>(
      parent, &SetError, kNoWindowError, [&](WyrSTLExportOptionsDlg& d) { d.m_fileType = type; },
      [&](const WyrSTLExportOptionsDlg& d) { type = d.m_fileType; });
} catch (...) { return WyrAllocationFailed<WyrSTL>(); }
