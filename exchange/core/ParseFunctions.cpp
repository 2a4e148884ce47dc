#include "ParseFunctions.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "opennurbs_locale.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the exponent (an optional sign and digits) that text starts with; 0 for none.
size_t ExponentLength(const char* text) {
  size_t n = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const size_t digitsFrom = n;
  while (IsDigit(text[n])) ++n;
  return n > digitsFrom ? n : 0;
}

}  // namespace

double ParseDouble(const char* text, const char** end) {
  if (!text) {
    if (end) *end = text;
    return 0.0;
  }
  char* stop = nullptr;
  double value = strtod_l(text, &stop, ON_CLocale());
  const bool afterNumber = stop > text && (IsDigit(stop[-1]) || stop[-1] == '.');
  const size_t exponent = (*stop == 'D' || *stop == 'd') && afterNumber ? ExponentLength(stop + 1) : 0;
  if (exponent > 0) {
    // The number again with E in place of D; a number that already had an exponent keeps it.
    std::string number(text, static_cast<size_t>(stop - text));
    number += 'E';
    number.append(stop + 1, exponent);
    char* numberEnd = nullptr;
    const double withExponent = strtod_l(number.c_str(), &numberEnd, ON_CLocale());
    if (numberEnd == number.c_str() + number.size()) {
      value = withExponent;
      stop += 1 + exponent;
    }
  }
  if (end) *end = stop;
  return value;
}

double ParseDouble(const char* text) { return ParseDouble(text, nullptr); }

void CopySubstring(const char* source, unsigned int first, unsigned int last, char* target) {
  if (!target) return;
  target[0] = 0;
  if (!source || first > last) return;
  // Only the characters up to `last` matter: stop looking for the end of source there.
  const size_t length = strnlen(source, static_cast<size_t>(last) + 1);
  if (first >= length) return;
  const size_t count = ((last < length) ? static_cast<size_t>(last) + 1 : length) - first;
  std::memcpy(target, source + first, count);
  target[count] = 0;
}
