// The file type a path is opened and saved by: what follows its last ".", whatever comes before.
#include <gtest/gtest.h>

#include "ZynViewerDoc.h"

TEST(FileTypeTest, TheTextAfterTheLastDotInLowerCase) {
  const struct {
    const char* path;
    const char* type;
  } cases[] = {
      {"/home/u/cube.stl", "stl"},
      {"/home/u/CUBE.STL", "stl"},
      {"/home/u/cube.stl.zyn", "zyn"},
      {"/home/u/.Zyn", "zyn"},
      {"/home/u/cube.", ""},
      {"/home/u/Cube", "/home/u/cube"},  // no dot: the whole path
      {"/home/u/models.V2/cube", "v2/cube"},  // a dot in a folder name counts too
      {"/home/u/models.v2/cube.stl", "stl"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileTypeOf(c.path), c.type) << c.path;
}
