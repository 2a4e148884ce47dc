#pragma once
// Reads an open file line by line: whole lines of any length, ended by LF or CR LF, or by CR alone in
// a file whose first bytes read hold no LF (an old Mac file); the end is not part of the line. In a
// file of LF ends a CR that no LF follows is data (some writers leave one inside a record), and CRs
// directly before an LF belong to that LF's end. A UTF-8 byte order mark at the start of the file is
// skipped. The last line may lack its end.
#include <cstddef>
#include <cstdio>
#include <vector>

class WyrLineReader {
 public:
  explicit WyrLineReader(FILE* file, size_t chunkSize = size_t{1} << 18);
  // Reads the bytes already taken from the file (from a pipe, which cannot go back) first, then the
  // rest of the file.
  WyrLineReader(FILE* file, size_t chunkSize, const std::vector<char>& alreadyRead);

  // The next line, zero-terminated, valid until the next call; false at the end of the file or
  // after a read error.
  bool Next(const char*& line, size_t& length);
  bool ReadFailed() const { return m_readFailed; }

 private:
  // Moves the unread rest to the front and reads more, growing the buffer when a line fills it.
  bool Refill();
  // The first line end (LF or CR) at or after from, or m_end when the bytes read hold none.
  size_t FindLineEnd(size_t from);
  // The first byte c at or after from, or m_end; remembered, so that each end is looked for once
  // per byte read even in a file that holds only the other.
  size_t FindByte(char c, size_t from, size_t& found);
  // Skips a byte order mark at the very start, once enough bytes are read to tell.
  void SkipByteOrderMark();

  static constexpr size_t kUnknown = static_cast<size_t>(-1);

  FILE* m_file;
  std::vector<char> m_buffer;
  size_t m_begin = 0;  // first unread byte
  size_t m_end = 0;    // end of the bytes read
  size_t m_nextLf = kUnknown;
  size_t m_nextCr = kUnknown;
  bool m_atEnd = false;
  bool m_readFailed = false;
  bool m_startChecked = false;
  bool m_loneCrIsData = false;  // decided at the start of the file
};
