#include "gsCValue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ParseFunctions.h"

namespace {

// Numeric fields up to this length are copied on the stack; longer ones (a "%.150f" of a small
// number) on the heap, never cut.
constexpr size_t kMaxNumberLength = 127;

size_t SkipBlanks(const char* text) {
  size_t i = 0;
  while (text[i] == ' ' || text[i] == '\n') ++i;
  return i;
}

// A numeric field runs from first to the parameter delimiter, a line feed, the record delimiter or
// the end of the text. end receives the position of the character that ends it; the result tells
// whether that ends the record (the record delimiter or the end of the text).
bool FindNumericFieldEnd(const char* text, size_t first, char parameterDelimiter, char recordDelimiter,
                         size_t& end) {
  size_t j = first;
  while (text[j] != '\0' && text[j] != parameterDelimiter && text[j] != '\n' && text[j] != recordDelimiter) ++j;
  end = j;
  return text[j] == '\0' || text[j] == recordDelimiter;
}

// A numeric field as a NUL-terminated text of its own, whole, which the conversion may change.
class FieldCopy {
 public:
  FieldCopy(const char* text, size_t first, size_t end) {
    const size_t length = end - first;
    if (length > kMaxNumberLength) {
      m_long.assign(text + first, length);
      m_text = &m_long[0];
      return;
    }
    std::memcpy(m_short, text + first, length);
    m_short[length] = '\0';
  }
  FieldCopy(const FieldCopy&) = delete;
  FieldCopy& operator=(const FieldCopy&) = delete;
  char* Text() { return m_text; }

 private:
  char m_short[kMaxNumberLength + 1];
  std::string m_long;
  char* m_text = m_short;
};

int ClampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Texts longer than an int can count end the record, so no result overflows.
int Consumed(size_t count) { return count > static_cast<size_t>(INT_MAX) ? -1 : static_cast<int>(count); }

int FieldResult(bool endsRecord, size_t end) { return endsRecord ? -1 : Consumed(end + 1); }

}  // namespace

gsCValue::gsCValue() { m_value.integer = 0; }

gsCValue::gsCValue(int value) : m_kind(kInteger) { m_value.integer = value; }

gsCValue::gsCValue(double value) : m_kind(kReal) { m_value.real = value; }

gsCValue::gsCValue(const char* text) {
  m_value.integer = 0;
  SetString(text);
}

gsCValue::gsCValue(const gsCValue& other) {
  m_value.integer = 0;
  *this = other;
}

gsCValue::gsCValue(gsCValue&& other) noexcept : m_kind(other.m_kind), m_value(other.m_value) {
  other.m_kind = kNone;
  other.m_value.integer = 0;
}

gsCValue& gsCValue::operator=(const gsCValue& other) {
  if (this == &other) return *this;
  switch (other.m_kind) {
    case kInteger: SetInteger(other.m_value.integer); break;
    case kReal: SetReal(other.m_value.real); break;
    case kString: SetString(other.String()); break;
    default: SetNone(); break;
  }
  return *this;
}

gsCValue& gsCValue::operator=(gsCValue&& other) noexcept {
  if (this == &other) return *this;
  Release();
  m_kind = other.m_kind;
  m_value = other.m_value;
  other.m_kind = kNone;
  other.m_value.integer = 0;
  return *this;
}

gsCValue::~gsCValue() { Release(); }

void gsCValue::Release() {
  if (m_kind == kString) delete[] m_value.text;
  m_kind = kNone;
  m_value.integer = 0;
}

void gsCValue::SetNone() { Release(); }

void gsCValue::SetInteger(int value) {
  Release();
  m_kind = kInteger;
  m_value.integer = value;
}

void gsCValue::SetReal(double value) {
  Release();
  m_kind = kReal;
  m_value.real = value;
}

void gsCValue::SetString(const char* text) {
  if (!text) text = "";
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  Release();
  m_kind = kString;
  m_value.text = copy;
}

int gsCValue::ParseInteger(const char* text, char parameterDelimiter, char recordDelimiter) {
  SetInteger(0);
  if (!text) return -1;
  const size_t first = SkipBlanks(text);
  if (text[first] == '\0' || text[first] == recordDelimiter) return -1;
  if (text[first] == parameterDelimiter) return Consumed(first + 1);
  size_t end = first;
  const bool endsRecord = FindNumericFieldEnd(text, first, parameterDelimiter, recordDelimiter, end);
  FieldCopy field(text, first, end);
  m_value.integer = ClampToInt(std::strtoll(field.Text(), nullptr, 10));
  return FieldResult(endsRecord, end);
}

int gsCValue::ParseReal(const char* text, char parameterDelimiter, char recordDelimiter) {
  if (m_kind != kReal) SetReal(0.0);
  if (!text) return -1;
  const size_t first = SkipBlanks(text);
  if (text[first] == '\0' || text[first] == recordDelimiter) return -1;
  if (text[first] == parameterDelimiter) return Consumed(first + 1);
  size_t end = first;
  const bool endsRecord = FindNumericFieldEnd(text, first, parameterDelimiter, recordDelimiter, end);
  FieldCopy field(text, first, end);
  char* number = field.Text();
  // Fortran writes double-precision exponents with 'D'.
  if (!std::strpbrk(number, "Ee")) {
    for (char* c = number; *c; ++c)
      if (*c == 'D' || *c == 'd') *c = 'E';
  }
  m_value.real = ParseDouble(number);
  return FieldResult(endsRecord, end);
}

int gsCValue::ParseString(const char* text, char parameterDelimiter, char recordDelimiter) {
  if (!text) return -1;
  const size_t first = SkipBlanks(text);
  if (text[first] == '\0' || text[first] == recordDelimiter) return -1;
  if (text[first] == parameterDelimiter) return Consumed(first + 1);

  // The 'H' must come before the field ends; otherwise this is not a Hollerith string.
  size_t h = first;
  while (text[h] != '\0' && text[h] != 'H' && text[h] != parameterDelimiter && text[h] != recordDelimiter) ++h;
  const long long count = std::strtoll(text + first, nullptr, 10);
  if (text[h] != 'H' || count < 0) {
    SetString("");
    return -2;
  }

  std::string value;
  size_t k = h + 1;
  try {
    for (long long copied = 0; copied < count && text[k] != '\0'; ++k) {
      if (text[k] == '\n') continue;
      value += text[k];
      ++copied;
    }
    const bool complete = static_cast<long long>(value.size()) == count;
    SetString(value.c_str());
    if (!complete) return -1;
  } catch (const std::bad_alloc&) {
    return -3;
  }

  // The delimiter after the string; blanks and line feeds before it are passed over.
  while (text[k] == ' ' || text[k] == '\n') ++k;
  if (text[k] == '\0' || text[k] == recordDelimiter) return -1;
  return Consumed(k + 1);
}
