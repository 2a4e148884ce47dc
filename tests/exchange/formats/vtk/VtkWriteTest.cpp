// Writing legacy VTK files, checked with VTK's own reader; and reading them back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FormatTestSupport.h"
#include "SmallFilesystem.h"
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

}  // namespace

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
