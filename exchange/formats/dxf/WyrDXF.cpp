#include "WyrDXF.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "AciColorTable.h"
#include "CurveClassification.h"
#include "CurvePolylineApproximation.h"
#include "DxfObjectCoordinates.h"
#include "WyrAllocationFailure.h"
#include "WyrOutputFile.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrDXF)
WYR_IMPLEMENT_ERROR_TEXT(WyrDXF)

namespace {

constexpr char kWriteError[] = "Unable to write to DXF file";
constexpr char kDefaultLayer[] = "0";
constexpr uint32_t kWhite = 0xFFFFFF;
// Polyface meshes count vertices and faces in 16-bit signed integers.
constexpr int kPolyfaceLimit = 32767;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Free-form curves are written as polylines within the modelling tolerance of the kernel
// (0.001), less a margin for the six decimals of the file.
constexpr double kFreeFormTolerance = 0.0009;
// Heights closer than this, relative to the size of the coordinates, are one height.
constexpr double kSameHeight = 1e-12;

// Group codes as the fixed texts of the format: right-aligned in three characters.
struct PointCodes {
  const char *x, *y, *z;
};
constexpr PointCodes kFirstPoint{" 10\n", " 20\n", " 30\n"};
constexpr PointCodes kSecondPoint{" 11\n", " 21\n", " 31\n"};
constexpr PointCodes kThirdPoint{" 12\n", " 22\n", " 32\n"};
constexpr PointCodes kFourthPoint{" 13\n", " 23\n", " 33\n"};
constexpr PointCodes kNormal{"210\n", "220\n", "230\n"};

void Put(FILE* file, const char* text) { std::fputs(text, file); }

void PutReal(FILE* file, const char* code, double value) {
  Put(file, code);
  std::fprintf(file, "%f\n", value);
}

void PutPoint(FILE* file, const PointCodes& codes, double x, double y, double z) {
  PutReal(file, codes.x, x);
  PutReal(file, codes.y, y);
  PutReal(file, codes.z, z);
}

void PutPoint(FILE* file, const PointCodes& codes, const ON_3dPoint& p) { PutPoint(file, codes, p.x, p.y, p.z); }

void PutCount(FILE* file, const char* code, int value) {
  Put(file, code);
  std::fprintf(file, "     %d\n", value);
}

void PutHead(FILE* file, const char* entity, const CString& layer, uint32_t color) {
  Put(file, "  0\n");
  Put(file, entity);
  Put(file, "  8\n");
  std::fprintf(file, "%s\n", layer.GetString());
  Put(file, " 62\n");
  std::fprintf(file, "%d\n", AciColorNumber(color));
}

void PutSequenceEnd(FILE* file) { Put(file, "  0\nSEQEND\n  8\n0\n"); }

// The start of a POLYLINE entity: vertices follow, its own position is the origin.
void PutPolylineHead(FILE* file, const CString& layer, uint32_t color) {
  PutHead(file, "POLYLINE\n", layer, color);
  Put(file, " 66\n     1\n");
  Put(file, " 10\n0.0\n 20\n0.0\n 30\n0.0\n");
}

// The start of a polyline whose vertices all lie at the height elevation: readers take the height
// of a 2-D polyline from its own position, not from its vertices.
void PutPolylineHead(FILE* file, const CString& layer, uint32_t color, double elevation) {
  if (elevation == 0.0) {
    PutPolylineHead(file, layer, color);
    return;
  }
  PutHead(file, "POLYLINE\n", layer, color);
  Put(file, " 66\n     1\n");
  Put(file, " 10\n0.0\n 20\n0.0\n");
  PutReal(file, " 30\n", elevation);
}

// A polyline whose points are not all at one height is a 3-D polyline: 2-D readers would drop
// the heights of its vertices. Heights that differ by rounding only (points evaluated on a flat
// curve) are one height.
bool IsThreeDimensional(const ON_Polyline& polyline, int count) {
  double low = count > 0 ? polyline[0].z : 0.0, high = low, size = 1.0;
  for (int i = 0; i < count; ++i) {
    const ON_3dPoint& p = polyline[i];
    low = std::min(low, p.z);
    high = std::max(high, p.z);
    size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  }
  return high - low > kSameHeight * size;
}

// 1 when the writes so far reached the stream (a file that failed keeps failing), else 0 with the
// error text; a missing file is a failed write.
int Result(FILE* file) {
  if (file && !std::ferror(file)) return 1;
  WyrDXF::SetError("%s", kWriteError);
  return 0;
}

uint32_t MeshColor(const ON_Mesh& mesh, uint32_t color) {
  if (mesh.m_C.Count() != 1) return color;
  const ON_Color& c = mesh.m_C[0];
  return static_cast<uint32_t>(c.Red()) | static_cast<uint32_t>(c.Green()) << 8 |
         static_cast<uint32_t>(c.Blue()) << 16;
}

bool FaceInMesh(const ON_MeshFace& face, int vertexCount) {
  for (int i = 0; i < 4; ++i)
    if (face.vi[i] < 0 || face.vi[i] >= vertexCount) return false;
  return true;
}

void PutFileEnd(FILE* file) { Put(file, "  0\nENDSEC\n  0\nEOF\n"); }

// Creates the file, lets write put the entities between the start and the end, and saves it.
template <class WriteEntities>
int WriteDxfFile(const CString& path, WriteEntities write) {
  WyrOutputFile out(path);
  if (!out.IsOpen()) {
    WyrDXF::SetError("%s", kWriteError);
    return 0;
  }
  FILE* file = out.Stream();
  const ON_CLocaleScope cLocale;
  WyrDXF::WriteStart(file);
  const bool written = write(file);
  PutFileEnd(file);
  if (!written || !out.Commit()) {
    WyrDXF::SetError("%s", kWriteError);
    return 0;
  }
  return 1;
}

}  // namespace

int WyrDXF::GetColorNumber(uint32_t color) { return AciColorNumber(color); }

int WyrDXF::WriteStart(FILE* file) {
  if (!file) return Result(file);
  Put(file, "  0\nSECTION\n  2\nENTITIES\n");
  return Result(file);
}

int WyrDXF::WriteEnd(FILE* file) {
  if (!file) return Result(file);
  PutFileEnd(file);
  if (!WyrOutputFile::CloseStream(file)) {
    SetError("%s", kWriteError);
    return 0;
  }
  return 1;
}

int WyrDXF::WritePoint(FILE* file, const ON_3dPoint& point, CString layer, const uint32_t& color) {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  PutHead(file, "POINT\n", layer, color);
  PutPoint(file, kFirstPoint, point);
  return Result(file);
}

int WyrDXF::WriteLine(FILE* file, const ON_Line& line, CString layer, const uint32_t& color) {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  PutHead(file, "LINE\n", layer, color);
  PutPoint(file, kFirstPoint, line.from);
  PutPoint(file, kSecondPoint, line.to);
  return Result(file);
}

int WyrDXF::WritePolyline(FILE* file, const ON_Polyline& polyline, CString layer, const uint32_t& color) {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  const bool closed = polyline.IsClosed(0.0);
  const int count = closed ? polyline.PointCount() - 1 : polyline.PointCount();
  const bool threeD = IsThreeDimensional(polyline, count);
  PutPolylineHead(file, layer, color, threeD || count == 0 ? 0.0 : polyline[0].z);
  if (threeD) Put(file, closed ? " 70\n    9\n" : " 70\n    8\n");
  else if (closed) Put(file, " 70\n    1\n");
  for (int i = 0; i < count; ++i) {
    PutHead(file, "VERTEX\n", layer, color);
    PutPoint(file, kFirstPoint, polyline[i]);
    if (threeD) Put(file, " 70\n    32\n");
  }
  PutSequenceEnd(file);
  return Result(file);
}

int WyrDXF::WriteArc(FILE* file, const ON_Arc& arc, CString layer, const uint32_t& color) {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  const DxfObjectCoordinates ocs(arc.plane.zaxis);
  ON_3dVector start = arc.StartPoint() - arc.plane.origin;
  start.Unitize();
  const double startAngle = ocs.AngleOf(start);
  const double endAngle = startAngle + arc.AngleRadians();
  PutHead(file, "ARC\n", layer, color);
  PutPoint(file, kFirstPoint, ocs.FromWorld(arc.plane.origin));
  PutReal(file, " 40\n", arc.radius);
  PutReal(file, " 50\n", startAngle * kDegreesPerRadian);
  PutReal(file, " 51\n", endAngle * kDegreesPerRadian);
  const ON_3dVector& normal = arc.plane.zaxis;
  PutPoint(file, kNormal, normal.x, normal.y, normal.z);
  return Result(file);
}

int WyrDXF::WriteCircle(FILE* file, const ON_Circle& circle, CString layer, const uint32_t& color) {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  const DxfObjectCoordinates ocs(circle.plane.zaxis);
  PutHead(file, "CIRCLE\n", layer, color);
  PutPoint(file, kFirstPoint, ocs.FromWorld(circle.plane.origin));
  PutReal(file, " 40\n", circle.radius);
  const ON_3dVector& normal = circle.plane.zaxis;
  PutPoint(file, kNormal, normal.x, normal.y, normal.z);
  return Result(file);
}

int WyrDXF::WriteNurbsCurve(FILE* file, const ON_NurbsCurve& curve, CString layer, const uint32_t& color) try {
  if (!file) return Result(file);
  ON_Line line;
  if (CurveAsLine(curve, line)) return WriteLine(file, line, layer, color);
  ON_Circle circle;
  if (CurveAsCircle(curve, circle)) return WriteCircle(file, circle, layer, color);
  ON_Arc arc;
  if (CurveAsArc(curve, arc)) return WriteArc(file, arc, layer, color);
  ON_3dPointArray points;
  if (CurveAsPolyline(curve, points)) return WritePolyline(file, ON_Polyline(points), layer, color);
  // A free-form curve has no entity of its own: a polyline close to it keeps its shape.
  if (ApproximateCurveByPolyline(curve, kFreeFormTolerance, points))
    return WritePolyline(file, ON_Polyline(points), layer, color);
  return Result(file);
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::Write3DFace(FILE* file, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2,
                        const ON_3dPoint& p3, CString layer, const uint32_t& color) {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  PutHead(file, "3DFACE\n", layer, color);
  PutPoint(file, kFirstPoint, p0);
  PutPoint(file, kSecondPoint, p1);
  PutPoint(file, kThirdPoint, p2);
  PutPoint(file, kFourthPoint, p3);
  return Result(file);
}

int WyrDXF::WriteMesh(FILE* file, const ON_Mesh& mesh, CString layer, const uint32_t& color) try {
  if (!file) return Result(file);
  const int vertexCount = mesh.m_V.Count();
  const int faceCount = mesh.m_F.Count();
  if (vertexCount >= kPolyfaceLimit || faceCount >= kPolyfaceLimit)
    return WriteMeshAs3DFaces(file, mesh, layer, color);
  const ON_CLocaleScope cLocale;
  const uint32_t meshColor = MeshColor(mesh, color);
  int writtenFaces = 0;
  for (int i = 0; i < faceCount; ++i) writtenFaces += FaceInMesh(mesh.m_F[i], vertexCount) ? 1 : 0;
  PutPolylineHead(file, layer, meshColor);
  Put(file, " 70\n    64\n");
  PutCount(file, " 71\n", vertexCount);
  PutCount(file, " 72\n", writtenFaces);
  for (int i = 0; i < vertexCount; ++i) {
    PutHead(file, "VERTEX\n", layer, meshColor);
    PutPoint(file, kFirstPoint, ON_3dPoint(mesh.m_V[i]));
    Put(file, " 70\n   192\n");
  }
  for (int i = 0; i < faceCount; ++i) {
    const ON_MeshFace& face = mesh.m_F[i];
    if (!FaceInMesh(face, vertexCount)) continue;
    PutHead(file, "VERTEX\n", layer, meshColor);
    Put(file, " 10\n0.0\n 20\n0.0\n 30\n0.0\n");
    Put(file, " 70\n   128\n");
    PutCount(file, " 71\n", face.vi[0] + 1);
    PutCount(file, " 72\n", face.vi[1] + 1);
    PutCount(file, " 73\n", face.vi[2] + 1);
    if (face.IsQuad()) PutCount(file, " 74\n", face.vi[3] + 1);
  }
  PutSequenceEnd(file);
  return Result(file);
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::WriteMeshAs3DFaces(FILE* file, const ON_Mesh& mesh, CString layer, const uint32_t& color) try {
  if (!file) return Result(file);
  const ON_CLocaleScope cLocale;
  const uint32_t meshColor = MeshColor(mesh, color);
  const int vertexCount = mesh.m_V.Count();
  const ON_3fPoint* v = mesh.m_V.Array();
  for (int i = 0; i < mesh.m_F.Count(); ++i) {
    const ON_MeshFace& face = mesh.m_F[i];
    if (!FaceInMesh(face, vertexCount)) continue;
    Write3DFace(file, ON_3dPoint(v[face.vi[0]]), ON_3dPoint(v[face.vi[1]]), ON_3dPoint(v[face.vi[2]]),
                ON_3dPoint(v[face.vi[3]]), layer, meshColor);
  }
  return Result(file);
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::PointsToDXF(const ON_3dPointArray& points, CString path) try {
  return WriteDxfFile(path, [&points](FILE* file) {
    for (int i = 0; i < points.Count(); ++i) WritePoint(file, points[i], kDefaultLayer, kWhite);
    return Result(file) != 0;
  });
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::LinesToDXF(const ON_ClassArray<ON_Line>& lines, CString path) try {
  return WriteDxfFile(path, [&lines](FILE* file) {
    for (int i = 0; i < lines.Count(); ++i) WriteLine(file, lines[i], kDefaultLayer, kWhite);
    return Result(file) != 0;
  });
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::PolylinesToDXF(const ON_ClassArray<ON_Polyline>& polylines, CString path) try {
  return WriteDxfFile(path, [&polylines](FILE* file) {
    for (int i = 0; i < polylines.Count(); ++i) WritePolyline(file, polylines[i], kDefaultLayer, kWhite);
    return Result(file) != 0;
  });
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::NurbsCurvesToDXF(const ON_ClassArray<ON_NurbsCurve>& curves, CString path) try {
  return WriteDxfFile(path, [&curves](FILE* file) {
    for (int i = 0; i < curves.Count(); ++i) WriteNurbsCurve(file, curves[i], kDefaultLayer, kWhite);
    return Result(file) != 0;
  });
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::MeshToDXF(const ON_Mesh& mesh, CString path, int as3DFaces) try {
  return WriteDxfFile(path, [&mesh, as3DFaces](FILE* file) {
    if (as3DFaces) WriteMeshAs3DFaces(file, mesh, kDefaultLayer, kWhite);
    else WriteMesh(file, mesh, kDefaultLayer, kWhite);
    return Result(file) != 0;
  });
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }

int WyrDXF::MeshToDXF(const ON_ClassArray<ON_Mesh>& meshes, CString path, int as3DFaces) try {
  if (meshes.Count() == 1) return MeshToDXF(meshes[0], path, as3DFaces);
  return WriteDxfFile(path, [&meshes, as3DFaces](FILE* file) {
    for (int i = 0; i < meshes.Count(); ++i) {
      if (as3DFaces) WriteMeshAs3DFaces(file, meshes[i], kDefaultLayer, kWhite);
      else WriteMesh(file, meshes[i], kDefaultLayer, kWhite);
    }
    return Result(file) != 0;
  });
} catch (...) { return WyrAllocationFailed<WyrDXF>(); }
