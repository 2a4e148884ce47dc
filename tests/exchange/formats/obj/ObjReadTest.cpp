// Reading OBJ files: face references, group names, the single-mesh and the by-group readers.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "WyrOBJ.h"

using formats_test::WriteBytes;

namespace {

using Faces = std::vector<std::vector<int>>;

// Exposes the protected parsing functions.
struct ObjParsing : WyrOBJ {
  using WyrOBJ::AddToGroupNames;
  using WyrOBJ::GetLineGroupNames;
  using WyrOBJ::GetVertexNumbers;
};

// "v" lines whose vertex k (from 1) lies at (k, k*k, 0), so a face's corners tell the vertex
// numbers they came from wherever a reader moved the vertices.
std::string Vertices(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += "v " + std::to_string(k) + " " + std::to_string(k * k) + " 0\n";
  return text;
}

// Each face as the file's vertex numbers of its corners.
Faces FacesOf(const ON_Mesh& mesh) {
  Faces faces;
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const int* vi = mesh.m_F[f].vi;
    std::vector<int> corners;
    for (int k = 0; k < (vi[2] == vi[3] ? 3 : 4); ++k) corners.push_back(static_cast<int>(std::lround(mesh.m_V[vi[k]].x)));
    faces.push_back(corners);
  }
  return faces;
}

std::vector<std::string> Strings(const CStringArray& array) {
  std::vector<std::string> out;
  for (int i = 0; i < array.GetSize(); ++i) out.push_back(array[i].str());
  return out;
}

// The file of one polygon in the xy plane: its corners as "v" lines and one "f" line over them.
std::string PolygonFile(const std::vector<ON_2dPoint>& corners) {
  std::string text, face = "f";
  for (size_t i = 0; i < corners.size(); ++i) {
    text += "v " + std::to_string(corners[i].x) + " " + std::to_string(corners[i].y) + " 0\n";
    face += " " + std::to_string(i + 1);
  }
  return text + face + "\n";
}

// Twice the area of a polygon in the xy plane, positive when it winds counter-clockwise.
double TwiceArea(const std::vector<ON_2dPoint>& p) {
  double area = 0.0;
  for (size_t i = 0; i < p.size(); ++i) area += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return area;
}

// Twice the area of each triangle of a mesh in the xy plane, counter-clockwise positive.
std::vector<double> TriangleAreas(const ON_Mesh& mesh) {
  std::vector<double> areas;
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const int* vi = mesh.m_F[f].vi;
    const ON_3fPoint &a = mesh.m_V[vi[0]], &b = mesh.m_V[vi[1]], &c = mesh.m_V[vi[2]];
    areas.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  return areas;
}

// Corners of a comb: a bar with upward teeth, the gaps between them deep notches.
std::vector<ON_2dPoint> Comb(int teeth) {
  std::vector<ON_2dPoint> p = {{0, 0}, {2.0 * teeth - 1, 0}};
  for (int t = teeth - 1; t >= 0; --t) {
    p.push_back({2.0 * t + 1, 10});
    p.push_back({2.0 * t, 10});
    if (t > 0) {
      p.push_back({2.0 * t, 1});
      p.push_back({2.0 * t - 1, 1});
    }
  }
  return p;
}

std::vector<ON_2dPoint> Reversed(std::vector<ON_2dPoint> p) {
  std::reverse(p.begin(), p.end());
  return p;
}

std::vector<ON_2dPoint> Circle(int corners) {
  std::vector<ON_2dPoint> p;
  for (int i = 0; i < corners; ++i) p.push_back({std::cos(2 * M_PI * i / corners), std::sin(2 * M_PI * i / corners)});
  return p;
}

long PeakMemoryKB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

ON_Mesh Marker() {
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(7, 7, 7));
  return mesh;
}

}  // namespace

TEST(ObjFaceLineTest, ReferencesAreLeadingNumbersFromOneToTheVertexCount) {
  const struct {
    const char* line;
    int result;
    int v[4];
  } cases[] = {
      {"f 1 2 3", 1, {1, 2, 3, -1}},
      {"f 1/1/1 2/2/2 3/3/3", 1, {1, 2, 3, -1}},
      {"f 5//1 4//2 3//3 2//4", 1, {5, 4, 3, 2}},
      {"f 1 2 3 4 5", 1, {1, 2, 3, 4}},  // a fifth reference is ignored
      {"f  1\t2   3  ", 1, {1, 2, 3, -1}},
      {"f +1 2 3", 1, {1, 2, 3, -1}},
      {"f -1 -2 -3", 0, {}},  // relative references need the line's place in the file: the readers resolve them
      {"f 0 1 2", 0, {}},
      {"f 1 2 6", 0, {}},    // beyond the vertex count
      {"f 1 2 3 6", 0, {}},  // a bad fourth reference rejects the line
      {"f 1 2 3 x", 0, {}},
      {"f 1 2", 0, {}},
      {"f", 0, {}},
      {"f a b c", 0, {}},
      {"f 4294967297 2 3", 0, {}},  // would be 1 if the number wrapped at 32 bits
      {"f 99999999999999999999999 2 3", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    int v[4] = {9, 9, 9, 9};
    EXPECT_EQ(ObjParsing::GetVertexNumbers(c.line, 5, v[0], v[1], v[2], v[3]), c.result);
    const std::vector<int> expected = c.result ? std::vector<int>(c.v, c.v + 4) : std::vector<int>(4, 9);
    EXPECT_EQ(std::vector<int>(v, v + 4), expected);
  }
}

TEST(ObjGroupNameTest, NamesAreSplitAtSpacesOnly) {
  const struct {
    const char* line;
    std::vector<std::string> names;
  } cases[] = {
      {"g a b", {"a", "b"}},
      {"g   a    b  ", {"a", "b"}},
      {"g a\tb", {"a\tb"}},  // tabs are part of a name
      {"g part_1 part_2\n", {"part_1", "part_2"}},
      {"g a b\r\n", {"a", "b"}},
      {"g ", {}},
      {"g", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CStringArray names;
    names.Add("stale");
    ObjParsing::GetLineGroupNames(c.line, names);
    EXPECT_EQ(Strings(names), c.names);
  }
  CStringArray all, add;
  all.Add("a");
  for (const char* name : {"b", "a", "c", "b", "A"}) add.Add(name);
  ObjParsing::AddToGroupNames(add, all);
  EXPECT_EQ(Strings(all), (std::vector<std::string>{"a", "b", "c", "A"}));
}

TEST(ObjReadMeshTest, FacesOfTheWholeFileMakeOneMesh) {
  const std::string longComment = "#" + std::string(253, 'x') + "f 1 2 3";
  const struct {
    const char* name;
    std::string text;
    Faces faces;
    int vertices;
  } cases[] = {
      {"triangle, quad and lines that are not read",
       "# comment\nmtllib a.mtl\no thing\n" + Vertices(5) +
           "vt 0 0\nvn 0 0 1\ns 1\nusemtl red\nf 1/1/1 2/2/2 3/3/3\nf 2 3 4 5\nf 0 1 2\n",
       {{1, 2, 3}, {2, 3, 4, 5}},
       5},
      {"face before the vertices it uses", "f 1 2 3\n" + Vertices(3), {{1, 2, 3}}, 3},
      // Only the letter followed by a blank or a tab makes a vertex or face line: none of these
      // would leave the face on vertices 1 to 3, or leave it alone.
      {"keywords are the letter and a blank or tab",
       "vt 7 49 0\nvn 8 64 0\nvp 9 81 0\nV 11 121 0\n v 12 144 0\nv2 13 169 0\n" + Vertices(3) +
           "f 1 2 3\nfo 3 2 1\nF 3 2 1\n f 3 2 1\n",
       {{1, 2, 3}},
       3},
      {"a tab after the keyword", "v\t1 1 0\nv\t2\t4\t0\nv \t3 9 0\nf\t1 2 3\nf\t\t3\t2\t1\n", {{1, 2, 3}, {3, 2, 1}}, 3},
      // -1 is the last vertex before the face line, wherever more vertices follow.
      {"relative references", Vertices(3) + "f -3 -2 -1\nv 4 16 0\nf -1/-1/-1 -2//-2 1\nf 1 2 -5\n" + Vertices(5),
       {{1, 2, 3}, {4, 3, 1}},
       4},
      // A line that ends in a backslash goes on in the next one, in any kind of line.
      {"continued lines", Vertices(3) + "v 4 \\\n16 0\nf 1 2\\\n3 \\\n4\nf 2 \\\n  \\\n 3 4\n",
       {{1, 2, 3, 4}, {2, 3, 4}},
       4},
      {"CR LF line ends, no end on the last line", "v 1 1 0\r\nv 2 4 0\r\nv 3 9 0\r\nf 1 2 3", {{1, 2, 3}}, 3},
      {"unused vertices are dropped", Vertices(6) + "f 6 4 2\n", {{6, 4, 2}}, 3},
      {"degenerate faces are dropped", Vertices(4) + "f 1 1 2\nf 2 3 4\n", {{2, 3, 4}}, 3},
      {"a long line is one line", Vertices(4) + longComment + "\nf 1 2 3" + std::string(300, ' ') + "4\n",
       {{1, 2, 3, 4}},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.obj"), c.text);
    ON_Mesh mesh;
    ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), mesh), 1) << WyrOBJ::GetError().str();
    EXPECT_EQ(FacesOf(mesh), c.faces);
    EXPECT_EQ(mesh.VertexCount(), c.vertices);
    EXPECT_TRUE(mesh.IsValid());
  }
}

TEST(ObjReadMeshTest, AVertexThatIsNotFiniteIsDroppedWithTheFacesThatUseIt) {
  // Vertex 2 is not a number; vertex 4 is finite as a double but not in the single precision of a
  // mesh. Every face on either goes, the polygon too; the others stay.
  const std::string text = "v 1 1 0\nv nan 4 0\nv 3 9 0\nv 1e39 16 0\nv 5 25 0\nv 6 36 0\nv inf 0 0\n"
                           "f 1 3 5\nf 1 2 3\nf 3 5 4 6\nf 1 3 5 6 2\nf 6 5 3\nf 7 6 5\n";
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.obj"), text);
  ON_Mesh mesh;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), mesh), 1) << WyrOBJ::GetError().str();
  EXPECT_EQ(FacesOf(mesh), (Faces{{1, 3, 5}, {6, 5, 3}}));
  EXPECT_EQ(mesh.VertexCount(), 4);
  ON_ClassArray<ON_Mesh> groups;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), groups), 1);
  ASSERT_EQ(groups.Count(), 1);
  EXPECT_EQ(FacesOf(groups[0]), (Faces{{1, 3, 5}, {6, 5, 3}}));
}

TEST(ObjReadMeshTest, CoordinatesAreReadInTheCLocale) {
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.obj"), "v 1.5 -2.25 3e2\nv 7 8 9\nv 0.5 1\nf 1 2 3\n");
  CommaLocale comma;
  ON_Mesh mesh;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), mesh), 1);
  ASSERT_EQ(mesh.VertexCount(), 3);
  EXPECT_EQ(ON_3dPoint(mesh.m_V[0]), ON_3dPoint(1.5, -2.25, 300));
  // A missing coordinate is 0, not the previous line's value.
  EXPECT_EQ(ON_3dPoint(mesh.m_V[2]), ON_3dPoint(0.5, 1, 0));
}

TEST(ObjReadMeshTest, FailuresLeaveTheMeshAlone) {
  ScratchDirectory dir;
  WriteBytes(dir.Path("points.obj"), Vertices(4));
  WriteBytes(dir.Path("bad-faces.obj"), Vertices(3) + "f 1 2 4\nf 1 1 1\n");
  WriteBytes(dir.Path("not-a-number.obj"), "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  const struct {
    const char* name;
    std::string path;
    const char* error;
  } cases[] = {
      {"no file", dir.Path("missing.obj"), "Unable to read OBJ file"},
      {"a directory", dir.Path(), "Unable to read OBJ file"},
      {"vertices but no faces", dir.Path("points.obj"), "Mesh has invalid geometry"},
      {"no usable face", dir.Path("bad-faces.obj"), "Mesh has invalid geometry"},
      {"a vertex that is not a number", dir.Path("not-a-number.obj"), "Mesh has invalid geometry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ON_Mesh mesh = Marker();
    EXPECT_EQ(WyrOBJ::OBJToMesh(c.path.c_str(), mesh), 0);
    EXPECT_EQ(WyrOBJ::GetError(), c.error);
    ASSERT_EQ(mesh.VertexCount(), 1);
    EXPECT_EQ(ON_3dPoint(mesh.m_V[0]), ON_3dPoint(7, 7, 7));
  }
  // Success keeps the text of the last failure.
  WriteBytes(dir.Path("good.obj"), Vertices(3) + "f 1 2 3\n");
  ON_Mesh mesh;
  EXPECT_EQ(WyrOBJ::OBJToMesh(dir.Path("good.obj").c_str(), mesh), 1);
  EXPECT_EQ(WyrOBJ::GetError(), "Mesh has invalid geometry");
}

TEST(ObjReadGroupsTest, OneMeshPerGroupThenTheUngroupedFaces) {
  const struct {
    const char* name;
    std::string text;
    std::vector<Faces> meshes;
  } cases[] = {
      {"two lines naming the same two groups", Vertices(5) + "g a b\nf 1 2 3\ng b a\nf 2 3 4 5\n",
       {{{1, 2, 3}, {2, 3, 4, 5}}, {{1, 2, 3}, {2, 3, 4, 5}}}},
      {"ungrouped faces come last", Vertices(5) + "f 1 2 3\ng a\nf 2 3 4\ng \nf 3 4 5\n",
       {{{2, 3, 4}}, {{1, 2, 3}, {3, 4, 5}}}},
      {"groups in order of first appearance", Vertices(4) + "g z\nf 1 2 3\ng y z\nf 2 3 4\n",
       {{{1, 2, 3}, {2, 3, 4}}, {{2, 3, 4}}}},
      {"a group named twice on a line gets the face once", Vertices(3) + "g a a\nf 1 2 3\n", {{{1, 2, 3}}}},
      {"groups without valid faces are left out", Vertices(3) + "g empty\ng bad\nf 1 2 9\ng good\nf 3 2 1\n",
       {{{3, 2, 1}}}},
      {"vertices but no faces", Vertices(3) + "g a\n", {}},
      {"only g and a blank or tab starts a group line", Vertices(5) + "g a\nf 1 2 3\ngb\nG b\nf 2 3 4\ng\tb\nf 3 4 5\n",
       {{{1, 2, 3}, {2, 3, 4}}, {{3, 4, 5}}}},
      {"relative references by groups", Vertices(4) + "g a\nf -1 -2 -3\n", {{{4, 3, 2}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.obj"), c.text);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Marker());
    ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), meshes), 1);
    std::vector<Faces> got;
    for (int i = 0; i < meshes.Count(); ++i) {
      got.push_back(FacesOf(meshes[i]));
      EXPECT_TRUE(meshes[i].IsValid());
    }
    EXPECT_EQ(got, c.meshes);
  }
}

TEST(ObjReadGroupsTest, AnUnreadableFileLeavesTheArrayAlone) {
  ScratchDirectory dir;
  for (const std::string& path : {dir.Path("missing.obj"), dir.Path()}) {
    SCOPED_TRACE(path);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Marker());
    EXPECT_EQ(WyrOBJ::OBJToMesh(path.c_str(), meshes), 0);
    EXPECT_EQ(WyrOBJ::GetError(), "Unable to read OBJ file");
    EXPECT_EQ(meshes.Count(), 1);
  }
}

TEST(ObjReadPolygonTest, FacesOfMoreThanFourCornersAreSplitIntoTrianglesThatCoverThem) {
  const struct {
    const char* name;
    std::vector<ON_2dPoint> polygon;
    int triangles;
  } cases[] = {
      {"pentagon", Circle(5), 3},
      {"64-corner circle", Circle(64), 62},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"comb of six teeth", Comb(6), 22},
      {"comb wound clockwise", Reversed(Comb(3)), 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.obj"), PolygonFile(c.polygon));
    ON_Mesh mesh;
    ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), mesh), 1) << WyrOBJ::GetError().str();
    ON_ClassArray<ON_Mesh> groups;
    ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("in.obj").c_str(), groups), 1);
    ASSERT_EQ(groups.Count(), 1);
    const double area = TwiceArea(c.polygon);
    for (const ON_Mesh* read : {&mesh, &groups[0]}) {
      EXPECT_EQ(read->TriangleCount(), c.triangles);
      EXPECT_EQ(read->QuadCount(), 0);
      // The triangles cover the polygon once, facing its way: none reaches out of a notch.
      double sum = 0.0;
      for (double a : TriangleAreas(*read)) {
        EXPECT_GT(a * area, 0.0);
        sum += a;
      }
      EXPECT_NEAR(sum, area, 1e-5 * std::fabs(area));
    }
    EXPECT_EQ(mesh.VertexCount(), static_cast<int>(c.polygon.size()));  // corners shared, none added
  }
}

TEST(ObjReadPolygonTest, QuadsStayQuadsAndABadCornerRejectsTheFace) {
  ScratchDirectory dir;
  // A concave quad (an arrow head) is kept as it is, like any quad.
  WriteBytes(dir.Path("quad.obj"), PolygonFile({{0, 0}, {2, 1}, {0, 2}, {0.5, 1}}));
  ON_Mesh mesh;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("quad.obj").c_str(), mesh), 1);
  EXPECT_EQ(mesh.QuadCount(), 1);
  EXPECT_EQ(mesh.TriangleCount(), 0);
  // A reference out of range anywhere in a polygon leaves the whole face out, as it does a triangle.
  WriteBytes(dir.Path("bad.obj"), Vertices(6) + "f 1 2 3 4 5 7\nf 1 2 3 4 5 6 0\nf 2 3 4\n");
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("bad.obj").c_str(), mesh), 1);
  EXPECT_EQ(FacesOf(mesh), (Faces{{2, 3, 4}}));
  ON_ClassArray<ON_Mesh> groups;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("bad.obj").c_str(), groups), 1);
  ASSERT_EQ(groups.Count(), 1);
  EXPECT_EQ(FacesOf(groups[0]), (Faces{{2, 3, 4}}));
}

TEST(ObjReadGroupsTest, GroupLinesCannotMultiplyTheWorkBeyondTheFilesSize) {
  // 5000 group names, then 5000 faces that each would go into all of them: 25 million copies
  // from a file of 70 KB.
  std::string names = "g";
  for (int i = 0; i < 5000; ++i) names += " g" + std::to_string(i);
  std::string faces;
  for (int i = 0; i < 5000; ++i) faces += "f 1 2 3\n";
  const std::string hostile = Vertices(3) + names + "\n" + faces;
  // The same faces in three groups: an ordinary file, read whole.
  const std::string ordinary = Vertices(3) + "g a b c\n" + faces;
  ScratchDirectory dir;
  WriteBytes(dir.Path("hostile.obj"), hostile);
  WriteBytes(dir.Path("ordinary.obj"), ordinary);

  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Marker());
  const auto start = std::chrono::steady_clock::now();
  const long peakBefore = PeakMemoryKB();
  EXPECT_EQ(WyrOBJ::OBJToMesh(dir.Path("hostile.obj").c_str(), meshes), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_LT(PeakMemoryKB() - peakBefore, 100 * 1024) << "kilobytes taken for a file of " << hostile.size();
  EXPECT_EQ(WyrOBJ::GetError(), "OBJ file puts more faces into its groups than can be read");
  EXPECT_EQ(meshes.Count(), 1);  // untouched

  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("ordinary.obj").c_str(), meshes), 1);
  ASSERT_EQ(meshes.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(meshes[i].FaceCount(), 5000);
}
