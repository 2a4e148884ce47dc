#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "TestLocale.h"
#include "WyrPoints.h"

namespace {

struct Record {
  std::string number;
  double x, y, z;
  std::string description;
};

std::vector<Record> Records(const ON_ClassArray<Wyr3dPoint>& records) {
  std::vector<Record> out;
  for (int i = 0; i < records.Count(); ++i)
    out.push_back({records[i].number.str(), records[i].point.x, records[i].point.y, records[i].point.z,
                   records[i].description.str()});
  return out;
}

bool operator==(const Record& a, const Record& b) {
  return a.number == b.number && a.x == b.x && a.y == b.y && a.z == b.z && a.description == b.description;
}

void PrintTo(const Record& r, std::ostream* os) {
  *os << "{\"" << r.number << "\", " << r.x << ", " << r.y << ", " << r.z << ", \"" << r.description << "\"}";
}

const char* const kDefaultDelimiters = ",; \t";

// The numbers of a text, in order.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  const char* p = text.c_str();
  char* end = nullptr;
  for (double d = std::strtod(p, &end); end != p; d = std::strtod(p, &end)) {
    numbers.push_back(d);
    p = end;
  }
  return numbers;
}

}  // namespace

TEST(PointFileReadTest, LayoutsAndDelimitersGiveTheRecordsOfEachLine) {
  struct Case {
    const char* name;
    int layout;
    const char* delimiters;
    std::string text;
    std::vector<Record> expected;
  };
  const std::string longDescription(290, 'd');
  const Case cases[] = {
      {"mixed delimiters, trailing word ignored", 0, kDefaultDelimiters, "1.5, 2.5 ,3.5 word\n",
       {{"", 1.5, 2.5, 3.5, ""}}},
      {"northing easting elevation", 4, " ", "100 200 7\n", {{"", 200, 100, 7, ""}}},
      {"space ends the description", 3, ", ", "P1,1,2,3,kerb stone\n", {{"P1", 1, 2, 3, "kerb"}}},
      {"comma alone keeps it", 3, ",", "P1,1,2,3,kerb stone\n", {{"P1", 1, 2, 3, "kerb stone"}}},
      {"no description, too few tokens", 3, " ", "P1 1 2 3\nP2 1 2\n", {{"P1", 1, 2, 3, ""}}},
      {"empty fields do not exist", 0, ",", "1,,2,,,3\n", {{"", 1, 2, 3, ""}}},
      {"leading and trailing delimiters", 1, " ", "   A  4 5 6   \n", {{"A", 4, 5, 6, ""}}},
      {"empty lines and CR LF ends", 2, " ", "\r\n1 2 3 first\r\n\n4 5 6\r\n",
       {{"", 1, 2, 3, "first"}, {"", 4, 5, 6, ""}}},
      {"last line without its end", 0, " ", "1 2 3\n4 5 6", {{"", 1, 2, 3, ""}, {"", 4, 5, 6, ""}}},
      {"a long line is one line", 2, " ", "1 2 3 " + longDescription + "\n", {{"", 1, 2, 3, longDescription}}},
      {"a CR inside a line ends it", 2, " ", "1 2 3 a\rb c\n", {{"", 1, 2, 3, "a"}}},
      {"multibyte delimiter keeps characters of the same lead byte", 2, "\xC2\xA7",
       "1\xC2\xA7" "2\xC2\xA7\xC2\xA7" "3\xC2\xA7" "20\xC2\xB0" "C\n",
       {{"", 1, 2, 3, "20\xC2\xB0" "C"}}},
      {"empty file", 0, kDefaultDelimiters, "", {}},
      {"only empty lines", 0, kDefaultDelimiters, "\n\r\n\n", {}},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("points.txt", c.text);
    ON_ClassArray<Wyr3dPoint> records;
    records.AppendNew().Set(ON_3dPoint(9, 9, 9), "old", "old");
    ASSERT_EQ(WyrPoints::Read(dir.Path("points.txt").c_str(), c.layout, c.delimiters, &records), 1);
    EXPECT_EQ(Records(records), c.expected);
  }
}

TEST(PointFileReadTest, FilesOfOtherSystemsAndValuesThatAreNotNumbers) {
  // Line ends of old Macs, a byte order mark, Fortran's exponent letter D; a point that is not
  // finite is left out.
  struct Case {
    const char* name;
    int layout;
    std::string text;
    std::vector<Record> expected;
  } cases[] = {
      {"CR alone", 0, "1 2 3\r4 5 6\r", {{"", 1, 2, 3, ""}, {"", 4, 5, 6, ""}}},
      {"byte order mark", 1, "\xEF\xBB\xBFP1 1 2 3\r\nP2 4 5 6\r\n", {{"P1", 1, 2, 3, ""}, {"P2", 4, 5, 6, ""}}},
      {"D exponents", 0, "1.0D+01 2.5d0 -3D2\n", {{"", 10, 2.5, -300, ""}}},
      {"not finite", 3, "A nan 2 3 x\nB 1 inf 3\nC 1 2 1e999 z\nD 1 2 1.0D+999\nE 4 5 6 e\nF -inf 1 1\n",
       {{"E", 4, 5, 6, "e"}}},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("points.txt", c.text);
    ON_ClassArray<Wyr3dPoint> records;
    ASSERT_EQ(WyrPoints::Read(dir.Path("points.txt").c_str(), c.layout, kDefaultDelimiters, &records), 1);
    EXPECT_EQ(Records(records), c.expected);
  }
}

TEST(PointFileReadTest, EveryLayoutTakesItsColumns) {
  // One line read with each layout: a token that is not a number reads as 0.
  const Record expected[] = {
      {"", 0, 1, 2, ""},  {"N", 1, 2, 3, ""}, {"", 0, 1, 2, "3"}, {"N", 1, 2, 3, "D"},
      {"", 1, 0, 2, ""},  {"N", 2, 1, 3, ""}, {"", 1, 0, 2, "3"}, {"N", 2, 1, 3, "D"},
  };
  ScratchDirectory dir;
  dir.Write("points.txt", "N 1 2 3 D E\n");
  for (int layout = 0; layout < 8; ++layout) {
    SCOPED_TRACE(layout);
    ON_ClassArray<Wyr3dPoint> records;
    ASSERT_EQ(WyrPoints::Read(dir.Path("points.txt").c_str(), layout, " ", &records), 1);
    EXPECT_EQ(Records(records), std::vector<Record>{expected[layout]});
  }
  for (int layout : {-1, 8}) {
    ON_ClassArray<Wyr3dPoint> records;
    EXPECT_EQ(WyrPoints::Read(dir.Path("points.txt").c_str(), layout, " ", &records), 1);
    EXPECT_EQ(records.Count(), 0);
  }
}

TEST(PointFileReadTest, EveryCharacterOfALongDelimiterSetCounts) {
  // A set longer than 255 characters is taken whole: the comma after 255 semicolons splits too.
  ScratchDirectory dir;
  dir.Write("points.txt", "1,2,3\n4;5;6\n");
  for (const size_t before : {254, 255, 256}) {
    SCOPED_TRACE(before);
    const std::string delimiters = std::string(before, ';') + ",";
    ON_ClassArray<Wyr3dPoint> records;
    ASSERT_EQ(WyrPoints::Read(dir.Path("points.txt").c_str(), 0, delimiters.c_str(), &records), 1);
    EXPECT_EQ(Records(records), (std::vector<Record>{{"", 1, 2, 3, ""}, {"", 4, 5, 6, ""}}));
  }
}

TEST(PointFileReadTest, UnreadablePathsFailAndLeaveTheArrayEmpty) {
  ScratchDirectory dir;
  for (const std::string& path : {dir.Path("missing.txt"), dir.Path()}) {
    SCOPED_TRACE(path);
    WyrPoints::SetError("before");
    ON_ClassArray<Wyr3dPoint> records;
    records.AppendNew().Set(ON_3dPoint(1, 2, 3), "1", "");
    EXPECT_EQ(WyrPoints::Read(path.c_str(), 0, " ", &records), 0);
    EXPECT_EQ(WyrPoints::GetError(), "Error reading point file");
    EXPECT_EQ(records.Count(), 0);
  }
  EXPECT_EQ(WyrPoints::Read(dir.Path("missing.txt").c_str(), 0, " ", nullptr), 0);
}

TEST(PointFileReadTest, NumbersUseADecimalPointInAnyLocale) {
  ScratchDirectory dir;
  dir.Write("points.txt", "1.5;2.25;-3.125\n");
  CommaLocale locale;
  ASSERT_TRUE(locale.Active());
  ON_ClassArray<Wyr3dPoint> records;
  ASSERT_EQ(WyrPoints::Read(dir.Path("points.txt").c_str(), 0, ";", &records), 1);
  EXPECT_EQ(Records(records), std::vector<Record>({{"", 1.5, 2.25, -3.125, ""}}));

  ON_3dPointArray points;
  points.Append(ON_3dPoint(1.5, -2, 1e6));
  ASSERT_EQ(WyrPoints::Write(points, dir.Path("out.txt").c_str(), " "), 1);
  EXPECT_EQ(dir.Read("out.txt"), "1.500000 -2.000000 1000000.000000\n");
}

TEST(PointFileWriteTest, WritesOneCoordinateLinePerPoint) {
  struct Case {
    std::vector<ON_3dPoint> points;
    const char* delimiter;
    std::string expected;
  } cases[] = {
      {{ON_3dPoint(1, 2, 3)}, ";", "1.000000;2.000000;3.000000\n"},
      {{}, ",", ""},
      {{ON_3dPoint(0.1234564, -0.0000004, 2.5), ON_3dPoint(-1, 0, 1)}, ", ",
       "0.123456, -0.000000, 2.500000\n-1.000000, 0.000000, 1.000000\n"},
      {{ON_3dPoint(1, 2, 3)}, nullptr, "1.0000002.0000003.000000\n"},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    ON_3dPointArray points;
    for (const ON_3dPoint& p : c.points) points.Append(p);
    ASSERT_EQ(WyrPoints::Write(points, dir.Path("out.txt").c_str(), c.delimiter), 1);
    EXPECT_EQ(dir.Read("out.txt"), c.expected);
  }
}

TEST(PointFileWriteTest, FailedWritesAreFailures) {
  ON_3dPointArray points;
  for (int i = 0; i < 1000; ++i) points.Append(ON_3dPoint(i, i, i));
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  // A folder that does not exist cannot take the file; a full device refuses the data.
  for (const std::string& path : {dir.Path("no/such/folder.txt"), full}) {
    SCOPED_TRACE(path);
    WyrPoints::SetError("before");
    EXPECT_EQ(WyrPoints::Write(points, path.c_str(), " "), 0);
    EXPECT_EQ(WyrPoints::GetError(), "Unable to write to file");
  }
}

TEST(PointFileWriteTest, AnIndependentParserReadsTheSameValues) {
  ON_3dPointArray points;
  const double values[][3] = {{0, 0, 0}, {1.5, -2.25, 3.125}, {123456.789012, -0.000001, 1e-9}, {-98765.4321, 5e5, 42}};
  for (const auto& v : values) points.Append(ON_3dPoint(v[0], v[1], v[2]));
  ScratchDirectory dir;
  for (const char* delimiter : {",", "\t", " ; "}) {
    SCOPED_TRACE(delimiter);
    ASSERT_EQ(WyrPoints::Write(points, dir.Path("out.txt").c_str(), delimiter), 1);
    const ExternalToolRun run = RunExternalTool(
        "/usr/bin/python3", {std::string(WYR_TOOLS_DIR) + "/python/parse_point_file.py", dir.Path("out.txt"), delimiter});
    ASSERT_TRUE(run.ran) << run.output;
    // The doubles that the six-decimal texts stand for.
    std::vector<double> wanted;
    for (const auto& v : values)
      for (double d : v) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", d);
        wanted.push_back(std::strtod(text, nullptr));
      }
    EXPECT_EQ(Numbers(run.output), wanted);
  }
}

TEST(PointFileLineTest, CleaningFunctionsRewriteTheLineInPlace) {
  struct Case {
    const char* input;
    int function;  // 0 CleanLine, 1 CleanLine with the set "xy", 2 RemoveNewLine
    const char* expected;
  } cases[] = {
      {"a\tb\"c,d;e f\r\ng", 0, "a b c d e f"},
      {"1,2;3\n", 0, "1 2 3"},
      {"", 0, ""},
      {"axbyc,\rz", 1, "a b c,"},
      {"x;y\n", 1, " ; "},
      {"keep\tthis\rgone", 2, "keep\tthis"},
      {"\nall gone", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string line(c.input);
    if (c.function == 0) WyrPoints::CleanLine(&line[0]);
    else if (c.function == 1) WyrPoints::CleanLine(&line[0], "xy");
    else WyrPoints::RemoveNewLine(&line[0]);
    EXPECT_STREQ(line.c_str(), c.expected);
  }
}

TEST(PointFileDialogWithoutGuiTest, FailsWithAClearTextWhenNoWindowCanBeShown) {
  ON_ClassArray<Wyr3dPoint> records;
  ON_3dPointArray points;
  CString path("/tmp/points.txt");
  EXPECT_EQ(WyrPoints::Read(records, nullptr), 0);
  EXPECT_EQ(WyrPoints::GetError(), "The point file cannot be chosen: no window can be shown.");
  EXPECT_EQ(WyrPoints::Read(points, path, nullptr), 0);
  EXPECT_EQ(path, "/tmp/points.txt");
}
