#include "IGES2DRecordReader.h"

#include <cstring>

namespace {

constexpr size_t kRecordColumns = 80;
constexpr size_t kSectionColumn = 72;

// A line holds records without line ends when the 80 columns after its first record are a record
// too: their column 73 holds a section letter. Text after the 80th column of an ordinary line
// (sequence numbers of another program, padding) is not.
bool HoldsSeveralRecords(const char* line, size_t length) {
  if (length <= kRecordColumns + kSectionColumn) return false;
  const char letter = line[kRecordColumns + kSectionColumn];
  return letter != '\0' && std::strchr("SGDPT", letter) != nullptr;
}

}  // namespace

bool IGES2DRecordReader::Next(const char*& record, size_t& length) {
  if (m_line && m_next < m_length) {
    record = m_line + m_next;
    length = m_length - m_next < kRecordColumns ? m_length - m_next : kRecordColumns;
    m_next += length;
    return true;
  }
  m_line = nullptr;
  if (!m_lines.Next(record, length)) return false;
  if (HoldsSeveralRecords(record, length)) {
    m_line = record;
    m_length = length;
    m_next = kRecordColumns;
    length = kRecordColumns;
  }
  return true;
}
