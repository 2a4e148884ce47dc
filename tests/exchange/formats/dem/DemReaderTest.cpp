#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "PeakMemory.h"
#include "ScratchDirectory.h"
#include "TestLocale.h"
#include "WyrDEM.h"

namespace {

struct Grid {
  int rows, columns;
  std::vector<ON_3dPoint> points;
};

bool operator==(const Grid& a, const Grid& b) {
  return a.rows == b.rows && a.columns == b.columns && a.points == b.points;
}

void PrintTo(const Grid& g, std::ostream* os) {
  *os << g.rows << " x " << g.columns << ":";
  for (const ON_3dPoint& p : g.points) *os << " (" << p.x << ", " << p.y << ", " << p.z << ")";
}

// Reads text as a grid file; the outputs start as a recognisable grid of one point.
int Read(const ScratchDirectory& dir, const std::string& text, Grid& grid) {
  dir.Write("grid.asc", text);
  grid = {-7, -7, {}};
  ON_3dPointArray points;
  points.Append(ON_3dPoint(-7, -7, -7));
  const int result = WyrDEM::DEMToPointMatrix(dir.Path("grid.asc").c_str(), grid.rows, grid.columns, points);
  for (int i = 0; i < points.Count(); ++i) grid.points.push_back(points[i]);
  return result;
}

const Grid kUntouched{-7, -7, {ON_3dPoint(-7, -7, -7)}};

const char kHeader3x2[] = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n";

}  // namespace

TEST(DemReaderTest, CellsBecomePointsColumnByColumnFromTheSouthWest) {
  struct Case {
    const char* name;
    std::string text;
    Grid expected;
  };
  const std::vector<ON_3dPoint> sixPoints = {ON_3dPoint(0, 0, 4), ON_3dPoint(0, 1, 1), ON_3dPoint(1, 0, 5),
                                             ON_3dPoint(1, 1, 2), ON_3dPoint(2, 0, 6), ON_3dPoint(2, 1, 3)};
  const Case cases[] = {
      {"two rows of three", std::string(kHeader3x2) + "1 2 3\n4 5 6\n", {2, 3, sixPoints}},
      {"upper-case keywords, CR LF", "NCOLS 3\r\nNROWS 2\r\nXLLCORNER 0\r\nYLLCORNER 0\r\nCELLSIZE 1\r\n"
                                     "NODATA_VALUE -9999\r\n1 2 3\r\n4 5 6\r\n",
       {2, 3, sixPoints}},
      {"any separators, no line breaks", "ncols,3,nrows;2 xllcorner=0 yllcorner:0 cellsize\t1|NODATA_value -9999 "
                                         "1,2,3,4,5,6",
       {2, 3, sixPoints}},
      {"without the optional NODATA pair", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n4 5 6\n",
       {2, 3, sixPoints}},
      {"decimal corner and half cells", "ncols 2\nnrows 2\nxllcorner 100.25\nyllcorner -50.75\ncellsize 0.5\n"
                                        "NODATA_value -9999\n1.5 -9999\n3 4e1\n",
       {2, 2, {ON_3dPoint(100.25, -50.75, 3), ON_3dPoint(100.25, -50.25, 1.5), ON_3dPoint(100.75, -50.75, 40),
               ON_3dPoint(100.75, -50.25, -9999)}}},
      {"non-numeric values read as 0", std::string(kHeader3x2) + "1 x 3\n4 - y",
       {2, 3, {ON_3dPoint(0, 0, 4), ON_3dPoint(0, 1, 1), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0),
               ON_3dPoint(2, 0, 0), ON_3dPoint(2, 1, 3)}}},
      {"origin at the centre of the south-west cell",
       "ncols 3\nnrows 2\nxllcenter 0.5\nyllcenter 0.5\ncellsize 1\nNODATA_value -9999\n1 2 3\n4 5 6\n",
       {2, 3, sixPoints}},
      {"centre keywords in upper case, without NODATA",
       "NCOLS 3\nNROWS 2\nXLLCENTER 0.5\nYLLCENTER 0.5\nCELLSIZE 1\n1 2 3\n4 5 6", {2, 3, sixPoints}},
      {"x of the centre, y of the corner", "ncols 3\nnrows 2\nxllcenter 0.5\nyllcorner 0\ncellsize 1\n1 2 3 4 5 6",
       {2, 3, sixPoints}},
      {"each value with one separator, no NODATA", "ncols 2 nrows 1 xllcorner 0 yllcorner 0 cellsize 1 7 8",
       {1, 2, {ON_3dPoint(0, 0, 7), ON_3dPoint(1, 0, 8)}}},
      {"values after the last cell are not read", "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
                                                  "NODATA_value -1\n8 9 10\n",
       {1, 1, {ON_3dPoint(0, 0, 8)}}},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    ASSERT_EQ(Read(dir, c.text, grid), 1) << WyrDEM::GetError();
    EXPECT_EQ(grid, c.expected);
  }
}

TEST(DemReaderTest, ValuesAreRunsOfLettersDigitsSignsUnderscoresAndPoints) {
  // Any other character ends a value; a run is read as far as it makes a number.
  const char header[] = "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n";
  struct Case {
    const char* name;
    const char* values;
    double first, second;
  } cases[] = {
      {"signs inside a run", "+5 1e+2", 5, 100},
      {"a comma between", "1,5", 1, 5},
      {"a multibyte minus between", "1\xE2\x88\x92" "5", 1, 5},
      {"an underscore continues the run", "5_0 -.5", 5, -0.5},
      {"a letter continues the run", "2x5 7", 2, 7},
      {"a tab, a slash", "1.5e-3\t2/3", 0.0015, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    Grid grid;
    ASSERT_EQ(Read(dir, std::string(header) + c.values + "\n", grid), 1) << WyrDEM::GetError();
    EXPECT_EQ(grid, (Grid{1, 2, {ON_3dPoint(0, 0, c.first), ON_3dPoint(1, 0, c.second)}}));
  }
}

TEST(DemReaderTest, RefusedFilesLeaveTheOutputsUnchanged) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"starts with a number", "3 2 0 0 1 -1 1 2 3 4 5 6\n",
       "The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
      {"ends right after ncols", "ncols", "The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
      {"empty", "", "The DEM file is not a valid ESRI DEM file: missing 'ncols'"},
      {"more cells than the file can hold",
       "ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -1\n1 2 3\n",
       "The DEM file is not a valid ESRI DEM file: it cannot hold nrows x ncols values"},
      {"a count beyond int", "ncols 99999999999\nnrows 99999999999\nxllcorner 0\nyllcorner 0\ncellsize 1\n",
       "The DEM file is not a valid ESRI DEM file: it cannot hold nrows x ncols values"},
      {"fewer bytes than values and separators", std::string(kHeader3x2) + "123456",
       "The DEM file is not a valid ESRI DEM file: it cannot hold nrows x ncols values"},
      {"a value missing", std::string(kHeader3x2) + "1 2 3\n4 5\n      ",
       "The DEM file is not a valid ESRI DEM file: it holds fewer than nrows x ncols values"},
      {"values missing without NODATA", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3 4    ",
       "The DEM file is not a valid ESRI DEM file: it holds fewer than nrows x ncols values"},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    EXPECT_EQ(Read(dir, c.text, grid), 0);
    EXPECT_EQ(WyrDEM::GetError(), c.error);
    EXPECT_EQ(grid, kUntouched);
  }
  for (const std::string& path : {dir.Path("missing.asc"), dir.Path()}) {
    SCOPED_TRACE(path);
    int rows = -7, columns = -7;
    ON_3dPointArray points;
    WyrDEM::SetError("before");
    EXPECT_EQ(WyrDEM::DEMToPointMatrix(path.c_str(), rows, columns, points), 0);
    EXPECT_EQ(WyrDEM::GetError(), "Unable to read DEM file");
    EXPECT_EQ(rows, -7);
  }
}

TEST(DemReaderTest, TheHeaderIsReadByKeyword) {
  // Keywords in any order; GDAL's dx and dy for cells that are square; line ends of other systems,
  // a byte order mark and Fortran's exponent letter D.
  const std::vector<ON_3dPoint> sixPoints = {ON_3dPoint(0, 0, 4), ON_3dPoint(0, 1, 1), ON_3dPoint(1, 0, 5),
                                             ON_3dPoint(1, 1, 2), ON_3dPoint(2, 0, 6), ON_3dPoint(2, 1, 3)};
  const std::string cells = "1 2 3\n4 5 6\n";
  const std::string read[] = {
      "nrows 2\nncols 3\ncellsize 1\nyllcorner 0\nxllcorner 0\nNODATA_value -9999\n" + cells,
      "NODATA_value -1 xllcenter 0.5 ncols 3 yllcenter 0.5 nrows 2 cellsize 1 " + cells,
      "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ndx 1\ndy 1\n" + cells,
      "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\ndx 7\ndy 9\n" + cells,
      "\xEF\xBB\xBFncols 3\rnrows 2\rxllcorner 0\ryllcorner 0\rcellsize 1\r1 2 3\r4 5 6\r",
      "ncols 3\nnrows 2\nxllcorner 0.0D+00\nyllcorner 0\ncellsize 1.0D+00\n0.1D+01 2 3\n4 5 0.6d1\n",
  };
  ScratchDirectory dir;
  for (const std::string& text : read) {
    SCOPED_TRACE(text);
    Grid grid;
    ASSERT_EQ(Read(dir, text, grid), 1) << WyrDEM::GetError();
    EXPECT_EQ(grid, (Grid{2, 3, sixPoints}));
  }
  const std::string missing = "The DEM file is not a valid ESRI DEM file: missing ";
  const std::string noCells = "The DEM file is not a valid ESRI DEM file: nrows and ncols must be at least 1";
  const struct {
    std::string text, error;
  } refused[] = {
      {"ncols 3\nnrows 2\n", missing + "'xllcorner'"},
      {"ncols 3\nnrows", missing + "'nrows'"},
      {"ncols 3 xllcorner 0 yllcorner 0 cellsize 1 " + cells, missing + "'nrows'"},
      {"nrows 2 xllcorner 0 yllcorner 0 cellsize 1 NODATA_value -1 " + cells, missing + "'ncols'"},
      {"ncols 3 nrows 2 xllcorner 0 cellsize 1 NODATA_value -1 " + cells, missing + "'yllcorner'"},
      {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 dx 1 " + cells, missing + "'cellsize'"},
      {"ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ndx 1\ndy 2\n" + cells,
       "The DEM file has cells that are not square (dx differs from dy): only grids of square cells can be read"},
      {"ncols 3\nnrows -5\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -1\n", noCells},
      {"ncols 0\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -1\n", noCells},
      {"ncols -3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -1\n1 2\n", noCells},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    Grid grid;
    EXPECT_EQ(Read(dir, c.text, grid), 0);
    EXPECT_EQ(WyrDEM::GetError(), c.error);
    EXPECT_EQ(grid, kUntouched);
  }
}

TEST(DemReaderTest, AHeaderClaimingMoreValuesThanTheFileCanHoldFailsFast) {
  // 8 MB of digits without separators: one value, not the 8 million a byte each would be.
  ScratchDirectory dir;
  dir.Write("grid.asc", "ncols 2890\nnrows 2890\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -1\n" +
                            std::string(size_t{8} << 20, '7'));
  int rows = -7, columns = -7;
  ON_3dPointArray points;
  const PeakMemoryProbe memory;
  ASSERT_TRUE(memory.Usable());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(WyrDEM::DEMToPointMatrix(dir.Path("grid.asc").c_str(), rows, columns, points), 0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.0);
  EXPECT_LT(memory.GrowthKB(), 8 * 1024) << "kilobytes taken";
  EXPECT_EQ(WyrDEM::GetError(), "The DEM file is not a valid ESRI DEM file: it cannot hold nrows x ncols values");
  EXPECT_EQ(points.Count(), 0);
  EXPECT_EQ(rows, -7);
}

TEST(DemReaderTest, NumbersUseADecimalPointInAnyLocale) {
  ScratchDirectory dir;
  CommaLocale locale;
  ASSERT_TRUE(locale.Active());
  Grid grid;
  ASSERT_EQ(Read(dir, "ncols 1\nnrows 1\nxllcorner 1.5\nyllcorner 2.25\ncellsize 0.5\nNODATA_value -1\n7.125\n", grid),
            1);
  EXPECT_EQ(grid, (Grid{1, 1, {ON_3dPoint(1.5, 2.25, 7.125)}}));
}

namespace {

// The "x y z" lines of a text, as points.
std::vector<ON_3dPoint> XyzPoints(const std::string& text) {
  std::vector<ON_3dPoint> points;
  const char* p = text.c_str();
  for (;;) {
    char* end = nullptr;
    double v[3];
    int n = 0;
    for (; n < 3; ++n, p = end) {
      v[n] = std::strtod(p, &end);
      if (end == p) break;
    }
    if (n < 3) break;
    points.emplace_back(v[0], v[1], v[2]);
  }
  return points;
}

// Our points of a grid file against GDAL's listing of the centres of its cells: each of ours is the
// south-west corner of its cell, half a cell west and south of GDAL's centre. GDAL lists rows from
// the north, each from the west; ours are columns from the west, each from the south. GDAL's
// listing is left in back.xyz.
void ExpectCornersOfGdalsCells(const ScratchDirectory& dir, const std::string& file, int rows, int columns,
                               double cell) {
  const ExternalToolRun list =
      RunExternalTool("gdal_translate", {"-q", "-of", "XYZ", dir.Path(file), dir.Path("back.xyz")});
  ASSERT_TRUE(list.ran) << list.output;
  const std::vector<ON_3dPoint> centres = XyzPoints(dir.Read("back.xyz"));
  ASSERT_EQ(centres.size(), static_cast<size_t>(rows * columns));
  int readRows = 0, readColumns = 0;
  ON_3dPointArray points;
  ASSERT_EQ(WyrDEM::DEMToPointMatrix(dir.Path(file).c_str(), readRows, readColumns, points), 1) << WyrDEM::GetError();
  ASSERT_EQ(readRows, rows);
  ASSERT_EQ(readColumns, columns);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const ON_3dPoint& centre = centres[static_cast<size_t>(row * columns + column)];
      const ON_3dPoint& ours = points[column * rows + (rows - 1 - row)];
      EXPECT_DOUBLE_EQ(ours.x + cell / 2, centre.x);
      EXPECT_DOUBLE_EQ(ours.y + cell / 2, centre.y);
      EXPECT_DOUBLE_EQ(ours.z, centre.z) << row << " " << column;
    }
}

}  // namespace

TEST(DemReaderTest, GridsWrittenByGdalReadWithGdalsValues) {
  // A 4 x 3 grid of half-unit cells, written by GDAL with and without a NODATA value, then listed by
  // GDAL as cell centres: our points are the cells' south-west corners.
  ScratchDirectory dir;
  std::string xyz;
  const double cell = 0.5, x0 = 10.25, yTop = 21.75;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      xyz += std::to_string(x0 + column * cell) + " " + std::to_string(yTop - row * cell) + " " +
             std::to_string(row * 10 + column * 1.25 - 7) + "\n";
  dir.Write("in.xyz", xyz);
  for (const bool withNodata : {true, false}) {
    SCOPED_TRACE(withNodata ? "with NODATA_value" : "without NODATA_value");
    std::vector<std::string> args = {"-q", "-of", "AAIGrid"};
    if (withNodata) args.insert(args.end(), {"-a_nodata", "-9999"});
    args.insert(args.end(), {dir.Path("in.xyz"), dir.Path("grid.asc")});
    const ExternalToolRun write = RunExternalTool("gdal_translate", args);
    ASSERT_TRUE(write.ran) << write.output;
    EXPECT_EQ(dir.Read("grid.asc").find("NODATA_value") != std::string::npos, withNodata) << dir.Read("grid.asc");
    ExpectCornersOfGdalsCells(dir, "grid.asc", 3, 4, cell);
  }
}

TEST(DemReaderTest, CentreOriginsStandWhereGdalPutsThem) {
  // GDAL lists the cell centres of a grid whose origin is the centre of its south-west cell; our
  // points are the south-west corners of the same cells, as for a corner origin.
  ScratchDirectory dir;
  const double cell = 2.0;
  for (const char* keywords : {"xllcenter 10.5\nyllcenter -3\n", "XLLCENTER 10.5\nYLLCENTER -3\n"}) {
    SCOPED_TRACE(keywords);
    dir.Write("grid.asc", std::string("ncols 3\nnrows 2\n") + keywords + "cellsize 2\nNODATA_value -9999\n1 2 3\n4 5 6\n");
    ExpectCornersOfGdalsCells(dir, "grid.asc", 2, 3, cell);
    const std::vector<ON_3dPoint> centres = XyzPoints(dir.Read("back.xyz"));
    ASSERT_EQ(centres.size(), 6u);
    EXPECT_DOUBLE_EQ(centres[3].x, 10.5);  // GDAL's south-west cell: the origin as written
    EXPECT_DOUBLE_EQ(centres[3].y, -3.0);
  }
}

TEST(DemReaderTest, KeywordsInAnyOrderAndNonSquareCellsAsGdalReadsAndWritesThem) {
  ScratchDirectory dir;
  {
    SCOPED_TRACE("a header in another order: our points are the south-west corners of GDAL's cells");
    dir.Write("grid.asc",
              "nrows 2\ncellsize 2\nNODATA_value -9999\nncols 3\nyllcorner -3\nxllcorner 10.5\n1 2 3\n4 5 6\n");
    ExpectCornersOfGdalsCells(dir, "grid.asc", 2, 3, 2.0);
  }
  {
    SCOPED_TRACE("cells of 0.5 x 1: GDAL writes dx and dy, which we refuse");
    std::string xyz;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column)
        xyz += std::to_string(10 + column * 0.5) + " " + std::to_string(20 - row) + " " +
               std::to_string(row + column) + "\n";
    dir.Write("in.xyz", xyz);
    const ExternalToolRun write =
        RunExternalTool("gdal_translate", {"-q", "-of", "AAIGrid", dir.Path("in.xyz"), dir.Path("wide.asc")});
    ASSERT_TRUE(write.ran) << write.output;
    ASSERT_NE(dir.Read("wide.asc").find("dy"), std::string::npos) << dir.Read("wide.asc");
    Grid grid;
    EXPECT_EQ(Read(dir, dir.Read("wide.asc"), grid), 0);
    EXPECT_EQ(WyrDEM::GetError(), std::string("The DEM file has cells that are not square (dx differs from dy): ") +
                                      "only grids of square cells can be read");
    EXPECT_EQ(grid, kUntouched);
  }
}
