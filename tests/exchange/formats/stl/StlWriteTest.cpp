// Writing meshes as ASCII and binary STL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "StlFacetWriter.h"
#include "StlText.h"
#include "TestLocale.h"
#include "WyrSTL.h"

namespace {

ON_Mesh Triangle(ON_3dPoint a, ON_3dPoint b, ON_3dPoint c) {
  ON_Mesh mesh;
  mesh.SetVertex(0, a);
  mesh.SetVertex(1, b);
  mesh.SetVertex(2, c);
  mesh.SetTriangle(0, 0, 1, 2);
  return mesh;
}

// Two unit squares side by side in the plane z = 0, as quads.
ON_Mesh TwoQuads() {
  ON_Mesh mesh;
  const double xy[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  for (int i = 0; i < 6; ++i) mesh.SetVertex(i, ON_3dPoint(xy[i][0], xy[i][1], 0));
  mesh.SetQuad(0, 0, 1, 4, 3);
  mesh.SetQuad(1, 1, 2, 5, 4);
  return mesh;
}

float FloatAt(const std::string& bytes, size_t offset) {
  float f;
  std::memcpy(&f, bytes.data() + offset, sizeof f);
  return f;
}

uint32_t CountOf(const std::string& bytes) {
  uint32_t n;
  std::memcpy(&n, bytes.data() + 80, sizeof n);
  return n;
}

// n triangles between random points, among them faces the writer must treat with care: a
// degenerate triangle (corners on a line, zero normal), one with two equal corners, faces with an
// index past the vertices or below zero (left out), tiny and huge coordinates.
ON_Mesh RandomTriangles(int n) {
  ON_Mesh mesh;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  const int vertexCount = n / 2 + 8;
  for (int i = 0; i < vertexCount; ++i)
    mesh.SetVertex(i, ON_3dPoint(coordinate(random), coordinate(random), coordinate(random)));
  mesh.SetVertex(0, ON_3dPoint(1, 1, 1));
  mesh.SetVertex(1, ON_3dPoint(2, 2, 2));
  mesh.SetVertex(2, ON_3dPoint(3, 3, 3));
  mesh.SetVertex(3, ON_3dPoint(1e-30, 2e-30, 0));
  mesh.SetVertex(4, ON_3dPoint(1e30, -1e30, 3e29));
  std::uniform_int_distribution<int> index(0, vertexCount - 1);
  for (int f = 0; f < n; ++f) mesh.SetTriangle(f, index(random), index(random), index(random));
  const int special[][3] = {{0, 1, 2}, {5, 5, 6}, {0, 1, vertexCount}, {-1, 2, 3}, {3, 4, 5}, {2, 1, 1 << 30}};
  for (int k = 0; k < 6; ++k) {
    ON_MeshFace& face = mesh.m_F[k * (n / 6)];  // spread over the chunks
    face.vi[0] = special[k][0], face.vi[1] = special[k][1], face.vi[2] = face.vi[3] = special[k][2];
  }
  return mesh;
}

// The STL file of a triangle mesh, made here facet by facet in the plainest way: the kernel's
// normal, numbers rounded to single precision, text as printf writes it.
std::string ReferenceStl(const ON_Mesh& mesh, int type) {
  std::string facets;
  uint32_t count = 0;
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const ON_MeshFace& face = mesh.m_F[f];
    bool inside = true;
    for (int k = 0; k < 3; ++k) inside = inside && face.vi[k] >= 0 && face.vi[k] < mesh.VertexCount();
    if (!inside) continue;
    ++count;
    const ON_3dPoint p[3] = {ON_3dPoint(mesh.m_V[face.vi[0]]), ON_3dPoint(mesh.m_V[face.vi[1]]),
                             ON_3dPoint(mesh.m_V[face.vi[2]])};
    ON_3dVector n;
    n.PerpendicularTo(p[0], p[1], p[2]);
    const float v[12] = {float(n.x),    float(n.y),    float(n.z),    float(p[0].x), float(p[0].y), float(p[0].z),
                         float(p[1].x), float(p[1].y), float(p[1].z), float(p[2].x), float(p[2].y), float(p[2].z)};
    if (type == 0) {
      char text[1024];
      const int length = std::snprintf(
          text, sizeof text,
          "  facet normal %f %f %f\n    outer loop\n      vertex %f %f %f\n      vertex %f %f %f\n"
          "      vertex %f %f %f\n    endloop\n  endfacet\n",
          double(v[0]), double(v[1]), double(v[2]), double(v[3]), double(v[4]), double(v[5]), double(v[6]),
          double(v[7]), double(v[8]), double(v[9]), double(v[10]), double(v[11]));
      facets.append(text, static_cast<size_t>(length));
    } else {
      facets.append(reinterpret_cast<const char*>(v), sizeof v);
      facets.append(2, '\0');
    }
  }
  if (type == 0) return "solid\n" + facets + "endsolid\n";
  std::string header = "Binary STL file\nCreated by WyrLib from Varnek\n";
  header.resize(80, '\0');
  header.append(reinterpret_cast<const char*>(&count), 4);
  return header + facets;
}

const char kAsciiTriangle[] =
    "solid\n"
    "  facet normal 0.000000 0.000000 1.000000\n"
    "    outer loop\n"
    "      vertex 0.000000 0.000000 0.000000\n"
    "      vertex 1.500000 0.000000 0.000000\n"
    "      vertex 0.000000 -2.000000 0.100000\n"
    "    endloop\n"
    "  endfacet\n"
    "endsolid\n";

}  // namespace

// Facet normals are the kernel's perpendicular of the three corners, bit for bit, for every kind of
// triangle: corners of single precision (as meshes hold them) on a grid, anywhere, or of very
// different sizes; corners of double precision (WriteFace takes any), tiny enough that the cross
// products underflow, huge enough that they overflow; slivers, lines, repeated corners, signed
// zeros and corners that are not numbers.
TEST(StlWriteTest, FacetNormalsAreTheKernelsBitForBit) {
  std::mt19937 random(26);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // Through the kernel's single precision point: GCC 12 at -O2 drops the rounding of x and y from
  // ON_3dPoint(float(p.x), float(p.y), float(p.z)).
  auto rounded = [](const ON_3dPoint& p) { return ON_3dPoint(ON_3fPoint(p)); };
  auto single = [&](double scale) {
    return rounded(ON_3dPoint(scale * unit(random), scale * unit(random), scale * unit(random)));
  };
  auto grid = [&] { return ON_3dPoint(std::round(64 * unit(random)) / 8, std::round(64 * unit(random)) / 8, 0.5); };
  struct Family {
    const char* name;
    std::function<void(ON_3dPoint p[3])> make;
  };
  const double nan = std::nan(""), inf = HUGE_VAL;
  const Family families[] = {
      {"single, grid", [&](ON_3dPoint p[3]) { p[0] = grid(), p[1] = grid(), p[2] = single(8); }},
      {"single, anywhere", [&](ON_3dPoint p[3]) { p[0] = single(500), p[1] = single(500), p[2] = single(500); }},
      {"single, small beside large", [&](ON_3dPoint p[3]) { p[0] = single(1e-4), p[1] = single(1e3), p[2] = single(1); }},
      {"single, small triangle far out",
       [&](ON_3dPoint p[3]) {
         p[0] = single(1e4);
         p[1] = rounded(p[0] + single(1e-2));
         p[2] = rounded(p[0] + single(1e-2));
       }},
      {"double, anywhere", [&](ON_3dPoint p[3]) { p[0] = 7 * unit(random) * single(1), p[1] = single(1), p[2] = single(1); }},
      {"double, underflowing", [&](ON_3dPoint p[3]) { p[0] = 1e-160 * single(1), p[1] = 1e-160 * single(1), p[2] = 1e-161 * single(1); }},
      {"double, overflowing", [&](ON_3dPoint p[3]) { p[0] = 1e160 * single(1), p[1] = 1e160 * single(1), p[2] = ON_3dPoint(0, 0, 0); }},
      {"sliver",
       [&](ON_3dPoint p[3]) {
         p[0] = single(10), p[2] = single(10);
         const double t = 0.5 + 0.5 * unit(random);
         p[1] = rounded(p[0] + t * (p[2] - p[0]));
       }},
      {"line, repeated corners",
       [&](ON_3dPoint p[3]) {
         p[0] = grid(), p[1] = p[0] + 2 * (grid() - ON_3dPoint(0, 0, 0.5)), p[2] = p[0];
         if (unit(random) > 0) std::swap(p[1], p[2]);
       }},
      {"signed zeros",
       [&](ON_3dPoint p[3]) {
         for (int k = 0; k < 3; ++k) p[k] = ON_3dPoint(unit(random) > 0 ? 0.0 : -0.0, float(unit(random)), float(unit(random)));
       }},
      {"not numbers",
       [&](ON_3dPoint p[3]) {
         p[0] = single(1), p[1] = single(1), p[2] = single(1);
         p[static_cast<int>(3 * (unit(random) + 1) / 2) % 3][static_cast<int>(3 * (unit(random) + 1) / 2) % 3] =
             unit(random) > 0 ? nan : -inf;
       }},
  };
  for (const Family& family : families) {
    int differences = 0;
    for (int i = 0; i < 20000; ++i) {
      ON_3dPoint p[3];
      family.make(p);
      ON_3dVector kernel;
      kernel.PerpendicularTo(p[0], p[1], p[2]);
      const ON_3dVector facet = StlFacetNormal(p[0], p[1], p[2]);
      if (std::memcmp(&kernel, &facet, sizeof kernel) != 0 && differences++ == 0)
        ADD_FAILURE() << family.name << ": (" << p[0].x << " " << p[0].y << " " << p[0].z << ") (" << p[1].x << " "
                      << p[1].y << " " << p[1].z << ") (" << p[2].x << " " << p[2].y << " " << p[2].z << ")";
    }
    EXPECT_EQ(differences, 0) << family.name;
  }
}

TEST(StlWriteTest, AsciiTextIsExact) {
  ScratchDirectory dir;
  const ON_3dPoint a(0, 0, 0), b(1.5, 0, 0), c(0, -2, 0.1);
  ASSERT_EQ(WyrSTL::MeshToSTL(Triangle(a, b, c), dir.Path("t.stl"), 0), 1);
  // The normal is the kernel's unit normal of (p1, p2, p3), rounded to single precision.
  ON_3dVector n;
  ASSERT_TRUE(n.PerpendicularTo(a, b, c));
  EXPECT_GT(n.y, -0.05);
  EXPECT_LT(n.z, -0.99);
  char normal[128];
  std::snprintf(normal, sizeof normal, "%f %f %f", double(float(n.x)), double(float(n.y)), double(float(n.z)));
  std::string expected = kAsciiTriangle;
  expected.replace(expected.find("0.000000 0.000000 1.000000"), 26, normal);
  EXPECT_EQ(dir.Read("t.stl"), expected);
}

TEST(StlWriteTest, AsciiNumbersIgnoreTheProcessLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  ScratchDirectory dir;
  const ON_Mesh mesh = Triangle(ON_3dPoint(0, 0, 0), ON_3dPoint(1.5, 0, 0), ON_3dPoint(0, 1, 0));
  ASSERT_EQ(WyrSTL::MeshToSTL(mesh, dir.Path("t.stl"), 0), 1);
  EXPECT_NE(dir.Read("t.stl").find("vertex 1.500000 0.000000 0.000000\n"), std::string::npos);
  // A large mesh's text is made on worker threads, which do not share the writer's "C" locale.
  ON_Mesh large;
  for (int i = 0; i < 20000; ++i) large.Append(mesh);
  ASSERT_EQ(WyrSTL::MeshToSTL(large, dir.Path("l.stl"), 0), 1);
  const std::string text = dir.Read("l.stl");
  EXPECT_EQ(text.find(','), std::string::npos);
  size_t facets = 0;
  for (size_t at = 0; (at = text.find("vertex 1.500000 0.000000 0.000000\n", at)) != std::string::npos; ++at) ++facets;
  EXPECT_EQ(facets, 20000u);
}

TEST(StlWriteTest, FacetNumbersPrintAsPrintfDoes) {
  // Ties, tiny negatives, huge values, subnormals and the non-finite values, then many random ones.
  std::vector<float> values = {0.0f, -0.0f, 1.0f / 128, -1.0f / 128, 0.0000005f, -1e-9f, 2.5e-7f, 123456.789f,
                               1e30f, -FLT_MAX, FLT_MIN, 1e-44f, INFINITY, -INFINITY};
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    uint32_t b = bits(random);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (!std::isnan(f)) values.push_back(f);
  }
  std::uniform_real_distribution<float> plain(-1000.0f, 1000.0f);
  for (int i = 0; i < 20000; ++i) values.push_back(plain(random));
  char text[kStlFacetTextCapacity];
  char expected[2048];
  for (size_t i = 0; i + 12 <= values.size(); i += 12) {
    const float* v = &values[i];
    const size_t n = StlFacetText(text, v, v + 3);
    std::snprintf(expected, sizeof expected,
                  "  facet normal %f %f %f\n    outer loop\n      vertex %f %f %f\n      vertex %f %f %f\n"
                  "      vertex %f %f %f\n    endloop\n  endfacet\n",
                  double(v[0]), double(v[1]), double(v[2]), double(v[3]), double(v[4]), double(v[5]), double(v[6]),
                  double(v[7]), double(v[8]), double(v[9]), double(v[10]), double(v[11]));
    ASSERT_EQ(std::string(text, n), expected) << "values from " << i;
  }
}

TEST(StlWriteTest, BinaryLayout) {
  ScratchDirectory dir;
  ASSERT_EQ(WyrSTL::MeshToSTL(TwoQuads(), dir.Path("q.stl"), 1), 1);
  const std::string bytes = dir.Read("q.stl");
  ASSERT_EQ(bytes.size(), 284u);  // two quads, four facets
  const char header[] = "Binary STL file\nCreated by WyrLib from Varnek\n";
  EXPECT_EQ(bytes.substr(0, 46), header);
  EXPECT_EQ(bytes.substr(46, 34), std::string(34, '\0'));
  EXPECT_EQ(CountOf(bytes), 4u);
  for (size_t f = 0; f < 4; ++f) {
    const size_t at = 84 + 50 * f;
    EXPECT_EQ(FloatAt(bytes, at), 0.0f);
    EXPECT_EQ(FloatAt(bytes, at + 4), 0.0f);
    EXPECT_EQ(FloatAt(bytes, at + 8), 1.0f);
    EXPECT_EQ(bytes.substr(at + 48, 2), std::string(2, '\0'));
  }
}

TEST(StlWriteTest, DegenerateTriangleGetsTheZeroNormal) {
  ScratchDirectory dir;
  const ON_Mesh mesh = Triangle(ON_3dPoint(1, 1, 1), ON_3dPoint(2, 2, 2), ON_3dPoint(3, 3, 3));
  ASSERT_EQ(WyrSTL::MeshToSTL(mesh, dir.Path("d.stl"), 1), 1);
  const std::string bytes = dir.Read("d.stl");
  ASSERT_EQ(bytes.size(), 134u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(FloatAt(bytes, 84 + 4 * k), 0.0f);
  EXPECT_EQ(FloatAt(bytes, 84 + 12 + 4 * 6), 3.0f);
}

TEST(StlWriteTest, ArraysAreJoinedInOrder) {
  ScratchDirectory dir;
  struct Case {
    const char* name;
    int meshes;
    int type;
    std::string expectedStart;
    size_t expectedSize;
  } cases[] = {
      {"empty array, ASCII", 0, 0, "solid\nendsolid\n", 15},
      {"empty array, binary", 0, 1, "Binary STL file\n", 84},
      {"three meshes, binary", 3, 1, "Binary STL file\n", 84 + 3 * 50},
      {"type 7 is binary", 1, 7, "Binary STL file\n", 134},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ON_ClassArray<ON_Mesh> meshes;
    for (int i = 0; i < c.meshes; ++i)
      meshes.Append(Triangle(ON_3dPoint(i, 0, 0), ON_3dPoint(i + 1, 0, 0), ON_3dPoint(i, 1, 0)));
    ASSERT_EQ(WyrSTL::MeshToSTL(meshes, dir.Path("a.stl"), c.type), 1);
    const std::string bytes = dir.Read("a.stl");
    EXPECT_EQ(bytes.size(), c.expectedSize);
    EXPECT_EQ(bytes.compare(0, c.expectedStart.size(), c.expectedStart), 0);
    for (int i = 0; c.type != 0 && i < c.meshes; ++i) EXPECT_EQ(FloatAt(bytes, 84 + 50 * i + 12), float(i));
  }
}

TEST(StlWriteTest, ReadingBackGivesSinglePrecision) {
  ScratchDirectory dir;
  const ON_Mesh mesh =
      Triangle(ON_3dPoint(0.1, 1e-3, 12345.6789), ON_3dPoint(1.0 / 3, 0, 0), ON_3dPoint(0, 2.0 / 3, 0));
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(WyrSTL::MeshToSTL(mesh, dir.Path("r.stl"), type), 1);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(WyrSTL::STLToMesh(dir.Path("r.stl"), meshes), 1);
    ASSERT_EQ(meshes.Count(), 1);
    const ON_Mesh& back = meshes[0];
    ASSERT_EQ(back.VertexCount(), 3);
    if (type == 1) {
      EXPECT_EQ(back.m_V[0].x, 0.1f);
      EXPECT_EQ(back.m_V[0].y, 1e-3f);
      EXPECT_EQ(back.m_V[0].z, 12345.6789f);
      EXPECT_EQ(back.m_V[1].x, float(1.0 / 3));
    } else {  // six decimals
      EXPECT_EQ(back.m_V[0].z, 12345.678711f);
      EXPECT_EQ(back.m_V[1].x, 0.333333f);
    }
  }
}

TEST(StlWriteTest, FailedWritesAreFailures) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  const ON_Mesh mesh = TwoQuads();
  // A full disk shows only when the buffer is flushed: write enough to overflow it as well.
  ON_Mesh big;
  for (int i = 0; i < 30000; ++i) big.Append(TwoQuads());
  struct Case {
    const char* name;
    const ON_Mesh* mesh;
    std::string path;
    int type;
  } cases[] = {
      {"disk full, binary, small", &mesh, full, 1},
      {"disk full, ASCII, small", &mesh, full, 0},
      {"disk full, binary, large", &big, full, 1},
      {"disk full, ASCII, large", &big, full, 0},
      {"no such directory", &mesh, dir.Path("none/x.stl"), 1},
      {"a directory", &mesh, dir.Path(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WyrSTL::SetError("%s", "before");
    EXPECT_EQ(WyrSTL::MeshToSTL(*c.mesh, c.path, c.type), 0);
    EXPECT_EQ(WyrSTL::GetError(), "Unable to write to STL file");
  }
}

TEST(StlWriteTest, FacesPointingOutsideTheVerticesAreLeftOut) {
  ScratchDirectory dir;
  ON_Mesh mesh = Triangle(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(0, 1, 0));
  ON_MeshFace bad = {{0, 1, 7, 7}};
  mesh.m_F.Append(bad);
  bad.vi[0] = -1;
  mesh.m_F.Append(bad);
  mesh.m_F.Append(mesh.m_F[0]);
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(WyrSTL::MeshToSTL(mesh, dir.Path("b.stl"), type), 1);
    ON_ClassArray<ON_Mesh> back;
    ASSERT_EQ(WyrSTL::STLToMesh(dir.Path("b.stl"), back), 1);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[0].FaceCount(), 2);
  }
  EXPECT_EQ(CountOf(dir.Read("b.stl")), 2u);
}

TEST(StlWriteTest, LargeMeshesGiveTheSameBytesAsFacetByFacet) {
  // Large meshes are made in chunks on several threads; the file must not show it.
  ScratchDirectory dir;
  struct Case {
    const char* name;
    int faces;
    int type;
  } cases[] = {
      {"binary, one chunk", 60, 1},           {"ASCII, one chunk", 60, 0},
      {"binary, many chunks", 100003, 1},     {"ASCII, many chunks", 30011, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ON_Mesh mesh = RandomTriangles(c.faces);
    ASSERT_EQ(WyrSTL::MeshToSTL(mesh, dir.Path("m.stl"), c.type), 1);
    const std::string bytes = dir.Read("m.stl");
    const std::string expected = ReferenceStl(mesh, c.type);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected) << "first difference at byte "
                                   << std::mismatch(bytes.begin(), bytes.end(), expected.begin()).first - bytes.begin();
    if (c.type != 0) {
      EXPECT_EQ(CountOf(bytes), static_cast<uint32_t>(c.faces - 3));  // three faces left out
    }
  }
}

TEST(StlWriteTest, ChunkSizeAndThreadsDoNotChangeTheFacets) {
  ScratchDirectory dir;
  const ON_Mesh mesh = RandomTriangles(1000);
  const StlTriangles triangles = {mesh.m_V.Array(), mesh.m_V.Count(), mesh.m_F.Array(), mesh.m_F.Count()};
  for (int type : {1, 0}) {
    std::string expected = ReferenceStl(mesh, type);
    expected = type == 0 ? expected.substr(6, expected.size() - 6 - 9) : expected.substr(84);
    for (int perChunk : {1, 7, 166, 999, 1000, 5000}) {
      for (size_t threads : {size_t{1}, size_t{2}, size_t{8}}) {
        SCOPED_TRACE("type " + std::to_string(type) + ", " + std::to_string(perChunk) + " faces a chunk, " +
                     std::to_string(threads) + " threads");
        FILE* file = std::fopen(dir.Path("f.bin").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(WriteStlFacets(file, triangles, type != 0, perChunk, threads));
        ASSERT_EQ(std::fclose(file), 0);
        EXPECT_TRUE(dir.Read("f.bin") == expected);
      }
    }
  }
}
