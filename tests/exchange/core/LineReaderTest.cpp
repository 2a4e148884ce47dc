#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "WyrLineReader.h"

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Every line the reader gives for text, read in chunks of chunkSize bytes (small chunks put the
// line ends at the edges of what was read).
std::vector<std::string> ReadLines(const std::string& text, size_t chunkSize) {
  std::unique_ptr<FILE, FileCloser> file(std::tmpfile());
  std::fwrite(text.data(), 1, text.size(), file.get());
  std::rewind(file.get());
  WyrLineReader reader(file.get(), chunkSize);
  std::vector<std::string> lines;
  const char* line = nullptr;
  size_t length = 0;
  while (reader.Next(line, length)) lines.emplace_back(line, length);
  return lines;
}

}  // namespace

TEST(LineReaderTest, EndsLinesAtLfCrLfAndCrAloneInOldMacFilesAndSkipsAByteOrderMark) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    std::string text;
    Lines lines;
  } cases[] = {
      {"LF", "a\nbb\n\nccc\n", {"a", "bb", "", "ccc"}},
      {"CR LF", "a\r\nbb\r\n\r\nccc\r\n", {"a", "bb", "", "ccc"}},
      {"CR alone", "a\rbb\r\rccc\r", {"a", "bb", "", "ccc"}},
      {"a CR inside a line of an LF file is data", "a\nb\rc\nd\r\n", {"a", "b\rc", "d"}},
      {"CRs before an LF are one end", "a\r\r\nb", {"a", "b"}},
      {"last line without its end", "a\nb", {"a", "b"}},
      {"last line ends in CR", "a\nb\r", {"a", "b"}},
      {"byte order mark", "\xEF\xBB\xBFsolid x\r\nendsolid\r\n", {"solid x", "endsolid"}},
      {"byte order mark alone", "\xEF\xBB\xBF", {}},
      {"a mark later is text", "a\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
      {"part of a mark", "\xEF\xBBx\n", {"\xEF\xBBx"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases)
    for (size_t chunk : {1, 2, 3, 5, 64}) EXPECT_EQ(ReadLines(c.text, chunk), c.lines) << c.name << ", chunk " << chunk;
}

TEST(LineReaderTest, ReadsALongCrOnlyFileWhole) {
  // Many short lines that never meet an LF: every line is found, however the chunks fall.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("v " + std::to_string(i));
    text += expected.back() + '\r';
  }
  EXPECT_EQ(ReadLines(text, 4096), expected);
}
