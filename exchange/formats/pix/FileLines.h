#pragma once
// Reads whole lines (any length; LF, CR LF or CR alone ends a line, and CRs directly before an LF
// belong to its end) straight from a FILE, without reading ahead beyond the end of the line (but
// for the CRs of empty lines after a CR alone), so that the file can be handed from one function
// to another between lines. A UTF-8 byte order mark at the very start of the file is skipped.
// Internal to the library.
#include <cstddef>
#include <cstdio>
#include <string>

class FileLines {
 public:
  explicit FileLines(FILE* file) : m_file(file) {}
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

  // Reads the next line; false at the end of the file or on a read error.
  bool Next();
  // The line Next read, without its end, zero-terminated; the caller may change it in place.
  char* Line() { return &m_line[0]; }
  // True when the line (up to a zero byte) is exactly text.
  bool Is(const char* text) const;
  // Reads and drops count lines; false when the file ends first.
  bool Skip(int count);
  bool Failed() const { return std::ferror(m_file) != 0; }

 private:
  // At the start of the file: reads past a byte order mark, or goes back to the start.
  void SkipByteOrderMark();

  FILE* m_file;
  std::string m_line;
  size_t m_emptyLinesAhead = 0;  // CRs alone already read after the end of the last line
  bool m_started = false;
};
