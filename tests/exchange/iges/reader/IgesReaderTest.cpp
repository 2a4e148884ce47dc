// Reading the sections of an IGES file: line handling, section order, directory entries and the
// Parameter Data of each entity.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "CParam_110.h"
#include "CParam_308.h"
#include "IgesTestFile.h"
#include "IgesTestSupport.h"

using iges_test::Contains;
using iges_test::ReaderOnText;

namespace {

IgesTestFile TwoLines() {
  IgesTestFile file;
  file.Add(110, "0.,0.,0.,1.,2.,3.;");
  file.Add(110, "4.,5.,6.,7.,8.,9.;", IgesDirectory{0, 5, 3, 0, "EDGE"});
  return file;
}

// The end point of the line entity at a directory index, or a marker when it is not there.
ON_3dPoint LineEnd(WyrIGESReader& reader, int index) {
  WyrIGESEntity* entity = reader.GetIGESEntity(index);
  const auto* line = entity ? dynamic_cast<const CParam_110*>(entity->GetParameters()) : nullptr;
  return line ? line->End() : ON_3dPoint(-1.0, -1.0, -1.0);
}

TEST(IgesReader, ReadsTheSameWhateverTheLineForm) {
  const IgesTestFile file = TwoLines();
  // Some writers leave a CR inside a record (a Start line here) of a file whose lines end with LF.
  IgesTestFile crInside = TwoLines();
  crInside.SetStart("Written by a system\rthat pads with blanks");
  // Lines that end at their section letter (column 73), without sequence numbers.
  std::string toColumn73;
  const std::string lf = file.Text("\n");
  for (size_t at = 0; at < lf.size(); at += 81) toColumn73 += lf.substr(at, 73) + "\n";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"LF", file.Text("\n")},
      {"CR LF", file.Text("\r\n")},
      {"CR alone", file.Text("\r")},
      {"byte order mark", "\xEF\xBB\xBF" + file.Text("\n")},
      {"byte order mark, CR alone", "\xEF\xBB\xBF" + file.Text("\r")},
      {"CR inside a record, LF", crInside.Text("\n")},
      {"CR inside a record, CR LF", crInside.Text("\r\n")},
      {"lines ending at column 73", toColumn73},
      {"records without line ends", file.Text("")},
      {"no Start section", file.Text("\n", false)},
      {"blank lines between records", file.Text("\n\n")},
  };
  for (const Case& c : cases) {
    ReaderOnText reader(c.text);
    ASSERT_TRUE(reader.Read()) << c.name << "\n" << reader.Log();
    ASSERT_EQ(2, reader.Reader().GetEntityCount()) << c.name;
    EXPECT_EQ(ON_3dPoint(1, 2, 3), LineEnd(reader.Reader(), 0)) << c.name;
    EXPECT_EQ(ON_3dPoint(7, 8, 9), LineEnd(reader.Reader(), 1)) << c.name;
    EXPECT_EQ("", reader.Log()) << c.name;
  }
}

// Some writers fill column 65 of the Parameter Data lines, which is to stay blank, with data: fields
// of 13 columns, five to a line, the fifth delimiter in column 65 and the directory pointer in
// columns 66-72.
TEST(IgesReader, ParameterDataInSixtyFiveColumns) {
  const std::string text = TwoLines().Text();
  const size_t firstP = text.find("P      1\n") - 72;
  struct Entity {
    const char* pointer;
    const char* values[7];  // the type and the six coordinates
  };
  const Entity entities[] = {{"1", {"110", "0.", "0.", "0.", "1.", "2.", "3."}},
                             {"3", {"110", "4.", "5.", "6.", "7.", "8.", "9."}}};
  std::string data;
  int sequence = 0;
  for (const Entity& e : entities) {
    const char* const* v = e.values;
    char line[96];
    std::snprintf(line, sizeof line, "%12s,%12s,%12s,%12s,%12s,%7s", v[0], v[1], v[2], v[3], v[4], e.pointer);
    data += IgesTestFile::Line(line, 'P', ++sequence, "\n");
    std::snprintf(line, sizeof line, "%12s,%12s;%39s%7s", v[5], v[6], "", e.pointer);
    data += IgesTestFile::Line(line, 'P', ++sequence, "\n");
  }
  ReaderOnText reader(text.substr(0, firstP) + data +
                      IgesTestFile::Line("S0000001G0000002D0000004P0000004", 'T', 1, "\n"));
  ASSERT_TRUE(reader.Read()) << reader.Log();
  EXPECT_EQ(ON_3dPoint(1, 2, 3), LineEnd(reader.Reader(), 0));
  EXPECT_EQ(ON_3dPoint(7, 8, 9), LineEnd(reader.Reader(), 1));
  EXPECT_EQ("", reader.Log());
}

// The Terminate line declares how many lines each section has. A file without it, or with fewer
// Directory or Parameter Data lines than it declares, is not whole: the entities read are kept and
// the file is reported. Other disagreements lose nothing read and are only warned of.
TEST(IgesReader, TerminateLineTellsWhetherTheFileIsWhole) {
  const std::string text = TwoLines().Text();
  const size_t terminate = text.find("T      1\n") - 72;
  const size_t lastP = text.rfind("P      ", terminate) - 72;
  const auto withCounts = [&](const char* counts) {
    return text.substr(0, terminate) + IgesTestFile::Line(counts, 'T', 1, "\n");
  };
  struct Case {
    const char* name;
    std::string text;
    int entitiesRead;
    bool fileErrors;
    const char* log;
  };
  const Case cases[] = {
      {"whole file", text, 2, false, ""},
      {"no Terminate line", text.substr(0, terminate), 2, true, "ERROR: T-section is missing: the file ends early\n"},
      {"cut inside the last Parameter Data line", text.substr(0, lastP + 20), 1, true,
       "ERROR: T-section is missing: the file ends early\n"},
      {"cut after the first entity's Parameter Data", text.substr(0, lastP), 1, true,
       "ERROR: T-section is missing: the file ends early\n"},
      {"Parameter Data lines missing", withCounts("S0000001G0000002D0000004P0000003"), 2, true,
       "ERROR: T-section declares 3 P-section lines, the file has 2\n"},
      {"Directory lines missing", withCounts("S0000001G0000002D0000006P0000002"), 2, true,
       "ERROR: T-section declares 6 D-section lines, the file has 4\n"},
      {"Start and Global lines miscounted", withCounts("S      2G      1D      4P      2"), 2, false,
       "WARNING: T-section declares 2 S-section lines, the file has 1\n"
       "WARNING: T-section declares 1 G-section lines, the file has 2\n"},
      {"more Parameter Data lines than declared", withCounts("S0000001G0000002D0000004P0000001"), 2, false,
       "WARNING: T-section declares 1 P-section lines, the file has 2\n"},
      {"counts not given", withCounts(""), 2, false, ""},
  };
  for (const Case& c : cases) {
    ReaderOnText reader(c.text);
    ASSERT_TRUE(reader.Read()) << c.name << "\n" << reader.Log();
    int read = 0;
    for (int i = 0; i < reader.Reader().GetEntityCount(); ++i)
      if (reader.Reader().GetIGESEntity(i)->HasParameters()) ++read;
    EXPECT_EQ(c.entitiesRead, read) << c.name;
    EXPECT_EQ(c.fileErrors, reader.Reader().HasFileErrors()) << c.name;
    EXPECT_EQ(c.log, reader.Log()) << c.name;
  }
}

TEST(IgesReader, RefusesFilesWithoutTheSections) {
  const IgesTestFile file = TwoLines();
  std::string shortLines, toColumn72;  // every line cut before column 73: no section letters
  for (size_t at = 0; at < file.Text().size(); at += 81) {
    shortLines += file.Text().substr(at, 60) + "\n";
    toColumn72 += file.Text().substr(at, 72) + "\n";
  }
  const std::string text = file.Text();
  const size_t firstD = text.find("D      1");
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"empty file", "", "ERROR: Wrong source-file format\n"},
      {"blank lines", "\n\n   \n", "ERROR: Wrong source-file format\n"},
      {"short lines", shortLines, "ERROR: Wrong source-file format\n"},
      {"lines ending at column 72", toColumn72, "ERROR: Wrong source-file format\n"},
      {"Directory before Global", text.substr(firstD - 72, 81 * 2) + text.substr(0, firstD - 72),
       "ERROR: Wrong source-file format\n"},
      {"Global section that cannot be read",
       IgesTestFile::Line("1H,,1H;,TEST;", 'G', 1, "\n") + text.substr(firstD - 72),
       "ERROR: Can not read G-section correctly\nERROR: Wrong source-file format\n"},
  };
  for (const Case& c : cases) {
    ReaderOnText reader(c.text);
    EXPECT_FALSE(reader.Read()) << c.name;
    EXPECT_EQ(-1, reader.HeaderResult()) << c.name;
    EXPECT_EQ(c.message, reader.Log()) << c.name;
  }
}

// The text with every line changed by change (given the line without its end).
std::string EveryLine(const std::string& text, std::string (*change)(const std::string& line)) {
  std::string changed;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    changed += change(text.substr(at, end - at)) + "\n";
    at = end + 1;
  }
  return changed;
}

TEST(IgesReader, ARecordIsEightyColumnsAndItsSectionLetterColumn73) {
  const std::string text = TwoLines().Text();
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {"blanks after column 80", EveryLine(text, [](const std::string& l) { return l + std::string(10, ' '); }), true},
      {"one blank after column 80", EveryLine(text, [](const std::string& l) { return l + " "; }), true},
      {"cut after column 73", EveryLine(text, [](const std::string& l) { return l.substr(0, 73); }), true},
      {"cut after column 72", EveryLine(text, [](const std::string& l) { return l.substr(0, 72); }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderOnText reader(c.text);
    EXPECT_EQ(c.read, reader.Read()) << reader.Log();
    if (!c.read) continue;
    ASSERT_EQ(2, reader.Reader().GetEntityCount());
    EXPECT_EQ(ON_3dPoint(1, 2, 3), LineEnd(reader.Reader(), 0));
    EXPECT_EQ(ON_3dPoint(7, 8, 9), LineEnd(reader.Reader(), 1));
  }
}

TEST(IgesReader, MissingFileIsAnInvalidReader) {
  ON_String log;
  ON_TextLog textLog(log);
  WyrIGESReader reader("/nonexistent/file.igs", &textLog);
  EXPECT_FALSE(reader.IsReady());
  EXPECT_EQ(-1, reader.ReadHeader());
  EXPECT_STREQ("ERROR: Invalide reader\n", log.Array());
}

TEST(IgesReader, NoParameterSectionFailsTheDataRead) {
  IgesTestFile file = TwoLines();
  std::string text = file.Text("\n", true, false);
  text = text.substr(0, text.find("P      1\n") - 72);  // up to the first P line
  ReaderOnText reader(text);
  EXPECT_FALSE(reader.Read());
  EXPECT_EQ(0, reader.HeaderResult());
  EXPECT_EQ(-1, reader.DataResult());
}

TEST(IgesReader, DirectoryFields) {
  IgesTestFile file;
  file.Add(124, "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;");
  IgesDirectory directory{12, 7, 4, 1, "   AB  ", 0, 0, 0, 1010203};
  file.Add(110, "0.,0.,0.,1.,1.,1.;", directory);
  ReaderOnText reader(file.Text());
  ASSERT_TRUE(reader.Read()) << reader.Log();
  WyrIGESEntity* matrix = reader.Reader().GetIGESEntity(0);
  WyrIGESEntity* line = reader.Reader().GetIGESEntity(1);
  ASSERT_TRUE(matrix && line);
  // Blank colour, level and transformation fields read 0; no transformation.
  EXPECT_EQ(0, matrix->GetColor());
  EXPECT_EQ(0, matrix->GetLevel());
  EXPECT_EQ(-1, matrix->GetTransformationIndex());
  EXPECT_STREQ("        ", matrix->GetLabel());
  EXPECT_EQ(110, line->GetEntityType());
  EXPECT_EQ(2, line->GetParameterPointer());  // the second P line
  EXPECT_EQ(12, line->GetForm());
  EXPECT_EQ(7, line->GetLevel());
  EXPECT_EQ(4, line->GetColor());
  EXPECT_EQ(0, line->GetTransformationIndex());
  EXPECT_STREQ("   AB   ", line->GetLabel());
  EXPECT_EQ(1, line->GetField(WyrIGESEntity::kSubordinateSwitch).Integer());
  EXPECT_EQ(2, line->GetField(WyrIGESEntity::kEntityUse).Integer());
  EXPECT_EQ(3, line->GetField(WyrIGESEntity::kHierarchy).Integer());
  EXPECT_EQ(1, line->GetIndex(&reader.Reader()));
  EXPECT_EQ(nullptr, reader.Reader().GetIGESEntity(2));
}

TEST(IgesReader, ParameterEntriesThatFailTheRead) {
  IgesTestFile file = TwoLines();
  file.Add(116, "1.,1.,1.,0;");
  std::string text = file.Text();
  // The third entity's P line names the first entity's directory entry.
  text.replace(text.find("       5P      3"), 8, "       1");
  ReaderOnText reader(text);
  EXPECT_FALSE(reader.Read());
  EXPECT_EQ("ERROR: Unsupported data type for reading from IGES\nERROR: Can not read P-section correctly\n",
            reader.Log());

  // A P entry naming a directory entry that does not exist.
  text = file.Text();
  text.replace(text.find("       3P      2"), 8, "      99");
  ReaderOnText outside(text);
  EXPECT_FALSE(outside.Read());
  EXPECT_TRUE(Contains(outside.Log(), "ERROR: Unsupported data type for reading from IGES")) << outside.Log();
}

TEST(IgesReader, UnsupportedEntityTypesAreKeptWithoutParameters) {
  IgesTestFile file;
  file.Add(999, "1,2,3;");
  file.Add(0, ";");  // an entity with no parameters at all: "0;"
  file.Add(110, "1.,2.,3.,4.,5.,6.;");
  std::string text = file.Text();
  // Make the null entity's data "0;" (the builder writes "0,;").
  text.replace(text.find("0,;"), 3, "0; ");
  ReaderOnText reader(text);
  ASSERT_TRUE(reader.Read()) << reader.Log();
  EXPECT_EQ("WARNING: IGES-entity with type 999 unsupported for reading\n"
            "WARNING: IGES-entity with type 0 unsupported for reading\n",
            reader.Log());
  EXPECT_FALSE(reader.Reader().GetIGESEntity(0)->HasParameters());
  EXPECT_FALSE(reader.Reader().GetIGESEntity(1)->HasParameters());
  EXPECT_EQ(ON_3dPoint(4, 5, 6), LineEnd(reader.Reader(), 2));
}

TEST(IgesReader, StringsContinueOnTheNextParameterLine) {
  IgesTestFile file;
  const std::string name(100, 'N');
  const int child = file.Add(116, "0.,0.,0.,0;");
  file.Add(308, "0,100H" + name + ",1," + std::to_string(child) + ";");
  ReaderOnText reader(file.Text());
  ASSERT_TRUE(reader.Read()) << reader.Log();
  const auto* definition = dynamic_cast<const CParam_308*>(reader.Reader().GetIGESEntity(1)->GetParameters());
  ASSERT_NE(nullptr, definition);
  EXPECT_EQ(name, definition->NAME());
  EXPECT_EQ(1, definition->N());
  EXPECT_EQ(child, definition->Child(0));
}

TEST(IgesReader, UnitsByFlagAndName) {
  struct Case {
    const char* units;  // G14 and G15
    int flag;
  };
  const Case cases[] = {{"1,2HIN", 1},   {"2,2HMM", 2},     {"3,4Hinch", 1}, {"3,2Hyd", 6},  {"3,2HFT", 4},
                        {"3,3HUIN", 11}, {"3,2Hcm", 10},   {"10,2HCM", 10}, {"6,1HM", 6},
                        // Flag 3: every name of the table.
                        {"3,2HIN", 1},   {"3,2HMM", 2},     {"3,2HMI", 5},   {"3,1HM", 6},   {"3,2HKM", 7},
                        {"3,3HMIL", 8},  {"3,2HUM", 9},     {"3,3Hmil", 8},
                        // A flag outside the table with no name: IGES's default unit, the inch.
                        {"0,", 1},       {" ,", 1},         {"12,0H", 1},    {"-2,3H   ", 1},
                        // With a name the flag stays (and gives metres).
                        {"0,2HMM", 0}};
  for (const Case& c : cases) {
    IgesTestFile file;
    file.SetGlobal(std::string("1H,,1H;,4HTEST,8Htest.igs,6HTester,3H1.0,32,38,6,308,15,4HTEST,1.0,") + c.units +
                   ",1,0.1,13H20240101.1200,0.001,100.0,6HAuthor,3HOrg,11,0;");
    file.Add(116, "0.,0.,0.,0;");
    ReaderOnText reader(file.Text());
    ASSERT_TRUE(reader.Read()) << c.units << reader.Log();
    EXPECT_EQ(c.flag, reader.Reader().GetUnits()) << c.units;
  }
}

// What reading the Global section had to assume is warned of, and the reading goes on: a file name
// whose Hollerith count runs past its field (as Rhino 2022 writes it) keeps the units and the
// resolution that follow it; a units flag outside the table with no units name reads as inches.
TEST(IgesReader, GlobalRepairsAreWarned) {
  struct Case {
    std::string global;  // the Global lines' columns 1-72
    int units;
    double resolution;
    const char* log;
  };
  // Lines of 72 columns, as the writers lay them out.
  auto lines = [](std::initializer_list<std::string> texts) {
    std::string joined;
    for (const std::string& text : texts) joined += text + std::string((72 - text.size() % 72) % 72, ' ');
    return joined;
  };
  const Case cases[] = {
      {lines({"1H,,1H;,,", "38HC:\\Users\\PP\\Desktop\\testfile.igs,",
              "26HRhinoceros ( Jul 27 2022 ),31HTrout Lake IGES 012 Jul 27 2022,", "32,38,6,308,15,",
              ",1.0,2,2HMM,1,0.01,15H20240101.120000,0.001,100.0,3HAnn,,11,0;"}),
       2, 0.001,
       "WARNING: G-section parameter 4: Hollerith count runs past the field, string read up to the delimiter\n"},
      {lines({"1H,,1H;,,", "16HC:\\My Documents\\,", "26HRhinoceros ( Sep 24 1998 ),31HTrout Lake IGES 009 Sep  1 1998,",
              "32,38,6,308,15,", ",", "1.0D0,0,,1,0.01D0,13H000403.035850,", "0.01D0,", "2.125195984702439D0,", ",", ",",
              "10,0,13H000403.035850;"}),
       1, 0.01, "WARNING: Units flag 0 without units name: coordinates read as inches\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    file.SetGlobal(c.global);
    file.Add(116, "0.,0.,0.,0;");
    ReaderOnText reader(file.Text());
    ASSERT_TRUE(reader.Read()) << c.global << reader.Log();
    EXPECT_EQ(c.units, reader.Reader().GetUnits()) << c.global;
    EXPECT_DOUBLE_EQ(c.resolution, reader.Reader().GetTolerance()) << c.global;
    EXPECT_EQ(c.log, reader.Log()) << c.global;
  }
}

}  // namespace
