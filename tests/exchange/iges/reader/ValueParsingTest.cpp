// Free-format field parsing and the Global section.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestLocale.h"
#include "WyrIGESGlobalSelection.h"
#include "gsCValue.h"

namespace {

struct IntegerCase {
  const char* text;
  int result;
  int value;
};

TEST(IgesValueParsing, IntegerFields) {
  const IntegerCase cases[] = {
      {"12,34", 3, 12},    {"  -7,", 5, -7},      {",5", 1, 0},  // empty field
      {"5;", -1, 5},       {"5", -1, 5},          {"", -1, 0},   {";", -1, 0},
      {"\n 8,", 4, 8},     {"12\n3,", 3, 12},    // a line feed ends a number
      {"99999999999,", 12, 2147483647},          // kept within an int
  };
  for (const IntegerCase& c : cases) {
    gsCValue value(3.5);
    EXPECT_EQ(c.result, value.ParseInteger(c.text, ',', ';')) << c.text;
    EXPECT_EQ(gsCValue::kInteger, value.Kind()) << c.text;
    EXPECT_EQ(c.value, value.Integer()) << c.text;
  }
}

struct RealCase {
  const char* text;
  int result;
  double value;
};

TEST(IgesValueParsing, RealFieldsReadDExponentsAndIgnoreTheLocale) {
  CommaLocale locale;
  const RealCase cases[] = {
      {"1.5D3,", 6, 1500.0}, {"1.5E3,", 6, 1500.0}, {"2.5d-1,", 7, 0.25},
      {"-4.,", 4, -4.0},     {"1.0;", -1, 1.0},     {"7", -1, 7.0},
  };
  for (const RealCase& c : cases) {
    gsCValue value;
    EXPECT_EQ(c.result, value.ParseReal(c.text, ',', ';')) << c.text;
    EXPECT_DOUBLE_EQ(c.value, value.Real()) << c.text;
  }
  // An empty field leaves the number the value held.
  gsCValue value(2.5);
  EXPECT_EQ(1, value.ParseReal(",", ',', ';'));
  EXPECT_DOUBLE_EQ(2.5, value.Real());
}

TEST(IgesValueParsing, NumbersAreReadWholeWhateverTheirLength) {
  // Fields of many digits, as "%.150f" writes a small number, around the length of a buffer that
  // holds the usual numbers: every digit counts.
  for (const size_t length : {127, 128, 129, 300}) {
    SCOPED_TRACE(length);
    const std::string integer = std::string(length - 2, '0') + "42";
    const std::string real = "0." + std::string(length - 4, '0') + "15";
    const std::string realWithExponent = "1." + std::string(length - 6, '0') + "D+02";
    gsCValue value;
    EXPECT_EQ(static_cast<int>(length) + 1, value.ParseInteger((integer + ",").c_str(), ',', ';'));
    EXPECT_EQ(42, value.Integer());
    EXPECT_EQ(-1, value.ParseReal((real + ";").c_str(), ',', ';'));
    EXPECT_DOUBLE_EQ(1.5 * std::pow(10.0, -static_cast<double>(length - 3)), value.Real());
    EXPECT_EQ(static_cast<int>(length) + 1, value.ParseReal((realWithExponent + ",").c_str(), ',', ';'));
    EXPECT_DOUBLE_EQ(100.0, value.Real());
  }
}

struct StringCase {
  const char* text;
  int result;
  const char* value;
};

TEST(IgesValueParsing, HollerithStrings) {
  const StringCase cases[] = {
      {"3HABC,", 6, "ABC"},
      {" 3HA,C,x", 7, "A,C"},       // delimiters inside the string are characters
      {"3HA\nBC,", 7, "ABC"},       // line feeds are skipped and not counted
      {"3HABC;", -1, "ABC"},        // the last field of the record
      {"3HABC   ,", 9, "ABC"},      // blanks before the delimiter
      {"5HAB", -1, "AB"},           // the text ends inside the string
      {"0H,", 3, ""},
      {"ABC,", -2, ""},             // not a Hollerith string
      {"3,1HX,", -2, ""},           // no 'H' before the field ends
      {"-1HX,", -2, ""},
      {",", 1, "old"},              // empty: the value stays
      {"", -1, "old"},
  };
  for (const StringCase& c : cases) {
    gsCValue value("old");
    EXPECT_EQ(c.result, value.ParseString(c.text, ',', ';')) << c.text;
    EXPECT_STREQ(c.value, value.String()) << c.text;
  }
}

TEST(IgesValueParsing, HugeHollerithCountReadsOnlyWhatIsThere) {
  gsCValue value;
  EXPECT_EQ(-1, value.ParseString("2000000000HAB", ',', ';'));
  EXPECT_STREQ("AB", value.String());
}

TEST(IgesValueParsing, ValuesCopyTheirStrings) {
  gsCValue original("text");
  gsCValue copy(original);
  original.SetString("other");
  EXPECT_STREQ("text", copy.String());
  copy = original;
  EXPECT_STREQ("other", copy.String());
  copy.SetReal(1.0);  // a number replaces the string
  EXPECT_EQ(gsCValue::kReal, copy.Kind());
  EXPECT_STREQ("", copy.String());
}

// The Global section --------------------------------------------------------------------------

// A Global text of parameters 1-24 with the given ones replaced, in the form the reader passes.
std::string GlobalText(const std::string& parameters) { return parameters + "\n"; }

TEST(IgesGlobalSection, DefaultsWhenTheSectionEndsEarly) {
  WyrIGESGlobalSelection global;
  ASSERT_EQ(0, global.Parse(GlobalText(",,4HTEST,8Htest.igs,3HSYS,3HPRE,32,38,6,308,15,3HRCV,1.0;").c_str()));
  EXPECT_STREQ("SYS", global.GetSystemId());
  EXPECT_STREQ("PRE", global.GetPreprocessorVersion());
  EXPECT_EQ(2, global.GetUnitsFlag());
  EXPECT_STREQ("MM", global.GetUnitsName());
  EXPECT_DOUBLE_EQ(0.1, global.GetResolution());
  EXPECT_STREQ("Unknown", global.GetAuthor());
  EXPECT_STREQ("Unknown", global.GetOrganization());
  EXPECT_EQ(',', global.ParameterDelimiter());
  EXPECT_EQ(';', global.RecordDelimiter());
}

TEST(IgesGlobalSection, DelimitersFromTheFirstTwoParameters) {
  WyrIGESGlobalSelection global;
  ASSERT_EQ(0, global.Parse("1H/,1H#/4HTEST/8Htest.igs/3HSYS/3HPRE/32/38/6/308/15/3HRCV/1.0/1/2HIN/1/0.1/4H1234/"
                            "0.02/10.0/2HME/2HUS/11/0#\n"));
  EXPECT_EQ('/', global.ParameterDelimiter());
  EXPECT_EQ('#', global.RecordDelimiter());
  EXPECT_EQ(1, global.GetUnitsFlag());
  EXPECT_DOUBLE_EQ(0.02, global.GetResolution());
  EXPECT_STREQ("ME", global.GetAuthor());
  EXPECT_STREQ("US", global.GetOrganization());
}

TEST(IgesGlobalSection, ParametersAfterTheTwentyFourthAreNotRead) {
  // Files of later IGES versions add a modification date (25) and an application protocol (26);
  // whatever stands there, even a string that is not one, is not read.
  const std::string first24 = ",,4HTEST,8Htest.igs,3HSYS,3HPRE,32,38,6,308,15,3HRCV,1.0,1,2HIN,1,0.1,4H1234,0.02,10.0,"
                              "2HME,2HUS,11,3";
  for (const char* after : {";", ",15H20240101.120000,5HAP214;", ",NOT A STRING,;"}) {
    SCOPED_TRACE(after);
    WyrIGESGlobalSelection global;
    ASSERT_EQ(0, global.Parse(GlobalText(first24 + after).c_str()));
    EXPECT_STREQ("US", global.GetOrganization());
    ASSERT_NE(nullptr, global.GetParameter(24));
    EXPECT_EQ(3, global.GetParameter(24)->Integer());
    EXPECT_EQ(nullptr, global.GetParameter(25));
  }
}

TEST(IgesGlobalSection, EmptyFieldsAndExponents) {
  struct Case {
    const char* text;
    int unitsFlag;
    double resolution;
    const char* author;
  };
  const Case cases[] = {
      // empty G14 gives 0, empty G19 keeps 0.1
      {",,,,,,,,,,,,,,,,,,,,;", 0, 0.1, "Unknown"},
      // 1.5D3 and 1.5E3 read alike; a D in a later string stays
      {",,,,,,,,,,,,1.0,2,2HMM,1,0.5,4HDATE,1.5D3,1.0,3HD.D,;", 2, 1500.0, "D.D"},
      {",,,,,,,,,,,,1.0,2,2HMM,1,0.5,4HDATE,1.5E3,1.0,3HD.D,;", 2, 1500.0, "D.D"},
      // an early file that ends after a string parameter: the string is kept
      {",,4HTEST,8Htest.igs,3HSYS,3HPRE,32,38,6,308,15,3HRCV,1.0,1,2HIN,1,0.5,4HDATE,0.5,1.0,2HME;", 1, 0.5, "ME"},
  };
  for (const Case& c : cases) {
    WyrIGESGlobalSelection global;
    ASSERT_EQ(0, global.Parse(GlobalText(c.text).c_str())) << c.text;
    EXPECT_EQ(c.unitsFlag, global.GetUnitsFlag()) << c.text;
    EXPECT_DOUBLE_EQ(c.resolution, global.GetResolution()) << c.text;
    EXPECT_STREQ(c.author, global.GetAuthor()) << c.text;
  }
}

TEST(IgesGlobalSection, StringsAcrossLinesAndBadStrings) {
  WyrIGESGlobalSelection global;
  // The text of a string continues on the next line.
  ASSERT_EQ(0, global.Parse(",,4HTEST,8Htest.igs,10HSYS\nTEM-ABC,3HPRE;\n"));
  EXPECT_STREQ("SYSTEM-ABC", global.GetSystemId());
  // A string parameter that is not a Hollerith string fails the section.
  EXPECT_EQ(-1, global.Parse(",,TEST,;\n"));
  // So does a failed delimiter.
  EXPECT_EQ(-1, global.Parse("X,;\n"));
}

// A Hollerith count that runs past its field (the counted characters hold a delimiter, the count
// does not end at one): the string up to that delimiter, and the fields after it as written. Any
// other wrong count still fails the section.
TEST(IgesGlobalSection, HollerithCountsRunningPastTheirField) {
  struct Case {
    const char* what;
    std::string text;
    const char* fileName;  // G4
    const char* systemId;  // G5
    const char* author;    // G21
    int unitsFlag;
    double resolution;
  };
  // Rhino 2022: 38H before a 32-character file name, the rest of its line blank.
  const std::string rhino = std::string("1H,,1H;,,") + std::string(63, ' ') + "\n" +
                            "38HC:\\Users\\PP\\Desktop\\testfile.igs," + std::string(36, ' ') + "\n" +
                            "26HRhinoceros ( Jul 27 2022 ),31HTrout Lake IGES 012 Jul 27 2022,\n" +
                            "32,38,6,308,15,,1.0,2,2HMM,1,0.01,15H20240101.120000,0.001,100.0,3HAnn,,11,0;\n";
  const Case cases[] = {
      {"Rhino 2022's file name", rhino, "C:\\Users\\PP\\Desktop\\testfile.igs", "Rhinoceros ( Jul 27 2022 )", "Ann",
       2, 0.001},
      {"within a line",
       ",,4HTEST,12HA.igs,6HSYSTEM,3HPRE,32,38,6,308,15,,1.0,4,2HFT,1,0.5,4HDATE,0.02,1.0,2HME,;\n", "A.igs",
       "SYSTEM", "ME", 4, 0.02},
      {"up to the record delimiter",
       ",,4HTEST,5HA.igs,6HSYSTEM,3HPRE,32,38,6,308,15,,1.0,1,2HIN,1,0.5,4HDATE,0.02,1.0,20HME;\n", "A.igs",
       "SYSTEM", "ME", 1, 0.02},
      {"a count that fits, a delimiter inside",
       ",,4HTEST,5HA,igs,6HSYSTEM,3HPRE,32,38,6,308,15,,1.0,1,2HIN,1,0.5,4HDATE,0.02,1.0,2HME,;\n", "A,igs",
       "SYSTEM", "ME", 1, 0.02},
  };
  for (const Case& c : cases) {
    WyrIGESGlobalSelection global;
    ASSERT_EQ(0, global.Parse(c.text.c_str())) << c.what;
    const char* fileName = global.GetParameter(4)->String();
    EXPECT_STREQ(c.fileName, fileName) << c.what;
    EXPECT_STREQ(c.systemId, global.GetSystemId()) << c.what;
    EXPECT_STREQ(c.author, global.GetAuthor()) << c.what;
    EXPECT_EQ(c.unitsFlag, global.GetUnitsFlag()) << c.what;
    EXPECT_DOUBLE_EQ(c.resolution, global.GetResolution()) << c.what;
  }
  // A count too short for its string still fails the section.
  WyrIGESGlobalSelection global;
  EXPECT_EQ(-1, global.Parse(",,4HTEST,8Htest.igs,2HSYSTEM,3HPRE;\n"));
}

}  // namespace
