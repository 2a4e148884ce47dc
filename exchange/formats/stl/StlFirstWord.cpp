#include "StlFirstWord.h"

#include <cstring>

namespace {

// White space as the "C" locale's isspace sees it.
inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(const char* word, size_t length, const char* keyword) {
  if (std::strlen(keyword) != length) return false;
  for (size_t i = 0; i < length; ++i)
    if (Lower(word[i]) != keyword[i]) return false;
  return true;
}

// The first LF or CR in [p, end), or nullptr: either ends a line (CR alone in old Mac files).
const uint8_t* FindLineEnd(const uint8_t* p, const uint8_t* end) {
  const auto* lf = static_cast<const uint8_t*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
  const uint8_t* crEnd = lf ? lf : end;
  const auto* cr = static_cast<const uint8_t*>(std::memchr(p, '\r', static_cast<size_t>(crEnd - p)));
  return cr ? cr : lf;
}

}  // namespace

StlKeyword StlLineKeyword(const char* line, size_t length) {
  size_t i = 0;
  while (i < length && IsSpace(static_cast<unsigned char>(line[i]))) ++i;
  size_t end = i;
  // A zero byte ends the word, as it ends a C string.
  while (end < length && line[end] != '\0' && !IsSpace(static_cast<unsigned char>(line[end]))) ++end;
  const char* word = line + i;
  const size_t n = end - i;
  if (EqualsNoCase(word, n, "facet")) return StlKeyword::Facet;
  if (EqualsNoCase(word, n, "solid")) return StlKeyword::Solid;
  if (EqualsNoCase(word, n, "endsolid") || EqualsNoCase(word, n, "end")) return StlKeyword::EndSolid;
  return StlKeyword::Other;
}

bool StlFacetScanner::Feed(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  // A UTF-8 byte order mark at the very start of the file is no part of the first word.
  static const uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
  while (m_startBytes < sizeof kByteOrderMark && p < end && *p == kByteOrderMark[m_startBytes]) {
    ++p;
    ++m_startBytes;
  }
  if (p < end) m_startBytes = sizeof kByteOrderMark;  // past the start
  while (p < end && !m_found) {
    if (m_state == State::RestOfLine) {
      const uint8_t* lineEnd = FindLineEnd(p, end);
      if (!lineEnd) return m_found;
      p = lineEnd + 1;
      m_state = State::LineStart;
      continue;
    }
    const uint8_t c = *p++;
    if (m_state == State::LineStart) {
      if (IsSpace(c)) continue;  // a line end here starts the next line just the same
      m_state = State::InWord;
      m_wordLength = 0;
    }
    const bool wordEnds = c == '\0' || IsSpace(c);
    if (!wordEnds) {
      if (m_wordLength == sizeof m_word) {
        m_state = State::RestOfLine;  // longer than "facet"
      } else {
        m_word[m_wordLength++] = static_cast<char>(c);
      }
      continue;
    }
    m_found = EqualsNoCase(m_word, m_wordLength, "facet");
    m_state = (c == '\n' || c == '\r') ? State::LineStart : State::RestOfLine;
  }
  return m_found;
}

bool StlFacetScanner::Finish() {
  if (m_state == State::InWord && !m_found) m_found = EqualsNoCase(m_word, m_wordLength, "facet");
  m_state = State::LineStart;
  return m_found;
}
