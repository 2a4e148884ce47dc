#include "WyrACISMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "SATRecordText.h"
#include "WyrAllocationGuard.h"
#include "WyrOutputFile.h"
#include "WyrProgress.h"
#include "opennurbs_locale.h"
#include "opennurbs_mesh_topology.h"
#include "opennurbs_point.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrACISMesh)
WYR_IMPLEMENT_ERROR_TEXT(WyrACISMesh)

namespace {

constexpr char kWriteError[] = "Unable to write to file";
constexpr char kEndMarker[] = "End-of-ACIS-data";
// Grey 192/255, the colour of every body.
constexpr char kBodyColour[] = "0.75294117647058822 0.75294117647058822 0.75294117647058822";

ON_3dPoint TopVertexPosition(const ON_MeshTopology& top, int topvi) { return ON_3dPoint(top.TopVertexPoint(topvi)); }

void Store(double (&target)[3], const ON_3dVector& v) {
  target[0] = v.x;
  target[1] = v.y;
  target[2] = v.z;
}

// The unit normal of the plane through the first three corners by the right-hand rule. Corners on
// one line span no plane: then any unit vector perpendicular to the first side serves.
ON_3dVector PlaneNormal(const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2) {
  ON_3dVector normal = ON_CrossProduct(p1 - p0, p2 - p0);
  if (normal.Unitize()) return normal;
  if (normal.PerpendicularTo(p1 - p0) && normal.Unitize()) return normal;
  return ON_3dVector(0.0, 0.0, 1.0);
}

// Where the record lines of a body go: into the body's strings, or straight into the file.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // One record line ("-<index> <text> #") from a printf format; the line feed is added.
  void Record(const char* format, ...) WYR_PRINTF_FORMAT(2, 3);

 protected:
  // The line, with its line feed.
  virtual void Put(const std::string& line) = 0;

 private:
  std::string m_line;  // kept to reuse its storage
};

void RecordSink::Record(const char* format, ...) {
  m_line.clear();
  va_list args;
  va_start(args, format);
  AppendRecordText(m_line, format, args);
  va_end(args);
  m_line += '\n';
  Put(m_line);
}

class StringsSink : public RecordSink {
 public:
  explicit StringsSink(WyrBodyStrings& strings) : m_strings(strings) {}

 protected:
  void Put(const std::string& line) override { m_strings.Add(CString(line)); }

 private:
  WyrBodyStrings& m_strings;
};

// Gathers records into blocks written to the stream, so that no line is kept once its block is
// written. After a failed write nothing more is written.
class FileSink : public RecordSink {
 public:
  explicit FileSink(FILE* file) : m_file(file) { m_block.reserve(kBlockSize + 1024); }
  // Writes what is gathered; true when everything reached the stream.
  bool Flush() {
    if (m_ok && !m_block.empty()) m_ok = std::fwrite(m_block.data(), 1, m_block.size(), m_file) == m_block.size();
    m_block.clear();
    return m_ok;
  }
  bool Ok() const { return m_ok; }

 protected:
  void Put(const std::string& line) override {
    if (!m_ok) return;
    m_block += line;
    if (m_block.size() >= kBlockSize) Flush();
  }

 private:
  static constexpr size_t kBlockSize = size_t{1} << 16;
  FILE* m_file;
  std::string m_block;
  bool m_ok = true;
};

// Shared numbering of one body.
struct BodyLayout {
  int body;       // body record index
  int first;      // q: the name attribute
  int faces;      // F (faces written)
  int edges;      // E
  int vertices;   // V
  int coedges;    // K
  int FirstEdge() const { return first + 4 + 3 * faces + coedges; }
  int FirstCurve() const { return FirstEdge() + edges; }
  int FirstVertex() const { return FirstEdge() + 2 * edges; }
  int FirstPoint() const { return FirstVertex() + vertices; }
  int End() const { return FirstPoint() + vertices; }
};

// The numbering of the body of mesh with body record bodyIndex and records from first on.
// Faces that the topology finds degenerate are not counted.
BodyLayout LayoutOf(const ON_Mesh& mesh, int bodyIndex, int first) {
  const ON_MeshTopology& top = mesh.Topology();
  const bool haveTopology = top.m_b32IsValid == 1;
  BodyLayout layout{bodyIndex, first, 0, haveTopology ? top.TopEdgeCount() : 0, haveTopology ? top.TopVertexCount() : 0, 0};
  for (int fi = 0; haveTopology && fi < top.TopFaceCount(); ++fi) {
    if (!top.m_topf[fi].IsValid()) continue;
    layout.faces++;
    layout.coedges += top.m_topf[fi].IsQuad() ? 4 : 3;
  }
  return layout;
}

// The record numbers of a face and its sides: what pairing the coedges needs, kept for every face
// at once. The whole face record (corners, plane) is made only when the face is written.
struct FaceSides {
  int topFace = 0;  // the topological face
  int isQuad = 0;
  int faceIndex = 0;
  int coedgeIndex[4] = {0, 0, 0, 0};  // a triangle repeats its third side
  int edgeIndex[4] = {0, 0, 0, 0};
  int partnerIndex[4] = {-1, -1, -1, -1};

  int SideCount() const { return isQuad ? 4 : 3; }
};

// The valid topological faces in face order (first pass).
std::vector<FaceSides> MakeFaceSides(const ON_MeshTopology& top, int faceCount, int firstFaceIndex, int firstEdgeIndex,
                                     int showProgress, WyrProgress& progress) {
  std::vector<FaceSides> faces;
  faces.reserve(static_cast<size_t>(faceCount));
  int next = firstFaceIndex;
  for (int fi = 0; fi < top.TopFaceCount(); ++fi) {
    const ON_MeshTopologyFace& topFace = top.m_topf[fi];
    if (!topFace.IsValid()) continue;
    FaceSides face;
    face.topFace = fi;
    face.isQuad = topFace.IsQuad() ? 1 : 0;
    face.faceIndex = next;
    const int sides = face.SideCount();
    for (int k = 0; k < 4; ++k) {
      const int side = std::min(k, sides - 1);
      face.coedgeIndex[k] = next + 3 + side;
      face.edgeIndex[k] = firstEdgeIndex + topFace.m_topei[side];
    }
    next += 3 + sides;
    faces.push_back(face);
    if (showProgress) progress.Step(1.0);
  }
  return faces;
}

// The whole record of a face: its sides, its corners and its plane.
stWyrSATPlanarFace PlanarFace(const ON_MeshTopology& top, const FaceSides& sides, int nextFaceIndex) {
  const ON_MeshTopologyFace& topFace = top.m_topf[sides.topFace];
  stWyrSATPlanarFace face;
  face.isQuad = sides.isQuad;
  face.faceIndex = sides.faceIndex;
  face.nextFaceIndex = nextFaceIndex;
  face.loopIndex = sides.faceIndex + 1;
  face.surfaceIndex = sides.faceIndex + 2;
  for (int k = 0; k < 4; ++k) {
    const int side = std::min(k, face.SideCount() - 1);
    face.coedgeIndex[k] = sides.coedgeIndex[k];
    face.coedgeReversed[k] = topFace.m_reve[side] ? 1 : 0;
    face.edgeIndex[k] = sides.edgeIndex[k];
    face.partnerIndex[k] = sides.partnerIndex[k];
    const ON_MeshTopologyEdge& edge = top.m_tope[topFace.m_topei[side]];
    const ON_3dPoint corner = TopVertexPosition(top, edge.m_topvi[topFace.m_reve[side] ? 0 : 1]);
    face.point[k][0] = corner.x;
    face.point[k][1] = corner.y;
    face.point[k][2] = corner.z;
  }
  const ON_3dPoint p0(face.point[0]), p1(face.point[1]), p2(face.point[2]);
  Store(face.normal, PlaneNormal(p0, p1, p2));
  Store(face.uDirection, p1 - p0);
  return face;
}

// Pairs the coedges of faces that share an edge (WyrACISMesh::SetCoedgePartners), for any face
// type with the side fields.
template <class Face>
void PairCoedges(Face* faces, int faceCount, int showProgress, WyrProgress& progress) {
  if (faceCount <= 0) return;
  // The sides on each edge record, in face order: the faces that a scan of all faces would find.
  int lowest = faces[0].edgeIndex[0], highest = lowest;
  for (int f = 0; f < faceCount; ++f) {
    std::fill(std::begin(faces[f].partnerIndex), std::end(faces[f].partnerIndex), -1);
    for (int k = 0; k < faces[f].SideCount(); ++k) {
      lowest = std::min(lowest, faces[f].edgeIndex[k]);
      highest = std::max(highest, faces[f].edgeIndex[k]);
    }
  }
  const size_t slots = static_cast<size_t>(highest) - static_cast<size_t>(lowest) + 1;
  std::vector<size_t> start(slots + 1, 0);
  for (int f = 0; f < faceCount; ++f)
    for (int k = 0; k < faces[f].SideCount(); ++k) start[static_cast<size_t>(faces[f].edgeIndex[k] - lowest) + 1]++;
  for (size_t e = 0; e < slots; ++e) start[e + 1] += start[e];
  std::vector<std::pair<int, int>> users(start[slots]);  // (face, side)
  std::vector<size_t> fill(start.begin(), start.end() - 1);
  for (int f = 0; f < faceCount; ++f)
    for (int k = 0; k < faces[f].SideCount(); ++k)
      users[fill[static_cast<size_t>(faces[f].edgeIndex[k] - lowest)]++] = {f, k};

  for (int f = 0; f < faceCount; ++f) {
    Face& face = faces[f];
    for (int k = 0; k < face.SideCount(); ++k) {
      if (face.partnerIndex[k] != -1) continue;
      const size_t e = static_cast<size_t>(face.edgeIndex[k] - lowest);
      for (size_t u = start[e]; u < start[e + 1]; ++u) {
        const auto [g, s] = users[u];
        if (g == f) continue;
        face.partnerIndex[k] = faces[g].coedgeIndex[s];
        faces[g].partnerIndex[s] = face.coedgeIndex[k];
      }
    }
    if (showProgress) progress.Step(1.0);
  }
}

// For every edge record from firstEdgeIndex on, the first coedge on it
// (WyrACISMesh::GetCoedgesFromEdges), for any face type with the side fields.
template <class Face>
std::vector<int> FirstCoedges(const Face* faces, int faceCount, int firstEdgeIndex, int edgeCount) {
  std::vector<int> coedges(static_cast<size_t>(std::max(edgeCount, 0)), -1);
  for (int f = 0; f < faceCount; ++f) {
    for (int k = 0; k < faces[f].SideCount(); ++k) {
      const int e = faces[f].edgeIndex[k] - firstEdgeIndex;
      if (e >= 0 && e < edgeCount && coedges[static_cast<size_t>(e)] == -1)
        coedges[static_cast<size_t>(e)] = faces[f].coedgeIndex[k];
    }
  }
  return coedges;
}

void AddFaceRecords(RecordSink& out, const stWyrSATPlanarFace& face, int shellIndex) {
  out.Record("-%d face $-1 $%d $%d $%d $-1 $%d forward single #", face.faceIndex, face.nextFaceIndex, face.loopIndex,
             shellIndex, face.surfaceIndex);
  out.Record("-%d loop $-1 $-1 $%d $%d #", face.loopIndex, face.coedgeIndex[0], face.faceIndex);
  out.Record("-%d plane-surface $-1 %f %f %f %f %f %f %f %f %f forward_v I I I I #", face.surfaceIndex,
             face.point[0][0], face.point[0][1], face.point[0][2], face.normal[0], face.normal[1], face.normal[2],
             face.uDirection[0], face.uDirection[1], face.uDirection[2]);
  const int sides = face.SideCount();
  for (int k = 0; k < sides; ++k)
    out.Record("-%d coedge $-1 $%d $%d $%d $%d %s $%d $-1 #", face.coedgeIndex[k], face.coedgeIndex[(k + 1) % sides],
               face.coedgeIndex[(k + sides - 1) % sides], face.partnerIndex[k], face.edgeIndex[k],
               face.coedgeReversed[k] ? "reversed" : "forward", face.loopIndex);
}

void AddBodyRecord(RecordSink& out, const BodyLayout& layout) {
  out.Record("-%d body $%d $%d $-1 $-1 #", layout.body, layout.first, layout.first + 1);
}

}  // namespace

// Writes the records of bodies: every record of one body but its body record, in index order (the
// name attribute, lump, colour and shell, the face blocks, edges, curves, vertices and points).
class WyrACISMeshBody {
 public:
  static void AddRecords(const ON_Mesh& mesh, const BodyLayout& layout, RecordSink& out, int showProgress);
  // The whole file: the header, the body record of every mesh, then the other records of each
  // body, written as they are made. 0 with "Unable to write to file" when it cannot be made or
  // written.
  static int WriteFile(const std::vector<const ON_Mesh*>& meshes, const CString& path, int showProgress);
};

void WyrACISMeshBody::AddRecords(const ON_Mesh& mesh, const BodyLayout& layout, RecordSink& out, int showProgress) {
  const ON_MeshTopology& top = mesh.Topology();
  const int q = layout.first;
  out.Record("-%d name_attrib-gen-attrib $-1 $-1 $-1 $%d keep keep_kept ignore 4 Part #", q, layout.body);
  out.Record("-%d lump $%d $-1 $%d $%d #", q + 1, q + 2, q + 3, layout.body);
  out.Record("-%d rgb_color-st-attrib $-1 $-1 $-1 $%d %s #", q + 2, q + 1, kBodyColour);
  // A mesh without faces gives an empty shell.
  out.Record("-%d shell $-1 $-1 $-1 $%d $-1 $%d #", q + 3, layout.faces > 0 ? q + 4 : -1, q + 1);

  WyrProgress progress("Processing mesh", "", 0, 100);
  if (showProgress) {
    progress.SetMaximum(3.0 * layout.faces + 2.0 * layout.edges + 2.0 * layout.vertices);
    progress.Show();
  }

  std::vector<FaceSides> faces;
  if (layout.faces > 0) faces = MakeFaceSides(top, layout.faces, q + 4, layout.FirstEdge(), showProgress, progress);
  const int faceCount = static_cast<int>(faces.size());
  PairCoedges(faces.data(), faceCount, showProgress, progress);
  for (size_t f = 0; f < faces.size(); ++f) {
    const int nextFace = f + 1 < faces.size() ? faces[f + 1].faceIndex : -1;
    AddFaceRecords(out, PlanarFace(top, faces[f], nextFace), q + 3);
    if (showProgress) progress.Step(1.0);
  }

  const std::vector<int> edgeCoedges = FirstCoedges(faces.data(), faceCount, layout.FirstEdge(), layout.edges);
  std::vector<FaceSides>().swap(faces);  // the face blocks are written
  std::vector<stWyrSATEdge> edges(static_cast<size_t>(layout.edges));
  for (int k = 0; k < layout.edges; ++k) {
    const ON_MeshTopologyEdge& topEdge = top.m_tope[k];
    stWyrSATEdge& edge = edges[static_cast<size_t>(k)];
    edge.edgeIndex = layout.FirstEdge() + k;
    edge.startVertexIndex = layout.FirstVertex() + topEdge.m_topvi[0];
    edge.endVertexIndex = layout.FirstVertex() + topEdge.m_topvi[1];
    out.Record("-%d edge $-1 $%d $%d $%d $%d forward #", edge.edgeIndex, edge.startVertexIndex, edge.endVertexIndex,
               edgeCoedges[static_cast<size_t>(k)], layout.FirstCurve() + k);
    if (showProgress) progress.Step(1.0);
  }
  for (int k = 0; k < layout.edges; ++k) {
    const ON_MeshTopologyEdge& topEdge = top.m_tope[k];
    const ON_3dPoint start = TopVertexPosition(top, topEdge.m_topvi[0]);
    const ON_3dVector direction = TopVertexPosition(top, topEdge.m_topvi[1]) - start;
    out.Record("-%d straight-curve $-1 %f %f %f %f %f %f I I #", layout.FirstCurve() + k, start.x, start.y, start.z,
               direction.x, direction.y, direction.z);
    if (showProgress) progress.Step(1.0);
  }
  const std::vector<int> vertexEdges =
      WyrACISMesh::GetEdgesFromVertices(edges.data(), layout.edges, layout.FirstVertex(), layout.vertices);
  for (int j = 0; j < layout.vertices; ++j) {
    out.Record("-%d vertex $-1 $%d $%d #", layout.FirstVertex() + j, vertexEdges[static_cast<size_t>(j)],
               layout.FirstPoint() + j);
    if (showProgress) progress.Step(1.0);
  }
  for (int j = 0; j < layout.vertices; ++j) {
    const ON_3dPoint p = TopVertexPosition(top, j);
    out.Record("-%d point $-1 %f %f %f #", layout.FirstPoint() + j, p.x, p.y, p.z);
    if (showProgress) progress.Step(1.0);
  }
  if (showProgress) progress.Hide();
}

// Body strings ---------------------------------------------------------------------------------

int WyrACISMesh::CreateBodyStrings(const ON_Mesh& mesh, WyrBodyStrings* strings, int& bodyIndex, int& nextIndex,
                                   int showProgress) {
  return WyrGuardAllocations<WyrACISMesh>([&] {
    ON_CLocaleScope locale;
    WyrBodyStrings ignored;
    StringsSink out(strings ? *strings : ignored);
    const BodyLayout layout = LayoutOf(mesh, bodyIndex, nextIndex);
    AddBodyRecord(out, layout);
    WyrACISMeshBody::AddRecords(mesh, layout, out, showProgress);
    nextIndex = layout.End();
    bodyIndex++;
    return 1;
  });
}

void WyrACISMesh::SetCoedgePartners(stWyrSATPlanarFace* faces, int faceCount, int showProgress,
                                    WyrProgress& progress) {
  PairCoedges(faces, faceCount, showProgress, progress);
}

std::vector<int> WyrACISMesh::GetCoedgesFromEdges(const stWyrSATPlanarFace* faces, int faceCount, int firstEdgeIndex,
                                                  int edgeCount) {
  return FirstCoedges(faces, faceCount, firstEdgeIndex, edgeCount);
}

std::vector<int> WyrACISMesh::GetEdgesFromVertices(const stWyrSATEdge* edges, int edgeCount, int firstVertexIndex,
                                                   int vertexCount) {
  std::vector<int> found(static_cast<size_t>(std::max(vertexCount, 0)), -1);
  for (int k = 0; k < edgeCount; ++k) {
    for (int vertex : {edges[k].startVertexIndex, edges[k].endVertexIndex}) {
      const int j = vertex - firstVertexIndex;
      if (j >= 0 && j < vertexCount && found[static_cast<size_t>(j)] == -1) found[static_cast<size_t>(j)] = edges[k].edgeIndex;
    }
  }
  return found;
}

// File -----------------------------------------------------------------------------------------

int WyrACISMesh::WriteStart(const CString&, FILE* file, int bodies) {
  char date[64] = "";
  const time_t now = std::time(nullptr);
  std::tm local = {};
  if (!localtime_r(&now, &local) || std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", &local) == 0) date[0] = 0;
  std::fprintf(file, "400 0 %d 0\n", bodies);
  std::fprintf(file, "21 Varnek WyrLib Library 8 ACIS 4.0 %d %s\n", static_cast<int>(std::strlen(date)), date);
  std::fputs("1 9.9999999999999995e-007 1e-010\n", file);
  return std::ferror(file) ? 0 : 1;
}

int WyrACISMesh::WriteEnd(FILE* file) {
  std::fputs(kEndMarker, file);
  return WyrOutputFile::CloseStream(file) ? 1 : 0;
}

int WyrACISMesh::WriteSATFile(int bodies, CArray<WyrBodyStrings, WyrBodyStrings>& bodyStrings, const CString& path) {
  return WyrGuardAllocations<WyrACISMesh>([&] {
    WyrOutputFile out(path);
    if (!out.IsOpen()) {
      SetError("%s", kWriteError);
      return 0;
    }
    FILE* file = out.Stream();
    ON_CLocaleScope locale;  // the header's date in the "C" locale
    bool ok = WriteStart(path, file, bodies) != 0;
    const int count = std::min(bodies, bodyStrings.GetSize());
    for (int b = 0; b < count && ok; ++b)
      if (bodyStrings[b].GetSize() > 0) ok = std::fputs(bodyStrings[b][0], file) >= 0;
    for (int b = 0; b < count && ok; ++b)
      for (int i = 1; i < bodyStrings[b].GetSize() && ok; ++i) ok = std::fputs(bodyStrings[b][i], file) >= 0;
    ok = ok && std::fputs(kEndMarker, file) >= 0;
    if (!ok || !out.Commit()) {
      SetError("%s", kWriteError);
      return 0;
    }
    return 1;
  });
}

// Conversions ----------------------------------------------------------------------------------

int WyrACISMeshBody::WriteFile(const std::vector<const ON_Mesh*>& meshes, const CString& path, int showProgress) {
  // The target is replaced only once the whole file is written (Commit).
  WyrOutputFile output(path);
  if (!output.IsOpen()) {
    WyrACISMesh::SetError("%s", kWriteError);
    return 0;
  }
  FILE* file = output.Stream();
  ON_CLocaleScope locale;  // numbers and the header's date in the "C" locale
  const int count = static_cast<int>(meshes.size());
  // The body records come first, so every body is numbered before any is written.
  std::vector<BodyLayout> layouts;
  layouts.reserve(meshes.size());
  int next = count;
  for (int b = 0; b < count; ++b) {
    layouts.push_back(LayoutOf(*meshes[static_cast<size_t>(b)], b, next));
    next = layouts.back().End();
  }
  bool ok = WyrACISMesh::WriteStart(path, file, count) != 0;
  FileSink out(file);
  for (const BodyLayout& layout : layouts) AddBodyRecord(out, layout);
  for (int b = 0; b < count && ok && out.Ok(); ++b)
    AddRecords(*meshes[static_cast<size_t>(b)], layouts[static_cast<size_t>(b)], out, showProgress);
  ok = ok && out.Flush() && std::fputs(kEndMarker, file) >= 0;
  if (!ok || !output.Commit()) {
    WyrACISMesh::SetError("%s", kWriteError);
    return 0;
  }
  return 1;
}

int WyrACISMesh::MeshToSAT(const ON_Mesh& mesh, CString path, int showProgress) {
  return WyrGuardAllocations<WyrACISMesh>([&] { return WyrACISMeshBody::WriteFile({&mesh}, path, showProgress); });
}

int WyrACISMesh::MeshToSAT(const ON_ClassArray<ON_Mesh>& meshes, CString path, int join, int showProgress) {
  return WyrGuardAllocations<WyrACISMesh>([&] {
    if (meshes.Count() == 1) return MeshToSAT(meshes[0], path, showProgress);
    if (join && meshes.Count() > 1) {
      ON_Mesh joined;
      for (int i = 0; i < meshes.Count(); ++i) joined.Append(meshes[i]);
      joined.CombineIdenticalVertices(true, true);
      return MeshToSAT(joined, path, showProgress);
    }
    std::vector<const ON_Mesh*> bodies;
    for (int i = 0; i < meshes.Count(); ++i) bodies.push_back(&meshes[i]);
    return WyrACISMeshBody::WriteFile(bodies, path, showProgress);
  });
}
