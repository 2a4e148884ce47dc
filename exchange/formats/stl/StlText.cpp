#include "StlText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipSpace(const char* p, const char* end) {
  while (p < end && IsSpace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

bool HasHexPrefix(const char* p, const char* end) {
  if (p < end && (*p == '-' || *p == '+')) ++p;
  return end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// Reads a run of digits into mantissa (mantissa * 10 + digit for each; it may wrap around when
// there are more than 19, which the caller refuses) and returns the end of the run.
inline bool IsExponentMark(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

inline const char* ReadDigits(const char* p, const char* end, uint64_t& mantissa) {
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p)
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

// m * 10^exponent rounded to float, for m up to 2^53 and |exponent| at most 22, where both are
// exact in double; false when the fast way cannot be sure (the caller takes the general parser then).
bool ScaleExactly(uint64_t m, int exponent, float& value) {
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  static const double kInversePowers[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                          1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                          1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
  // Of the 29 fraction bits double has beyond float, a float midpoint has only the first set.
  constexpr uint64_t kLowBits = 0x1FFFFFFF, kMidpoint = 0x10000000;
  const double mantissa = static_cast<double>(m);
  double magnitude;
  uint64_t bits;
  if (exponent >= 0) {
    magnitude = mantissa * kPowers[exponent];  // correctly rounded double
    std::memcpy(&bits, &magnitude, sizeof bits);
    if ((bits & kLowBits) == kMidpoint) return false;  // a tie, maybe only after rounding to double
  } else {
    // Multiplying by the (rounded) inverse is off by at most two units of the double's last place:
    // far enough from a float midpoint, the float rounding is still right. Near one, divide.
    magnitude = mantissa * kInversePowers[-exponent];
    std::memcpy(&bits, &magnitude, sizeof bits);
    const uint64_t low = bits & kLowBits;
    if (low + 4 >= kMidpoint && low <= kMidpoint + 4) {
      magnitude = mantissa / kPowers[-exponent];
      std::memcpy(&bits, &magnitude, sizeof bits);
      if ((bits & kLowBits) == kMidpoint) return false;
    }
  }
  value = static_cast<float>(magnitude);
  return true;
}

// Plain decimal text ([sign] digits [. digits] [e [sign] digits]) with at most 19 digits and a
// small exponent, correctly rounded to float; nullptr when the text is not of that kind (the
// general parser takes it then). The exponent may be marked with D as well, as Fortran writes it.
const char* ParseSimpleFloat(const char* p, const char* end, float& value) {
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return nullptr;
  // Digits go into the mantissa as they come, leading zeros included.
  uint64_t mantissa = 0;
  const char* first = p;
  p = ReadDigits(p, end, mantissa);
  ptrdiff_t digits = p - first;
  ptrdiff_t fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    p = ReadDigits(p, end, mantissa);
    fractionDigits = p - fraction;
    digits += fractionDigits;
  }
  if (digits == 0 || digits > 19) return nullptr;
  int exponent = -static_cast<int>(fractionDigits);
  if (p < end && IsExponentMark(*p)) {
    const char* q = p + 1;
    const bool negativeExponent = q < end && *q == '-';
    if (q < end && (*q == '-' || *q == '+')) ++q;
    if (q < end && *q >= '0' && *q <= '9') {  // otherwise the number ends before the 'e'
      int e = 0;
      for (; q < end && *q >= '0' && *q <= '9'; ++q)
        if (e < 10000) e = e * 10 + (*q - '0');
      exponent += negativeExponent ? -e : e;
      p = q;
    }
  }
  float magnitude = 0.0f;
  if (mantissa != 0) {
    if (mantissa > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return nullptr;
    if (!ScaleExactly(mantissa, exponent, magnitude)) return nullptr;
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

// A number that is not plain decimal text: from_chars, and hexadecimal text and values beyond the
// float range strtof (the callers hold the "C" locale); nullptr when there is none.
const char* ParseGeneralFloat(const char* p, const char* end, float& value) {
  const char* start = p;
  if (p < end && *p == '+') {
    ++p;
    if (p < end && *p == '-') return nullptr;
  }
  if (!HasHexPrefix(p, end)) {
    const std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc()) return r.ptr;
    if (r.ec != std::errc::result_out_of_range) return nullptr;
  }
  char* stop = nullptr;
  value = std::strtof(start, &stop);
  return stop == start ? nullptr : stop;
}

// The number at p once more, with the D at mark (an exponent as Fortran writes it, 1.5D+03) read as
// E; nullptr when no exponent digits follow the D. Rare: kept out of the hot path.
__attribute__((noinline)) const char* ParseWithFortranExponent(const char* p, const char* mark, const char* end,
                                                               float& value) {
  const char* q = mark + 1;
  if (q < end && (*q == '-' || *q == '+')) ++q;
  if (q == end || *q < '0' || *q > '9') return nullptr;
  while (q < end && *q >= '0' && *q <= '9') ++q;
  std::string text(p, q);
  text[static_cast<size_t>(mark - p)] = 'e';
  // The general parser rounds as correctly as the quick one: the same float either way.
  const char* next = ParseGeneralFloat(text.data(), text.data() + text.size(), value);
  return next ? p + (next - text.data()) : nullptr;
}

// One number at p; nullptr when there is none. Plain decimal text takes the fast path (which knows
// D exponents), the rest the general parsers, and a D exponent after their number a second round.
const char* ParseFloat(const char* p, const char* end, float& value) {
  if (const char* next = ParseSimpleFloat(p, end, value)) return next;
  const char* next = ParseGeneralFloat(p, end, value);
  if (next && next < end && (*next == 'd' || *next == 'D') && !HasHexPrefix(p, end)) {
    if (const char* withExponent = ParseWithFortranExponent(p, next, end, value)) return withExponent;
  }
  return next;
}

char* Put(char* out, const char* text) {
  const size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return out + n;
}

// One number as "%f" prints a float: its exact value rounded (half to even) to six decimals. A float
// is m * 2^e with a 24-bit m, so value * 10^6 = m * 10^6 * 2^e is done exactly in 64 bits for every
// float below 2^44; larger ones and the non-finite values go to to_chars, which is exact as well.
char* PutFixed(char* out, float value) {
  int e = 0;
  const float fraction = std::frexp(std::fabs(value), &e);  // |value| = fraction * 2^e, fraction in [0.5, 1)
  if (!std::isfinite(value) || e > 44) {
    return std::to_chars(out, out + 64, static_cast<double>(value), std::chars_format::fixed, 6).ptr;
  }
  const uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 24));  // exact: |value| = m * 2^(e - 24)
  const int shift = 24 - e;  // |value| * 10^6 = m * 10^6 / 2^shift
  uint64_t scaled = m * 1000000;
  if (shift <= 0) {
    scaled <<= -shift;
  } else if (shift >= 64) {
    scaled = 0;  // below 2^-40: far less than half a millionth
  } else {
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    scaled >>= shift;
    if (rest > half || (rest == half && (scaled & 1))) ++scaled;
  }
  if (std::signbit(value)) *out++ = '-';
  out = std::to_chars(out, out + 32, scaled / 1000000).ptr;
  *out++ = '.';
  uint64_t millionths = scaled % 1000000;
  for (int i = 5; i >= 0; --i, millionths /= 10) out[i] = static_cast<char>('0' + millionths % 10);
  return out + 6;
}

char* PutTriple(char* out, const char* prefix, const float* v) {
  out = Put(out, prefix);
  for (int i = 0; i < 3; ++i) {
    *out++ = ' ';
    out = PutFixed(out, v[i]);
  }
  *out++ = '\n';
  return out;
}

}  // namespace

int ParseStlVertexLine(const char* line, size_t length, float xyz[3]) {
  xyz[0] = xyz[1] = xyz[2] = 0.0f;
  // A zero byte ends the line, as it ends a C string: no number reads past it.
  const char* end = line + length;
  const char* p = SkipSpace(line, end);
  while (p < end && *p != '\0' && !IsSpace(static_cast<unsigned char>(*p))) ++p;  // the word
  int count = 0;
  while (count < 3) {
    p = SkipSpace(p, end);
    float value = 0.0f;
    const char* next = p < end ? ParseFloat(p, end, value) : nullptr;
    if (!next) break;
    xyz[count++] = value;
    p = next;
  }
  return count;
}

size_t StlFacetText(char* out, const float normal[3], const float vertices[9]) {
  char* p = out;
  p = PutTriple(p, "  facet normal", normal);
  p = Put(p, "    outer loop\n");
  for (int i = 0; i < 3; ++i) p = PutTriple(p, "      vertex", vertices + 3 * i);
  p = Put(p, "    endloop\n  endfacet\n");
  return static_cast<size_t>(p - out);
}
