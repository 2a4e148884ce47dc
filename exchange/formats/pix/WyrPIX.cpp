#include "WyrPIX.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FileLines.h"
#include "ParseFunctions.h"
#include "PointGridToMesh.h"
#include "ScanRowPainter.h"
#include "WyrAllocationFailure.h"
#include "WyrInputFile.h"
#include "WyrPoints.h"
#include "opennurbs_locale.h"
#include "opennurbs_xform.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrPIX)
WYR_IMPLEMENT_ERROR_TEXT(WyrPIX)

namespace {

constexpr char kReadError[] = "Unable to read PIX file";
constexpr char kInconsistent[] = "Inconsistent data in PIX file";
constexpr char kInvalidMesh[] = "Invalid mesh";
constexpr char kDocumentMagic[] = "Roland DG Corporation Dr.PICZA Document";

// A grid scan file of n bytes may describe at most this many cells per byte: scanners need not
// write a point for every cell (the cells between two points of a scan line take the later one's
// height), but a header that claims more is not believed.
constexpr long long kCellsPerFileByte = 64;

// Reads up to count doubles from text in the "C" locale, as scanf's %lf does (and with Fortran's
// exponent letter D); returns how many.
int ParseDoubles(const char* text, double* values, int count) {
  int n = 0;
  for (; n < count; ++n) {
    const char* end = nullptr;
    values[n] = ParseDouble(text, &end);
    if (end == text) break;
    text = end;
  }
  return n;
}

// Reads up to count ints from text as scanf's %d does (values beyond int are clamped); returns how
// many.
int ParseInts(const char* text, int* values, int count) {
  int n = 0;
  for (; n < count; ++n) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text) break;
    values[n] = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    text = end;
  }
  return n;
}

// The scanning area of a grid scan.
struct GridScanHeader {
  double pitchX = 0.0, pitchY = 0.0;
  int scanLines = 0;
  double lowerLeft[3] = {0.0, 0.0, 0.0};
  double upperRight[3] = {0.0, 0.0, 0.0};
};

// Reads the keywords X, Y, L and E of a grid scan's first pass; returns the failure text, or null.
const char* ReadGridScanHeader(FILE* file, GridScanHeader& header) {
  FileLines lines(file);
  std::string previous;  // the line read before the current one, cleaned
  bool pitchX = false, pitchY = false, scanLines = false;
  auto next = [&lines, &previous]() {
    previous = lines.Line();
    const bool read = lines.Next();
    WyrPoints::CleanLine(lines.Line());
    return read;
  };
  while (next()) {
    if (lines.Is("X")) {
      if (!next() || ParseDoubles(lines.Line(), &header.pitchX, 1) != 1 || header.pitchX == 0.0 ||
          !std::isfinite(header.pitchX))
        return "Error reading X Pitch";
      pitchX = true;
    } else if (lines.Is("Y")) {
      if (!next() || ParseDoubles(lines.Line(), &header.pitchY, 1) != 1) return "Error reading Y Pitch";
      pitchY = true;
    } else if (lines.Is("L")) {
      if (!next() || ParseInts(lines.Line(), &header.scanLines, 1) != 1) return "Error reading number of scan lines";
      scanLines = true;
      if (!next() || !next() || ParseDoubles(lines.Line(), header.lowerLeft, 3) != 3)
        return "Error reading lower-left Scanning Area Rectangle coordinates";
    } else if (lines.Is("E")) {
      if (ParseDoubles(previous.c_str(), header.upperRight, 3) != 3)
        return "Error reading upper-right Scanning Area Rectangle coordinates";
      if (!pitchX) return "Error reading X Pitch";
      if (!pitchY) return "Error reading Y Pitch";
      if (!scanLines) return "Error reading number of scan lines";
      return nullptr;
    }
  }
  if (lines.Failed()) return kReadError;
  // The file ended before its "E" line: the missing value is reported in header order.
  if (!pitchX) return "Error reading X Pitch";
  if (!pitchY) return "Error reading Y Pitch";
  if (!scanLines) return "Error reading number of scan lines";
  return "Error reading upper-right Scanning Area Rectangle coordinates";
}

// The grid points of the scanning area, row by row, at height 0; x and y advance by repeated
// addition of the pitches.
void MakeGridPoints(const GridScanHeader& header, int rows, int columns, ON_3dPointArray& points) {
  points.Destroy();
  if (rows <= 0 || columns <= 0) return;
  points.Reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  double y = header.lowerLeft[1];
  for (int r = 0; r < rows; ++r, y += header.pitchY) {
    double x = header.lowerLeft[0];
    for (int c = 0; c < columns; ++c, x += header.pitchX) points.Append(ON_3dPoint(x, y, 0.0));
  }
}

// The column of a scan point's x: truncated toward zero, plus one when the fraction dropped is 0.5
// or more. -1 when it lies outside the grid.
int ScanColumn(double x, const GridScanHeader& header, int columns) {
  const double position = (x - header.lowerLeft[0]) / header.pitchX;
  if (!(position > -1.0 && position < static_cast<double>(columns) + 1.0)) return -1;
  const double whole = std::trunc(position);
  const int column = static_cast<int>(whole) + (position - whole >= 0.5 ? 1 : 0);
  return column < columns ? column : -1;
}

// Second pass: the scan points set the heights of the grid.
void ApplyScanPoints(FILE* file, const GridScanHeader& header, int rows, int columns, ON_3dPointArray& points) {
  FileLines lines(file);
  ScanRowPainter painter(columns);
  const auto cellsOf = [&points, columns](int row) {
    return points.Array() + static_cast<size_t>(row) * static_cast<size_t>(columns);
  };
  int row = -1;
  int previousColumn = 0;  // not reset at the start of a scan line
  while (lines.Next()) {
    WyrPoints::CleanLine(lines.Line());
    if (lines.Is("E") || lines.Is("C")) break;
    if (lines.Is("S")) {
      if (row >= 0 && row < rows) painter.Paint(cellsOf(row));
      if (row < INT_MAX) ++row;
      continue;
    }
    double xyz[3];
    if (row < 0 || ParseDoubles(lines.Line(), xyz, 3) != 3) continue;
    const int column = ScanColumn(xyz[0], header, columns);
    if (row >= rows || column < 0) continue;
    // The point's cell and the cells between the previous scan point's column and this one.
    if (previousColumn < column) painter.Add(previousColumn + 1, column, xyz[2]);
    else if (previousColumn > column) painter.Add(column, previousColumn - 1, xyz[2]);
    else painter.Add(column, column, xyz[2]);
    previousColumn = column;
  }
  if (row >= 0 && row < rows) painter.Paint(cellsOf(row));
}

// One "RectScan" block: scale, rotation, vertices and faces.
class RectScanReader {
 public:
  explicit RectScanReader(FILE* file) : m_lines(file) {}

  // Reads the block into mesh; returns the failure text, or null.
  const char* Read(ON_Mesh& mesh) {
    if (!m_lines.Next()) return kInconsistent;
    if (!m_lines.Is("\tCoordSys=0,0")) return "Polar coordinates not supported";
    if (!ReadScale() || !m_lines.Skip(1) || !ReadRotation() || !m_lines.Skip(10)) return kInconsistent;
    int vertexCount = 0;
    if (!m_lines.Next() || ParseInts(m_lines.Line(), &vertexCount, 1) != 1 || vertexCount < 0) return kInconsistent;
    m_lines.Skip(1);
    if (!ReadVertices(vertexCount)) return kInconsistent;
    m_lines.Skip(3);  // the closing line, the face count and the line after it
    ReadFaces();
    m_lines.Skip(1);
    return BuildMesh(mesh) ? nullptr : kInvalidMesh;
  }

 private:
  // The numbers of the current line from its 13th character on, cleaned.
  int NumbersAfterLabel(double* doubles, int* ints, int count) {
    char* line = m_lines.Line();
    if (std::strlen(line) < 12) return 0;
    WyrPoints::CleanLine(line + 12);
    return doubles ? ParseDoubles(line + 12, doubles, count) : ParseInts(line + 12, ints, count);
  }

  bool ReadScale() {
    if (!m_lines.Next() || NumbersAfterLabel(m_scale, nullptr, 3) != 3) return false;
    for (double s : m_scale)
      if (s == 0.0 || !std::isfinite(s)) return false;
    return true;
  }

  // Kind 0: none; 1: about the x axis; 2: about the y axis; by 360 / b x a degrees.
  bool ReadRotation() {
    int values[3] = {0, 0, 0};
    if (!m_lines.Next() || NumbersAfterLabel(nullptr, values, 3) != 3) return false;
    const int kind = values[0], divisor = values[1], step = values[2];
    if (kind < 0 || kind > 2 || (kind != 0 && divisor == 0)) return false;
    m_rotate = kind != 0;
    if (m_rotate) {
      const double degrees = 360.0 / divisor * step;
      const ON_3dVector axis = kind == 1 ? ON_3dVector(1, 0, 0) : ON_3dVector(0, 1, 0);
      m_rotation.Rotation(degrees * 0.017453292519943295, axis, ON_3dPoint(0, 0, 0));
    }
    return true;
  }

  // Vertex lines up to "\t}": a third character "S" marks a line to skip, "E" one to read.
  bool ReadVertices(int vertexCount) {
    while (m_lines.Next() && !m_lines.Is("\t}")) {
      char* line = m_lines.Line();
      if (std::strlen(line) >= 3 && line[2] == 'S') continue;
      if (std::strlen(line) >= 3 && line[2] == 'E') line[2] = ' ';
      WyrPoints::CleanLine(line);
      double xyz[3];
      if (ParseDoubles(line, xyz, 3) != 3) continue;
      if (static_cast<int>(m_vertices.size()) == vertexCount) return false;
      ON_3dPoint p(xyz[0] / m_scale[0], xyz[1] / m_scale[1], xyz[2] / m_scale[2]);
      if (m_rotate) p = m_rotation * p;
      m_vertices.push_back(p);
    }
    return true;
  }

  // Face lines up to "\t}": a vertex count (3 or 4) and as many 0-based vertex indices.
  void ReadFaces() {
    while (m_lines.Next() && !m_lines.Is("\t}")) {
      WyrPoints::CleanLine(m_lines.Line());
      int v[5];
      const int n = ParseInts(m_lines.Line(), v, 5);
      if (n >= 4 && v[0] == 3) m_faces.push_back({v[1], v[2], v[3], v[3]});
      else if (n == 5 && v[0] == 4) m_faces.push_back({v[1], v[2], v[3], v[4]});
    }
  }

  bool BuildMesh(ON_Mesh& mesh) const {
    ON_Mesh block(static_cast<int>(m_faces.size()), static_cast<int>(m_vertices.size()), false, false);
    for (size_t i = 0; i < m_vertices.size(); ++i) block.SetVertex(static_cast<int>(i), m_vertices[i]);
    for (size_t i = 0; i < m_faces.size(); ++i) {
      const Face& f = m_faces[i];
      block.SetQuad(static_cast<int>(i), f.v[0], f.v[1], f.v[2], f.v[3]);
    }
    if (!block.IsValid()) return false;
    mesh = std::move(block);
    return true;
  }

  struct Face {
    int v[4];
  };
  FileLines m_lines;
  double m_scale[3] = {1.0, 1.0, 1.0};
  bool m_rotate = false;
  ON_Xform m_rotation;
  std::vector<ON_3dPoint> m_vertices;
  std::vector<Face> m_faces;
};

}  // namespace

void WyrPIX::CleanLine(char* line) { WyrPoints::CleanLine(line); }

int WyrPIX::GetPIXFileVersion(const CString& path, int& version) try {
  const WyrInputFile file(path, "rt");
  if (!file.get()) {
    SetError("%s", kReadError);
    return 0;
  }
  FileLines lines(file.get());
  int kind = kUnsupported;
  if (lines.Next()) {
    if (lines.Is("VERSION=5")) kind = kGridScan5;
    else if (lines.Is("VERSION=6")) kind = kGridScan6;
    else if (lines.Is(kDocumentMagic) && lines.Next() && lines.Is("ASCII") && lines.Next() &&
             std::strlen(lines.Line()) >= 9 && lines.Line()[8] == '3')
      kind = kScannerDocument;
  }
  if (lines.Failed()) {
    SetError("%s", kReadError);
    return 0;
  }
  version = kind;
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPIX>(); }

int WyrPIX::ReadPIXFile_Version1Or2(const CString& path, int& rows, int& columns, ON_3dPointArray& points) try {
  const WyrInputFile file(path, "rt");
  if (!file.get()) {
    SetError("%s", kReadError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  GridScanHeader header;
  if (const char* failure = ReadGridScanHeader(file.get(), header)) {
    SetError("%s", failure);
    return 0;
  }
  const double width = (header.upperRight[0] - header.lowerLeft[0]) / header.pitchX + 1.0;
  const int gridRows = std::max(header.scanLines, 0);
  const int gridColumns = width >= 1.0 && width < static_cast<double>(INT_MAX) ? static_cast<int>(width) : 0;
  const long long cells = static_cast<long long>(gridRows) * gridColumns;
  if (cells >= INT_MAX || cells > kCellsPerFileByte * WyrFileSize(file.get())) {
    SetError("%s", kInconsistent);
    return 0;
  }
  MakeGridPoints(header, gridRows, gridColumns, points);
  std::rewind(file.get());
  ApplyScanPoints(file.get(), header, gridRows, gridColumns, points);
  if (std::ferror(file.get())) {
    SetError("%s", kReadError);
    return 0;
  }
  rows = gridRows;
  columns = gridColumns;
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPIX>(); }

int WyrPIX::ReadPIXFile_Version3_ReadRectScan(FILE* file, ON_Mesh& mesh) try {
  if (!file) {
    SetError("%s", kReadError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  RectScanReader reader(file);
  if (const char* failure = reader.Read(mesh)) {
    SetError("%s", failure);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPIX>(); }

int WyrPIX::ReadPIXFile_Version3(const CString& path, ON_ClassArray<ON_Mesh>& meshes) try {
  const WyrInputFile file(path, "rt");
  if (!file.get()) {
    SetError("%s", kReadError);
    return 0;
  }
  FileLines lines(file.get());
  lines.Skip(14);
  meshes.Empty();
  while (lines.Next()) {
    if (!lines.Is("RectScan{")) continue;
    ON_Mesh mesh;
    if (!ReadPIXFile_Version3_ReadRectScan(file.get(), mesh)) return 0;
    meshes.AppendNew() = std::move(mesh);
  }
  if (lines.Failed()) {
    SetError("%s", kReadError);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPIX>(); }

int WyrPIX::ReadPIXFile(const CString& path, int& version, int& rows, int& columns, ON_3dPointArray& points,
                        ON_ClassArray<ON_Mesh>& meshes) {
  if (!GetPIXFileVersion(path, version)) return 0;
  switch (version) {
    case kGridScan5:
    case kGridScan6: return ReadPIXFile_Version1Or2(path, rows, columns, points);
    case kScannerDocument: return ReadPIXFile_Version3(path, meshes);
    default: SetError("Unsupported PIX file version"); return 0;
  }
}

int WyrPIX::PIXToMesh(const CString& path, ON_ClassArray<ON_Mesh>& meshes) try {
  int version = kUnsupported, rows = 0, columns = 0;
  ON_3dPointArray points;
  if (!ReadPIXFile(path, version, rows, columns, points, meshes)) return 0;
  if (version == kScannerDocument) return 1;
  ON_Mesh mesh;
  if (!PointGridToMesh(rows, columns, points, mesh)) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  meshes.Destroy();
  meshes.AppendNew() = std::move(mesh);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPIX>(); }
