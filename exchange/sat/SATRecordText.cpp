#include "SATRecordText.h"

#include <charconv>
#include <cstring>

namespace {

template <class T, class... Options>
void AppendNumber(std::string& out, T value, Options... options) {
  char digits[400];  // the longest double in fixed notation has 309 digits before the point
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value, options...);
  out.append(digits, result.ptr);
}

}  // namespace

void AppendRecordText(std::string& out, const char* format, va_list args) {
  // to_chars with a precision gives what printf gives for that conversion.
  for (const char* p = format; *p; ++p) {
    const char* percent = std::strchr(p, '%');
    if (!percent) {
      out.append(p);
      return;
    }
    out.append(p, percent);
    p = percent + 1;
    switch (*p) {
      case 'd':
        AppendNumber(out, va_arg(args, int));
        break;
      case 'f':
        AppendNumber(out, va_arg(args, double), std::chars_format::fixed, 6);
        break;
      case 's':
        out.append(va_arg(args, const char*));
        break;
      default:  // not used by any template
        out += '%';
        if (!*p) return;
        out += *p;
        break;
    }
  }
}
