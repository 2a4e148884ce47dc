// Writing legacy VTK files, checked with VTK's own reader; and reading them back.
#include <gtest/gtest.h>
#include <vtkPolyDataWriter.h>

#include <cmath>
#include <sstream>
#include <string>

#include "FormatTestSupport.h"
#include "SmallFilesystem.h"
#include "VtkPolyData.h"
#include "VtkTestFiles.h"
#include "WyrVTK.h"

using formats_test::ReadBytes;
using vtk_test::FileContents;
using vtk_test::ReadWithVtk;
using vtk_test::TrianglesAndQuad;

namespace {

std::string Line(const std::string& text, int index) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i <= index; ++i) std::getline(in, line);
  return line;
}

// What VTK's own writer makes of the polydata MeshToPolyData builds: the bytes our files must have.
std::string WrittenByVtkWriter(const ON_Mesh& mesh, bool binary, int useTopology) {
  vtkNew<vtkPolyData> polydata;
  EXPECT_EQ(MeshToPolyData(mesh, polydata, useTopology), 1);
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetHeader("VTK File written by Pelorin");
  writer->SetFileVersion(42);
  if (binary) writer->SetFileTypeToBinary();
  writer->WriteToOutputStringOn();
  writer->SetInputData(polydata);
  EXPECT_EQ(writer->Write(), 1);
  return writer->GetOutputStdString();
}

// Triangles and quads over vertices whose coordinates take every form "%g" gives (exponents, six
// digits cut, negative zero), more than nine numbers to a line.
ON_Mesh MeshOfAwkwardNumbers() {
  ON_Mesh mesh;
  const double xyz[8][3] = {{0, -0.0, 1e-7},          {1.0 / 3, 123456789, -2.5e-12}, {1e20, -7, 0.1},
                            {65504.5, 1e5, -1e6},      {3.4e38, 1.17549435e-38, 2},    {-1, 99999.95, 0.000123456},
                            {12345.678, -0.5, 1e-40},  {7, 8, 9}};
  for (int i = 0; i < 8; ++i) mesh.SetVertex(i, ON_3dPoint(xyz[i][0], xyz[i][1], xyz[i][2]));
  mesh.SetTriangle(0, 0, 1, 2);
  mesh.SetQuad(1, 2, 3, 4, 5);
  mesh.SetTriangle(2, 5, 6, 7);
  mesh.SetQuad(3, 0, 2, 5, 7);
  return mesh;
}

// A grid of n x n cells, quads and pairs of triangles in turn, over heights of many digits: its
// file is larger than the pieces the writers write at a time.
ON_Mesh WavyGrid(int n) {
  ON_Mesh mesh;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) mesh.SetVertex(j * (n + 1) + i, ON_3dPoint(i * 0.1, j * 0.7, std::sin(i * 0.37 + j)));
  int f = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      if ((i + j) % 2) {
        mesh.SetQuad(f++, a, b, c, d);
      } else {
        mesh.SetTriangle(f++, a, b, c);
        mesh.SetTriangle(f++, a, c, d);
      }
    }
  }
  return mesh;
}

}  // namespace

TEST(VtkWriteTest, BytesAreThoseOfVtksOwnWriter) {
  const struct {
    const char* name;
    ON_Mesh mesh;
  } meshes[] = {{"awkward numbers", MeshOfAwkwardNumbers()},
                {"triangles and a quad", TrianglesAndQuad(0.25)},
                {"a grid of 90 x 90 cells", WavyGrid(90)}};
  for (const auto& m : meshes) {
    for (int fileType : {0, 1}) {
      for (int topology : {0, 1}) {
        SCOPED_TRACE(std::string(m.name) + (fileType ? ", binary" : ", ASCII") + (topology ? ", topology" : ""));
        ScratchDirectory dir;
        ASSERT_EQ(WyrVTK::MeshToVTK(m.mesh, dir.Path("m.vtk").c_str(), fileType, topology), 1);
        EXPECT_EQ(ReadBytes(dir.Path("m.vtk")), WrittenByVtkWriter(m.mesh, fileType == 1, topology));
      }
    }
  }
}

TEST(VtkWriteTest, FacesBecomePolygonsOfThreeOrFourPoints) {
  ScratchDirectory dir;
  ASSERT_EQ(WyrVTK::MeshToVTK(TrianglesAndQuad(), dir.Path("mesh.vtk").c_str(), 0, 0), 1) << WyrVTK::GetError().str();
  const std::string text = ReadBytes(dir.Path("mesh.vtk"));
  EXPECT_EQ(Line(text, 0), "# vtk DataFile Version 4.2");
  EXPECT_EQ(Line(text, 1), "VTK File written by Pelorin");
  const FileContents contents = ReadWithVtk(dir.Path("mesh.vtk"));
  ASSERT_TRUE(contents.read);
  EXPECT_EQ(contents.points, 7);
  EXPECT_EQ(contents.polygonSizes, (std::vector<int>{3, 3, 4}));
  EXPECT_FALSE(contents.pointNormals);

  ON_ClassArray<ON_Mesh> back;
  ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("mesh.vtk").c_str(), back), 1);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back[0].VertexCount(), 7);
  EXPECT_EQ(back[0].TriangleCount(), 2);
  EXPECT_EQ(back[0].QuadCount(), 1);
  EXPECT_EQ(ON_3dPoint(back[0].m_V[6]), ON_3dPoint(3, 1.5, 0));
}

TEST(VtkWriteTest, FileTypeOneIsBinaryAnyOtherAscii) {
  const struct {
    int fileType;
    const char* format;
  } cases[] = {{1, "BINARY"}, {0, "ASCII"}, {2, "ASCII"}, {-1, "ASCII"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileType);
    ScratchDirectory dir;
    ASSERT_EQ(WyrVTK::MeshToVTK(TrianglesAndQuad(), dir.Path("t.vtk").c_str(), c.fileType, 0), 1);
    EXPECT_EQ(Line(ReadBytes(dir.Path("t.vtk")), 2), c.format);
    EXPECT_EQ(ReadWithVtk(dir.Path("t.vtk")).polygonSizes, (std::vector<int>{3, 3, 4}));
    ON_Mesh back;
    ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("t.vtk").c_str(), back), 1);
    EXPECT_EQ(back.FaceCount(), 3);
  }
}

TEST(VtkWriteTest, WithTopologyVerticesAtOnePlaceMergeAndNormalsAreWritten) {
  // Two triangles of a flat square, each with vertices of its own.
  ON_Mesh mesh;
  const double corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 6; ++i) mesh.SetVertex(i, ON_3dPoint(corners[i][0], corners[i][1], 0));
  mesh.SetTriangle(0, 0, 1, 2);
  mesh.SetTriangle(1, 3, 4, 5);
  for (int fileType : {0, 1}) {
    SCOPED_TRACE(fileType);
    ScratchDirectory dir;
    ASSERT_EQ(WyrVTK::MeshToVTK(mesh, dir.Path("top.vtk").c_str(), fileType, 1), 1);
    const FileContents contents = ReadWithVtk(dir.Path("top.vtk"));
    EXPECT_EQ(contents.points, 4);
    EXPECT_EQ(contents.polygonSizes, (std::vector<int>{3, 3}));
    EXPECT_TRUE(contents.pointNormals);
    ON_Mesh back;
    ASSERT_EQ(WyrVTK::VTKToMesh(dir.Path("top.vtk").c_str(), back), 1);
    EXPECT_EQ(back.VertexCount(), 4);
    EXPECT_EQ(back.FaceCount(), 2);
  }
}

TEST(VtkWriteTest, AnArrayIsWrittenAsOneDataset) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> meshes;
  for (int i = 0; i < 3; ++i) meshes.Append(TrianglesAndQuad(i));
  ASSERT_EQ(WyrVTK::MeshToVTK(meshes, dir.Path("three.vtk").c_str(), 1, 0), 1);
  const FileContents contents = ReadWithVtk(dir.Path("three.vtk"));
  EXPECT_EQ(contents.points, 21);
  EXPECT_EQ(contents.polygonSizes, (std::vector<int>{3, 3, 4, 3, 3, 4, 3, 3, 4}));
}

TEST(VtkWriteTest, NumbersAreWrittenWithADecimalPoint) {
  ScratchDirectory dir;
  CommaLocale comma;
  ON_Mesh mesh = TrianglesAndQuad(0.25);
  ASSERT_EQ(WyrVTK::MeshToVTK(mesh, dir.Path("c.vtk").c_str(), 0, 0), 1);
  const std::string text = ReadBytes(dir.Path("c.vtk"));
  EXPECT_NE(text.find("3 1.5 0.25"), std::string::npos) << text;
  EXPECT_EQ(text.find(','), std::string::npos) << text;
}

TEST(VtkWriteTest, FailuresAreReported) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  ON_Mesh badFace = TrianglesAndQuad();
  badFace.m_F[0].vi[1] = 40;
  const struct {
    const char* name;
    int meshCount;  // copies of mesh in the array written
    ON_Mesh mesh;
    std::string path;
    const char* error;
  } cases[] = {
      {"a face beyond the vertices", 1, badFace, dir.Path("bad.vtk"), "Invalid mesh"},
      {"no mesh at all", 0, ON_Mesh(), dir.Path("none.vtk"), "Invalid mesh"},
      {"a folder that does not exist", 1, TrianglesAndQuad(), dir.Path("missing/m.vtk"), "Unable to write VTK file"},
      {"a full disk", 1, TrianglesAndQuad(), full, "Unable to write VTK file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ON_ClassArray<ON_Mesh> meshes;
    for (int i = 0; i < c.meshCount; ++i) meshes.Append(c.mesh);
    for (int topology : {0, 1}) {
      WyrVTK::SetError("%s", "");
      EXPECT_EQ(WyrVTK::MeshToVTK(meshes, c.path.c_str(), 1, topology), 0);
      EXPECT_EQ(WyrVTK::GetError(), c.error);
    }
  }
  EXPECT_FALSE(formats_test::Exists(dir.Path("bad.vtk")));
}
