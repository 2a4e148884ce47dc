// Reading legacy VTK files: polygons into meshes, files of other writers and versions, and files
// whose counts or cell lists do not hold.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkMassProperties.h>
#include <vtkPolyDataWriter.h>
#include <vtkCellArrayIterator.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#include <array>
#include <string>

#include "FormatTestSupport.h"
#include "VtkTestFiles.h"
#include "WyrVTK.h"

using formats_test::WriteBytes;
using vtk_test::AsciiHeader;
using vtk_test::kFivePoints;

namespace {

// Big-endian binary values, as legacy files store them.
std::string BigEndian(uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string Float(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return BigEndian(bits, 4);
}

std::string BinaryFile(const std::string& version, const std::string& body) {
  return "# vtk DataFile Version " + version + "\ntest\nBINARY\nDATASET POLYDATA\n" + body;
}

// Five points in binary: the square and a point above it.
std::string BinaryFivePoints() {
  std::string points = "POINTS 5 float\n";
  const float xyz[15] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 2, 0};
  for (float v : xyz) points += Float(v);
  return points + "\n";
}

// The process's peak memory so far.
long PeakMemoryKB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

ON_Mesh Marker() {
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(9, 9, 9));
  return mesh;
}

// A polydata file written by VTK's own writer in its current format (version 5.1: offsets and
// connectivity), with field data ahead of the points and point normals after the cells.
std::string WrittenByVtk(bool binary) {
  vtkNew<vtkPolyData> data;
  vtkNew<vtkPoints> points;
  const double xyz[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 2, 0}};
  for (const auto& p : xyz) points->InsertNextPoint(p);
  vtkNew<vtkCellArray> polygons;
  const vtkIdType quad[4] = {0, 1, 2, 3}, triangle[3] = {3, 2, 4};
  polygons->InsertNextCell(4, quad);
  polygons->InsertNextCell(3, triangle);
  data->SetPoints(points);
  data->SetPolys(polygons);
  vtkNew<vtkDoubleArray> time;
  time->SetName("TimeValue");
  time->InsertNextValue(2.5);
  data->GetFieldData()->AddArray(time);
  vtkNew<vtkFloatArray> normals;
  normals->SetNumberOfComponents(3);
  for (int i = 0; i < 5; ++i) normals->InsertNextTuple3(0, 0, 1);
  data->GetPointData()->SetNormals(normals);
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetInputData(data);
  writer->WriteToOutputStringOn();
  if (binary) writer->SetFileTypeToBinary();
  writer->Write();
  return writer->GetOutputStdString();
}

// A grid of n x n quads, every other one cut into two triangles, with points off the plane: large
// enough that its sections span many reads of the file.
vtkNew<vtkPolyData> GridPolyData(int n) {
  vtkNew<vtkPolyData> data;
  vtkNew<vtkPoints> points;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) points->InsertNextPoint(i * 0.5, j * 0.25, 0.01 * ((i * 7 + j * 3) % 11));
  vtkNew<vtkCellArray> polygons;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const vtkIdType a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      if ((i + j) % 2) {
        const vtkIdType quad[4] = {a, b, c, d};
        polygons->InsertNextCell(4, quad);
      } else {
        const vtkIdType first[3] = {a, b, c}, second[3] = {a, c, d};
        polygons->InsertNextCell(3, first);
        polygons->InsertNextCell(3, second);
      }
    }
  }
  data->SetPoints(points);
  data->SetPolys(polygons);
  return data;
}

std::string WrittenByVtk(vtkPolyData* data, bool binary, int fileVersion) {
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetInputData(data);
  writer->WriteToOutputStringOn();
  if (binary) writer->SetFileTypeToBinary();
  if (fileVersion) writer->SetFileVersion(fileVersion);
  writer->Write();
  return writer->GetOutputStdString();
}

}  // namespace

TEST(VtkReadTest, LargeFilesWrittenByVtkAreReadExactly) {
  vtkNew<vtkPolyData> grid = GridPolyData(120);  // 14,641 points, 21,600 polygons
  const struct {
    const char* name;
    bool binary;
    int version;  // 0: VTK's current format (5.1, cells as 64-bit offsets and connectivity)
  } cases[] = {{"binary, current format", true, 0},
               {"ASCII, current format", false, 0},
               {"binary, counted cell lists (4.2)", true, 42},
               {"ASCII, counted cell lists (4.2)", false, 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("grid.vtk"), WrittenByVtk(grid, c.binary, c.version));
    ON_Mesh mesh;
    ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("grid.vtk").c_str(), mesh), 1) << WyrVTK::GetError().str();
    ASSERT_EQ(mesh.VertexCount(), grid->GetNumberOfPoints());
    ASSERT_EQ(mesh.FaceCount(), grid->GetNumberOfPolys());
    for (int i = 0; i < mesh.VertexCount(); ++i) {
      double p[3];
      grid->GetPoint(i, p);
      ASSERT_EQ(mesh.m_V[i], ON_3fPoint(ON_3dPoint(p[0], p[1], p[2]))) << "point " << i;
    }
    auto cell = vtk::TakeSmartPointer(grid->GetPolys()->NewIterator());
    int f = 0;
    for (cell->GoToFirstCell(); !cell->IsDoneWithTraversal(); cell->GoToNextCell(), ++f) {
      vtkIdType count;
      const vtkIdType* ids;
      cell->GetCurrentCell(count, ids);
      const ON_MeshFace& face = mesh.m_F[f];
      ASSERT_TRUE(face.vi[0] == ids[0] && face.vi[1] == ids[1] && face.vi[2] == ids[2] &&
                  face.vi[3] == ids[count - 1])
          << "face " << f;
    }
  }
}

TEST(VtkReadTest, PolygonsBecomeTrianglesAndQuads) {
  const struct {
    const char* name;
    std::string file;
    int triangles, quads;
  } cases[] = {
      {"a pentagon gives three triangles",
       AsciiHeader("4.2", kFivePoints) + "POLYGONS 2 10\n5 0 1 2 4 3\n3 0 1 2\n", 4, 0},
      {"cells of fewer than three points make no face",
       AsciiHeader("4.2", kFivePoints) + "POLYGONS 3 10\n2 0 1\n1 4\n4 0 1 2 3\n", 0, 1},
      {"lines and vertices beside the polygons are not used",
       AsciiHeader("4.2", kFivePoints) + "VERTICES 1 2\n1 4\nLINES 1 3\n2 0 4\nPOLYGONS 1 4\n3 0 1 4\n", 1, 0},
      {"CR LF line ends", "# vtk DataFile Version 3.0\r\ntest\r\nASCII\r\nDATASET POLYDATA\r\nPOINTS 3 double\r\n"
                          "0 0 0 1 0 0 0 1 0\r\nPOLYGONS 1 4\r\n3 0 1 2\r\n",
       1, 0},
      {"binary, cells as counted lists",
       BinaryFile("4.2", BinaryFivePoints() + "POLYGONS 2 9\n" + BigEndian(4, 4) + BigEndian(0, 4) + BigEndian(1, 4) +
                             BigEndian(2, 4) + BigEndian(3, 4) + BigEndian(3, 4) + BigEndian(3, 4) +
                             BigEndian(2, 4) + BigEndian(4, 4) + "\n"),
       1, 1},
      {"binary, cells as offsets and connectivity",
       BinaryFile("5.1", BinaryFivePoints() + "POLYGONS 3 7\nOFFSETS vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(4, 8) + BigEndian(7, 8) + "\nCONNECTIVITY vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(1, 8) + BigEndian(2, 8) + BigEndian(3, 8) + BigEndian(3, 8) +
                             BigEndian(2, 8) + BigEndian(4, 8) + "\n"),
       1, 1},
      {"VTK's current format, ASCII", WrittenByVtk(false), 1, 1},
      {"VTK's current format, binary", WrittenByVtk(true), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.vtk"), c.file);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Marker());
    ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), meshes), 1) << WyrVTK::GetError().str();
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].TriangleCount(), c.triangles);
    EXPECT_EQ(meshes[0].QuadCount(), c.quads);
  }
}

TEST(VtkReadTest, TitlesOfAnyLengthAndWordsUpTo255Characters) {
  // The title line is read whole. A word (a keyword or a value) is taken up to the 255 characters
  // the reader's word buffer holds; a longer one would be split by it, and the file is refused.
  const auto withTitle = [](const std::string& title) {
    return "# vtk DataFile Version 4.2\n" + title + "\nASCII\nDATASET POLYDATA\n" + kFivePoints +
           "POLYGONS 1 4\n3 0 1 2\n";
  };
  const auto withFirstCoordinate = [](size_t length) {
    return AsciiHeader("4.2", "POINTS 3 float\n" + std::string(length - 1, '0') + "2 0 0 1 0 0 0 1 0\n") +
           "POLYGONS 1 4\n3 0 1 2\n";
  };
  const struct {
    const char* name;
    std::string file;
    bool read;
    double firstX;
  } cases[] = {
      {"a title of 255 characters", withTitle(std::string(255, 't')), true, 0},
      {"a title of 1000 characters", withTitle(std::string(1000, 't')), true, 0},
      {"a value of 255 characters", withFirstCoordinate(255), true, 2},
      {"a value of 256 characters", withFirstCoordinate(256), false, 0},
      {"a keyword of 256 characters",
       AsciiHeader("4.2", kFivePoints) + "POLYGONS" + std::string(248, 'S') + " 1 4\n3 0 1 2\n", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.vtk"), c.file);
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), meshes), c.read ? 1 : 0) << WyrVTK::GetError().str();
    if (!c.read) {
      EXPECT_EQ(WyrVTK::GetError(), "VTK file does not contain any mesh objects");
      continue;
    }
    ASSERT_EQ(meshes.Count(), 1);
    EXPECT_EQ(meshes[0].TriangleCount(), 1);
    EXPECT_EQ(meshes[0].m_V[0].x, c.firstX);
  }
}

TEST(VtkReadTest, FilesWithoutAUsableMeshFail) {
  const std::string hugePointsBinary = BinaryFile("4.2", "POINTS 100000000 float\n" + std::string(60, '\0'));
  const struct {
    const char* name;
    std::string file;  // empty: no file
  } cases[] = {
      {"no file", ""},
      {"not a VTK file", "solid x\nfacet normal 0 0 1\n"},
      {"other dataset", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 2 2 1\n"},
      {"only lines", AsciiHeader("4.2", kFivePoints) + "LINES 2 6\n2 0 1\n2 1 2\n"},
      {"only triangle strips", AsciiHeader("4.2", kFivePoints) + "TRIANGLE_STRIPS 1 5\n4 0 1 3 2\n"},
      {"a polygon with a point that does not exist", AsciiHeader("4.2", kFivePoints) + "POLYGONS 1 4\n3 0 1 5\n"},
      {"a polygon repeating a point", AsciiHeader("4.2", kFivePoints) + "POLYGONS 1 4\n3 0 1 1\n"},
      {"a word the reader does not know", AsciiHeader("4.2", kFivePoints) + "SPHERES 1\n"},
      // Values the reader fails on; VTK's reader then goes on reading from the stream it closed.
      {"a coordinate that is no number", AsciiHeader("4.2", "POINTS 3 float\n0 0 0 1 0 0 0 one 0\nPOLYGONS 1 4\n3 0 1 2\n")},
      {"a coordinate beyond single precision",
       AsciiHeader("4.2", "POINTS 3 float\n0 0 0 1e39 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n")},
      {"a point number beyond 32 bits", AsciiHeader("4.2", kFivePoints) + "POLYGONS 1 4\n3 0 1 4294967296\n"},
      // Counts the file cannot hold: the reader would allocate them before reading (gigabytes here).
      {"far more points than numbers", AsciiHeader("4.2", "POINTS 100000000 float\n0 0 0 1 0 0 0 1 0\n")},
      {"far more binary points than bytes", hugePointsBinary},
      {"a cell list longer than the file",
       AsciiHeader("4.2", kFivePoints) + "POLYGONS 100000000 100000000\n3 0 1 2\n"},
      {"more offsets than the file holds",
       AsciiHeader("5.1", kFivePoints) + "POLYGONS 100000000 3\nOFFSETS vtktypeint64\n0 3\n"},
      // Cell lists that do not hold together.
      {"a cell claiming more points than the list has", AsciiHeader("4.2", kFivePoints) + "POLYGONS 1 4\n9 0 1 2\n"},
      {"a negative point count", AsciiHeader("4.2", kFivePoints) + "POLYGONS 1 4\n-3 0 1 2\n"},
      {"offsets going back",
       AsciiHeader("5.1", kFivePoints) +
           "POLYGONS 3 6\nOFFSETS vtktypeint64\n0 4 3\nCONNECTIVITY vtktypeint64\n0 1 2 3 4 0\n"},
      {"offsets not ending at the connectivity's size",
       AsciiHeader("5.1", kFivePoints) +
           "POLYGONS 2 6\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2 3 4 0\n"},
      {"binary cells cut short", BinaryFile("4.2", BinaryFivePoints() + "POLYGONS 1 4\n" + BigEndian(3, 4))},
      {"a binary cell claiming more points than the list has",
       BinaryFile("4.2", BinaryFivePoints() + "POLYGONS 1 4\n" + BigEndian(7, 4) + BigEndian(0, 4) + BigEndian(1, 4) +
                             BigEndian(2, 4) + "\n")},
      {"binary offsets going back",
       BinaryFile("5.1", BinaryFivePoints() + "POLYGONS 3 6\nOFFSETS vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(4, 8) + BigEndian(3, 8) + "\nCONNECTIVITY vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(1, 8) + BigEndian(2, 8) + BigEndian(3, 8) + BigEndian(4, 8) +
                             BigEndian(0, 8) + "\n")},
      // 64-bit point numbers are read in 32 bits: one beyond must not wrap round to a point that exists.
      {"a binary point number beyond 32 bits",
       BinaryFile("5.1", BinaryFivePoints() + "POLYGONS 2 3\nOFFSETS vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(3, 8) + "\nCONNECTIVITY vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(1, 8) + BigEndian((uint64_t{1} << 32) + 2, 8) + "\n")},
      {"a binary point number below -2^31",
       BinaryFile("5.1", BinaryFivePoints() + "POLYGONS 2 3\nOFFSETS vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(3, 8) + "\nCONNECTIVITY vtktypeint64\n" + BigEndian(0, 8) +
                             BigEndian(1, 8) + BigEndian(~uint64_t{0} << 33 | 2, 8) + "\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    if (!c.file.empty()) WriteBytes(dir.Path("in.vtk"), c.file);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Marker());
    const auto start = std::chrono::steady_clock::now();
    const long peakBefore = PeakMemoryKB();
    EXPECT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), meshes), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_LT(PeakMemoryKB() - peakBefore, 100 * 1024) << "kilobytes taken for a file of " << c.file.size();
    EXPECT_EQ(WyrVTK::GetError(), "VTK file does not contain any mesh objects");
    EXPECT_EQ(meshes.Count(), 0);
    ON_Mesh mesh = Marker();
    EXPECT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), mesh), 0);
    EXPECT_EQ(mesh.VertexCount(), 1);
  }
}

namespace {

// Five binary points, the square and one above it, with point `odd` replaced by value in every
// coordinate; a quad over the square and a triangle on top of it.
std::string BinaryFileWithPoint(int odd, float value) {
  std::string points = "POINTS 5 float\n";
  float xyz[15] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 2, 0};
  for (int k = 0; k < 3; ++k) xyz[3 * odd + k] = value;
  for (float v : xyz) points += Float(v);
  return BinaryFile("4.2", points + "\nPOLYGONS 2 9\n" + BigEndian(4, 4) + BigEndian(0, 4) + BigEndian(1, 4) +
                               BigEndian(2, 4) + BigEndian(3, 4) + BigEndian(3, 4) + BigEndian(3, 4) +
                               BigEndian(2, 4) + BigEndian(4, 4) + "\n");
}

}  // namespace

TEST(VtkReadTest, PointsThatAreNotFiniteAreLeftOutWithThePolygonsUsingThem) {
  const ON_3fPoint square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, top(0.5f, 2, 0);
  const struct {
    const char* name;
    std::string file;
    std::vector<std::vector<ON_3fPoint>> faces;  // the corners of each face read, in order
  } cases[] = {
      {"a NaN point used by the triangle", BinaryFileWithPoint(4, std::nanf("")),
       {{square[0], square[1], square[2], square[3]}}},
      {"an infinite point used by both polygons but one", BinaryFileWithPoint(0, -INFINITY), {{square[3], square[2], top}}},
      {"a double beyond single precision",
       AsciiHeader("4.2", "POINTS 5 double\n0 0 0 1 0 0 1 1 0 0 1 0 0.5 2 1e300\n") + "POLYGONS 2 9\n4 0 1 2 3\n3 3 2 4\n",
       {{square[0], square[1], square[2], square[3]}}},
      {"a point no polygon uses",
       AsciiHeader("4.2", "POINTS 5 double\n0 0 0 1 0 0 1 1 0 0 1 0 0.5 2 1e300\n") + "POLYGONS 1 5\n4 0 1 2 3\n",
       {{square[0], square[1], square[2], square[3]}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.vtk"), c.file);
    ON_Mesh mesh;
    ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), mesh), 1) << WyrVTK::GetError().str();
    EXPECT_EQ(mesh.VertexCount(), 4);
    ASSERT_EQ(mesh.FaceCount(), static_cast<int>(c.faces.size()));
    for (int f = 0; f < mesh.FaceCount(); ++f) {
      const ON_MeshFace& face = mesh.m_F[f];
      std::vector<ON_3fPoint> corners;
      for (int k = 0; k < (face.IsTriangle() ? 3 : 4); ++k) corners.push_back(mesh.m_V[face.vi[k]]);
      EXPECT_EQ(corners, c.faces[static_cast<size_t>(f)]) << "face " << f;
    }
  }
  // Nothing finite left to make a face of.
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.vtk"), BinaryFileWithPoint(3, std::nanf("")));
  ON_Mesh mesh;
  EXPECT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), mesh), 0);
  EXPECT_EQ(WyrVTK::GetError(), "VTK file does not contain any mesh objects");
}

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Every LF of a text replaced by end.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  for (char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

// A binary file whose lines end with end, and whose data hold LF and CR bytes: the first
// coordinate, right after the POINTS line, is stored as the bytes LF CR CR LF.
std::string BinaryFileWithLineEndBytes(const std::string& end) {
  const uint32_t bits = 0x0A0D0D0A;
  float first;
  std::memcpy(&first, &bits, 4);
  const float xyz[15] = {first, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, 2, 0};
  std::string points;
  for (float v : xyz) points += Float(v);
  const int cells[9] = {4, 0, 1, 2, 3, 3, 3, 2, 4};
  std::string polygons;
  for (int v : cells) polygons += BigEndian(static_cast<uint64_t>(v), 4);
  return "# vtk DataFile Version 4.2" + end + "test" + end + "BINARY" + end + "DATASET POLYDATA" + end +
         "POINTS 5 float" + end + points + end + "POLYGONS 2 9" + end + polygons + end;
}

ON_Mesh ReadOne(const std::string& bytes) {
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.vtk"), bytes);
  ON_Mesh mesh;
  EXPECT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), mesh), 1) << WyrVTK::GetError().str();
  return mesh;
}

// The same points and faces, in the same order.
void ExpectSameMesh(const ON_Mesh& mesh, const ON_Mesh& expected) {
  ASSERT_EQ(mesh.VertexCount(), expected.VertexCount());
  ASSERT_EQ(mesh.FaceCount(), expected.FaceCount());
  for (int i = 0; i < expected.VertexCount(); ++i) EXPECT_EQ(mesh.m_V[i], expected.m_V[i]) << "point " << i;
  for (int f = 0; f < expected.FaceCount(); ++f)
    EXPECT_TRUE(std::equal(mesh.m_F[f].vi, mesh.m_F[f].vi + 4, expected.m_F[f].vi)) << "face " << f;
}

}  // namespace

TEST(VtkReadTest, ByteOrderMarkAndLoneCrLineEndsReadAsTheOriginal) {
  // Text line ends of other systems are translated in text only: the bytes of binary data stay
  // as they are, LF and CR included.
  const std::string ascii = WrittenByVtk(false);
  const std::string countedCells = kFivePoints + "POLYGONS 2 9\n4 0 1 2 3\n3 3 2 4\n";
  const std::string countedAscii = AsciiHeader("4.2", countedCells);
  const std::string binary = BinaryFileWithLineEndBytes("\n");
  const struct {
    const char* name;
    std::string original, variant;
  } cases[] = {
      {"ASCII, byte order mark", ascii, kByteOrderMark + ascii},
      {"ASCII, lines ended by CR alone", ascii, WithLineEnds(ascii, "\r")},
      {"ASCII, byte order mark and CR alone", ascii, kByteOrderMark + WithLineEnds(ascii, "\r")},
      {"ASCII counted cells, CR alone", countedAscii, WithLineEnds(countedAscii, "\r")},
      // Where the first line ends with LF, a CR alone is part of its line (here the title).
      {"LF ends, a CR inside the title", countedAscii,
       "# vtk DataFile Version 4.2\nte\rst\nASCII\nDATASET POLYDATA\n" + countedCells},
      {"binary written by VTK, byte order mark", WrittenByVtk(true), kByteOrderMark + WrittenByVtk(true)},
      {"binary holding LF and CR bytes, byte order mark", binary, kByteOrderMark + binary},
      {"binary holding LF and CR bytes, lines ended by CR alone", binary, BinaryFileWithLineEndBytes("\r")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ON_Mesh original = ReadOne(c.original);
    ASSERT_GT(original.FaceCount(), 0);
    ExpectSameMesh(ReadOne(c.variant), original);
  }
}

TEST(VtkReadTest, ReadingIntoOneMeshReplacesIt) {
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.vtk"), AsciiHeader("4.2", kFivePoints) + "POLYGONS 1 5\n4 0 1 2 3\n");
  ON_Mesh mesh = Marker();
  ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("in.vtk").c_str(), mesh), 1);
  EXPECT_EQ(mesh.VertexCount(), 5);
  EXPECT_EQ(mesh.QuadCount(), 1);
}

TEST(VtkReadTest, PolygonsOfMoreCornersAreCoveredAsVtkCoversThem) {
  // Corners in the plane z = 0: a comb of four teeth (concave, 16 corners), a 64-corner circle and
  // an L, as one polygon each.
  std::vector<std::vector<std::array<double, 2>>> polygons = {
      {{0, 0}, {7, 0}, {7, 10}, {6, 10}, {6, 1}, {5, 1}, {5, 10}, {4, 10}, {4, 1}, {3, 1}, {3, 10}, {2, 10},
       {2, 1}, {1, 1}, {1, 10}, {0, 10}},
      {},
      {{20, 0}, {22, 0}, {22, 1}, {21, 1}, {21, 2}, {20, 2}}};
  for (int i = 0; i < 64; ++i)
    polygons[1].push_back({10 + 3 * std::cos(2 * M_PI * i / 64), 3 * std::sin(2 * M_PI * i / 64)});
  std::string points, cells;
  int pointCount = 0, cellSize = 0;
  for (const auto& polygon : polygons) {
    cells += std::to_string(polygon.size());
    for (const auto& p : polygon) {
      points += std::to_string(p[0]) + " " + std::to_string(p[1]) + " 0\n";
      cells += " " + std::to_string(pointCount++);
    }
    cells += "\n";
    cellSize += static_cast<int>(polygon.size()) + 1;
  }
  const std::string file = AsciiHeader("4.2", "POINTS " + std::to_string(pointCount) + " double\n" + points) +
                           "POLYGONS 3 " + std::to_string(cellSize) + "\n" + cells;
  ScratchDirectory dir;
  WriteBytes(dir.Path("polygons.vtk"), file);

  // VTK: its reader, its triangle filter and the area of what that gives.
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(dir.Path("polygons.vtk").c_str());
  vtkNew<vtkTriangleFilter> triangles;
  triangles->SetInputConnection(reader->GetOutputPort());
  vtkNew<vtkMassProperties> mass;
  mass->SetInputConnection(triangles->GetOutputPort());
  mass->Update();
  const vtkIdType vtkTriangles = triangles->GetOutput()->GetNumberOfPolys();
  EXPECT_EQ(vtkTriangles, 14 + 62 + 4);

  ON_Mesh mesh;
  ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("polygons.vtk").c_str(), mesh), 1) << WyrVTK::GetError().str();
  EXPECT_EQ(mesh.TriangleCount(), vtkTriangles);
  EXPECT_EQ(mesh.QuadCount(), 0);
  double area = 0.0;
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const int* vi = mesh.m_F[f].vi;
    const ON_3fPoint &a = mesh.m_V[vi[0]], &b = mesh.m_V[vi[1]], &c = mesh.m_V[vi[2]];
    const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(twice, 0.0) << "face " << f << " turns the other way";  // the polygons wind counter-clockwise
    area += twice / 2;
  }
  // Both cover the polygons exactly: no triangle reaches out of the comb's notches or the L.
  EXPECT_NEAR(mass->GetSurfaceArea(), 43 + 32 * 9 * std::sin(2 * M_PI / 64) + 3, 1e-3);
  EXPECT_NEAR(area, mass->GetSurfaceArea(), 1e-3);
}
