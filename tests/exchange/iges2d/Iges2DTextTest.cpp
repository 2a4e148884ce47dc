// Parameter records as text: splitting, numbers and Hollerith texts.
#include <cmath>

#include "IGES2DRecordText.h"
#include "Iges2DTestSupport.h"

using namespace iges2d_test;

namespace {

// P-line slots (80 columns and a NUL each) holding the given data texts in columns 1-64.
std::vector<char> Slots(const std::vector<std::string>& data) {
  std::vector<char> slots(data.size() * kIGES2DSlotSize, '\0');
  for (size_t i = 0; i < data.size(); ++i) {
    const std::string line = IgesDrawing::Pad(data[i], 64) + "      1P" + IgesDrawing::Right(std::to_string(i + 1), 7);
    std::copy(line.begin(), line.end(), slots.begin() + static_cast<long>(i * kIGES2DSlotSize));
  }
  return slots;
}

}  // namespace

TEST(Iges2DText, SplittingRecords) {
  using Parameters = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int first;
    bool complete;
    long long lines_read;
    Parameters parameters;
  };
  const Case cases[] = {
      {"one line", {"110,1.,2.;"}, 1, true, 1, {"110", "1.", "2."}},
      {"empty and blank parameters keep their places", {"110,1.,, ,2.;"}, 1, true, 1, {"110", "1.", "", "", "2."}},
      {"blanks around parameters are dropped", {"  110 , 1. ,2.  ;"}, 1, true, 1, {"110", "1.", "2."}},
      {"the record ends at its semicolon", {"116,1.,2.,3.;", "110,9.;"}, 1, true, 1, {"116", "1.", "2.", "3."}},
      {"a record from its pointer on", {"116,1.,2.,3.;", "110,9.;"}, 2, true, 1, {"110", "9."}},
      {"lines joined", {"110,1.,", "2.,3.;"}, 1, true, 2, {"110", "1.", "2.", "3."}},
      {"Hollerith texts keep commas and semicolons", {"212,5HA,B;C,7.;"}, 1, true, 1, {"212", "5HA,B;C", "7."}},
      {"an empty Hollerith text", {"212,0H,7.;"}, 1, true, 1, {"212", "0H", "7."}},
      {"a Hollerith text across a line end keeps its blanks",
       {"212," + std::string(50, ' ') + "10HABCD", "EFG,1.;"}, 1, true, 2, {"212", "10HABCD   EFG", "1."}},
      {"blanks after a Hollerith text", {"212,2HAB   ,1.;"}, 1, true, 1, {"212", "2HAB", "1."}},
      {"an H that is not after a count", {"1.5H,H3,3H;;;;"}, 1, true, 1, {"1.5H", "H3", "3H;;;"}},
      {"no semicolon before the last line", {"110,1.,", "2.,3."}, 1, false, 2, {}},
      {"a Hollerith text running past the last line", {"212,99HAB;"}, 1, false, 1, {}},
      {"pointer 0", {"110,1.;"}, 0, false, 0, {}},
      {"pointer past the lines", {"110,1.;"}, 2, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<char> slots = Slots(c.lines);
    std::vector<std::string> parameters;
    const IGES2DSplitResult result =
        SplitIGES2DParameterRecord(slots.data(), static_cast<int>(c.lines.size()), c.first, parameters);
    EXPECT_EQ(c.complete, result.complete);
    EXPECT_EQ(c.lines_read, result.lines);
    if (c.complete) {
      EXPECT_EQ(c.parameters, parameters);
    }
  }
}

TEST(Iges2DText, Numbers) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1.5D2", 150.0},  {"1.5d-1", 0.15},  {"-2.D0", -2.0},     {"  3.0D+1", 30.0}, {"1.0E3", 1000.0},
      {".5D1", 5.0},     {"7D1", 70.0},     {"5HHELLO", 5.0},    {"D5", 0.0},        {"1.0D", 1.0},
      {"1.0Dx", 1.0},    {"", 0.0},         {"  -0.25 ", -0.25},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, ParseIGES2DReal(c.text)) << c.text;
  EXPECT_EQ(0, IGES2DValueToInt(std::nan("")));
  EXPECT_EQ(2147483647, IGES2DValueToInt(1e300));
  EXPECT_EQ(-2147483647 - 1, IGES2DValueToInt(-1e300));
  EXPECT_EQ(-3, IGES2DValueToInt(-3.9));
}

TEST(Iges2DText, TextStrings) {
  struct Case {
    const char* parameter;
    unsigned int characters;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {"5HHELLO", 5, "HELLO"},
      {"3H$45", 3, "\xC2\xB0" "45"},
      {"5HA~B$C", 5, "A\xC2\xB0" "B\xC2\xB0" "C"},
      {"5HHELLO", 3, "LLO"},                     // the last n characters, whatever the Hollerith count
      {"5HHELLO", 40, "5HHELLO"},                // more than there are: all of them
      {"5HHELLO", 0, ""},
      {"3H\xB0" "C1", 3, "\xC2\xB0" "C1"},       // a single-byte text read as Latin-1
      {"5H\xC3\xA9t\xC3\xA9", 5, "\xC3\xA9t\xC3\xA9"},  // a UTF-8 text stays as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    TestableIGES2D reader;
    CString text(c.parameter);
    reader.ProcessTextString(text, c.characters);
    EXPECT_STREQ(c.text, text.GetString());
  }
}
