#include "ObjTextWriter.h"

#include <charconv>
#include <cmath>

namespace {
constexpr size_t kFlushSize = size_t{1} << 20;
}

ObjTextWriter::ObjTextWriter(const char* path) : m_file(path) { m_buffer.reserve(kFlushSize + 512); }

void ObjTextWriter::Text(const char* text) {
  m_buffer += text;
  FlushWhenFull();
}

void ObjTextWriter::Fixed(double value) {
  // The shortest-round-trip machinery prints a fixed precision exactly like printf (correctly
  // rounded, ties to even), but never with a comma for a decimal point.
  if (!std::isfinite(value)) {
    m_buffer += std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    return;
  }
  char digits[400];  // enough for the largest double with six decimals
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  m_buffer.append(digits, result.ptr);
  FlushWhenFull();
}

void ObjTextWriter::Integer(int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  m_buffer.append(digits, result.ptr);
}

void ObjTextWriter::FlushWhenFull() {
  if (m_buffer.size() >= kFlushSize) Flush();
}

void ObjTextWriter::Flush() {
  if (m_buffer.empty()) return;
  if (!m_file.Write(m_buffer.data(), m_buffer.size())) m_failed = true;
  m_buffer.clear();
}

bool ObjTextWriter::Close() {
  Flush();
  if (m_failed) {
    m_file.Discard();
    return false;
  }
  return m_file.Commit();
}

bool ObjTextWriter::Failed() {
  Flush();
  return m_failed;
}

bool ObjTextWriter::CloseTogether(ObjTextWriter& first, ObjTextWriter& second) {
  if (first.Failed() || second.Failed()) {
    first.m_file.Discard();
    second.m_file.Discard();
    return false;
  }
  return WyrOutputFile::CommitTogether(first.m_file, second.m_file);
}
