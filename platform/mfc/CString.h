#pragma once
// A byte string with the interface of MFC's CString. Text is UTF-8.
#include <cstdarg>
#include <cstddef>
#include <string>

#include "MfcTypes.h"

#define WYR_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

class WYR_MFC_API CString {
 public:
  CString() = default;
  CString(const char* text) : m_text(text ? text : "") {}  // NOLINT: implicit like MFC
  CString(const char* text, int length);
  CString(char ch, int repeat = 1) : m_text(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
  CString(const std::string& text) : m_text(text) {}  // NOLINT: implicit on purpose

  // printf-style formatting; replaces the content. Numbers follow the calling thread's C locale.
  void Format(const char* format, ...) WYR_PRINTF_FORMAT(2, 3);
  void FormatV(const char* format, va_list args) WYR_PRINTF_FORMAT(2, 0);
  void AppendFormat(const char* format, ...) WYR_PRINTF_FORMAT(2, 3);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  // Overwrites every byte the text has used where it is stored (a write the optimiser keeps), then
  // empties it: for passwords, so that no copy outlives its use.
  void Wipe();
  char GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
  void SetAt(int index, char ch) { m_text.at(static_cast<size_t>(index)) = ch; }
  char operator[](int index) const { return GetAt(index); }

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  // Index of the first occurrence at or after start, or -1.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  // Index of the last occurrence, or -1.
  int ReverseFind(char ch) const;

  // ASCII letters only: multibyte UTF-8 sequences are left as they are.
  CString& MakeLower();
  CString& MakeUpper();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  int Replace(const char* from, const char* to);

  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;

  operator const char*() const { return m_text.c_str(); }  // NOLINT: implicit like MFC
  const char* GetString() const { return m_text.c_str(); }
  const std::string& str() const { return m_text; }

  CString& operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
  }
  CString& operator+=(const char* other) {
    if (other) m_text += other;
    return *this;
  }
  CString& operator+=(char ch) {
    m_text += ch;
    return *this;
  }

 private:
  std::string m_text;
};

WYR_MFC_API CString operator+(const CString& a, const CString& b);
WYR_MFC_API CString operator+(const CString& a, const char* b);
WYR_MFC_API CString operator+(const char* a, const CString& b);
WYR_MFC_API CString operator+(const CString& a, char b);

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(b == a); }
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
inline bool operator>(const CString& a, const CString& b) { return b < a; }
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }
