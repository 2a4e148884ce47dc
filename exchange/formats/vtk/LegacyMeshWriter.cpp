/*
 * Turns a mesh into the text or binary form of a legacy VTK polygon file. WriteLegacyMesh puts out
 * the header lines, then the points, then the polygons, all through one ChunkWriter, which
 * collects the many small pieces and passes them to the file in large blocks. A failed write is
 * remembered and stops the later ones, so no step on the way checks for errors. Finish has to come
 * last: it hands over the bytes still in the chunk and gives the result.
 */
#include "LegacyMeshWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "WyrOutputFile.h"

namespace {

constexpr size_t kChunkBytes = size_t{1} << 16;
constexpr size_t kRoomPerValue = 32;  // the longest "%g" of a float, or an int, with its separator
constexpr int kValuesPerAsciiLine = 9;

// Bytes gathered in a chunk and handed to the file whenever it is nearly full.
class ChunkWriter {
 public:
  explicit ChunkWriter(WyrOutputFile& file) : m_file(file), m_chunk(kChunkBytes) {}

  void Text(const char* text) { Bytes(text, std::strlen(text)); }
  void Char(char c) {
    Room(1);
    m_chunk[m_used++] = c;
  }
  void Bytes(const char* bytes, size_t size) {
    Room(size);
    // A piece larger than the whole chunk would overrun it in the copy below, so it goes to the
    // file directly; Room has just flushed the earlier bytes, which keeps the order.
    if (size > m_chunk.size()) {
      if (m_ok) m_ok = m_file.Write(bytes, size);
      return;
    }
    std::memcpy(m_chunk.data() + m_used, bytes, size);
    m_used += size;
  }
  void Integer(long long value) {
    Room(kRoomPerValue);
    m_used = static_cast<size_t>(std::to_chars(At(), At() + kRoomPerValue, value).ptr - m_chunk.data());
  }
  // The value as "%g " writes it.
  void GeneralFloat(float value) {
    Room(kRoomPerValue);
    // Six significant digits, as "%g" has by default: 0.1f, which widens to 0.10000000149, comes
    // out as "0.1". One byte of the room is held back for the space.
    char* end = std::to_chars(At(), At() + kRoomPerValue - 1, static_cast<double>(value), std::chars_format::general, 6).ptr;
    *end++ = ' ';
    m_used = static_cast<size_t>(end - m_chunk.data());
  }
  void BigEndian32(uint32_t value) {
    Room(4);
    char* at = At();
    // Shifting instead of copying the bytes gives the same order on every host: 3 becomes 00 00 00
    // 03.
    at[0] = static_cast<char>(value >> 24);
    at[1] = static_cast<char>(value >> 16);
    at[2] = static_cast<char>(value >> 8);
    at[3] = static_cast<char>(value);
    m_used += 4;
  }
  void BigEndianFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    BigEndian32(bits);
  }
  // False when any write failed.
  bool Finish() {
    Flush();
    return m_ok;
  }

 private:
  char* At() { return m_chunk.data() + m_used; }
  // Makes room for size more bytes, handing the chunk to the file when they do not fit.
  void Room(size_t size) {
    if (m_used + size > m_chunk.size()) Flush();
  }
  void Flush() {
    if (m_ok && m_used > 0) m_ok = m_file.Write(m_chunk.data(), m_used);
    m_used = 0;
  }

  WyrOutputFile& m_file;
  std::vector<char> m_chunk;
  size_t m_used = 0;
  bool m_ok = true;
};

// OpenNURBS stores a triangle as a quad whose last vertex index is repeated, for example 0 1 2 2.
bool IsTriangle(const ON_MeshFace& face) { return face.vi[2] == face.vi[3]; }

void WritePoints(const ON_Mesh& mesh, bool binary, ChunkWriter& out) {
  out.Text("POINTS ");
  out.Integer(mesh.VertexCount());
  out.Text(" float\n");
  // Counts coordinates across points, so a full ASCII line holds three points.
  long long value = 0;
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    const ON_3fPoint& v = mesh.m_V[i];
    for (float c : {v.x, v.y, v.z}) {
      if (binary) {
        out.BigEndianFloat(c);
      } else {
        out.GeneralFloat(c);
        if (++value % kValuesPerAsciiLine == 0) out.Char('\n');
      }
    }
  }
  out.Char('\n');
}

// The polygons as counted lists; VTK writes none when there is no face.
void WritePolygons(const ON_Mesh& mesh, bool binary, ChunkWriter& out) {
  const int faces = mesh.FaceCount();
  if (faces < 1) return;
  long long size = 0;
  // The POLYGONS line gives the total of list entries ahead of the lists, each face adding its
  // count and its indices: one triangle and one quad give "POLYGONS 2 9".
  for (int f = 0; f < faces; ++f) size += IsTriangle(mesh.m_F[f]) ? 4 : 5;
  out.Text("POLYGONS ");
  out.Integer(faces);
  out.Char(' ');
  out.Integer(size);
  out.Char('\n');
  for (int f = 0; f < faces; ++f) {
    const ON_MeshFace& face = mesh.m_F[f];
    const int count = IsTriangle(face) ? 3 : 4;
    if (binary) {
      out.BigEndian32(static_cast<uint32_t>(count));
      for (int k = 0; k < count; ++k) out.BigEndian32(static_cast<uint32_t>(face.vi[k]));
    } else {
      out.Integer(count);
      out.Char(' ');
      for (int k = 0; k < count; ++k) {
        out.Integer(face.vi[k]);
        out.Char(' ');
      }
      out.Char('\n');
    }
  }
  out.Char('\n');
}

}  // namespace

bool WriteLegacyMesh(const ON_Mesh& mesh, const char* header, bool binary, WyrOutputFile& file) {
  ChunkWriter out(file);
  out.Text("# vtk DataFile Version 4.2\n");
  out.Text(header);
  // The newline in front ends the header line, so header itself must not bring one.
  out.Text(binary ? "\nBINARY\n" : "\nASCII\n");
  out.Text("DATASET POLYDATA\n");
  WritePoints(mesh, binary, out);
  WritePolygons(mesh, binary, out);
  return out.Finish();
}
