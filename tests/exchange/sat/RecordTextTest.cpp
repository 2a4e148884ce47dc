// The mesh writer's record templates are filled in without printf: the text must be printf's, in
// any locale.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "SATRecordText.h"
#include "TestLocale.h"

namespace {

std::string Filled(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Filled(const char* format, ...) {
  std::string out = "<";
  va_list args;
  va_start(args, format);
  AppendRecordText(out, format, args);
  va_end(args);
  return out;
}

std::string Printed(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  return std::string("<") + text;
}

}  // namespace

TEST(RecordTextTest, NumbersAsPrintfWritesThem) {
  const double values[] = {0.0,   -0.0,   0.5,     -0.5,   1e-7,  -1e-7,   5e-7,  -5e-7, 1.5e-6, 2.5e-6,
                           0.1,   1234567.8900005, 1e300,  -1e300, 0.75294117647058822,
                           std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  std::vector<std::string> expected;  // printf's text in the "C" locale
  for (double value : values) expected.push_back(Printed(value));
  CommaLocale comma;  // where printf itself would write commas
  ASSERT_TRUE(comma.Active());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Filled("%f", values[i]), expected[i]) << values[i];
  EXPECT_EQ(Filled("-%d edge $%d $%d %s #", 12, -1, 2147483647, "forward"), "<-12 edge $-1 $2147483647 forward #");
  EXPECT_EQ(Filled("-%d point $-1 %f %f %f #", 22, 0.5, 1.25, -3.0), "<-22 point $-1 0.500000 1.250000 -3.000000 #");
}
