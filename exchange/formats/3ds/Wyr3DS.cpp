#include "Wyr3DS.h"

#include <cstdarg>
#include <map>
#include <string>
#include <utility>

#include "Toolkit3DS.h"
#include "WyrAllocationFailure.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(Wyr3DS)
WYR_IMPLEMENT_ERROR_TEXT(Wyr3DS)

ToolkitFile* Wyr3DS::OutputFile = nullptr;
ToolkitDatabase* Wyr3DS::OutputDatabase = nullptr;

namespace {

// The texts of the toolkit's error codes.
const CString kToolkitErrorTexts[] = {
    "No error",
    "Insufficient memory",
    "Invalid pointer",
    "Invalid data",
    "Invalid chunk",
    "Invalid database",
    "Incorrect database type",
    "Corrupt file",
    "Incorrect object type",
    "File does not exist",
    "Initialization failure",
    "Unable to open file",
    "Unable to close file",
    "Unable to read file",
    "Unable to create database",
    "Unable to read database",
    "Unable to write to database",
    "Unable to write to file",
    "Invalid text",
    "File limit reached",
    "Unable to get data from database",
    "Unable to put data to database",
};
constexpr int kToolkitErrorTextCount = static_cast<int>(sizeof kToolkitErrorTexts / sizeof kToolkitErrorTexts[0]);

constexpr char kInvalidMesh[] = "Invalid mesh";
constexpr int kCountLimit = 65535;    // counts are 16-bit: an object holds fewer
constexpr int kPartLimit = 65534;     // vertices and triangles of one part of a split mesh
constexpr size_t kNameLength = 10;    // characters of an object name
constexpr uint16_t kAllEdgesVisible = 7;

// The code of the toolkit's oldest pending error, 0 when none is pending.
int GetToolkitErrorCode() {
  const std::vector<ToolkitErrorRecord>& errors = ToolkitGetErrorList();
  return errors.empty() ? 0 : errors.front().code;
}

CString GetToolkitErrorText(int code) {
  if (code < 0 || code >= kToolkitErrorTextCount) return "Unknown error";
  return kToolkitErrorTexts[code];
}

// The object names of the write session: stored name -> the name the caller gave.
std::map<std::string, std::string>& SessionNames() {
  static std::map<std::string, std::string> names;
  return names;
}

// The first characters of text, at most count bytes, not cutting a UTF-8 character.
std::string Shortened(const std::string& text, size_t count) {
  if (text.size() <= count) return text;
  while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  return text.substr(0, count);
}

// The name an object is stored under: the given name, shortened to what the record holds. Two
// different names that shorten alike would make the second object replace the first, so a
// shortened name already taken by another is numbered ("LongNameA~1").
std::string StoredName(const std::string& name) {
  std::map<std::string, std::string>& names = SessionNames();
  std::string stored = Shortened(name, kNameLength);
  for (int n = 1;; ++n) {
    const auto taken = names.find(stored);
    if (taken == names.end() || taken->second == name) break;
    const std::string suffix = "~" + std::to_string(n);
    stored = Shortened(name, kNameLength - suffix.size()) + suffix;
  }
  names[stored] = name;
  return stored;
}

// Splits the quads of a copy into triangles and leaves out the faces that cannot be stored (a
// corner out of range or repeated).
ON_Mesh TriangleCopy(const ON_Mesh& mesh) {
  ON_Mesh copy(mesh);
  copy.ConvertQuadsToTriangles();
  const int vertexCount = copy.VertexCount();
  int kept = 0;
  for (int fi = 0; fi < copy.m_F.Count(); ++fi)
    if (copy.m_F[fi].IsValid(vertexCount)) copy.m_F[kept++] = copy.m_F[fi];
  if (kept < copy.m_F.Count()) {
    copy.m_F.SetCount(kept);
    copy.m_FN.SetCount(0);
    copy.DestroyRuntimeCache(true);
  }
  return copy;
}

// The mesh of one object record; not valid when the record's faces do not fit its vertices.
void BuildMesh(const ToolkitMeshRecord& record, ON_Mesh& mesh) {
  mesh = ON_Mesh(record.faceCount, record.vertexCount, false, false);
  for (int i = 0; i < record.vertexCount; ++i) {
    const ToolkitPoint& p = record.vertices[i];
    mesh.SetVertex(i, ON_3dPoint(p.x, p.y, p.z));
  }
  for (int i = 0; i < record.faceCount; ++i) {
    const ToolkitFace& f = record.faces[i];
    mesh.SetTriangle(i, f.v1, f.v2, f.v3);
  }
}

}  // namespace

int Wyr3DS::ErrorHandler() try {
  const int code = GetToolkitErrorCode();
  if (code == 0) return 1;
  SetError("%s", GetToolkitErrorText(code).GetString());
  return 0;
} catch (...) { return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::_3DSToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) try {
  ToolkitClearErrors();
  ToolkitFile* file = ToolkitOpenFile(path, "rw");
  if (!ErrorHandler()) return 0;
  ToolkitDatabase* database = nullptr;
  ToolkitMeshRecord* record = nullptr;
  auto fail = [&]() {
    if (record) ToolkitReleaseMesh(&record);
    if (database) ToolkitReleaseDatabase(&database);
    if (file) ToolkitCloseFile(file);
    return 0;
  };
  ToolkitInitDatabase(&database);
  if (!ErrorHandler()) return fail();
  ToolkitReadDatabase(file, database);
  if (!ErrorHandler()) return fail();

  const int count = ToolkitMeshCount(database);
  ON_Mesh work;
  for (int i = 0; i < count; ++i) {
    ToolkitInitMesh(&record, 0, 0, 0);
    ToolkitGetMeshByIndex(database, i, &record);
    if (!record) continue;
    BuildMesh(*record, work);
    if (work.IsValid()) meshes.Append(work);
  }
  ToolkitReleaseMesh(&record);
  if (!ErrorHandler()) return fail();
  ToolkitReleaseDatabase(&database);
  if (!ErrorHandler()) return fail();
  ToolkitCloseFile(std::exchange(file, nullptr));
  if (!ErrorHandler()) return 0;
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::_3DSToMesh(CString path, ON_Mesh& mesh) try {
  ON_ClassArray<ON_Mesh> meshes;
  if (!_3DSToMesh(path, meshes)) return 0;
  mesh.Destroy();
  for (int i = 0; i < meshes.Count(); ++i) mesh.Append(meshes[i]);
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::WriteStart(CString path) try {
  // A session left open is the caller's error; its file and database are let go, not leaked.
  if (OutputDatabase) {
    ToolkitCloseAllFiles();
    ToolkitReleaseDatabase(&OutputDatabase);
  }
  OutputFile = nullptr;
  SessionNames().clear();
  ToolkitClearErrors();
  OutputFile = ToolkitOpenFile(path, "w");
  if (!ErrorHandler()) return 0;
  ToolkitInitDatabase(&OutputDatabase);
  if (ErrorHandler()) {
    ToolkitNewDatabase(OutputDatabase, kToolkitMeshDatabase);
    if (ErrorHandler()) return 1;
    ToolkitReleaseDatabase(&OutputDatabase);
  }
  ToolkitCloseFile(std::exchange(OutputFile, nullptr));
  return 0;
} catch (...) { AbandonSession(); return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::AddMesh(const ON_Mesh& mesh, CString name) try {
  const ON_Mesh copy = TriangleCopy(mesh);
  if (copy.VertexCount() >= kCountLimit || copy.FaceCount() >= kCountLimit)
    return AddMeshPartition(copy, name, kPartLimit, kPartLimit);

  ToolkitMeshRecord* record = nullptr;
  ToolkitInitMesh(&record, static_cast<uint16_t>(copy.VertexCount()), static_cast<uint16_t>(copy.FaceCount()), 0);
  if (!ErrorHandler()) {
    if (record) ToolkitReleaseMesh(&record);
    return 0;
  }
  const std::string stored = StoredName(name.str());
  stored.copy(record->name, sizeof record->name - 1);
  for (int i = 0; i < record->vertexCount; ++i) {
    const ON_3fPoint& v = copy.m_V[i];
    record->vertices[i] = ToolkitPoint{v.x, v.y, v.z};
  }
  for (int i = 0; i < record->faceCount; ++i) {
    const int* vi = copy.m_F[i].vi;
    record->faces[i] = ToolkitFace{static_cast<uint16_t>(vi[0]), static_cast<uint16_t>(vi[1]),
                                   static_cast<uint16_t>(vi[2]), kAllEdgesVisible};
  }
  ToolkitResetMeshMatrix(record);
  ToolkitPutMesh(OutputDatabase, record);
  const int stored_ok = ErrorHandler();
  ToolkitReleaseMesh(&record);
  return stored_ok && ErrorHandler();
} catch (...) { return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::AddMeshPartition(const ON_Mesh& mesh, CString name, int maxVertices, int maxTriangles) try {
  ON_Mesh copy = TriangleCopy(mesh);
  // No partition (no faces, or maxima too small for one triangle): nothing of the mesh is stored.
  const ON_MeshPartition* partition = copy.CreatePartition(maxVertices, maxTriangles);
  if (!partition) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  for (int p = 0; p < partition->m_part.Count(); ++p) {
    ON_Mesh part;
    if (!GetMeshPartition(copy, p, part)) return 0;
    CString partName;
    partName.Format("%s-%d", name.GetString(), p + 1);
    if (!AddMesh(part, partName)) return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::GetMeshPartition(const ON_Mesh& mesh, int part, ON_Mesh& result) try {
  const ON_MeshPartition* partition = mesh.Partition();
  if (!partition || part < 0 || part >= partition->m_part.Count()) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  // A part's faces use only the vertices of its range: those are taken, in order, and the faces
  // renumbered into them; the compaction then drops the ones no face uses.
  const ON_MeshPart& range = partition->m_part[part];
  const int first = range.vi[0], vertexCount = range.vi[1] - range.vi[0];
  ON_Mesh piece(range.fi[1] - range.fi[0], vertexCount > 0 ? vertexCount : 0, false, false);
  for (int vi = range.vi[0]; vi < range.vi[1]; ++vi) piece.m_V.Append(mesh.m_V[vi]);
  for (int fi = range.fi[0]; fi < range.fi[1]; ++fi) {
    const int* vi = mesh.m_F[fi].vi;
    piece.SetTriangle(piece.FaceCount(), vi[0] - first, vi[1] - first, vi[2] - first);
  }
  piece.Compact();
  if (!piece.IsValid()) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  result = std::move(piece);
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::WriteEnd() try {
  ToolkitWriteDatabase(OutputFile, OutputDatabase);
  int result = ErrorHandler();
  ToolkitCloseAllFiles();
  result = result && ErrorHandler();
  ToolkitReleaseDatabase(&OutputDatabase);
  result = result && ErrorHandler();
  OutputFile = nullptr;  // closed above
  SessionNames().clear();
  return result;
} catch (...) { AbandonSession(); return WyrAllocationFailed<Wyr3DS>(); }

void Wyr3DS::AbandonSession() {
  ToolkitCloseAllFiles();
  ToolkitReleaseDatabase(&OutputDatabase);
  OutputFile = nullptr;  // closed above
  SessionNames().clear();
}

int Wyr3DS::MeshTo3DS(const ON_Mesh& mesh, CString path) try {
  if (!WriteStart(path)) return 0;
  if (!AddMesh(mesh, "Mesh")) {
    AbandonSession();
    return 0;
  }
  return WriteEnd();
} catch (...) { AbandonSession(); return WyrAllocationFailed<Wyr3DS>(); }

int Wyr3DS::MeshTo3DS(const ON_ClassArray<ON_Mesh>& meshes, CString path) try {
  if (!WriteStart(path)) return 0;
  for (int i = 0; i < meshes.Count(); ++i) {
    CString name;
    name.Format("Mesh %d", i);
    if (!AddMesh(meshes[i], name)) {
      AbandonSession();
      return 0;
    }
  }
  return WriteEnd();
} catch (...) { AbandonSession(); return WyrAllocationFailed<Wyr3DS>(); }
