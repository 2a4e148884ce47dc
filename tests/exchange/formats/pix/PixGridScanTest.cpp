#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "PixTestFiles.h"
#include "ScratchDirectory.h"
#include "TestLocale.h"
#include "WyrPIX.h"

namespace {

struct GridResult {
  int rows = -1, columns = -1;
  std::vector<double> z;  // row by row
};

int ReadGrid(const ScratchDirectory& dir, const std::string& text, GridResult& result, ON_3dPointArray* all = nullptr) {
  dir.Write("scan.pix", text);
  ON_3dPointArray points;
  points.Append(ON_3dPoint(-1, -1, -1));
  const int ok = WyrPIX::ReadPIXFile_Version1Or2(dir.Path("scan.pix").c_str(), result.rows, result.columns, points);
  result.z.clear();
  for (int i = 0; i < points.Count(); ++i) result.z.push_back(points[i].z);
  if (all) *all = points;
  return ok;
}

}  // namespace

TEST(PixGridScanTest, ScanPointsSetTheHeightsOfTheirRows) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> lines;
    std::vector<double> z;  // 2 rows x 5 columns (x pitch 1 from 0 to 4.5)
  };
  const Case cases[] = {
      {"every cell reached", {{"0 0 1", "1 0 2", "2 0 3", "3 0 4", "4 0 5"}, {"0 1 6", "1 1 7", "2 1 8", "3 1 9", "4 1 10"}},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"2.5 rounds up, 2.4 down", {{"2.5 0 7"}, {"2.4 0 8", "4.5 0 0"}}, {0, 7, 7, 7, 0, 0, 0, 8, 0, 0}},
      {"cells between two points take the later height", {{"0 0 1", "3 0 5", "4.5 0 0"}}, {1, 5, 5, 5, 0, 0, 0, 0, 0, 0}},
      {"a first point at column 3 leaves column 0", {{"3 0 7", "4.5 0 0"}}, {0, 7, 7, 7, 0, 0, 0, 0, 0, 0}},
      {"the previous column carries over to the next scan line",
       {{"0 0 1", "4 0 2"}, {"1 1 3", "4.5 1 0"}}, {1, 2, 2, 2, 2, 0, 3, 3, 3, 0}},
      {"later strokes win where they overlap", {{"4 0 1", "0 0 2", "2 0 3", "4.5 0 0"}}, {2, 3, 3, 2, 1, 0, 0, 0, 0, 0}},
      {"points outside the grid are ignored",
       {{"-3 0 9", "7 0 9", "2 0 4"}, {}, {"1 1 9", "4.5 1 0"}}, {0, 4, 4, 0, 0, 0, 0, 0, 0, 0}},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridResult grid;
    ASSERT_EQ(ReadGrid(dir, GridScan("VERSION=5", "1", "2", "2", "0 10 0", c.lines), grid), 1) << WyrPIX::GetError();
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.columns, 5);
    EXPECT_EQ(grid.z, c.z);
  }
}

TEST(PixGridScanTest, PointsJumpingAcrossLongRowsTakeTimeInProportionToTheFile) {
  // One scan line of 2,000,000 cells whose 4,000 points alternate between the first and the last
  // column: each point's stroke covers the whole row, but each cell need only be set once.
  const int columns = 2000000;
  std::vector<std::string> points;
  for (int i = 0; i < 4000; ++i) points.push_back(i % 2 == 0 ? "0 0 1" : std::to_string(columns - 1) + " 0 2");
  ScratchDirectory dir;
  GridResult grid;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(ReadGrid(dir, GridScan("VERSION=5", "1", "1", "1", "0 0 0", {points}), grid), 1) << WyrPIX::GetError();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 3.0);
  ASSERT_EQ(grid.columns, columns);
  ASSERT_EQ(grid.z.size(), static_cast<size_t>(columns));
  // The last point (column 2) set columns 1 to the end; the one before it (column 0) column 0.
  EXPECT_EQ(grid.z[0], 1.0);
  EXPECT_EQ(std::count(grid.z.begin() + 1, grid.z.end(), 2.0), columns - 1);
}

TEST(PixGridScanTest, GridPointsSpanTheScanningAreaRowByRow) {
  ScratchDirectory dir;
  GridResult grid;
  ON_3dPointArray points;
  // Lines before the first "S" are no scan points, and "C" ends the data like "E".
  const std::string text = "VERSION=6\r\nX\r\n0.5\r\nY\r\n0.25\r\nL\r\n3\r\nscan area\r\n-1 2 9\r\n1 1 1\r\nS\r\n"
                           "-1 2 4\r\nS\r\nS\r\n-0.5 2.5 6\r\nC\r\nS\r\n-0.5 2.5 8\r\n0 0 0\r\nE\r\n";
  ASSERT_EQ(ReadGrid(dir, text, grid, &points), 1) << WyrPIX::GetError();
  EXPECT_EQ(grid.rows, 3);
  EXPECT_EQ(grid.columns, 3);  // (0 - -1) / 0.5 + 1
  EXPECT_EQ(grid.z, (std::vector<double>{4, 0, 0, 0, 0, 0, 0, 6, 0}));
  ASSERT_EQ(points.Count(), 9);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(points[r * 3 + c].x, -1 + c * 0.5);
      EXPECT_EQ(points[r * 3 + c].y, 2 + r * 0.25);
    }
}

TEST(PixGridScanTest, HeaderFaultsAreReportedByKeyword) {
  const std::vector<std::vector<std::string>> oneLine = {{"0 0 1", "4 0 2"}};
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"X pitch not a number", GridScan("VERSION=5", "wide", "1", "1", "0 0 0", oneLine), "Error reading X Pitch"},
      {"X pitch zero", GridScan("VERSION=5", "0", "1", "1", "0 0 0", oneLine), "Error reading X Pitch"},
      {"no X keyword", "VERSION=5\nY\n1\nL\n1\n\n0 0 0\nS\n4 0 2\nE\n", "Error reading X Pitch"},
      {"Y pitch missing", GridScan("VERSION=5", "1", "", "1", "0 0 0", oneLine), "Error reading Y Pitch"},
      {"scan line count not an int", GridScan("VERSION=5", "1", "1", "many", "0 0 0", oneLine),
       "Error reading number of scan lines"},
      {"lower-left with two numbers", GridScan("VERSION=5", "1", "1", "1", "0 0", oneLine),
       "Error reading lower-left Scanning Area Rectangle coordinates"},
      {"line before E without three numbers", GridScan("VERSION=5", "1", "1", "1", "0 0 0", {{}}),
       "Error reading upper-right Scanning Area Rectangle coordinates"},
      {"no E line", GridScan("VERSION=5", "1", "1", "1", "0 0 0", oneLine, "end"),
       "Error reading upper-right Scanning Area Rectangle coordinates"},
      {"a grid far larger than the file", GridScan("VERSION=5", "0.000001", "1", "100000", "0 0 0", oneLine),
       "Inconsistent data in PIX file"},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WyrPIX::SetError("before");
    GridResult grid;
    EXPECT_EQ(ReadGrid(dir, c.text, grid), 0);
    EXPECT_EQ(WyrPIX::GetError(), c.error);
    EXPECT_EQ(grid.rows, -1);
  }
}

TEST(PixGridScanTest, GridScansBecomeOneQuadMesh) {
  ScratchDirectory dir;
  dir.Write("scan.pix", GridScan("VERSION=5", "1", "2", "3", "0 10 0",
                                 {{"0 0 1", "1 0 2", "2 0 3"}, {"0 0 4", "2 0 6"}, {"0 0 7", "1 0 8", "2 0 9"}}));
  ON_ClassArray<ON_Mesh> meshes;
  meshes.AppendNew();
  meshes.AppendNew();
  CommaLocale locale;
  ASSERT_TRUE(locale.Active());
  ASSERT_EQ(WyrPIX::PIXToMesh(dir.Path("scan.pix").c_str(), meshes), 1) << WyrPIX::GetError();
  ASSERT_EQ(meshes.Count(), 1);
  const ON_Mesh& mesh = meshes[0];
  ASSERT_EQ(mesh.VertexCount(), 9);
  ASSERT_EQ(mesh.FaceCount(), 4);
  EXPECT_EQ(mesh.QuadCount(), 4);
  const float expectedZ[] = {1, 2, 3, 4, 6, 6, 7, 8, 9};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(mesh.m_V[i].x, static_cast<float>(i % 3));
    EXPECT_EQ(mesh.m_V[i].y, static_cast<float>(10 + 2 * (i / 3)));
    EXPECT_EQ(mesh.m_V[i].z, expectedZ[i]);
  }
  const int expectedFaces[4][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}};
  for (int f = 0; f < 4; ++f)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh.m_F[f].vi[k], expectedFaces[f][k]);
}

TEST(PixGridScanTest, FilesThatGiveNoMeshFail) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"one scan line has no cells", GridScan("VERSION=5", "1", "1", "1", "0 0 0", {{"0 0 1", "3 0 2"}}), "Invalid mesh"},
      {"the most scan lines and no columns", GridScan("VERSION=5", "1", "1", "99999999999", "5 0 0", {{"2 0 9"}}),
       "Invalid mesh"},
      {"unknown version", "VERSION=7\nX\n1\n", "Unsupported PIX file version"},
      {"empty file", "", "Unsupported PIX file version"},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("scan.pix", c.text);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    EXPECT_EQ(WyrPIX::PIXToMesh(dir.Path("scan.pix").c_str(), meshes), 0);
    EXPECT_EQ(WyrPIX::GetError(), c.error);
    EXPECT_EQ(meshes.Count(), 1);
  }
  for (const std::string& path : {dir.Path("missing.pix"), dir.Path()}) {
    SCOPED_TRACE(path);
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(WyrPIX::PIXToMesh(path.c_str(), meshes), 0);
    EXPECT_EQ(WyrPIX::GetError(), "Unable to read PIX file");
  }
}

TEST(PixFileTest, LineEndsOfOtherSystemsAByteOrderMarkAndFortranNumbers) {
  // Each file read with LF ends gives the same meshes with CR LF, CR alone, CR CR LF and after a
  // byte order mark; numbers with Fortran's exponent letter D read as with E.
  const std::string grid = GridScan("VERSION=6", "0.5", "1", "2", "0 10 0",
                                    {{"0 0 1.5e0", "1 0 2.5E0", "2 0 0"}, {"0.5 1 6.0e-1", "2 1 8"}});
  const std::string document =
      DocumentHeader() + RectScan("2,2,2", "0,1,1", 4, {"0 0 0", "2 0 1", "2 2 2", "0 2 4"}, {"4 0 1 2 3"});
  const auto fortran = [](std::string text) {
    for (size_t i = 1; i + 1 < text.size(); ++i)
      if ((text[i] == 'e' || text[i] == 'E') && std::isdigit(static_cast<unsigned char>(text[i - 1]))) text[i] = 'D';
    return text;
  };
  const auto replaceLf = [](const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
  };
  ScratchDirectory dir;
  for (const std::string& text : {grid, document}) {
    const auto meshesOf = [&dir](const std::string& file) {
      dir.Write("scan.pix", file);
      ON_ClassArray<ON_Mesh> meshes;
      EXPECT_EQ(WyrPIX::PIXToMesh(dir.Path("scan.pix").c_str(), meshes), 1) << WyrPIX::GetError();
      std::vector<std::vector<double>> coordinates;
      for (int m = 0; m < meshes.Count(); ++m) {
        coordinates.emplace_back();
        for (int v = 0; v < meshes[m].VertexCount(); ++v)
          for (int k = 0; k < 3; ++k) coordinates.back().push_back(meshes[m].m_V[v][k]);
        coordinates.back().push_back(meshes[m].FaceCount());
      }
      return coordinates;
    };
    const auto expected = meshesOf(text);
    ASSERT_EQ(expected.size(), 1u);
    const std::string variants[] = {replaceLf(text, "\r\n"), replaceLf(text, "\r"), replaceLf(text, "\r\r\n"),
                                    "\xEF\xBB\xBF" + text, "\xEF\xBB\xBF" + replaceLf(text, "\r"), fortran(text)};
    for (const std::string& variant : variants) {
      SCOPED_TRACE(variant.substr(0, 40));
      EXPECT_EQ(meshesOf(variant), expected);
    }
  }
}

TEST(PixVersionTest, TheFirstLinesTellTheKind) {
  const std::string magic = "Roland DG Corporation Dr.PICZA Document";
  struct Case {
    std::string text;
    int version;
  } cases[] = {
      {"VERSION=5\n", 1},
      {"VERSION=6\r\nX\n", 2},
      {magic + "\nASCII\nVERSION 3.00\n", 3},
      {magic + "\r\nASCII\r\n12345678 3\r\n", 0},
      {magic + "\nASCII\nVERSION 2.00\n", 0},
      {magic + "\nBINARY\nVERSION 3.00\n", 0},
      {magic + "\nASCII\nVERS 3\n", 0},
      {"VERSION=5 \n", 0},
      {"version=5\n", 0},
      {"", 0},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.Write("scan.pix", c.text);
    int version = -1;
    EXPECT_EQ(WyrPIX::GetPIXFileVersion(dir.Path("scan.pix").c_str(), version), 1);
    EXPECT_EQ(version, c.version);
  }
  int version = -1;
  EXPECT_EQ(WyrPIX::GetPIXFileVersion(dir.Path("missing.pix").c_str(), version), 0);
  EXPECT_EQ(WyrPIX::GetError(), "Unable to read PIX file");
  EXPECT_EQ(version, -1);
}
