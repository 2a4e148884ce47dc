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
  m_nextLf = m_nextCr = kUnknown;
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

size_t WyrLineReader::FindByte(char c, size_t from, size_t& found) {
  if (found != kUnknown && found >= from) return found;
  const void* hit = std::memchr(m_buffer.data() + from, c, m_end - from);
  found = hit ? static_cast<size_t>(static_cast<const char*>(hit) - m_buffer.data()) : m_end;
  return found;
}

size_t WyrLineReader::FindLineEnd(size_t from) {
  const size_t lf = FindByte('\n', from, m_nextLf);
  if (m_loneCrIsData) return lf;
  const size_t cr = FindByte('\r', from, m_nextCr);
  return cr < lf ? cr : lf;
}

void WyrLineReader::SkipByteOrderMark() {
  static const char kMark[] = "\xEF\xBB\xBF";
  while (m_end - m_begin < 3 && Refill()) {
  }
  m_startChecked = true;
  if (m_end - m_begin >= 3 && std::memcmp(m_buffer.data() + m_begin, kMark, 3) == 0) m_begin += 3;
  m_loneCrIsData = std::memchr(m_buffer.data() + m_begin, '\n', m_end - m_begin) != nullptr;
}

bool WyrLineReader::Next(const char*& line, size_t& length) {
  if (!m_startChecked) SkipByteOrderMark();
  size_t searched = m_begin;
  for (;;) {
    const size_t end = FindLineEnd(searched);
    if (end < m_end) {
      // CRs are one end with an LF that follows them; an end at the last byte read may go on.
      size_t after = end;
      while (after < m_end && m_buffer[after] == '\r') ++after;
      if (after == m_end && !m_atEnd) {
        const size_t offset = end - m_begin;
        Refill();  // moves the unread bytes to the front, whether or not more came
        searched = m_begin + offset;
        continue;
      }
      char* start = m_buffer.data() + m_begin;
      length = end - m_begin;
      if (after < m_end && m_buffer[after] == '\n')
        m_begin = after + 1;
      else
        m_begin = end + 1;  // a CR alone ends this line; further CRs are empty lines
      while (length > 0 && start[length - 1] == '\r') --length;  // CRs kept as data before an LF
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
  while (length > 0 && start[length - 1] == '\r') --length;
  start[length] = '\0';
  line = start;
  return true;
}
