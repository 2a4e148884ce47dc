#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "ParseFunctions.h"

TEST(ParseDoubleTest, ConvertsTheLongestValidPrefix) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5}, {"  -2e3xyz", -2000.0}, {"\t+.25\n", 0.25}, {"12,75", 12.0},
      {"abc", 0.0}, {"", 0.0},            {nullptr, 0.0},     {"-0", 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseDouble(c.text), c.value) << (c.text ? c.text : "(null)");
}

TEST(ParseDoubleTest, ReadsFortranExponents) {
  // D stands for E inside a number; anywhere else it ends the number like any other letter.
  const struct {
    const char* text;
    double value;
    size_t taken;  // characters converted
  } cases[] = {
      {"1.0D+01", 10.0, 7},   {"-2.5d-1 x", -0.25, 7}, {"3D2", 300.0, 3},     {"1.D3,", 1000.0, 4},
      {" .5D1", 5.0, 5},      {"1.0D", 1.0, 3},        {"1.0D+", 1.0, 3},     {"1.0D x", 1.0, 3},
      {"D+01", 0.0, 0},       {"1e2D3", 100.0, 3},     {"1.0E+01D2", 10.0, 7}, {"infD1", HUGE_VAL, 3},
      {"1.0D+999", HUGE_VAL, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const char* end = nullptr;
    EXPECT_DOUBLE_EQ(ParseDouble(c.text, &end), c.value);
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.taken);
    EXPECT_DOUBLE_EQ(ParseDouble(c.text), c.value);
  }
}

TEST(CopySubstringTest, CopiesInclusiveRangeCutAtTheEnd) {
  const struct {
    const char* source;
    unsigned int first, last;
    const char* expected;
  } cases[] = {
      {"G01X10", 1, 2, "01"}, {"G01X10", 4, 99, "10"}, {"G01X10", 0, 0, "G"}, {"G01X10", 5, 5, "0"},
      {"G01X10", 6, 9, ""},   {"G01X10", 3, 2, ""},    {"", 0, 3, ""},       {nullptr, 0, 3, ""},
  };
  for (const auto& c : cases) {
    // The buffer is exactly as large as the caller must make it; a guard byte follows.
    const size_t size = c.last >= c.first ? c.last - c.first + 2 : 1;
    std::string buffer(size + 1, '#');
    CopySubstring(c.source, c.first, c.last, &buffer[0]);
    EXPECT_STREQ(buffer.c_str(), c.expected) << c.first << ".." << c.last;
    EXPECT_EQ(buffer[size], '#') << "wrote past the buffer for " << c.first << ".." << c.last;
  }
}
