#include "FileLines.h"

#include <cstring>

void FileLines::SkipByteOrderMark() {
  static const unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  size_t matched = 0;
  int c;
  while (matched < sizeof kMark && (c = getc_unlocked(m_file)) == kMark[matched]) ++matched;
  if (matched == sizeof kMark) return;
  if (matched == 0) {
    if (c != EOF) ungetc(c, m_file);
  } else {
    std::fseek(m_file, 0, SEEK_SET);  // part of a mark: the text starts with those bytes
  }
}

bool FileLines::Next() {
  if (!m_started) {
    m_started = true;
    if (std::ftell(m_file) == 0) SkipByteOrderMark();
  }
  m_line.clear();
  if (m_emptyLinesAhead > 0) {
    --m_emptyLinesAhead;
    return true;
  }
  int c;
  while ((c = getc_unlocked(m_file)) != EOF && c != '\n' && c != '\r') m_line += static_cast<char>(c);
  if (c == '\r') {
    // CRs directly before an LF belong to its end ("\r\n", "\r\r\n"); each further CR alone ends
    // an empty line.
    size_t moreCrs = 0;
    int next;
    while ((next = getc_unlocked(m_file)) == '\r') ++moreCrs;
    if (next != '\n') {
      if (next != EOF) ungetc(next, m_file);
      m_emptyLinesAhead = moreCrs;
    }
  }
  return c != EOF || !m_line.empty() ? !std::ferror(m_file) : false;
}

bool FileLines::Is(const char* text) const { return std::strcmp(m_line.c_str(), text) == 0; }

bool FileLines::Skip(int count) {
  for (int i = 0; i < count; ++i)
    if (!Next()) return false;
  return true;
}
