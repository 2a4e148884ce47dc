#include "CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

__attribute__((format(printf, 1, 0))) std::string FormatToString(const char* format, va_list args) {
  if (!format) return std::string();
  char small[256];
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) return std::string();
  if (static_cast<size_t>(needed) < sizeof small) return std::string(small, static_cast<size_t>(needed));
  std::vector<char> big(static_cast<size_t>(needed) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), static_cast<size_t>(needed));
}

int ClampIndex(int value, int length) { return std::max(0, std::min(value, length)); }

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

CString::CString(const char* text, int length) {
  if (text && length > 0) m_text.assign(text, strnlen(text, static_cast<size_t>(length)));
}

void CString::Wipe() {
  m_text.resize(m_text.capacity());  // the bytes past the end may hold a longer earlier text
  explicit_bzero(&m_text[0], m_text.size());
  m_text.clear();
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(const char* format, va_list args) { m_text = FormatToString(format, args); }

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  m_text += FormatToString(format, args);
  va_end(args);
}

CString CString::Left(int count) const {
  return CString(m_text.substr(0, static_cast<size_t>(ClampIndex(count, GetLength()))));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const int start = ClampIndex(first, GetLength());
  const int n = ClampIndex(count, GetLength() - start);
  return CString(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

CString CString::Right(int count) const {
  const int n = ClampIndex(count, GetLength());
  return CString(m_text.substr(m_text.size() - static_cast<size_t>(n)));
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start > GetLength()) return -1;
  const size_t at = m_text.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  const size_t at = m_text.find(sub, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  const size_t at = m_text.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeLower() {
  for (char& c : m_text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return *this;
}

CString& CString::MakeUpper() {
  for (char& c : m_text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return *this;
}

CString& CString::TrimLeft() {
  const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsSpace);
  m_text.erase(m_text.begin(), first);
  return *this;
}

CString& CString::TrimRight() {
  while (!m_text.empty() && IsSpace(m_text.back())) m_text.pop_back();
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  const std::string target(from), replacement(to ? to : "");
  int count = 0;
  for (size_t at = m_text.find(target); at != std::string::npos;
       at = m_text.find(target, at + replacement.size())) {
    m_text.replace(at, target.size(), replacement);
    ++count;
  }
  return count;
}

int CString::Compare(const char* other) const {
  const int c = std::strcmp(m_text.c_str(), other ? other : "");
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
  CString a(*this), b(other);
  return a.MakeLower().Compare(b.MakeLower());
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const char* b) { return CString(a.str() + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.str()); }
CString operator+(const CString& a, char b) { return CString(a.str() + b); }
