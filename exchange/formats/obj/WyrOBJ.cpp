#include "WyrOBJ.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MeshFunctions.h"
#include "ObjLines.h"
#include "ObjTextWriter.h"
#include "WyrAllocationFailure.h"
#include "WyrSaveTarget.h"
#include "PolygonTriangulation.h"
#include "WyrInputFile.h"
#include "WyrLineReader.h"
#include "WyrUtils.h"
#include "opennurbs_locale.h"
#include "opennurbs_pointarray.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrOBJ)
WYR_IMPLEMENT_ERROR_TEXT(WyrOBJ)

namespace {

constexpr char kReadError[] = "Unable to read OBJ file";
constexpr char kInvalidMesh[] = "Mesh has invalid geometry";
constexpr char kObjWriteError[] = "Unable to write to OBJ file";
constexpr char kMtlWriteError[] = "Unable to write to MTL file";
constexpr char kTooManyGroupFaces[] = "OBJ file puts more faces into its groups than can be read";
// Face corners that reading by groups may copy (a face counts once per group it goes into): a
// fixed part, and a part for each byte of the file, so that files of real models, whose faces go
// into one group or a few, are read whole, and a small file naming thousands of groups before
// thousands of faces fails at once instead of taking minutes and gigabytes.
constexpr int64_t kGroupCornersFixed = int64_t{1} << 22;
constexpr int64_t kGroupCornersPerByte = 8;
constexpr char kHeaderEnd[] = "## Created by WyrLib from Varnek\n\n";

// The lines of one pass over the file, whole and without their line ends. A line that ends in a
// backslash goes on in the next line: the two are given as one, a blank in place of the backslash.
class Lines {
 public:
  // The read buffer is no larger than a small file needs (lines longer than it still come whole).
  explicit Lines(FILE* file)
      : m_reader(file, WyrReadBufferSize(WyrBytesLeft(file), size_t{1} << 12, size_t{1} << 18)) {}
  bool Next(const char*& line) {
    size_t length;
    if (!ReadLine(line, length)) return false;
    if (Continues(line, length)) line = JoinContinuedLines(line, length);
    return true;
  }
  bool Failed() const { return m_reader.ReadFailed(); }
  // About the bytes of the lines so far (line ends counted as one byte).
  int64_t BytesRead() const { return m_bytes; }

 private:
  static bool Continues(const char* line, size_t length) { return length > 0 && line[length - 1] == '\\'; }
  // The line that starts with line (which ends in a backslash) and goes on in the lines after it.
  __attribute__((noinline)) const char* JoinContinuedLines(const char* line, size_t length) {
    m_joined.assign(line, length - 1);
    bool more = true;
    while (more && ReadLine(line, length)) {
      more = Continues(line, length);
      m_joined += ' ';
      m_joined.append(line, more ? length - 1 : length);
    }
    return m_joined.c_str();
  }
  bool ReadLine(const char*& line, size_t& length) {
    if (!m_reader.Next(line, length)) return false;
    m_bytes += static_cast<int64_t>(length) + 1;
    return true;
  }

  WyrLineReader m_reader;
  std::string m_joined;  // a line continued over several
  int64_t m_bytes = 0;
};

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next word at or after p, split at white space as scanf's "%s" splits words, or nullptr when
// there is none; p is moved past it.
const char* NextWord(const char*& p) {
  while (IsBlank(*p)) ++p;
  if (*p == 0) return nullptr;
  const char* word = p;
  while (*p != 0 && !IsBlank(*p)) ++p;
  return word;
}

// The first words of a line; at most maxWords.
int SplitWords(const char* line, const char* words[], int maxWords) {
  int count = 0;
  const char* p = line;
  while (count < maxWords && (words[count] = NextWord(p)) != nullptr) ++count;
  return count;
}

// The vertex number of a reference: its leading decimal integer ("12/5/7" is 12); 0 when it has
// none. A word ends at white space or the end of the line, where the conversion stops anyway.
// Numbers beyond the range of int come out out of range, never wrapped.
long long ReferenceNumber(const char* word) { return std::strtoll(word, nullptr, 10); }

bool InRange(long long number, int vertexCount) { return number >= 1 && number <= vertexCount; }

// The colour a mesh is written with: its one vertex colour when it has exactly one, else white.
ON_Color MeshColor(const ON_Mesh& mesh) { return mesh.m_C.Count() == 1 ? mesh.m_C[0] : ON_Color(255, 255, 255, 0); }

// The directory part of a path, with its final separator ("" when there is none), and the file
// name split into base name and extension (from the last dot).
struct SplitPath {
  std::string directory, base, extension;
  explicit SplitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    directory = path.substr(0, nameStart);
    const std::string name = path.substr(nameStart);
    const size_t dot = name.rfind('.');
    base = dot == std::string::npos ? name : name.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : name.substr(dot);
  }
};

// Group names and the mesh of each, in the order the names first appear; lookups by name are
// constant time, so files with many groups read quickly.
class GroupList {
 public:
  void Add(const CStringArray& names) {
    for (int i = 0; i < names.GetSize(); ++i) m_index.emplace(names[i].str(), static_cast<int>(m_index.size()));
  }
  int Count() const { return static_cast<int>(m_index.size()); }
  // The group indices of names, each once, in the order of the names. Linear in the names: a
  // group line may name thousands of groups.
  void Lookup(const CStringArray& names, std::vector<int>& indices) {
    indices.clear();
    m_seen.resize(m_index.size(), 0);
    for (int i = 0; i < names.GetSize(); ++i) {
      const auto found = m_index.find(names[i].str());
      if (found == m_index.end() || m_seen[found->second]) continue;
      m_seen[found->second] = 1;
      indices.push_back(found->second);
    }
    for (int index : indices) m_seen[index] = 0;
  }

 private:
  std::unordered_map<std::string, int> m_index;
  std::vector<char> m_seen;  // marks of the groups found by the current Lookup
};

// The corners of a face line as vertex numbers from 1: false unless it has at least three and each
// lies from 1 to vertexCount. A negative reference counts back from the vertices before the line
// (-1 is the last of them, verticesBefore).
bool FaceVertexNumbers(const char* line, int vertexCount, int verticesBefore, std::vector<int>& numbers) {
  numbers.clear();
  const char* p = line;
  if (!NextWord(p)) return false;  // the keyword
  while (const char* word = NextWord(p)) {
    long long number = ReferenceNumber(word);
    if (number < 0) number += static_cast<long long>(verticesBefore) + 1;
    if (!InRange(number, vertexCount)) return false;
    numbers.push_back(static_cast<int>(number));
  }
  return numbers.size() >= 3;
}

// The number of corners that a face line's references make once its polygon is split into
// triangles (a triangle 3, a quad 4, n > 4 corners 3 (n - 2)); 0 for fewer than three references.
int64_t CornersOfFaceLine(const char* line) {
  const char* p = line;
  if (!NextWord(p)) return 0;  // the keyword
  int64_t references = 0;
  while (NextWord(p)) ++references;
  if (references < 3) return 0;
  return references == 4 ? 4 : 3 * (references - 2);
}

int64_t SaturatingProduct(int64_t a, int64_t b) {
  int64_t product;
  return __builtin_mul_overflow(a, b, &product) ? INT64_MAX : product;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? INT64_MAX : sum;
}

bool IsFiniteVertex(const ON_3fPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Splits the corners of a face line (vertex numbers from 1) into the faces that are read: a
// triangle or a quad as it is, a polygon of more corners into triangles.
class FaceSplitter {
 public:
  // checkCorners: the file has a vertex that is not finite (only then are corners looked at).
  explicit FaceSplitter(bool checkCorners) : m_checkCorners(checkCorners) {}

  // add(v1, v2, v3, v4) gets each face, v4 being -1 for a triangle; position(v) is the point of
  // vertex number v. A face with a corner that is not finite (in single precision, as meshes keep
  // it) is dropped: it would make the whole mesh invalid.
  template <typename Position, typename Add>
  void Split(const std::vector<int>& numbers, Position position, Add add) {
    if (m_checkCorners)
      for (int number : numbers)
        if (!IsFiniteVertex(ON_3fPoint(position(number)))) return;
    if (numbers.size() <= 4) {
      add(numbers[0], numbers[1], numbers[2], numbers.size() == 4 ? numbers[3] : -1);
      return;
    }
    m_corners.clear();
    for (int number : numbers) m_corners.push_back(position(number));
    m_triangles.clear();
    TriangulatePolygon(m_corners.data(), static_cast<int>(m_corners.size()), m_triangles);
    for (const CornerTriangle& t : m_triangles) add(numbers[t[0]], numbers[t[1]], numbers[t[2]], -1);
  }

 private:
  bool m_checkCorners;
  std::vector<ON_3dPoint> m_corners;
  std::vector<CornerTriangle> m_triangles;
};

void AddFace(ON_Mesh& mesh, const ON_3dPointArray& points, int v1, int v2, int v3, int v4) {
  if (v4 == -1)
    AddTriangleToMesh(mesh, points[v1 - 1], points[v2 - 1], points[v3 - 1]);
  else
    AddQuadToMesh(mesh, points[v1 - 1], points[v2 - 1], points[v3 - 1], points[v4 - 1]);
}

void WriteVertices(ObjTextWriter& out, const ON_Mesh& mesh) {
  for (int i = 0; i < mesh.m_V.Count(); ++i) {
    const ON_3fPoint& v = mesh.m_V[i];
    out.Text("v ");
    out.Fixed(v.x);
    out.Char(' ');
    out.Fixed(v.y);
    out.Char(' ');
    out.Fixed(v.z);
    out.Text("\n");
  }
}

void WriteFaces(ObjTextWriter& out, const ON_Mesh& mesh, int64_t offset) {
  for (int i = 0; i < mesh.m_F.Count(); ++i) {
    const int* vi = mesh.m_F[i].vi;
    const int corners = vi[2] == vi[3] ? 3 : 4;
    out.Char('f');
    for (int k = 0; k < corners; ++k) {
      out.Char(' ');
      out.Integer(vi[k] + 1 + offset);
    }
    out.Text("\n");
  }
}

}  // namespace

int WyrOBJ::GetVertexNumbers(const char* line, int vertexCount, int& v1, int& v2, int& v3, int& v4) {
  if (!line) return 0;
  const char* words[5];
  const int wordCount = SplitWords(line, words, 5);  // the keyword and four references
  if (wordCount < 4) return 0;
  long long numbers[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 3; ++i) {
    numbers[i] = ReferenceNumber(words[i + 1]);
    if (!InRange(numbers[i], vertexCount)) return 0;
  }
  if (wordCount == 5) {
    numbers[3] = ReferenceNumber(words[4]);
    if (!InRange(numbers[3], vertexCount)) return 0;
  }
  v1 = static_cast<int>(numbers[0]);
  v2 = static_cast<int>(numbers[1]);
  v3 = static_cast<int>(numbers[2]);
  v4 = static_cast<int>(numbers[3]);
  return 1;
}

void WyrOBJ::GetLineGroupNames(const char* line, CStringArray& names) {
  names.RemoveAll();
  if (!line || line[0] == 0 || line[1] == 0) return;
  const char* p = line + 2;
  while (*p) {
    const char* start = p;
    while (*p && *p != ' ' && *p != '\r' && *p != '\n') ++p;
    if (p > start) names.Add(CString(start, static_cast<int>(p - start)));
    if (*p == '\r' || *p == '\n') break;
    if (*p) ++p;
  }
}

void WyrOBJ::AddToGroupNames(const CStringArray& names, CStringArray& allNames) {
  for (int i = 0; i < names.GetSize(); ++i)
    if (WyrUtils::Contains(allNames, names[i]) < 0) allNames.Add(names[i]);
}

int WyrOBJ::OBJToMesh(CString path, ON_Mesh& mesh) try {
  ON_CLocaleScope cLocale;
  WyrInputFile file(path);
  if (!file.get()) {
    SetError("%s", kReadError);
    return 0;
  }
  Lines firstPass(file.get());
  ON_Mesh read;
  bool anyNotFinite = false;
  int64_t faceLines = 0;
  const char* line = nullptr;
  while (firstPass.Next(line)) {
    const ObjLineKind kind = ClassifyObjLine(line);
    if (kind == ObjLineKind::Vertex) {
      if (read.m_V.Count() == INT_MAX) break;  // beyond what a mesh can index
      read.m_V.Append(ON_3fPoint(ParseObjVertex(line)));
      if (!IsFiniteVertex(*read.m_V.Last())) anyNotFinite = true;
    } else if (kind == ObjLineKind::Face) {
      ++faceLines;
    }
  }
  if (firstPass.Failed() || !file.Rewind() || read.m_V.Count() == INT_MAX) {
    SetError("%s", kReadError);
    return 0;
  }
  const int vertexCount = read.m_V.Count();
  read.m_F.Reserve(static_cast<size_t>(faceLines < INT_MAX ? faceLines : INT_MAX));
  Lines secondPass(file.get());
  std::vector<int> numbers;
  FaceSplitter splitter(anyNotFinite);
  const auto position = [&read](int v) { return ON_3dPoint(read.m_V[v - 1]); };
  const auto add = [&read](int v1, int v2, int v3, int v4) {
    if (read.m_F.Count() == INT_MAX) return;
    const int next = read.m_F.Count();
    if (v4 == -1)
      read.SetTriangle(next, v1 - 1, v2 - 1, v3 - 1);
    else
      read.SetQuad(next, v1 - 1, v2 - 1, v3 - 1, v4 - 1);
  };
  int verticesBefore = 0;
  while (secondPass.Next(line)) {
    const ObjLineKind kind = ClassifyObjLine(line);
    if (kind == ObjLineKind::Vertex) ++verticesBefore;
    if (kind != ObjLineKind::Face || !FaceVertexNumbers(line, vertexCount, verticesBefore, numbers)) continue;
    splitter.Split(numbers, position, add);
  }
  if (secondPass.Failed()) {
    SetError("%s", kReadError);
    return 0;
  }
  read.Compact();
  if (!read.IsValid()) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  mesh = std::move(read);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrOBJ>(); }

int WyrOBJ::OBJToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) try {
  ON_CLocaleScope cLocale;
  WyrInputFile file(path);
  if (!file.get()) {
    SetError("%s", kReadError);
    return 0;
  }
  Lines firstPass(file.get());
  ON_3dPointArray points;
  bool anyNotFinite = false;
  GroupList groups;
  CStringArray names;
  std::vector<int> current;  // the groups of the last group line
  // A face goes into every group its group line names: the corners copied are counted here, before
  // anything is copied, against a limit that grows with the file.
  int64_t groupCorners = 0;
  const char* line = nullptr;
  while (firstPass.Next(line)) {
    const ObjLineKind kind = ClassifyObjLine(line);
    if (kind == ObjLineKind::Vertex) {
      if (points.Count() == INT_MAX) break;
      points.Append(ParseObjVertex(line));
      if (!IsFiniteVertex(ON_3fPoint(*points.Last()))) anyNotFinite = true;
    } else if (kind == ObjLineKind::Group) {
      GetLineGroupNames(line, names);
      groups.Add(names);
      groups.Lookup(names, current);
    } else if (kind == ObjLineKind::Face) {
      groupCorners = SaturatingAdd(groupCorners, SaturatingProduct(CornersOfFaceLine(line),
                                                                   std::max<int64_t>(1, static_cast<int64_t>(current.size()))));
    }
  }
  if (firstPass.Failed() || !file.Rewind() || points.Count() == INT_MAX) {
    SetError("%s", kReadError);
    return 0;
  }
  if (groupCorners > kGroupCornersFixed + kGroupCornersPerByte * firstPass.BytesRead()) {
    SetError("%s", kTooManyGroupFaces);
    return 0;
  }

  ON_ClassArray<ON_Mesh> groupMeshes(static_cast<size_t>(groups.Count()));
  for (int i = 0; i < groups.Count(); ++i) groupMeshes.AppendNew();
  ON_Mesh defaultMesh;
  current.clear();
  std::vector<int> numbers;
  FaceSplitter splitter(anyNotFinite);
  const auto position = [&points](int v) { return points[v - 1]; };
  const auto add = [&](int v1, int v2, int v3, int v4) {
    if (current.empty()) AddFace(defaultMesh, points, v1, v2, v3, v4);
    for (int group : current) AddFace(groupMeshes[group], points, v1, v2, v3, v4);
  };
  Lines secondPass(file.get());
  int verticesBefore = 0;
  while (secondPass.Next(line)) {
    const ObjLineKind kind = ClassifyObjLine(line);
    if (kind == ObjLineKind::Vertex) ++verticesBefore;
    if (kind == ObjLineKind::Group) {
      GetLineGroupNames(line, names);
      groups.Lookup(names, current);
      continue;
    }
    if (kind != ObjLineKind::Face || !FaceVertexNumbers(line, points.Count(), verticesBefore, numbers)) continue;
    splitter.Split(numbers, position, add);
  }
  if (secondPass.Failed()) {
    SetError("%s", kReadError);
    return 0;
  }

  meshes.Destroy();
  for (int i = 0; i < groupMeshes.Count(); ++i) {
    groupMeshes[i].Compact();
    if (groupMeshes[i].IsValid()) meshes.AppendNew() = std::move(groupMeshes[i]);
  }
  if (defaultMesh.IsValid()) meshes.AppendNew() = std::move(defaultMesh);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrOBJ>(); }

namespace {

// The MTL file's name for an OBJ path: the OBJ file's base name with ".mtl", spaces made hyphens;
// empty when the name cannot stand on one "mtllib" line (a line break or another control character
// would end the line or split the name).
std::string MtlNameFor(const std::string& objPath) {
  std::string name = SplitPath(objPath).base + ".mtl";
  for (char& c : name) {
    if (c == ' ') c = '-';
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::string();
  }
  return name;
}

void WriteMaterials(ObjTextWriter& out, const ON_SimpleArray<ON_Color>& colors) {
  out.Text("## Wavefront MTL file\n");
  out.Text(kHeaderEnd);
  for (int i = 0; i < colors.Count(); ++i) {
    const ON_Color& color = colors[i];
    out.Text("\nnewmtl Material");
    out.Integer(i + 1);
    out.Text("\n");
    for (const char* key : {"Ka ", "Kd ", "Ks "}) {
      out.Text(key);
      out.Fixed(color.Red() / 255.0);
      out.Char(' ');
      out.Fixed(color.Green() / 255.0);
      out.Char(' ');
      out.Fixed(color.Blue() / 255.0);
      out.Text("\n");
    }
    const double alpha = color.Alpha() / 255.0;
    out.Text("Tf ");
    out.Fixed(alpha);
    out.Char(' ');
    out.Fixed(alpha);
    out.Char(' ');
    out.Fixed(alpha);
    out.Text("\nd ");
    out.Fixed(1.0 - alpha);
    out.Text("\nNs 0\n");
  }
}

// The meshes as OBJ text, one group each; with a material file name, its "mtllib" line and one
// "usemtl" line per group.
void WriteObj(ObjTextWriter& out, const ON_Mesh* const* meshes, int count, const std::string* mtlName) {
  out.Text("## Wavefront OBJ file\n");
  out.Text(kHeaderEnd);
  if (mtlName) {
    out.Text("mtllib ");
    out.Text(*mtlName);
    out.Text("\n");
  }
  for (int k = 0; k < count; ++k) WriteVertices(out, *meshes[k]);
  int64_t offset = 0;
  for (int k = 0; k < count; ++k) {
    out.Text("g Object");
    out.Integer(k + 1);
    out.Text("\n");
    if (mtlName) {
      out.Text("usemtl Material");
      out.Integer(k + 1);
      out.Text("\n");
    }
    WriteFaces(out, *meshes[k], offset);
    offset += meshes[k]->m_V.Count();
  }
}

// The text for a file that could not be opened: the writer's own, and why when the target refused.
std::string OpenFailure(const char* text, const ObjTextWriter& out) {
  return out.Refusal().empty() ? std::string(text) : std::string(text) + ": " + out.Refusal();
}

// Opens and fills the MTL file of that name beside the file the OBJ path resolves to. The error
// text, empty when the file is ready to be saved, or when the OBJ target is a device or FIFO: out
// then stays empty (nothing is beside it).
std::string PrepareMaterials(const std::string& objPath, const std::string& name, const ON_SimpleArray<ON_Color>& colors,
                             std::unique_ptr<ObjTextWriter>& out) {
  if (name.empty()) return kMtlWriteError;
  bool direct = false;
  const std::string folder = WyrSaveTarget::FolderBeside(objPath.c_str(), direct);
  if (direct) return std::string();
  out = std::make_unique<ObjTextWriter>(folder.empty() ? "" : (folder + "/" + name).c_str());
  if (!out->IsOpen()) return OpenFailure(kMtlWriteError, *out);
  WriteMaterials(*out, colors);
  return out->Failed() ? kMtlWriteError : std::string();
}

// Saves the meshes as an OBJ file and, with colours (one per mesh), the MTL file beside it: both or
// neither. The error text, empty on success.
std::string SaveObj(const CString& path, const ON_Mesh* const* meshes, int count, const ON_SimpleArray<ON_Color>* colors) {
  const std::string mtlName = colors ? MtlNameFor(path.str()) : std::string();
  std::unique_ptr<ObjTextWriter> mtl;
  if (colors) {
    const std::string error = PrepareMaterials(path.str(), mtlName, *colors, mtl);
    if (!error.empty()) return error;
  }
  ObjTextWriter obj(path);
  if (!obj.IsOpen()) return OpenFailure(kObjWriteError, obj);
  WriteObj(obj, meshes, count, colors ? &mtlName : nullptr);
  const bool saved = mtl ? ObjTextWriter::CloseTogether(*mtl, obj) : obj.Close();
  return saved ? std::string() : std::string(kObjWriteError);
}

}  // namespace

int WyrOBJ::WriteMTLFile(CString objPath, const ON_SimpleArray<ON_Color>& colors, CString& mtlName) try {
  ON_CLocaleScope cLocale;
  const std::string name = MtlNameFor(objPath.str());
  if (!name.empty()) mtlName = name.c_str();
  std::unique_ptr<ObjTextWriter> out;
  std::string error = PrepareMaterials(objPath.str(), name, colors, out);
  if (error.empty() && (!out || !out->Close())) error = kMtlWriteError;  // nothing is beside a device
  if (!error.empty()) {
    SetError("%s", error.c_str());
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrOBJ>(); }

int WyrOBJ::MeshToOBJ(const ON_Mesh& mesh, CString path, int writeMaterials) try {
  ON_CLocaleScope cLocale;
  ON_SimpleArray<ON_Color> colors(1);
  colors.Append(MeshColor(mesh));
  const ON_Mesh* meshes[] = {&mesh};
  const std::string error = SaveObj(path, meshes, 1, writeMaterials ? &colors : nullptr);
  if (!error.empty()) {
    SetError("%s", error.c_str());
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrOBJ>(); }

int WyrOBJ::MeshToOBJ(ON_ClassArray<ON_Mesh>& meshes, CString path, int writeMaterials, int join) try {
  ON_CLocaleScope cLocale;
  if (meshes.Count() == 1) return MeshToOBJ(meshes[0], path, writeMaterials);
  if (join) {
    ON_Mesh joined;
    AppendMeshes(meshes, joined);
    return MeshToOBJ(joined, path, writeMaterials);
  }
  ON_SimpleArray<ON_Color> colors(static_cast<size_t>(meshes.Count()));
  for (int i = 0; i < meshes.Count(); ++i) colors.Append(MeshColor(meshes[i]));
  std::vector<const ON_Mesh*> list;
  for (int i = 0; i < meshes.Count(); ++i) list.push_back(&meshes[i]);
  const std::string error = SaveObj(path, list.data(), static_cast<int>(list.size()), writeMaterials ? &colors : nullptr);
  if (!error.empty()) {
    SetError("%s", error.c_str());
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrOBJ>(); }
