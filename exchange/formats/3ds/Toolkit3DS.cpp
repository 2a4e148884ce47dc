/*
 * Reads and writes the triangle meshes of 3DS files through lib3ds, behind handles for files,
 * databases and mesh records. On reading, the file is loaded, its chunk tree is checked and
 * reduced to meshes, and lib3ds parses the reduced copy from memory. On writing, lib3ds builds the
 * file in memory, and the target is replaced when the file is closed. Failures go to one list,
 * which callers clear beforehand and look at afterwards. That list and the registry of open files
 * are static, so threads must take turns.
 */
#include "Toolkit3DS.h"

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/mesh.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "WyrOutputFile.h"

// One open file; its address is the handle callers hold. With mode 'r' the stream is closed
// directly. With mode 'w' it is borrowed from output, which then has to do the closing.
struct ToolkitFile {
  std::string path;
  char mode;                              // 'r' or 'w'
  FILE* stream;                           // the file read, or the output's stream
  std::unique_ptr<WyrOutputFile> output;  // a file written: saved when closed after a whole database
  bool written = false;                   // a database was written to it completely
};

// Owns its contents: they are freed when a new or read database takes their place and when the
// database is released.
struct ToolkitDatabase {
  Lib3dsFile* contents = nullptr;  // null until made new or read
  int kind = 0;
};

namespace {

// Callers see these numbers in the error list, so existing ones must keep their values.
enum ToolkitError {
  kInsufficientMemory = 1,
  kInvalidPointer = 2,
  kInvalidData = 3,
  kInvalidChunk = 4,
  kInvalidDatabase = 5,
  kIncorrectDatabaseType = 6,
  kCorruptFile = 7,
  kUnableToOpenFile = 11,
  kUnableToCloseFile = 12,
  kUnableToReadFile = 13,
  kUnableToCreateDatabase = 14,
  kUnableToReadDatabase = 15,
  kUnableToWriteToFile = 17,
  kUnableToGetData = 20,
  kUnableToPutData = 21,
};

// Built on first use. Records gather here, in the order of the failures, until ToolkitClearErrors.
std::vector<ToolkitErrorRecord>& PendingErrors() {
  static std::vector<ToolkitErrorRecord> errors;
  return errors;
}

// Records the failure and nothing more; the calling function still has to return by itself.
void Fail(int code) { PendingErrors().push_back(ToolkitErrorRecord{code}); }

// The files are held by pointer so that their addresses, the callers' handles, stay the same when
// the vector grows.
std::vector<std::unique_ptr<ToolkitFile>>& OpenFiles() {
  static std::vector<std::unique_ptr<ToolkitFile>> files;
  return files;
}

// The registry's entry of an open file, or end() for a pointer the toolkit did not hand out.
std::vector<std::unique_ptr<ToolkitFile>>::iterator FindOpen(const ToolkitFile* file) {
  // Compares addresses without looking behind the pointer, so a handle that is already closed can
  // be asked about.
  auto& files = OpenFiles();
  return std::find_if(files.begin(), files.end(), [file](const auto& open) { return open.get() == file; });
}

bool IsOpen(const ToolkitFile* file) { return file && FindOpen(file) != OpenFiles().end(); }

// --- Checking and reducing a 3DS file -------------------------------------------------------------
// A 3DS file is a tree of chunks: a 16-bit id, a 32-bit length that counts the 6 header bytes, then
// the data and the child chunks. Only the chunks that carry triangle meshes are kept.

constexpr uint16_t kMain = 0x4D4D, kMaterialLibrary = 0x3DAA, kProject = 0xC23D;
// The nesting is editor, named object, triangle object, and in that the point and face arrays.
constexpr uint16_t kEditor = 0x3D3D, kNamedObject = 0x4000, kTriangleObject = 0x4100;
constexpr uint16_t kPointArray = 0x4110, kFaceArray = 0x4120;
constexpr size_t kHeaderSize = 6;
// Longer names are cut to this length when the reduced file is made.
constexpr size_t kMaxNameLength = 63;  // what lib3ds accepts

// 3DS numbers have their low byte first. Putting them together from bytes works at odd addresses
// and on any host: the bytes 10 41 give 0x4110.
uint16_t Word(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before it is shifted; a top byte of 0x80 or more would not fit a signed int
// after a shift by 24.
uint32_t Dword(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Positions are offsets from the start of the input, so they stay valid whatever the depth of the
// chunk.
struct Chunk {
  uint16_t id;
  size_t begin, body, end;  // header, data, one past the last byte
};

// Walks the children of one chunk's data range; a child that does not fit marks the file corrupt.
class ChildChunks {
 public:
  // Keeps a reference to the bytes, which must outlive the walk.
  ChildChunks(const std::string& bytes, size_t begin, size_t end) : m_bytes(bytes), m_at(begin), m_end(end) {}
  // Gives the next child and moves behind it. False means either the end or damage, so callers
  // must ask corrupt() after their loop.
  bool Next(Chunk& chunk) {
    if (m_at >= m_end) return false;
    // One to five bytes left over cannot hold a header, so they count as damage.
    if (m_end - m_at < kHeaderSize) return Corrupt();
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data()) + m_at;
    const uint32_t length = Dword(p + 2);
    // The length is compared with the bytes left, since adding it to the position first could
    // overflow. The lower limit keeps the walk moving forward. From 100 with the end at 120, a
    // length of 20 fits, while 21 and 5 are corrupt.
    if (length < kHeaderSize || length > m_end - m_at) return Corrupt();
    chunk = Chunk{Word(p), m_at, m_at + kHeaderSize, m_at + length};
    m_at = chunk.end;
    return true;
  }
  bool corrupt() const { return m_corrupt; }

 private:
  bool Corrupt() {
    m_corrupt = true;
    // Going to the end makes later calls return false as well.
    m_at = m_end;
    return false;
  }
  const std::string& m_bytes;
  size_t m_at, m_end;
  bool m_corrupt = false;
};

// The reduced file handed to lib3ds: chunks written with their lengths patched at the end.
class ChunkWriter {
 public:
  // Starts a chunk and returns where its header is; the caller hands that position to End. A child
  // must be ended before its parent is, so that the parent's length covers it.
  size_t Begin(uint16_t id) {
    const size_t at = m_out.size();
    PutWord(id);
    // Holds the place of the length, which is unknown until the content is written.
    m_out.append(4, '\0');
    return at;
  }
  void End(size_t at) {
    // The length counts the header. A chunk begun at 12 with 8 data bytes ends at 26, so 14 goes
    // into the bytes 14 to 17, low byte first.
    const uint32_t length = static_cast<uint32_t>(m_out.size() - at);
    for (int i = 0; i < 4; ++i) m_out[at + 2 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  }
  void PutWord(uint16_t w) {
    m_out += static_cast<char>(w & 0xFF);
    m_out += static_cast<char>(w >> 8);
  }
  void Append(const std::string& bytes, size_t begin, size_t count) { m_out.append(bytes, begin, count); }
  void Append(const std::string& text) { m_out += text; }
  // Open to change, for patching a count already written and for taking the result without a copy.
  std::string& out() { return m_out; }

 private:
  std::string m_out;
};

// Copies the mesh chunks of one file into a new, smaller file. Damage found at any depth sets one
// flag that stays set, and Run looks at it before giving out a result. Run hands its output buffer
// away, so an extractor serves for one run.
class MeshExtractor {
 public:
  explicit MeshExtractor(const std::string& bytes) : m_bytes(bytes) {}

  // 0 and the reduced file, or the error code.
  int Run(std::string& reduced) {
    if (m_bytes.size() < kHeaderSize) return kInvalidChunk;
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data());
    const uint16_t id = Word(p);
    // Four kinds of first chunk are accepted, but the output starts with a main chunk in each
    // case, so lib3ds meets one form.
    if (id != kMain && id != kMaterialLibrary && id != kProject && id != kEditor) return kInvalidChunk;
    const uint32_t length = Dword(p + 2);
    // A first chunk shorter than the file is accepted; what follows it is ignored.
    if (length < kHeaderSize || length > m_bytes.size()) return kCorruptFile;
    const size_t main = m_out.Begin(kMain);
    // A file may start with the editor chunk itself, which is then wrapped in the main chunk begun
    // above.
    if (id == kEditor) {
      Editor(kHeaderSize, length);
    } else {
      ChildChunks children(m_bytes, kHeaderSize, length);
      Chunk chunk;
      while (children.Next(chunk))
        if (chunk.id == kEditor) Editor(chunk.body, chunk.end);
      m_corrupt = m_corrupt || children.corrupt();
    }
    // The half-made output is not handed out; reduced stays as the caller passed it.
    if (m_corrupt) return kCorruptFile;
    m_out.End(main);
    reduced.swap(m_out.out());
    return 0;
  }

 private:
  // Copies the named objects of one editor chunk; its other children, such as materials, are left
  // out.
  void Editor(size_t begin, size_t end) {
    const size_t editor = m_out.Begin(kEditor);
    ChildChunks children(m_bytes, begin, end);
    Chunk chunk;
    while (children.Next(chunk))
      if (chunk.id == kNamedObject) NamedObject(chunk);
    m_corrupt = m_corrupt || children.corrupt();
    m_out.End(editor);
  }

  void NamedObject(const Chunk& object) {
    const char* data = m_bytes.data() + object.body;
    // The search for the name's zero byte stops at the end of the chunk, so an unterminated name
    // cannot run into the next one.
    const void* nul = std::memchr(data, 0, object.end - object.body);
    if (!nul) {
      m_corrupt = true;
      return;
    }
    const size_t nameLength = static_cast<size_t>(static_cast<const char*>(nul) - data);
    const std::string name(data, std::min(nameLength, kMaxNameLength));
    // The children follow the full name in the file, even when the copy is cut: for a name of 70
    // characters 63 are kept, but the children start 71 bytes into the data.
    ChildChunks children(m_bytes, object.body + nameLength + 1, object.end);
    Chunk chunk;
    // A triangle object is written with a named chunk around it. An object without one, such as a
    // light or a camera, leaves nothing in the output.
    while (children.Next(chunk))
      if (chunk.id == kTriangleObject) TriangleObject(name, chunk);
    m_corrupt = m_corrupt || children.corrupt();
  }

  // Keeps the last point list and the last face list (lib3ds would keep those too), without the
  // face list's material, smoothing and mapping chunks. Faces that refer beyond the object's points
  // are left out (lib3ds would use those corners unchecked); the object's other faces stay.
  void TriangleObject(const std::string& name, const Chunk& object) {
    // A byte count of 0 means that the list was not found; a list of no records still takes the 2
    // bytes of its count.
    size_t points = 0, pointBytes = 0, faces = 0, faceBytes = 0;
    ChildChunks children(m_bytes, object.body, object.end);
    Chunk chunk;
    while (children.Next(chunk)) {
      // A point takes 12 bytes, three 4-byte floats; a face takes 8, three 16-bit corners and
      // 16-bit flags.
      if (chunk.id == kPointArray) CountedData(chunk, 12, points, pointBytes);
      if (chunk.id == kFaceArray) CountedData(chunk, 8, faces, faceBytes);
    }
    m_corrupt = m_corrupt || children.corrupt();
    // Leaves before anything is written, as the positions may not be set; Run reports the damage.
    if (m_corrupt) return;

    const size_t named = m_out.Begin(kNamedObject);
    m_out.Append(name);
    // The zero byte that ends the name; lib3ds reads the name up to it.
    m_out.Append(std::string(1, '\0'));
    const size_t triangles = m_out.Begin(kTriangleObject);
    if (pointBytes) {
      const size_t at = m_out.Begin(kPointArray);
      m_out.Append(m_bytes, points, pointBytes);
      m_out.End(at);
    }
    if (faceBytes) {
      const size_t at = m_out.Begin(kFaceArray);
      // The faces go through a filter and are not copied as a block, so this list can come out
      // shorter than in the file.
      FacesInRange(points, pointBytes, faces, faceBytes);
      m_out.End(at);
    }
    m_out.End(triangles);
    m_out.End(named);
  }

  // Writes the face list's count and those of its 8-byte faces whose three corners lie within the
  // object's points, in order.
  void FacesInRange(size_t points, size_t pointBytes, size_t faces, size_t faceBytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(m_bytes.data());
    // Without a point list the count is 0, so no face passes the test below.
    const unsigned pointCount = pointBytes ? Word(data + points) : 0;
    const unsigned faceCount = faceBytes ? Word(data + faces) : 0;
    // The number of faces kept is known after the loop; two zero bytes hold its place until then.
    const size_t countAt = m_out.out().size();
    m_out.PutWord(0);
    unsigned kept = 0;
    for (unsigned f = 0; f < faceCount; ++f) {
      // Skips the 2-byte count and the faces before this one: face 2 starts 18 bytes after the
      // start of the list.
      const size_t face = faces + 2 + 8 * size_t{f};
      // These reads stay inside the chunk because CountedData has checked the count against its
      // size. With 3 points the corners 0 to 2 pass and 3 does not.
      if (Word(data + face) < pointCount && Word(data + face + 2) < pointCount && Word(data + face + 4) < pointCount) {
        m_out.Append(m_bytes, face, 8);
        ++kept;
      }
    }
    // At most the original 16-bit count is kept, so two bytes are enough.
    m_out.out()[countAt] = static_cast<char>(kept & 0xFF);
    m_out.out()[countAt + 1] = static_cast<char>(kept >> 8);
  }

  // A chunk that starts with a 16-bit count of records of recordSize bytes: where the count and
  // records start and how many bytes they take. A count the chunk cannot hold marks the file corrupt.
  void CountedData(const Chunk& chunk, size_t recordSize, size_t& begin, size_t& bytes) {
    const size_t available = chunk.end - chunk.body;
    // A chunk too short for the count must not be read; it is reported as damage in the next step.
    const size_t count =
        available < 2 ? 0 : Word(reinterpret_cast<const unsigned char*>(m_bytes.data()) + chunk.body);
    // Three points need 2 + 3 * 12 = 38 bytes, so a chunk with 37 is corrupt. More bytes than
    // needed are accepted, since a face list is followed by child chunks.
    if (available < 2 || 2 + count * recordSize > available) {
      m_corrupt = true;
      return;
    }
    begin = chunk.body;
    bytes = 2 + count * recordSize;
  }

  const std::string& m_bytes;
  ChunkWriter m_out;
  bool m_corrupt = false;
};

// --- lib3ds input and output -----------------------------------------------------------------------

struct MemoryInput {
  // Borrowed: the text must live as long as lib3ds reads from it.
  const std::string* bytes;
  long position;
};

// lib3ds asks this for the state of the stream. It reports no error; trouble shows in the return
// values of seek, read and write instead.
Lib3dsBool MemoryError(void*) { return LIB3DS_FALSE; }

long MemorySeek(void* self, long offset, Lib3dsIoSeek origin) {
  auto* in = static_cast<MemoryInput*>(self);
  const long size = static_cast<long>(in->bytes->size());
  const long base = origin == LIB3DS_SEEK_SET ? 0 : origin == LIB3DS_SEEK_CUR ? in->position : size;
  // Allows positions from 0 to the size, the end included. Subtracting the offset from the size
  // avoids an overflow of the sum: with 100 bytes and base 90, an offset of 10 is accepted and 11
  // gives -1. A refused seek leaves the position unchanged.
  if (offset > 0 ? base > size - offset : base + offset < 0) return -1;
  in->position = base + offset;
  return 0;
}

long MemoryTell(void* self) { return static_cast<MemoryInput*>(self)->position; }

size_t MemoryRead(void* self, void* buffer, size_t size) {
  auto* in = static_cast<MemoryInput*>(self);
  // At the end of the input this is 0 and not a wrapped-around unsigned difference.
  const size_t available = static_cast<size_t>(in->position) < in->bytes->size()
                               ? in->bytes->size() - static_cast<size_t>(in->position)
                               : 0;
  const size_t count = std::min(size, available);
  if (count) std::memcpy(buffer, in->bytes->data() + in->position, count);
  // Moves on by what was copied, so a read across the end gives a short count, as fread does.
  in->position += static_cast<long>(count);
  return count;
}

// Fills the write slot of an input that is read; an attempt to write stores nothing and gives 0.
size_t NoWrite(void*, const void*, size_t) { return 0; }

size_t NoRead(void*, void*, size_t) { return 0; }

// lib3ds writes a chunk's length when the chunk is done, seeking back to it: the file is made in
// memory, so that a pipe or a device can be written too.
struct MemoryOutput {
  // The file as built so far; position is where the next write goes and can lie before the end.
  std::string bytes;
  long position = 0;
};

long MemoryOutputSeek(void* self, long offset, Lib3dsIoSeek origin) {
  auto* out = static_cast<MemoryOutput*>(self);
  const long size = static_cast<long>(out->bytes.size());
  const long base = origin == LIB3DS_SEEK_SET ? 0 : origin == LIB3DS_SEEK_CUR ? out->position : size;
  // A seek cannot go beyond what has been written, so a later write leaves no gap.
  if (offset > 0 ? base > size - offset : base + offset < 0) return -1;
  out->position = base + offset;
  return 0;
}

long MemoryOutputTell(void* self) { return static_cast<MemoryOutput*>(self)->position; }

size_t MemoryOutputWrite(void* self, const void* buffer, size_t size) {
  auto* out = static_cast<MemoryOutput*>(self);
  const size_t at = static_cast<size_t>(out->position);
  try {
    // Grows the text when the write goes past its end. With 50 bytes and position 10, writing 4
    // replaces the bytes 10 to 13 and the size stays 50.
    if (at + size > out->bytes.size()) out->bytes.resize(at + size);
  } catch (const std::bad_alloc&) {
    // The exception must not pass through the C code of lib3ds, so it becomes a short count, which
    // stands for a failed write.
    return 0;
  }
  std::memcpy(&out->bytes[at], buffer, size);
  out->position += static_cast<long>(size);
  return size;
}

// Reads the whole file (as far as its first chunk reaches) into bytes; false on a read error.
bool ReadWholeFile(FILE* stream, std::string& bytes, int& error) {
  struct stat st;
  // The file's size limits the allocation below, so a regular file is needed. The rewind lets one
  // open file be read more than once.
  if (::fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode) || std::fseek(stream, 0, SEEK_SET) != 0) {
    error = kUnableToReadFile;
    return false;
  }
  unsigned char header[kHeaderSize];
  const size_t got = std::fread(header, 1, kHeaderSize, stream);
  if (got < kHeaderSize) {
    // Tells a failed read from a file that is too short for a chunk header.
    error = std::ferror(stream) ? kUnableToReadFile : kInvalidChunk;
    return false;
  }
  // No more than the file holds is allocated; a first chunk longer than the file is found corrupt
  // when the file is checked.
  const uint64_t length = Dword(header + 2);
  // A length of 500 in a file of 300 bytes reads 300, and MeshExtractor then finds the length too
  // large. A length of 0 is raised to the 6 header bytes already read and is refused there too.
  const uint64_t wanted = std::min<uint64_t>(std::max<uint64_t>(length, kHeaderSize), static_cast<uint64_t>(st.st_size));
  try {
    // The header stays in front, so offsets into bytes are also offsets into the file.
    bytes.assign(reinterpret_cast<const char*>(header), kHeaderSize);
    bytes.resize(static_cast<size_t>(wanted));
  } catch (const std::bad_alloc&) {
    error = kInsufficientMemory;
    return false;
  }
  const size_t rest = bytes.size() - kHeaderSize;
  if (rest && std::fread(&bytes[kHeaderSize], 1, rest, stream) != rest) {
    // The file shrank while being read, or could not be read.
    error = std::ferror(stream) ? kUnableToReadFile : kCorruptFile;
    return false;
  }
  return true;
}

// Leaves an empty record that can be filled or freed again: null pointers go with counts of 0.
void FreeRecordArrays(ToolkitMeshRecord& record) {
  delete[] record.vertices;
  delete[] record.faces;
  record.vertices = nullptr;
  record.faces = nullptr;
  record.vertexCount = record.faceCount = 0;
}

void SetIdentity(float matrix[12]) {
  // Four rows of three: the three axes, then the origin in the last row.
  static const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::memcpy(matrix, identity, sizeof identity);
}

Lib3dsMesh* MeshAt(Lib3dsFile* contents, int index) {
  Lib3dsMesh* mesh = contents->meshes;
  // The meshes form a linked list, so a higher index takes longer, and one past the last mesh ends
  // at null.
  for (int i = 0; mesh && i < index; ++i) mesh = mesh->next;
  return mesh;
}

// Reports the failure itself, so callers return without adding a second record.
bool UsableDatabase(const ToolkitDatabase* database) {
  if (!database) {
    Fail(kInvalidPointer);
    return false;
  }
  if (!database->contents) {
    Fail(kInvalidDatabase);
    return false;
  }
  return true;
}

}  // namespace

void ToolkitClearErrors() { PendingErrors().clear(); }

// The reference shows the live list: it changes with later failures and is empty after a clear.
const std::vector<ToolkitErrorRecord>& ToolkitGetErrorList() { return PendingErrors(); }

ToolkitFile* ToolkitOpenFile(const char* path, const char* mode) {
  // The first r or w decides and the rest is ignored, so "rb" reads and "wb" writes.
  const char* first = mode ? std::strpbrk(mode, "rw") : nullptr;
  if (!path || !first) {
    Fail(kUnableToOpenFile);
    return nullptr;
  }
  // Opening the same path again in the same mode gives the same handle. There is no count of
  // openings, so one close ends it for everyone who holds it.
  for (const auto& open : OpenFiles())
    if (open->path == path && open->mode == *first) return open.get();
  auto file = std::make_unique<ToolkitFile>(ToolkitFile{path, *first, nullptr, nullptr});
  if (*first == 'r') {
    file->stream = std::fopen(path, "rb");
  } else {
    // The caller's file stays in place for now; writing goes to the stream of the output object.
    file->output = std::make_unique<WyrOutputFile>(path);
    file->stream = file->output->Stream();
  }
  // The new entry is not registered yet, so it is freed on return.
  if (!file->stream) {
    Fail(kUnableToOpenFile);
    return nullptr;
  }
  OpenFiles().push_back(std::move(file));
  return OpenFiles().back().get();
}

namespace {

// Closes a file; a file written replaces its target only when a whole database reached it.
bool CloseOpenFile(ToolkitFile& file) {
  // A file that was read has no output object and needs its stream closed here.
  if (!file.output) return std::fclose(file.stream) == 0;
  if (file.written) return file.output->Commit();
  // Dropping an output that got no complete database counts as a successful close.
  file.output->Discard();
  return true;
}

}  // namespace

void ToolkitCloseFile(ToolkitFile* file) {
  const auto found = FindOpen(file);
  if (!file || found == OpenFiles().end()) {
    Fail(kInvalidPointer);
    return;
  }
  if (!CloseOpenFile(*file)) Fail(kUnableToCloseFile);
  // The handle is gone even if closing failed, so a second try ends as an invalid pointer.
  OpenFiles().erase(found);
}

void ToolkitCloseAllFiles() {
  bool failed = false;
  // The close stands before the ||, so the remaining files are closed even after one has failed.
  for (const auto& open : OpenFiles()) failed = !CloseOpenFile(*open) || failed;
  OpenFiles().clear();
  // One record stands for however many files failed.
  if (failed) Fail(kUnableToCloseFile);
}

// Makes a database without contents. It has to be made new or read before meshes can be counted,
// fetched, put or written. What *database pointed to before is not freed.
void ToolkitInitDatabase(ToolkitDatabase** database) {
  if (!database) {
    Fail(kInvalidPointer);
    return;
  }
  *database = new (std::nothrow) ToolkitDatabase();
  if (!*database) Fail(kInsufficientMemory);
}

void ToolkitNewDatabase(ToolkitDatabase* database, int kind) {
  if (!database) {
    Fail(kInvalidPointer);
    return;
  }
  if (kind != kToolkitMeshDatabase) {
    Fail(kIncorrectDatabaseType);
    return;
  }
  // Made before the old contents are freed, so a failure leaves the database as it was.
  Lib3dsFile* contents = lib3ds_file_new();
  if (!contents) {
    Fail(kUnableToCreateDatabase);
    return;
  }
  if (database->contents) lib3ds_file_free(database->contents);
  database->contents = contents;
  database->kind = kind;
}

// Replaces the database's contents with the meshes of an open file. Until the last step it works
// on local data, so a failure at any stage leaves the old contents in place.
void ToolkitReadDatabase(ToolkitFile* file, ToolkitDatabase* database) {
  if (!IsOpen(file) || !database) {
    Fail(kInvalidPointer);
    return;
  }
  if (file->mode != 'r') {
    Fail(kUnableToReadFile);
    return;
  }
  std::string bytes, reduced;
  int error = 0;
  if (!ReadWholeFile(file->stream, bytes, error)) {
    Fail(error);
    return;
  }
  // lib3ds receives nothing but output of this step, whose chunk lengths and face corners have
  // been checked.
  error = MeshExtractor(bytes).Run(reduced);
  if (error) {
    Fail(error);
    return;
  }
  Lib3dsFile* contents = lib3ds_file_new();
  if (!contents) {
    Fail(kUnableToCreateDatabase);
    return;
  }
  // Points to reduced, which stays alive until the reading is done.
  MemoryInput input{&reduced, 0};
  Lib3dsIo* io = lib3ds_io_new(&input, MemoryError, MemorySeek, MemoryTell, MemoryRead, NoWrite);
  const bool read = io && lib3ds_file_read(contents, io);
  // Frees the wrapper alone; the input is a local variable.
  if (io) lib3ds_io_free(io);
  if (!read) {
    // lib3ds may have filled part of it before failing; that part is not kept.
    lib3ds_file_free(contents);
    Fail(kUnableToReadDatabase);
    return;
  }
  if (database->contents) lib3ds_file_free(database->contents);
  database->contents = contents;
  database->kind = kToolkitMeshDatabase;
}

void ToolkitWriteDatabase(ToolkitFile* file, ToolkitDatabase* database) {
  if (!IsOpen(file)) {
    Fail(kInvalidPointer);
    return;
  }
  if (!UsableDatabase(database)) return;
  if (file->mode != 'w') {
    Fail(kUnableToWriteToFile);
    return;
  }
  MemoryOutput memory;
  Lib3dsIo* io = lib3ds_io_new(&memory, MemoryError, MemoryOutputSeek, MemoryOutputTell, NoRead, MemoryOutputWrite);
  if (!io) {
    Fail(kInsufficientMemory);
    return;
  }
  const bool made = lib3ds_file_write(database->contents, io);
  lib3ds_io_free(io);
  // Runs in order and stops at the first failure. The flush brings an error of the stream to light
  // here and not at the closing.
  if (!made || !file->output->Write(memory.bytes.data(), memory.bytes.size()) || std::fflush(file->stream) != 0) {
    Fail(kUnableToWriteToFile);
    return;
  }
  // Set at the very end, because closing replaces the target for a file marked this way and
  // discards it otherwise.
  file->written = true;
}

void ToolkitReleaseDatabase(ToolkitDatabase** database) {
  if (!database) {
    Fail(kInvalidPointer);
    return;
  }
  // Null contents and a null database are both accepted, and the caller's pointer becomes null, so
  // releasing twice does nothing more.
  if (*database && (*database)->contents) lib3ds_file_free((*database)->contents);
  delete *database;
  *database = nullptr;
}

// Counts by walking the list. The indices 0 to count - 1 are valid for ToolkitGetMeshByIndex. A
// database without contents gives 0 and an error record.
int ToolkitMeshCount(ToolkitDatabase* database) {
  if (!UsableDatabase(database)) return 0;
  int count = 0;
  for (Lib3dsMesh* mesh = database->contents->meshes; mesh; mesh = mesh->next) ++count;
  return count;
}

// Prepares a record of the given size with zeroed points and faces, an empty name and the identity
// matrix. *record must be null or a record from an earlier call: an existing one is reused and its
// arrays are freed. The last argument is not used.
void ToolkitInitMesh(ToolkitMeshRecord** record, uint16_t vertexCount, uint16_t faceCount, int) {
  if (!record) {
    Fail(kInvalidPointer);
    return;
  }
  if (!*record) {
    *record = new (std::nothrow) ToolkitMeshRecord();
    if (!*record) {
      Fail(kInsufficientMemory);
      return;
    }
  }
  ToolkitMeshRecord& r = **record;
  FreeRecordArrays(r);
  std::memset(r.name, 0, sizeof r.name);
  SetIdentity(r.localMatrix);
  r.vertices = vertexCount ? new (std::nothrow) ToolkitPoint[vertexCount]() : nullptr;
  r.faces = faceCount ? new (std::nothrow) ToolkitFace[faceCount]() : nullptr;
  if ((vertexCount && !r.vertices) || (faceCount && !r.faces)) {
    // One of the two arrays may have been allocated; both are given up, and the counts stay 0.
    FreeRecordArrays(r);
    Fail(kInsufficientMemory);
    return;
  }
  // Set once both arrays exist, so the counts do not promise elements that are missing.
  r.vertexCount = vertexCount;
  r.faceCount = faceCount;
}

// Copies one mesh into the caller's record, which is created or reused by ToolkitInitMesh. The
// record owns its data and stays valid when the database is changed or released.
void ToolkitGetMeshByIndex(ToolkitDatabase* database, int index, ToolkitMeshRecord** record) {
  if (!record) {
    Fail(kInvalidPointer);
    return;
  }
  if (!UsableDatabase(database)) return;
  Lib3dsMesh* mesh = index >= 0 ? MeshAt(database->contents, index) : nullptr;
  if (!mesh) {
    Fail(kUnableToGetData);
    return;
  }
  // The record counts in 16 bits, so more than 65535 points or faces would be cut by the casts
  // below. A count without its list is refused as well.
  if (mesh->points > 0xFFFF || mesh->faces > 0xFFFF || (mesh->points && !mesh->pointL) ||
      (mesh->faces && !mesh->faceL)) {
    Fail(kInvalidData);
    return;
  }
  ToolkitInitMesh(record, static_cast<uint16_t>(mesh->points), static_cast<uint16_t>(mesh->faces), 0);
  // ToolkitInitMesh returns nothing; a failure shows in a null record or in counts of 0, and its
  // error is already recorded.
  if (!*record || (*record)->vertexCount != mesh->points || (*record)->faceCount != mesh->faces) return;
  ToolkitMeshRecord& r = **record;
  std::memcpy(r.name, mesh->name, strnlen(mesh->name, sizeof r.name - 1));  // the rest stays zero
  for (Lib3dsDword i = 0; i < mesh->points; ++i) {
    const float* p = mesh->pointL[i].pos;
    r.vertices[i] = ToolkitPoint{p[0], p[1], p[2]};
  }
  for (Lib3dsDword i = 0; i < mesh->faces; ++i) {
    const Lib3dsFace& f = mesh->faceL[i];
    r.faces[i] = ToolkitFace{f.points[0], f.points[1], f.points[2], f.flags};
  }
  // Of the 4 by 4 matrix the first three columns are kept, row by row: row 3, column 1 goes to
  // element 10.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) r.localMatrix[3 * row + column] = mesh->matrix[row][column];
}

void ToolkitResetMeshMatrix(ToolkitMeshRecord* record) {
  if (!record) {
    Fail(kInvalidPointer);
    return;
  }
  SetIdentity(record->localMatrix);
}

// Adds a copy of the record to the database; the record stays with the caller. The new mesh is
// completed before the database is touched, so a failure leaves the database unchanged.
void ToolkitPutMesh(ToolkitDatabase* database, const ToolkitMeshRecord* record) {
  if (!record) {
    Fail(kInvalidPointer);
    return;
  }
  if (!UsableDatabase(database)) return;
  char name[sizeof record->name];
  std::memcpy(name, record->name, sizeof name);
  // Ends the name even if the caller filled the whole field.
  name[sizeof name - 1] = 0;
  Lib3dsMesh* mesh = lib3ds_mesh_new(name);
  if (!mesh) {
    Fail(kUnableToPutData);
    return;
  }
  // A list is made only for a count above 0, so a mesh may lack points, faces or both.
  if ((record->vertexCount && !lib3ds_mesh_new_point_list(mesh, record->vertexCount)) ||
      (record->faceCount && !lib3ds_mesh_new_face_list(mesh, record->faceCount))) {
    lib3ds_mesh_free(mesh);
    Fail(kInsufficientMemory);
    return;
  }
  // Both loops go by the record's counts, so the caller must keep them in step with the arrays.
  for (int i = 0; i < record->vertexCount; ++i) {
    const ToolkitPoint& p = record->vertices[i];
    mesh->pointL[i].pos[0] = p.x;
    mesh->pointL[i].pos[1] = p.y;
    mesh->pointL[i].pos[2] = p.z;
  }
  for (int i = 0; i < record->faceCount; ++i) {
    const ToolkitFace& f = record->faces[i];
    mesh->faceL[i].points[0] = f.v1;
    mesh->faceL[i].points[1] = f.v2;
    mesh->faceL[i].points[2] = f.v3;
    mesh->faceL[i].flags = f.flags;
  }
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) mesh->matrix[row][column] = record->localMatrix[3 * row + column];
    // The column that the record does not store is filled in again as 0, 0, 0, 1.
    mesh->matrix[row][3] = row == 3 ? 1.0f : 0.0f;
  }
  // A name occurs once in the database, so a mesh of the same name is replaced. It is taken out of
  // the list before it is freed, so the list does not point to freed memory.
  if (Lib3dsMesh* existing = lib3ds_file_mesh_by_name(database->contents, name)) {
    lib3ds_file_remove_mesh(database->contents, existing);
    lib3ds_mesh_free(existing);
  }
  // From here on the database owns the mesh and frees it with its contents.
  lib3ds_file_insert_mesh(database->contents, mesh);
}

void ToolkitReleaseMesh(ToolkitMeshRecord** record) {
  if (!record) {
    Fail(kInvalidPointer);
    return;
  }
  // The arrays go first, while the record that points to them still exists; a null record is
  // accepted.
  if (*record) FreeRecordArrays(**record);
  delete *record;
  *record = nullptr;
}
