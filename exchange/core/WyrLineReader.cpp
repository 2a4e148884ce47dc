#include "WyrLineReader.h"

#include <cstring>

WyrLineReader::WyrLineReader(FILE* file, size_t chunkSize) : m_file(file), m_buffer(chunkSize + 1) {}

WyrLineReader::WyrLineReader(FILE* file, size_t chunkSize, const std::vector<char>& alreadyRead)
    : m_file(file), m_buffer((chunkSize > alreadyRead.size() ? chunkSize : alreadyRead.size()) + 1) {
  if (!alreadyRead.empty()) std::memcpy(m_buffer.data(), alreadyRead.data(), alreadyRead.size());
  m_end = alreadyRead.size();
}

bool WyrLineReader::Refill() {
  if (m_atEnd) return false;
  const size_t rest = m_end - m_begin;
  if (m_begin > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_begin, rest);
  m_begin = 0;
  m_end = rest;
  // One byte always stays free for the terminating zero of a last line without its end.
  if (m_end + 1 >= m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
  const size_t got = std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - 1 - m_end, m_file);
  m_end += got;
  if (got == 0) {
    m_atEnd = true;
    m_readFailed = std::ferror(m_file) != 0;
    return false;
  }
  return true;
}

bool WyrLineReader::Next(const char*& line, size_t& length) {
  size_t searched = m_begin;
  for (;;) {
    char* start = m_buffer.data() + m_begin;
    auto* lf = static_cast<char*>(std::memchr(m_buffer.data() + searched, '\n', m_end - searched));
    if (lf) {
      length = static_cast<size_t>(lf - start);
      m_begin += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      start[length] = '\0';
      line = start;
      return true;
    }
    const size_t scanned = m_end - m_begin;
    if (!Refill()) break;
    searched = m_begin + scanned;
  }
  if (m_begin == m_end) return false;
  length = m_end - m_begin;
  char* start = m_buffer.data() + m_begin;
  m_begin = m_end;
  if (start[length - 1] == '\r') --length;
  start[length] = '\0';
  line = start;
  return true;
}
