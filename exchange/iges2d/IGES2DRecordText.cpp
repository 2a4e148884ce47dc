/*
 * Cuts the parameter section of a 2-D IGES entity into separate parameter texts and converts such
 * texts to reals, integers and UTF-8. The splitter is fed one character at a time and keeps its
 * state across lines, so a parameter or a Hollerith string may run from one line into the next.
 * The conversions work on single values and share no state with it.
 */
#include "IGES2DRecordText.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "ParseFunctions.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The Hollerith count when `token` (the characters before an "H") is a run of digits after
// optional blanks; -1 otherwise.
long long HollerithCount(const std::string& token) {
  size_t i = 0;
  while (i < token.size() && IsBlank(token[i])) ++i;
  // A blank token has no count, so an H that starts a parameter is ordinary text.
  if (i == token.size()) return -1;
  long long count = 0;
  for (; i < token.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
    count = count * 10 + (token[i] - '0');
    if (count > INT_MAX) count = INT_MAX;  // longer than any P section: runs to its end
  }
  return count;
}

// Reads one record character by character.
class ParameterSplitter {
 public:
  explicit ParameterSplitter(std::vector<std::string>& parameters) : m_parameters(parameters) {}

  // Feeds one character; true once the record has ended.
  bool Feed(char c) {
    // Inside a Hollerith string commas, semicolons and blanks are data, so this test has to come
    // before the one for delimiters.
    if (m_hollerith_left > 0) {
      m_token += c;
      --m_hollerith_left;
      return false;
    }
    if (c == ',' || c == ';') {
      EndParameter();
      return c == ';';
    }
    if (m_after_hollerith) return false;  // blanks (or stray characters) before the delimiter
    if (c == 'H') {
      const long long count = HollerithCount(m_token);
      if (count >= 0) {
        // The count stays in the parameter: " 3HA,B" becomes "3HA,B". A count of 0 leaves just
        // "0H", and the next character is already looked at as a possible delimiter.
        m_token = Trimmed(m_token) + 'H';
        m_hollerith_left = count;
        m_after_hollerith = true;
        return false;
      }
    }
    m_token += c;
    return false;
  }

 private:
  void EndParameter() {
    // A Hollerith string is stored untrimmed, as its blanks belong to the counted text. Two
    // delimiters in a row give an empty parameter, which keeps later positions right.
    m_parameters.push_back(m_after_hollerith ? m_token : Trimmed(m_token));
    m_token.clear();
    m_after_hollerith = false;
  }

  std::vector<std::string>& m_parameters;
  std::string m_token;
  long long m_hollerith_left = 0;
  bool m_after_hollerith = false;
};

// Strict check: truncated sequences, overlong forms, surrogates and codes above 0x10FFFF all fail.
// Plain ASCII and empty text pass.
bool IsUtf8(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t extra;
    unsigned long code;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, code = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, code = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, code = b & 0x07u;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so that index must still be inside the text.
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3Fu);
    }
    // Smallest code that needs each number of extra bytes; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static const unsigned long kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

IGES2DSplitResult SplitIGES2DParameterRecord(const char* slots, int count, int first,
                                             std::vector<std::string>& parameters) {
  IGES2DSplitResult result;
  parameters.clear();
  if (!slots || first < 1 || first > count) return result;
  ParameterSplitter splitter(parameters);
  for (int line = first; line <= count; ++line) {
    ++result.lines;
    // Lines count from 1 while the slots start at offset 0.
    const char* text = slots + static_cast<size_t>(line - 1) * kIGES2DSlotSize;
    const size_t length = strnlen(text, kIGES2DParameterColumns);
    for (size_t i = 0; i < length; ++i) {
      if (splitter.Feed(text[i])) {
        result.complete = true;
        return result;
      }
    }
    // A short line (its columns up to 64 were NULs) reads as if padded with blanks.
    for (size_t i = length; i < static_cast<size_t>(kIGES2DParameterColumns); ++i) splitter.Feed(' ');
  }
  // No semicolon came: complete stays false, and parameters holds only what a comma had ended.
  return result;
}

double ParseIGES2DReal(const std::string& parameter) {
  // Only a number's exponent letter is changed: "[blanks][sign]digits[.digits]D[sign]digit".
  size_t i = 0;
  const size_t n = parameter.size();
  while (i < n && IsBlank(parameter[i])) ++i;
  if (i < n && (parameter[i] == '+' || parameter[i] == '-')) ++i;
  bool digits = false;
  while (i < n && (std::isdigit(static_cast<unsigned char>(parameter[i])) || parameter[i] == '.')) {
    // A point alone is not a number, so ".D5" goes to ParseDouble unchanged.
    digits = digits || parameter[i] != '.';
    ++i;
  }
  if (digits && i < n && (parameter[i] == 'D' || parameter[i] == 'd')) {
    size_t j = i + 1;
    if (j < n && (parameter[j] == '+' || parameter[j] == '-')) ++j;
    // A digit must follow the exponent letter: "1.5D+3" is passed on as "1.5E+3", but "4D" stays
    // as it is.
    if (j < n && std::isdigit(static_cast<unsigned char>(parameter[j]))) {
      std::string copy(parameter);
      copy[i] = 'E';
      return ParseDouble(copy.c_str());
    }
  }
  return ParseDouble(parameter.c_str());
}

int IGES2DValueToInt(double value) {
  // Converting a NaN or an out-of-range double to int is undefined, so these cases are settled
  // before the cast. NaN needs its own test because it fails both comparisons below. Other values
  // are cut toward zero: -2.7 gives -2.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

std::string IGES2DTextToUtf8(const std::string& bytes) {
  static const char kDegreeSign[] = "\xC2\xB0";
  // Decided once for the whole text: a single invalid sequence makes every byte from 0x80 up count
  // as Latin-1.
  const bool utf8 = IsUtf8(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Both characters are ASCII and cannot occur inside a multi-byte UTF-8 sequence, so replacing
    // them byte by byte is correct in either encoding.
    if (c == '$' || c == '~') {
      text += kDegreeSign;
    } else if (b < 0x80 || utf8) {
      text += c;
    } else {
      // Latin-1 codes equal the Unicode ones and fit two bytes: E9 becomes C3 A9.
      text += static_cast<char>(0xC0 | (b >> 6));
      text += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return text;
}
