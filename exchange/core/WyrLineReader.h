#pragma once
// Reads an open file line by line: whole lines of any length, ended by LF or CR LF (the CR is not
// part of the line). The last line may lack its end.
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

  FILE* m_file;
  std::vector<char> m_buffer;
  size_t m_begin = 0;  // first unread byte
  size_t m_end = 0;    // end of the bytes read
  bool m_atEnd = false;
  bool m_readFailed = false;
};
