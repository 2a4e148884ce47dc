// Reading STL files, ASCII and binary, into meshes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDirectory.h"
#include "StlTestFiles.h"
#include "StlText.h"
#include "TestLocale.h"
#include "WyrSTL.h"

namespace {

// The text of one ASCII facet with the given vertex lines' numbers.
std::string Facet(const std::string& a, const std::string& b, const std::string& c,
                  const std::string& keyword = "facet normal 0 0 1") {
  return "  " + keyword + "\n    outer loop\n      vertex " + a + "\n      vertex " + b + "\n      vertex " + c +
         "\n    endloop\n  endfacet\n";
}
std::string FacetAt(int x) {
  const std::string s = std::to_string(x);
  return Facet(s + " 0 0", std::to_string(x + 1) + " 0 0", s + " 1 0");
}

// The value as one of the usual printf conversions, chosen by style.
std::string Printed(int style, double value) {
  char text[400];
  switch (style % 8) {
    case 0: std::snprintf(text, sizeof text, "%.9g", value); break;
    case 1: std::snprintf(text, sizeof text, "%e", value); break;
    case 2: std::snprintf(text, sizeof text, "%f", value); break;
    case 3: std::snprintf(text, sizeof text, "%.3f", value); break;
    case 4: std::snprintf(text, sizeof text, "%.12e", value); break;
    case 5: std::snprintf(text, sizeof text, "%.1e", value); break;
    case 6: std::snprintf(text, sizeof text, "%g", value); break;
    default: std::snprintf(text, sizeof text, "%.17g", value); break;
  }
  return text;
}

std::vector<int> FaceCounts(const ON_ClassArray<ON_Mesh>& meshes) {
  std::vector<int> counts;
  for (int i = 0; i < meshes.Count(); ++i) counts.push_back(meshes[i].FaceCount());
  return counts;
}

struct ReadResult {
  int result;
  ON_ClassArray<ON_Mesh> meshes;
};

ReadResult ReadBytes(const ScratchDirectory& dir, const std::string& bytes) {
  dir.Write("in.stl", bytes);
  ReadResult r;
  r.result = WyrSTL::STLToMesh(dir.Path("in.stl"), r.meshes);
  return r;
}

void ExpectVertex(const ON_Mesh& mesh, int index, float x, float y, float z) {
  ASSERT_LT(index, mesh.VertexCount());
  EXPECT_EQ(mesh.m_V[index].x, x);
  EXPECT_EQ(mesh.m_V[index].y, y);
  EXPECT_EQ(mesh.m_V[index].z, z);
}

}  // namespace

TEST(StlReadTest, AsciiSolidsBecomeMeshesInFileOrder) {
  const std::string spaces(300, ' ');
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> faces;  // per mesh
  } cases[] = {
      {"two solids", "solid a\n" + FacetAt(0) + "endsolid a\nsolid b\n" + FacetAt(5) + FacetAt(7) + "endsolid b\n",
       {1, 2}},
      {"keywords in any case",
       "SOLID A\n" + FacetAt(0) + "EndSolid\nSolid\n" + Facet("0 0 0", "1 0 0", "0 1 0", "FACET NORMAL 0 0 1") +
           "END\n",
       {1, 1}},
      {"CR LF line ends", "solid a\r\n  facet normal 0 0 1\r\n    outer loop\r\n      vertex 0 0 0\r\n"
                          "      vertex 1 0 0\r\n      vertex 0 1 0\r\n    endloop\r\n  endfacet\r\nendsolid\r\n",
       {1}},
      {"CR line ends", "solid a\r  facet normal 0 0 1\r    outer loop\r      vertex 0 0 0\r      vertex 1 0 0\r"
                       "      vertex 0 1 0\r    endloop\r  endfacet\rendsolid\r",
       {1}},
      {"byte order mark, no solid line", "\xEF\xBB\xBF" + FacetAt(0), {1}},
      // The end of the file ends the solid as an end line would: a file cut short keeps its whole facets.
      {"no end line: the facets are kept", "solid a\n" + FacetAt(0) + FacetAt(2), {2}},
      {"cut inside a facet: the whole ones before it are kept", "solid a\n" + FacetAt(0) + FacetAt(2).substr(0, 60),
       {1}},
      {"cut inside the second solid", "solid a\n" + FacetAt(0) + "endsolid\nsolid b\n" + FacetAt(2) + FacetAt(4),
       {1, 2}},
      {"facets after the last end line join the mesh and are kept",
       "solid a\n" + FacetAt(0) + "endsolid\n" + FacetAt(2), {1, 2}},
      {"an end line as the last line stores the solid once", "solid a\n" + FacetAt(0) + "endsolid\n\n", {1}},
      {"an end line keeps the mesh: the next end stores it again",
       "solid a\n" + FacetAt(0) + "endsolid\n" + FacetAt(2) + "endsolid\n", {1, 2}},
      {"two end lines store the mesh twice; a later facet joins it",
       "solid a\n" + FacetAt(0) + "endsolid\nendsolid\n" + FacetAt(2) + "endsolid\n", {1, 1, 2}},
      {"a new solid line starts empty", "solid a\n" + FacetAt(0) + "solid b\n" + FacetAt(2) + "endsolid\n", {1}},
      {"a degenerate triangle is dropped",
       "solid\n" + Facet("0 0 0", "0 0 0", "1 1 1") + FacetAt(3) + "endsolid\n", {1}},
      {"a solid of degenerate triangles only is no mesh",
       "solid\n" + Facet("1 2 3", "1 2 3", "1 2 3") + "endsolid\n", {}},
      {"words are whole: solidx, facets and endsolidly are other lines",
       "solid\nfacets x\nsolidx\n" + FacetAt(0) + "endsolidly\nendsolid\n", {1}},
      {"a long line is one line, whatever it holds further on",
       "solid " + spaces + "\ncomment" + spaces + "facet normal 0 0 1\n" + FacetAt(0) + "endsolid\n", {1}},
      {"no facets", "solid a\nendsolid a\n", {}},
      {"last line without its end", "solid\n" + FacetAt(0) + "endsolid", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReadResult r = ReadBytes(dir, c.text);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(FaceCounts(r.meshes), c.faces);
  }
}

TEST(StlReadTest, AsciiVertexNumbers) {
  const std::string padding(120, ' ');
  struct Case {
    const char* name;
    std::string line;  // the first vertex's numbers
    float x, y, z;
  } cases[] = {
      {"plain", "1.5 -2.25 3", 1.5f, -2.25f, 3.0f},
      {"exponents and signs", "1e2 +3.5E-1 -.25", 100.0f, 0.35f, -0.25f},
      {"single precision", "0.1 0.2 0.3", 0.1f, 0.2f, 0.3f},
      {"a line longer than any piece reader's buffer", padding + "4" + padding + "5" + padding + "6", 4, 5, 6},
      {"tabs", "\t7\t8\t9", 7, 8, 9},
      {"hexadecimal", "0x1.8p1 0x10 -0x.8p0", 3.0f, 16.0f, -0.5f},
      {"numbers stop at text; the rest is 0", "1 two 3", 1.0f, 0.0f, 0.0f},
      {"Fortran D exponents", "1.5D+01 -2.5d-1 1D2", 15.0f, -0.25f, 100.0f},
      {"a D without exponent digits ends the number", "2D 3 4", 2.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReadResult r = ReadBytes(dir, "solid\n" + Facet(c.line, "10 10 10", "10 11 10") + "endsolid\n");
    ASSERT_EQ(FaceCounts(r.meshes), std::vector<int>{1});
    ExpectVertex(r.meshes[0], 0, c.x, c.y, c.z);
    ExpectVertex(r.meshes[0], 2, 10, 11, 10);
  }
}

TEST(StlReadTest, AFirstWordEndsAtAnyBlank) {
  // Tabs, vertical tabs and form feeds end a keyword as a space does, both when the form of the
  // file is decided and when its lines are read.
  for (const char* blank : {" ", "\t", "\v", "\f"}) {
    SCOPED_TRACE(static_cast<int>(blank[0]));
    const std::string b = blank;
    ScratchDirectory dir;
    const std::string text = b + "solid" + b + "a\n" + Facet("0 0 0", "1 0 0", "0 1 0", "facet" + b + "normal 0 0 1") +
                             "endsolid" + b + "a\n";
    ReadResult r = ReadBytes(dir, text);
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(FaceCounts(r.meshes), std::vector<int>{1});
    ExpectVertex(r.meshes[0], 1, 1, 0, 0);
  }
}

TEST(StlReadTest, VertexNumbersRoundAsStrtofDoes) {
  // Every way of printing a float, random values of every size, and values halfway between two
  // floats (ties go to the even one).
  std::vector<std::string> texts = {"16777217", "16777219", "-16777217e0", "0.5000000298023223876953125",
                                    "33554434", "1.00000005960464477539062", "3.4028235e38", "1e39", "1e-46",
                                    "0e999", "-0", "00000000000000000000001.5", "12345678901234567890123",
                                    "0.000000000000000000000000000000000000000001", "1e", "1e+", "2.5E-3x",
                                    "inf", "-Infinity", "nan",
                                    // within half a double's step of a float midpoint, but not on it
                                    "7.348635435104370e+00", "3.274997353553772e+00", "8.158582659234526e-06",
                                    "7.808164392830719e-10"};
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 40000; ++i) {
    uint32_t b = bits(random);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (std::isnan(f)) continue;
    texts.push_back(Printed(i, static_cast<double>(f)));
    texts.push_back(Printed(i + 3, static_cast<double>(f) * 1e-20 * (i % 7)));
  }
  for (const std::string& t : texts) {
    const std::string line = "vertex " + t + " 1 " + t;
    float xyz[3];
    const int count = ParseStlVertexLine(line.c_str(), line.size(), xyz);
    char* stop = nullptr;
    const float expected = std::strtof(t.c_str(), &stop);
    ASSERT_EQ(count, *stop ? 1 : 3) << t;
    ASSERT_EQ(std::memcmp(&xyz[0], &expected, sizeof expected), 0) << t << ": " << xyz[0] << " != " << expected;
  }
}

TEST(StlReadTest, FortranExponentsReadAsTheSameNumbersWithE) {
  // Plain numbers, numbers of more digits than the quick parser takes, exponents beyond its range
  // and beyond the float range.
  for (const std::string e : {"1.0E+01", "-3.25e-3", "1.2345678901234567890123E+05", "6.02214076e+23",
                               "1.5E-44", "1e39", "-2.5E-50", "0.000000000000000000001E+25"}) {
    std::string d = e;
    d[d.find_first_of("eE")] = e.find('E') != std::string::npos ? 'D' : 'd';
    const std::string line = "vertex " + d + " " + d + " 7";
    float xyz[3];
    ASSERT_EQ(ParseStlVertexLine(line.c_str(), line.size(), xyz), 3) << d;
    const float expected = std::strtof(e.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&xyz[0], &expected, sizeof expected), 0) << d << ": " << xyz[0] << " != " << expected;
    EXPECT_EQ(xyz[2], 7.0f) << d;
  }
}

TEST(StlReadTest, AsciiNumbersIgnoreTheProcessLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  ScratchDirectory dir;
  ReadResult r = ReadBytes(dir, "solid\n" + Facet("1.5 2.5 0x1.8p1", "1,5 0 0", "0 1 0") + "endsolid\n");
  ASSERT_EQ(FaceCounts(r.meshes), std::vector<int>{1});
  ExpectVertex(r.meshes[0], 0, 1.5f, 2.5f, 3.0f);
  ExpectVertex(r.meshes[0], 1, 1.0f, 0.0f, 0.0f);  // "1,5" is the number 1, then text
}

TEST(StlReadTest, BinaryFiles) {
  const std::string facetInHeader = std::string(49, 'x') + "facet";
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> faces;
  } cases[] = {
      {"twelve facets", BinaryStl(TriangleRow(12)), {12}},
      {"header begins with solid", BinaryStl(TriangleRow(3), "solid cube\nmade by a tool"), {3}},
      {"facet past the 49th character of the first line", BinaryStl(TriangleRow(3), facetInHeader), {3}},
      // A file exactly as long as its facet count says is binary whatever its header holds.
      {"header of facet lines, size of its count", BinaryStl(TriangleRow(3), "facet normal 0 0 1\nouter loop\n"),
       {3}},
      {"header of a whole ASCII facet, size of its count", BinaryStl(TriangleRow(2), FacetAt(0).substr(0, 80)), {2}},
      {"a facet that is not finite is dropped, the others kept",
       BinaryStl({{{0, 0, 0, 1, 0, 0, 0, 1, 0}}, {{0, 0, NAN, 1, 0, 0, 0, 1, 0}}, {{5, 0, 0, 6, 0, 0, 5, INFINITY, 0}},
                  {{2, 0, 0, 3, 0, 0, 2, 1, 0}}}),
       {2}},
      {"ends in the middle of facet 5 of 10", BinaryStl(TriangleRow(10)).substr(0, 84 + 4 * 50 + 20), {4}},
      {"count beyond the file", BinaryStl(TriangleRow(3), "", 1000000), {3}},
      {"count below the facets present", BinaryStl(TriangleRow(5), "", 2), {2}},
      {"count zero", BinaryStl(TriangleRow(5), "", 0), {}},
      {"header only", BinaryStl({}), {}},
      {"shorter than a header", std::string(83, '\x01'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ReadResult r = ReadBytes(dir, c.bytes);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(FaceCounts(r.meshes), c.faces);
  }
}

TEST(StlReadTest, BinaryFacetsKeepTheirOwnVerticesInOrder) {
  ScratchDirectory dir;
  // Two facets sharing an edge: nothing is merged.
  ReadResult r = ReadBytes(dir, BinaryStl({{{0, 0, 0, 1, 0, 0, 0, 1, 0}}, {{1, 0, 0, 1, 1, 0, 0, 1, 0.1f}}}));
  ASSERT_EQ(FaceCounts(r.meshes), std::vector<int>{2});
  const ON_Mesh& mesh = r.meshes[0];
  EXPECT_EQ(mesh.VertexCount(), 6);
  for (int f = 0; f < 2; ++f)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh.m_F[f].vi[k], 3 * f + k);
  ExpectVertex(mesh, 3, 1, 0, 0);
  ExpectVertex(mesh, 5, 0, 1, 0.1f);
  EXPECT_FALSE(mesh.HasVertexNormals());
}

TEST(StlReadTest, ReadFailuresReportTheirText) {
  ScratchDirectory dir;
  for (const std::string& path : {dir.Path("missing.stl"), dir.Path()}) {
    SCOPED_TRACE(path);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    WyrSTL::SetError("%s", "before");
    const int result = WyrSTL::STLToMesh(path, meshes);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(WyrSTL::GetError(), "Unable to read STL file");
  }
  ON_ClassArray<ON_Mesh> meshes;
  meshes.AppendNew();
  EXPECT_EQ(WyrSTL::STLToMesh(dir.Path("missing.stl"), meshes), 0);
  EXPECT_EQ(meshes.Count(), 1);
  // An empty file is no STL file: it fails like one that cannot be read.
  dir.Write("empty.stl", "");
  WyrSTL::SetError("%s", "before");
  EXPECT_EQ(WyrSTL::STLToMesh(dir.Path("empty.stl"), meshes), 0);
  EXPECT_EQ(WyrSTL::GetError(), "Unable to read STL file");
  EXPECT_EQ(meshes.Count(), 1);
}

TEST(StlReadTest, CountsTellWhatTheFileHeld) {
  struct Case {
    const char* name;
    std::string bytes;
    WyrSTLFacetCounts counts;
    int meshes;
  } cases[] = {
      {"whole binary file", BinaryStl(TriangleRow(10)), {1, 10, 10}, 1},
      {"binary file cut in facet 5 of 10", BinaryStl(TriangleRow(10)).substr(0, 84 + 4 * 50 + 20), {1, 10, 4}, 1},
      {"binary header only, count 0", BinaryStl({}), {1, 0, 0}, 0},
      {"binary header only, count 12", BinaryStl({}, "test", 12), {1, 12, 0}, 0},
      {"ASCII, two solids", "solid a\n" + FacetAt(0) + "endsolid\nsolid b\n" + FacetAt(2) + "endsolid\n",
       {0, 0, 2}, 2},
      {"ASCII, degenerate facets only", "solid\n" + Facet("1 2 3", "1 2 3", "1 2 3") + "endsolid\n", {0, 0, 1}, 0},
      {"ASCII, no facets", "solid a\nendsolid a\n", {1, 0, 0}, 0},  // no "facet" line: read as binary
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.Write("in.stl", c.bytes);
    ON_ClassArray<ON_Mesh> meshes;
    WyrSTLFacetCounts counts;
    counts.read = -5;
    ASSERT_EQ(WyrSTL::STLToMesh(dir.Path("in.stl"), meshes, counts), 1);
    EXPECT_EQ(counts.binary, c.counts.binary);
    EXPECT_EQ(counts.inHeader, c.counts.inHeader);
    EXPECT_EQ(counts.read, c.counts.read);
    EXPECT_EQ(meshes.Count(), c.meshes);
  }
}

TEST(StlReadTest, OneMeshFormJoinsTheSolidsOrFailsUntouched) {
  ScratchDirectory dir;
  dir.Write("two.stl", "solid a\n" + FacetAt(0) + "endsolid\nsolid b\n" + FacetAt(4) + FacetAt(6) + "endsolid\n");
  ON_Mesh mesh;
  ASSERT_EQ(WyrSTL::STLToMesh(dir.Path("two.stl"), mesh), 1);
  EXPECT_EQ(mesh.FaceCount(), 3);
  EXPECT_EQ(mesh.VertexCount(), 9);
  ExpectVertex(mesh, 0, 0, 0, 0);
  ExpectVertex(mesh, 3, 4, 0, 0);

  EXPECT_EQ(WyrSTL::STLToMesh(dir.Path("missing.stl"), mesh), 0);
  EXPECT_EQ(mesh.FaceCount(), 3);
  dir.Write("empty.stl", "");
  EXPECT_EQ(WyrSTL::STLToMesh(dir.Path("empty.stl"), mesh), 0);
  EXPECT_EQ(mesh.FaceCount(), 3);
  dir.Write("no-facets.stl", BinaryStl({}));
  ASSERT_EQ(WyrSTL::STLToMesh(dir.Path("no-facets.stl"), mesh), 1);
  EXPECT_EQ(mesh.FaceCount(), 0);
  EXPECT_EQ(mesh.VertexCount(), 0);
}

namespace {

// Exposes the protected ASCII reader.
struct StlReading : WyrSTL {
  using WyrSTL::ReadASCIISTLFile;
};

// Reads bytes that come through a named pipe, which cannot go back to its start.
ReadResult ReadThroughPipe(ScratchDirectory& dir, const std::string& bytes) {
  signal(SIGPIPE, SIG_IGN);  // a reader that stops early must not end the test
  const std::string path = dir.Path("pipe.stl");
  ::unlink(path.c_str());
  EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::thread writer([&] {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  });
  ReadResult r;
  r.result = WyrSTL::STLToMesh(path, r.meshes);
  writer.join();
  return r;
}

}  // namespace

TEST(StlReadTest, FilesFromAPipeAreReadWhole) {
  // ASCII files larger than what is scanned before the form is known, and one whose first facet
  // comes after a long comment; binary files pass in one go.
  std::string big = "solid big\n", late = "solid late\n" + std::string(3 << 20, ' ') + "\n";
  for (int i = 0; i < 20000; ++i) big += FacetAt(i);
  big += "endsolid big\nsolid second\n" + FacetAt(1) + "endsolid\n";
  for (int i = 0; i < 3; ++i) late += FacetAt(i);
  late += "endsolid\n";
  const struct {
    const char* name;
    std::string bytes;
    std::vector<int> faces;
  } cases[] = {
      {"ASCII, 3 MB", big, {20000, 1}},
      {"ASCII, first facet after 3 MB", late, {3}},
      {"binary", BinaryStl(TriangleRow(30000)), {30000}},
      {"ASCII without its end line", "solid\n" + FacetAt(0), {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const ReadResult fromFile = ReadBytes(dir, c.bytes);
    EXPECT_EQ(FaceCounts(fromFile.meshes), c.faces);
    const ReadResult fromPipe = ReadThroughPipe(dir, c.bytes);
    EXPECT_EQ(fromPipe.result, 1);
    EXPECT_EQ(FaceCounts(fromPipe.meshes), c.faces);
  }
  ScratchDirectory dir;
  WyrSTL::SetError("%s", "before");
  EXPECT_EQ(ReadThroughPipe(dir, "").result, 0);  // nothing came
  EXPECT_EQ(WyrSTL::GetError(), "Unable to read STL file");
}

TEST(StlReadTest, TheAsciiReaderFailsOnAFileThatCannotGoBack) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string text = "solid a\n" + FacetAt(0) + "endsolid\n";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  FILE* in = ::fdopen(fds[0], "r");
  ASSERT_NE(in, nullptr);
  char first[8];
  ASSERT_EQ(std::fread(first, 1, sizeof first, in), sizeof first);  // the start is gone
  ON_ClassArray<ON_Mesh> meshes;
  EXPECT_EQ(StlReading::ReadASCIISTLFile(in, meshes), 0);
  EXPECT_EQ(meshes.Count(), 0);
  std::fclose(in);
}
