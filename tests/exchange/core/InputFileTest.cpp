// The sizes readers check counts against: a regular file's rest, a pipe's unknown size, and the
// read buffer each gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "ScratchDirectory.h"
#include "WyrInputFile.h"

TEST(InputFileTest, RegularFileSizesCountFromThePosition) {
  ScratchDirectory dir;
  const std::string path = dir.Path("ten.txt");
  std::ofstream(path) << "0123456789";
  WyrInputFile file(path.c_str());
  ASSERT_NE(file.get(), nullptr);
  EXPECT_EQ(WyrFileSize(file.get()), 10);
  EXPECT_EQ(WyrBytesLeft(file.get()), 10);
  ASSERT_EQ(std::fseek(file.get(), 4, SEEK_SET), 0);
  EXPECT_EQ(WyrBytesLeft(file.get()), 6);
  ASSERT_EQ(std::fseek(file.get(), 20, SEEK_SET), 0);  // past the end: nothing left, never negative
  EXPECT_EQ(WyrBytesLeft(file.get()), 0);
  EXPECT_TRUE(file.Rewind());
  EXPECT_EQ(std::fgetc(file.get()), '0');
}

TEST(InputFileTest, APipeHasNoKnownRestAndCannotBeRewound) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "abc", 3), 3);
  ::close(ends[1]);
  FILE* pipe = ::fdopen(ends[0], "rb");
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(WyrBytesLeft(pipe), -1);
  EXPECT_EQ(WyrReadBufferSize(WyrBytesLeft(pipe), 16, 1024), 1024u);
  std::fclose(pipe);
}

TEST(InputFileTest, ReadBufferFitsTheRestWithinItsBounds) {
  struct Case {
    int64_t bytesLeft;
    size_t expected;
  } cases[] = {{-1, 1024}, {0, 16}, {15, 16}, {16, 17}, {500, 501}, {1023, 1024}, {1 << 30, 1024}};
  for (const Case& c : cases) EXPECT_EQ(WyrReadBufferSize(c.bytesLeft, 16, 1024), c.expected) << c.bytesLeft;
}

TEST(InputFileTest, AMissingFileOpensNothing) {
  ScratchDirectory dir;
  WyrInputFile file(dir.Path("missing").c_str());
  EXPECT_EQ(file.get(), nullptr);
  EXPECT_FALSE(file.Rewind());
}
