// Our OBJ files read by assimp, and assimp's OBJ files read by us.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FormatTestSupport.h"
#include "WyrOBJ.h"

using formats_test::Field;
using formats_test::Quoted;
using formats_test::RunTool;
using formats_test::WriteBytes;

namespace {

// A box without its top: a bottom quad and four side quads over 8 corners, and a roof triangle of
// three further corners.
ON_Mesh OpenBox(double x0) {
  ON_Mesh mesh;
  for (int i = 0; i < 8; ++i) mesh.SetVertex(i, ON_3dPoint(x0 + (i & 1), (i >> 1) & 1, (i >> 2) & 1));
  const int quads[5][4] = {{0, 2, 3, 1}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (int f = 0; f < 5; ++f) mesh.SetQuad(f, quads[f][0], quads[f][1], quads[f][2], quads[f][3]);
  mesh.SetVertex(8, ON_3dPoint(x0, 0, 3));
  mesh.SetVertex(9, ON_3dPoint(x0 + 1, 0, 3));
  mesh.SetVertex(10, ON_3dPoint(x0, 1, 3));
  mesh.SetTriangle(5, 8, 9, 10);
  return mesh;
}

}  // namespace

TEST(ObjCheckerTest, AssimpReadsOurFiles) {
  const struct {
    const char* name;
    int materials, join;
    const char* meshes;
  } cases[] = {
      {"groups with materials", 1, 0, "2"},
      {"groups without materials", 0, 0, "2"},
      {"joined", 1, 1, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(OpenBox(0));
    meshes.Append(OpenBox(5));
    ASSERT_EQ(WyrOBJ::MeshToOBJ(meshes, dir.Path("boxes.obj").c_str(), c.materials, c.join), 1);
    const std::string report = RunTool("assimp", "info " + Quoted(dir.Path("boxes.obj")));
    EXPECT_EQ(Field(report, R"(\nMeshes:\s*(\d+))"), c.meshes) << report;
    // assimp's report counts triangles: ten quads and two triangles.
    EXPECT_EQ(Field(report, R"(\nFaces:\s*(\d+))"), "22") << report;
    EXPECT_EQ(Field(report, R"(\nVertices:\s*(\d+))"), "22") << report;
    EXPECT_EQ(Field(report, R"(Maximum point\s*\(([-0-9. ]+)\))"), "6.000000 1.000000 3.000000") << report;
    if (c.materials) {
      EXPECT_NE(report.find("'Material1'"), std::string::npos) << report;
    }
  }
}

TEST(ObjCheckerTest, WeReadAssimpExports) {
  ScratchDirectory dir;
  // A quad and a triangle in the simple OFF format, turned into OBJ by assimp.
  WriteBytes(dir.Path("model.off"), "OFF\n5 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 2 1.5\n4 0 1 2 3\n3 1 4 2\n");
  int status = -1;
  const std::string log =
      RunTool("assimp", "export " + Quoted(dir.Path("model.off")) + " " + Quoted(dir.Path("model.obj")), &status);
  ASSERT_EQ(status, 0) << log;
  ON_Mesh mesh;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("model.obj").c_str(), mesh), 1) << WyrOBJ::GetError().str();
  EXPECT_EQ(mesh.VertexCount(), 5);
  EXPECT_EQ(mesh.QuadCount(), 1);
  EXPECT_EQ(mesh.TriangleCount(), 1);
  EXPECT_EQ(ON_3dPoint(mesh.m_V[4]), ON_3dPoint(2, 2, 1.5));
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("model.obj").c_str(), meshes), 1);
  ASSERT_EQ(meshes.Count(), 1);
  EXPECT_EQ(meshes[0].FaceCount(), 2);
}

TEST(ObjCheckerTest, PolygonsAreSplitAsAssimpSplitsThem) {
  // A concave polygon of 16 corners (a comb of four teeth) and a convex one of 7 (a heptagon).
  std::string text;
  const double comb[16][2] = {{0, 0}, {7, 0}, {7, 10}, {6, 10}, {6, 1}, {5, 1}, {5, 10}, {4, 10},
                              {4, 1}, {3, 1}, {3, 10}, {2, 10}, {2, 1}, {1, 1}, {1, 10}, {0, 10}};
  for (const auto& p : comb) text += "v " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " 0\n";
  for (int i = 0; i < 7; ++i)
    text += "v " + std::to_string(20 + 3 * std::cos(2 * M_PI * i / 7)) + " " + std::to_string(3 * std::sin(2 * M_PI * i / 7)) +
            " 0\n";
  text += "f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\nf 17 18 19 20 21 22 23\n";
  ScratchDirectory dir;
  WriteBytes(dir.Path("polygons.obj"), text);
  int status = -1;
  const std::string log = RunTool(
      "assimp", "export " + Quoted(dir.Path("polygons.obj")) + " " + Quoted(dir.Path("assimp.obj")) + " -tri", &status);
  ASSERT_EQ(status, 0) << log;

  // Twice the area of the triangles, each counted with its sign (counter-clockwise positive).
  const auto area = [](const ON_Mesh& mesh) {
    double sum = 0.0;
    for (int f = 0; f < mesh.FaceCount(); ++f) {
      const int* vi = mesh.m_F[f].vi;
      const ON_3fPoint &a = mesh.m_V[vi[0]], &b = mesh.m_V[vi[1]], &c = mesh.m_V[vi[2]];
      sum += (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    return sum;
  };
  ON_Mesh ours, theirs;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("polygons.obj").c_str(), ours), 1);
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("assimp.obj").c_str(), theirs), 1) << WyrOBJ::GetError().str();
  EXPECT_EQ(theirs.TriangleCount(), 14 + 5);
  EXPECT_EQ(ours.TriangleCount(), theirs.TriangleCount());
  EXPECT_EQ(ours.QuadCount(), 0);
  // Both cover the two polygons exactly: the comb's 2 x 43 and the heptagon's.
  const double heptagon = 7 * 9 * std::sin(2 * M_PI / 7);
  EXPECT_NEAR(area(theirs), 86 + heptagon, 1e-3);
  EXPECT_NEAR(area(ours), 86 + heptagon, 1e-3);
}
