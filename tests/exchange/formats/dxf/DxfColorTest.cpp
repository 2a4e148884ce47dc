// Colour numbers of the AutoCAD Color Index.
#include <gtest/gtest.h>

#include <cmath>

#include "AciColorTable.h"
#include "WyrDXF.h"

TEST(DxfColorTest, ColoursBecomeTheLowestNumberOrByLayer) {
  struct Case {
    uint32_t color;
    int number;
  } cases[] = {
      {0x008080FF, 11},  // red 255, green 128, blue 128
      {0x00030201, 256},
      {0xFFFFFFFF, 7},   // the top byte is ignored; white is 7 before 255
      {0x000000FF, 1},   // red is 1 before 10
      {0x00FFFF00, 4},   // cyan
      {0x00808080, 8},
      {0x0040A600, 112},
      {0x0053A600, 256},  // what the hue rule would give for 112
      {0x00000000, 256},  // black has no number
      {0x00545454, 250},
      {0x00DDDDDD, 254},
  };
  for (const Case& c : cases) EXPECT_EQ(WyrDXF::GetColorNumber(c.color), c.number) << std::hex << c.color;
}

TEST(DxfColorTest, TableRows) {
  struct Row {
    int number, red, green, blue;
  } rows[] = {
      {1, 255, 0, 0},     {2, 255, 255, 0},   {3, 0, 255, 0},     {4, 0, 255, 255},  {5, 0, 0, 255},
      {6, 255, 0, 255},   {7, 255, 255, 255}, {8, 128, 128, 128}, {9, 192, 192, 192}, {10, 255, 0, 0},
      {11, 255, 128, 128}, {12, 166, 0, 0},   {13, 166, 83, 83},  {14, 128, 0, 0},   {16, 77, 0, 0},
      {18, 38, 0, 0},     {19, 38, 19, 19},   {20, 255, 64, 0},   {50, 255, 255, 0}, {112, 0, 166, 64},
      {122, 0, 166, 124},  {244, 128, 0, 32},  {249, 38, 19, 24},  {250, 84, 84, 84}, {255, 255, 255, 255},
      // 130: hue 180 (cyan), 170: hue 240 (blue), 210: hue 300 (magenta), 81: hue 105, value 1, half saturated
      {130, 0, 255, 255}, {170, 0, 0, 255},   {210, 255, 0, 255}, {81, 159, 255, 128},
  };
  for (const Row& r : rows) {
    const AciColor c = AciColorOfNumber(r.number);
    EXPECT_EQ(c.red, r.red) << r.number;
    EXPECT_EQ(c.green, r.green) << r.number;
    EXPECT_EQ(c.blue, r.blue) << r.number;
  }
}

TEST(DxfColorTest, EveryNumberLeadsBackToItsFirstHolder) {
  for (int n = 1; n <= 255; ++n) {
    const AciColor c = AciColorOfNumber(n);
    const uint32_t color = static_cast<uint32_t>(c.red) | static_cast<uint32_t>(c.green) << 8 |
                           static_cast<uint32_t>(c.blue) << 16;
    const int found = WyrDXF::GetColorNumber(color);
    EXPECT_LE(found, n);
    const AciColor back = AciColorOfNumber(found);
    EXPECT_TRUE(back.red == c.red && back.green == c.green && back.blue == c.blue) << n;
  }
}

// Every row of the table, against a conversion of its own: 1-9 the named colours, 10-249 the hue
// rule (computed here in floating point, the standard HSV to RGB conversion rounded half up) with
// 112 the one exception, 250-255 the six greys.
TEST(DxfColorTest, EveryRowFollowsTheNamedColoursTheHueRuleAndTheGreys) {
  struct Rgb {
    int red, green, blue;
  };
  auto hueRule = [](int number) {
    const int g = (number - 10) / 10, k = (number - 10) % 10;
    const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const double v = values[k / 2], s = (k % 2 == 0) ? 1.0 : 0.5, h = 15.0 * g / 60.0;
    const double c = v * s, x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0)), m = v - c;
    double r = 0, gr = 0, b = 0;
    switch (static_cast<int>(h)) {
      case 0: r = c, gr = x; break;
      case 1: r = x, gr = c; break;
      case 2: gr = c, b = x; break;
      case 3: gr = x, b = c; break;
      case 4: r = x, b = c; break;
      default: r = c, b = x; break;
    }
    // Half up; the small allowance keeps exact halves (127.5) from falling below in binary.
    auto scale = [](double u) { return static_cast<int>(std::floor(u * 255.0 + 0.5 + 1e-9)); };
    return Rgb{scale(r + m), scale(gr + m), scale(b + m)};
  };
  const Rgb named[10] = {{0, 0, 0},     {255, 0, 0},     {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                         {0, 0, 255},   {255, 0, 255},   {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  const int greys[6] = {84, 118, 152, 187, 221, 255};
  for (int n = 1; n <= 255; ++n) {
    Rgb expected{};
    if (n < 10) expected = named[n];
    else if (n == 112) expected = {0, 166, 64};
    else if (n < 250) expected = hueRule(n);
    else expected = {greys[n - 250], greys[n - 250], greys[n - 250]};
    const AciColor c = AciColorOfNumber(n);
    EXPECT_EQ(c.red, expected.red) << n;
    EXPECT_EQ(c.green, expected.green) << n;
    EXPECT_EQ(c.blue, expected.blue) << n;
  }
  EXPECT_EQ(hueRule(112).blue, 83);  // the rule's own value, which the table does not take
}
