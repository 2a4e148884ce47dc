// The 2-D IGES reader's conversion as a whole: files it refuses, the record store, failures part
// way through, and the write session it holds.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Iges2DTestSupport.h"

using namespace iges2d_test;

namespace {

// A drawing of two lines.
IgesDrawing TwoLines() {
  IgesDrawing d;
  d.Add(110, "0.,0.,0.,10.,0.,0.");
  d.Add(110, "0.,0.,0.,0.,5.,0.");
  return d;
}

// Keeps only the lines of the text whose section letter (column 73) is one of `letters`.
std::string KeepSections(const std::string& text, const std::string& letters) {
  std::string kept;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin + 1);
    if (line.size() > 72 && letters.find(line[72]) != std::string::npos) kept += line;
    begin = end + 1;
  }
  return kept;
}

// The number of lines of the text whose section letter is `letter`.
int CountLines(const std::string& text, char letter) {
  const std::string kept = KeepSections(text, std::string(1, letter));
  return static_cast<int>(std::count(kept.begin(), kept.end(), '\n'));
}

// The text with its Terminate line replaced by one declaring these counts.
std::string WithCounts(const std::string& text, int s, int g, int d, int p) {
  char counts[40];
  std::snprintf(counts, sizeof counts, "S%7dG%7dD%7dP%7d", s, g, d, p);
  return KeepSections(text, "SGDP") + IgesDrawing::Pad(counts, 72) + "T      1\n";
}

// The text without its last `count` lines with the section letter `letter`.
std::string WithoutLastLines(const std::string& text, char letter, int count) {
  std::string kept;
  int seen = 0;
  const int total = CountLines(text, letter);
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t end = text.find('\n', begin);
    const std::string line = text.substr(begin, end - begin + 1);
    const bool ours = line.size() > 72 && line[72] == letter;
    if (!ours || ++seen <= total - count) kept += line;
    begin = end + 1;
  }
  return kept;
}

}  // namespace

TEST(Iges2DRecords, RefusedFiles) {
  const std::string lines = TwoLines().Text();
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* error;
  };
  const Case cases[] = {
      {"missing file", "", "Error reading IGES file"},
      {"only S, G and T lines", KeepSections(lines, "SGT"), "Invalid IGES file"},
      {"no P lines", KeepSections(lines, "SGDT"), "Invalid IGES file"},
      {"no D lines", KeepSections(lines, "SGPT"), "Invalid IGES file"},
      {"empty file", std::string(), "Invalid IGES file"},
      {"short lines only", "110,0.,0.,0.,10.,0.,0.;  1P      1\n", "Invalid IGES file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    TestableIGES2D reader;
    std::string path = dir.Path("in.igs");
    if (std::string(c.name) != "missing file") dir.Write("in.igs", c.text);
    EXPECT_EQ(0, reader.IGESTo3DM(path.c_str(), dir.Path("out.3dm").c_str(), 4));
    EXPECT_STREQ(c.error, WyrIGES2D::GetError().GetString());
    EXPECT_FALSE(std::filesystem::exists(dir.Path("out.3dm")));
    // Nothing is left open: the next 3DM write can start.
    ASSERT_EQ(1, Wyr3DM::WriteStart());
    Wyr3DM::WriteEnd(dir.Path("closing.3dm").c_str(), 4, nullptr);
  }
}

TEST(Iges2DRecords, LineEndsLongLinesAndWhatFollowsTheTerminateLine) {
  const std::string lf = TwoLines().Text();
  struct Case {
    const char* name;
    std::string text;
  };
  // Columns beyond 80 are not part of the record; the T line ends the reading.
  std::string long_lines;
  for (size_t begin = 0; begin < lf.size();) {
    const size_t end = lf.find('\n', begin);
    long_lines += lf.substr(begin, end - begin) + std::string(300, 'x') + ",;9H\n";
    begin = end + 1;
  }
  // Fixed 80-column records: the file has no line ends, or one at its very end.
  std::string records = lf;
  records.erase(std::remove(records.begin(), records.end(), '\n'), records.end());
  // A CR inside a Parameter Data record (in its blank columns) of a file whose lines end with LF.
  std::string cr_inside = lf;
  cr_inside[cr_inside.find("P      1\n") - 72 + 40] = '\r';
  const Case cases[] = {
      {"LF", lf},
      {"CR LF", TwoLines().Text("\r\n")},
      {"CR alone", TwoLines().Text("\r")},
      {"byte order mark", "\xEF\xBB\xBF" + lf},
      {"CR inside a record", cr_inside},
      {"records without line ends", records},
      {"records without line ends, one line end at the end", records + "\n"},
      {"no line end after the last line", lf.substr(0, lf.size() - 1)},
      {"lines longer than 80 columns", long_lines},
      {"D and P lines after the T line", lf + KeepSections(lf, "DP")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertText(dir, c.text);
    EXPECT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(2, conversion.ObjectCount());
    EXPECT_POINT_NEAR(ON_3dPoint(10, 0, 0), End(conversion.As<ON_LineCurve>(0)), 1e-12);
    EXPECT_POINT_NEAR(ON_3dPoint(0, 5, 0), End(conversion.As<ON_LineCurve>(1)), 1e-12);
  }
}

TEST(Iges2DRecords, AFailingEntityStopsTheReadAndTheFileKeepsWhatWasRead) {
  // Line, point, line; the point's record is spoiled.
  IgesDrawing d;
  d.Add(110, "0.,0.,0.,10.,0.,0.");
  d.Add(116, "1.,2.,3.");
  d.Add(110, "0.,0.,0.,0.,5.,0.");
  const std::string good = d.Text();
  const size_t point_entry = good.find("     116       2");
  const size_t last_record = good.find("110,0.,0.,0.,0.,5.,0.;");
  ASSERT_NE(std::string::npos, point_entry);
  ASSERT_NE(std::string::npos, last_record);
  struct Case {
    const char* name;
    std::string text;
  };
  std::string past_the_section = good;
  past_the_section.replace(point_entry + 8, 8, "      99");
  std::string before_the_section = good;
  before_the_section.replace(point_entry + 8, 8, "      -1");
  // The point's pointer leads to the last record, whose semicolon is gone: it runs to the end.
  std::string no_end = good;
  no_end.replace(point_entry + 8, 8, "       3");
  no_end[last_record + 21] = ' ';
  const Case cases[] = {{"parameter pointer past the P section", past_the_section},
                        {"parameter pointer below 1", before_the_section},
                        {"record without its closing semicolon", no_end}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertText(dir, c.text);
    EXPECT_EQ(0, conversion.result);
    EXPECT_EQ("IGES file has errors", conversion.error);
    // The line before the bad entity is in the file, the one after it is not.
    ASSERT_EQ(1, conversion.ObjectCount());
    EXPECT_POINT_NEAR(ON_3dPoint(10, 0, 0), End(conversion.As<ON_LineCurve>(0)), 1e-12);
  }
}

// A file that is not whole is read as far as it goes and its objects are written, but the
// conversion fails: its Terminate line is missing (the file was cut short), or that line declares
// more Directory or Parameter Data lines than the file has. Counts that differ otherwise lose
// nothing that was read and are not errors.
TEST(Iges2DRecords, AFileThatIsNotWholeFailsAndKeepsWhatWasRead) {
  // Two lines, then a property that is not drawn: a file cut in its records still draws both lines.
  IgesDrawing d = TwoLines();
  d.Add(406, "2,5HLAYER,0", 3);
  const std::string whole = d.Text();
  const int s = CountLines(whole, 'S'), g = CountLines(whole, 'G'), dl = CountLines(whole, 'D'),
            p = CountLines(whole, 'P');
  const std::string no_terminate = KeepSections(whole, "SGDP");
  const size_t last_p = no_terminate.rfind("406,");
  ASSERT_NE(std::string::npos, last_p);
  struct Case {
    const char* name;
    std::string text;
    bool whole;
  };
  const Case cases[] = {
      {"no Terminate line", no_terminate, false},
      {"no Terminate line, CR LF line ends", KeepSections(d.Text("\r\n"), "SGDP"), false},
      {"cut at the start of the last P line", no_terminate.substr(0, last_p), false},
      {"cut inside the last P line", no_terminate.substr(0, last_p + 40), false},
      {"cut after the section letter of the last P line", no_terminate.substr(0, last_p + 73), false},
      {"one P line fewer than declared", WithCounts(WithoutLastLines(whole, 'P', 1), s, g, dl, p), false},
      {"one directory entry fewer than declared", WithCounts(WithoutLastLines(whole, 'D', 2), s, g, dl, p), false},
      {"the whole file", whole, true},
      {"Start and Global counts wrong both ways", WithCounts(whole, s + 4, g - 1, dl, p), true},
      {"more D and P lines than declared", WithCounts(whole, s, g, dl - 2, p - 1), true},
      {"a Terminate line without counts", KeepSections(whole, "SGDP") + IgesDrawing::Pad("", 72) + "T      1\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertText(dir, c.text);
    if (c.whole) {
      EXPECT_EQ(1, conversion.result) << conversion.error;
      EXPECT_EQ("", conversion.error);
    } else {
      EXPECT_EQ(0, conversion.result);
      EXPECT_EQ("IGES file has errors", conversion.error);
    }
    ASSERT_EQ(2, conversion.ObjectCount());
    EXPECT_POINT_NEAR(ON_3dPoint(10, 0, 0), End(conversion.As<ON_LineCurve>(0)), 1e-12);
    EXPECT_POINT_NEAR(ON_3dPoint(0, 5, 0), End(conversion.As<ON_LineCurve>(1)), 1e-12);
  }
}

TEST(Iges2DRecords, AnOddLastDirectoryLineStartsNoEntry) {
  std::string text = TwoLines().Text();
  // A third entity's first D line without its second.
  const std::string extra = IgesDrawing::Pad("     110       1       0       0       0       0       0       000000000", 72) +
                            "D      5\n";
  text.insert(text.find("110,0.,0.,0.,10."), extra);
  ScratchDirectory dir;
  const Conversion conversion = ConvertText(dir, text);
  EXPECT_EQ(1, conversion.result) << conversion.error;
  EXPECT_EQ(2, conversion.ObjectCount());
}

TEST(Iges2DRecords, AnOpenWriteSessionIsLeftAloneAndNothingIsRead) {
  ScratchDirectory dir;
  dir.Write("in.igs", TwoLines().Text());
  ASSERT_EQ(1, Wyr3DM::WriteStart());
  ON_Point mine(7, 7, 7);
  ASSERT_EQ(1, Wyr3DM::WriteObject(&mine, nullptr));
  TestableIGES2D reader;
  EXPECT_EQ(0, reader.IGESTo3DM(dir.Path("in.igs").c_str(), dir.Path("out.3dm").c_str(), 4));
  EXPECT_STREQ("A 3DM write process is already active", WyrIGES2D::GetError().GetString());
  EXPECT_EQ(0, reader.ObjectsWritten());
  EXPECT_FALSE(std::filesystem::exists(dir.Path("out.3dm")));
  // The caller's session still holds only its own object.
  ASSERT_EQ(1, Wyr3DM::WriteEnd(dir.Path("mine.3dm").c_str(), 4, nullptr));
  const auto model = ReadModel(dir.Path("mine.3dm"));
  ASSERT_TRUE(model);
  EXPECT_EQ(1, model->m_object_table.Count());
}

TEST(Iges2DRecords, TheSessionIsHeldForTheConversionOnly) {
  ScratchDirectory dir;
  dir.Write("in.igs", TwoLines().Text());
  TestableIGES2D reader;
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(1, reader.IGESTo3DM(dir.Path("in.igs").c_str(), dir.Path("out.3dm").c_str(), 4));
    EXPECT_EQ(2, reader.ObjectsWritten());  // counted anew by each conversion
  }
  ASSERT_EQ(1, Wyr3DM::WriteStart());
  Wyr3DM::WriteEnd(dir.Path("closing.3dm").c_str(), 4, nullptr);
  // Also after a failure part way through.
  IgesDrawing d = TwoLines();
  std::string text = d.Text();
  text.replace(text.find("     110       1"), 16, "     110      77");
  dir.Write("bad.igs", text);
  EXPECT_EQ(0, reader.IGESTo3DM(dir.Path("bad.igs").c_str(), dir.Path("out.3dm").c_str(), 4));
  ASSERT_EQ(1, Wyr3DM::WriteStart());
  Wyr3DM::WriteEnd(dir.Path("closing.3dm").c_str(), 4, nullptr);
}

TEST(Iges2DRecords, UnwritableOutputFailsWithTheWriteSessionsText) {
  ScratchDirectory dir;
  dir.Write("in.igs", TwoLines().Text());
  TestableIGES2D reader;
  EXPECT_EQ(0, reader.IGESTo3DM(dir.Path("in.igs").c_str(), dir.Path("no/such/dir/out.3dm").c_str(), 4));
  EXPECT_STREQ("Unable to write to 3DM file", WyrIGES2D::GetError().GetString());
  ASSERT_EQ(1, Wyr3DM::WriteStart());
  Wyr3DM::WriteEnd(dir.Path("closing.3dm").c_str(), 4, nullptr);
}

TEST(Iges2DRecords, ArchiveVersions) {
  for (const int version : {2, 3, 4}) {
    SCOPED_TRACE(version);
    ScratchDirectory dir;
    const Conversion conversion = ConvertText(dir, TwoLines().Text(), version);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    EXPECT_EQ(version, conversion.model->m_3dm_file_version);
    EXPECT_EQ(2, conversion.ObjectCount());
  }
}
