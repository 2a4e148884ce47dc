#include <gtest/gtest.h>

#include <string>

#include "opennurbs_uuid.h"

TEST(UuidTest, TextFormRoundTripsAndRejectsJunk) {
  const ON_UUID mesh = ON_UuidFromString("4ED7D4E4-E947-11d3-BFE5-0010830122F0");
  ASSERT_TRUE(ON_UuidIsNotNil(mesh));
  EXPECT_EQ(mesh.Data1, 0x4ED7D4E4u);
  EXPECT_EQ(mesh.Data4[7], 0xF0);
  char text[37];
  EXPECT_STREQ(ON_UuidToString(mesh, text), "4ED7D4E4-E947-11D3-BFE5-0010830122F0");
  EXPECT_EQ(ON_UuidFromString("{4ed7d4e4-e947-11d3-bfe5-0010830122f0}"), mesh);
  for (const char* junk : {"", "4ED7D4E4", "4ED7D4E4-E947-11d3-BFE5-0010830122FZ", "{4ED7D4E4-E947-11d3-BFE5-0010830122F0"})
    EXPECT_TRUE(ON_UuidIsNil(ON_UuidFromString(junk))) << junk;
}

TEST(UuidTest, CreatedIdsAreNewAndOrdered) {
  ON_UUID a, b;
  ASSERT_TRUE(ON_CreateUuid(a));
  ASSERT_TRUE(ON_CreateUuid(b));
  EXPECT_NE(a, b);
  EXPECT_EQ(ON_UuidCompare(a, a), 0);
  EXPECT_EQ(ON_UuidCompare(a, b), -ON_UuidCompare(b, a));
  EXPECT_EQ(ON_UuidCompare(nullptr, &a), -1);
}

// Ids are ordered field by field as numbers: Data1, then Data2, then Data3, then the eight bytes
// of Data4 in order, each unsigned; an earlier field decides whatever the later ones say.
TEST(UuidTest, CompareOrdersFieldByFieldUnsigned) {
  struct Case {
    const char* lower;
    const char* higher;
  } cases[] = {
      {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000001"},  // last byte
      {"00000000-0000-0000-00FF-FFFFFFFFFFFF", "00000000-0000-0000-0100-000000000000"},  // Data4 bytes in order
      {"00000000-0000-0000-7F00-000000000000", "00000000-0000-0000-8000-000000000000"},  // bytes unsigned
      {"00000000-0000-0001-FFFF-FFFFFFFFFFFF", "00000000-0000-0002-0000-000000000000"},  // Data3 before Data4
      {"00000000-0000-7FFF-0000-000000000000", "00000000-0000-8000-0000-000000000000"},  // Data3 unsigned
      {"00000000-0001-FFFF-0000-000000000000", "00000000-0002-0000-0000-000000000000"},  // Data2 before Data3
      {"00000000-FFFE-0000-0000-000000000000", "00000000-FFFF-0000-0000-000000000000"},
      {"00000001-FFFF-FFFF-FFFF-FFFFFFFFFFFF", "00000002-0000-0000-0000-000000000000"},  // Data1 first
      {"7FFFFFFF-0000-0000-0000-000000000000", "80000000-0000-0000-0000-000000000000"},  // Data1 unsigned
      {"4ED7D4DB-E947-11D3-BFE5-0010830122F0", "4ED7D4DD-E947-11D3-BFE5-0010830122F0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lower) + " < " + c.higher);
    const ON_UUID lo = ON_UuidFromString(c.lower), hi = ON_UuidFromString(c.higher);
    EXPECT_EQ(ON_UuidCompare(lo, hi), -1);
    EXPECT_EQ(ON_UuidCompare(hi, lo), 1);
    EXPECT_EQ(ON_UuidCompare(&lo, &hi), -1);
    EXPECT_EQ(ON_UuidCompare(&hi, &lo), 1);
    EXPECT_TRUE(lo < hi);
    EXPECT_FALSE(hi < lo);
    EXPECT_NE(lo, hi);
    EXPECT_EQ(ON_UuidCompare(hi, ON_UuidFromString(c.higher)), 0);
  }
  const ON_UUID any = ON_UuidFromString("4ED7D4DB-E947-11D3-BFE5-0010830122F0");
  EXPECT_EQ(ON_UuidCompare(nullptr, nullptr), 0);
  EXPECT_EQ(ON_UuidCompare(&any, nullptr), 1);
  EXPECT_EQ(ON_UuidCompare(nullptr, &any), -1);
}
