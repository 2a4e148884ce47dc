#include "WyrIGESGlobalSelection.h"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

struct GlobalDefault {
  int kind;
  int integer;
  double real;
  const char* text;
};

// The kind and default of each Global parameter, G1 to G24.
const GlobalDefault kIGESGlobalTypes[WyrIGESGlobalSelection::kParameterCount] = {
    {gsCValue::kString, 0, 0.0, ","},          // 1 parameter delimiter
    {gsCValue::kString, 0, 0.0, ";"},          // 2 record delimiter
    {gsCValue::kString, 0, 0.0, "Unknown"},    // 3 product identification from the sender
    {gsCValue::kString, 0, 0.0, "NoName"},     // 4 file name
    {gsCValue::kString, 0, 0.0, "NoName"},     // 5 native system identification
    {gsCValue::kString, 0, 0.0, "Unknown"},    // 6 preprocessor version
    {gsCValue::kInteger, 32, 0.0, nullptr},    // 7 bits of an integer
    {gsCValue::kInteger, 38, 0.0, nullptr},    // 8 single-precision magnitude
    {gsCValue::kInteger, 7, 0.0, nullptr},     // 9 single-precision significance
    {gsCValue::kInteger, 308, 0.0, nullptr},   // 10 double-precision magnitude
    {gsCValue::kInteger, 15, 0.0, nullptr},    // 11 double-precision significance
    {gsCValue::kString, 0, 0.0, "NoName"},     // 12 product identification for the receiver
    {gsCValue::kReal, 0, 1.0, nullptr},        // 13 model space scale
    {gsCValue::kInteger, 2, 0.0, nullptr},     // 14 units flag
    {gsCValue::kString, 0, 0.0, "MM"},         // 15 units name
    {gsCValue::kInteger, 32768, 0.0, nullptr},  // 16 line weight gradations
    {gsCValue::kReal, 0, 0.5, nullptr},        // 17 width of the maximum line weight
    {gsCValue::kString, 0, 0.0, "TimeData"},   // 18 date and time of generation
    {gsCValue::kReal, 0, 0.1, nullptr},        // 19 minimum user resolution
    {gsCValue::kReal, 0, 1.0, nullptr},        // 20 approximate maximum coordinate
    {gsCValue::kString, 0, 0.0, "Unknown"},    // 21 author
    {gsCValue::kString, 0, 0.0, "Unknown"},    // 22 author's organisation
    {gsCValue::kInteger, 6, 0.0, nullptr},     // 23 version flag
    {gsCValue::kInteger, 0, 0.0, nullptr},     // 24 drafting standard flag
};

// Whether the field at the start of text is empty: only blanks and line feeds before a delimiter or
// the end of the text.
bool IsEmptyField(const char* text, char parameterDelimiter, char recordDelimiter) {
  std::size_t i = 0;
  while (text[i] == ' ' || text[i] == '\n') ++i;
  return text[i] == '\0' || text[i] == parameterDelimiter || text[i] == recordDelimiter;
}

// A Hollerith string whose count runs past its field: the characters of the string start at
// first, and its field ends at the delimiter at end.
struct OverrunString {
  std::size_t first = 0;
  std::size_t end = std::string::npos;
  bool Found() const { return end != std::string::npos; }
};

// Finds a count that runs past the string's field: among the counted characters lies a parameter
// or record delimiter, and the count does not end at one (a writer that counted wrong, such as
// 38H before a 32-character file name). Not found when the count ends at a delimiter or no
// delimiter lies among the counted characters: the string is then read as written.
OverrunString FindOverrunString(const char* text, char parameterDelimiter, char recordDelimiter) {
  OverrunString overrun;
  std::size_t i = 0;
  while (text[i] == ' ' || text[i] == '\n') ++i;
  const std::size_t digits = i;
  while (text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits || text[i] != 'H') return overrun;
  const long long count = std::strtoll(text + digits, nullptr, 10);
  overrun.first = i + 1;
  std::size_t delimiter = std::string::npos;
  std::size_t k = overrun.first;
  for (long long copied = 0; copied < count && text[k] != '\0'; ++k) {
    if (text[k] == '\n') continue;
    if (delimiter == std::string::npos && (text[k] == parameterDelimiter || text[k] == recordDelimiter))
      delimiter = k;
    ++copied;
  }
  while (text[k] == ' ' || text[k] == '\n') ++k;
  if (text[k] != parameterDelimiter && text[k] != recordDelimiter) overrun.end = delimiter;
  return overrun;
}

// The characters from first up to end, line feeds left out.
std::string StringBetween(const char* text, std::size_t first, std::size_t end) {
  std::string value;
  for (std::size_t k = first; k < end; ++k)
    if (text[k] != '\n') value += text[k];
  return value;
}

}  // namespace

WyrIGESGlobalSelection::WyrIGESGlobalSelection() : m_values(kParameterCount) { SetDefaults(); }

WyrIGESGlobalSelection::~WyrIGESGlobalSelection() = default;

void WyrIGESGlobalSelection::SetDefaults() {
  m_given.reset();
  m_overrunStrings.clear();
  for (int i = 0; i < kParameterCount; ++i) {
    const GlobalDefault& d = kIGESGlobalTypes[i];
    if (d.kind == gsCValue::kString) m_values[i].SetString(d.text);
    else if (d.kind == gsCValue::kReal) m_values[i].SetReal(d.real);
    else m_values[i].SetInteger(d.integer);
  }
}

const gsCValue* WyrIGESGlobalSelection::GetParameter(int n) const {
  return n >= 1 && n <= kParameterCount ? &m_values[n - 1] : nullptr;
}

int WyrIGESGlobalSelection::ParameterKind(int n) {
  return n >= 1 && n <= kParameterCount ? kIGESGlobalTypes[n - 1].kind : 0;
}

bool WyrIGESGlobalSelection::HasUnitsName() const {
  const std::string name = GetUnitsName();
  return m_given[14] && name.find_first_not_of(' ') != std::string::npos;  // G15
}

int WyrIGESGlobalSelection::Parse(const char* text) {
  if (!text) return -1;
  m_given.reset();
  m_overrunStrings.clear();
  // The two delimiters are always read with the standard ones.
  std::size_t position = 0;
  for (int i = 0; i < 2; ++i) {
    m_given[static_cast<std::size_t>(i)] = !IsEmptyField(text + position, ',', ';');
    const int consumed = m_values[i].ParseString(text + position, ',', ';');
    if (consumed < 0) return -1;
    position += static_cast<std::size_t>(consumed);
  }
  const char parameterDelimiter = ParameterDelimiter();
  const char recordDelimiter = RecordDelimiter();
  for (int i = 2; i < kParameterCount; ++i) {
    gsCValue& value = m_values[i];
    const char* field = text + position;
    m_given[static_cast<std::size_t>(i)] = !IsEmptyField(field, parameterDelimiter, recordDelimiter);
    int consumed;
    switch (kIGESGlobalTypes[i].kind) {
      case gsCValue::kString: {
        const OverrunString overrun = FindOverrunString(field, parameterDelimiter, recordDelimiter);
        if (overrun.Found()) {
          value.SetString(StringBetween(field, overrun.first, overrun.end).c_str());
          m_overrunStrings.push_back(i + 1);
          consumed = field[overrun.end] == recordDelimiter ? -1 : static_cast<int>(overrun.end + 1);
          break;
        }
        consumed = value.ParseString(field, parameterDelimiter, recordDelimiter);
        if (consumed == -2 || consumed == -3) return -1;
        break;
      }
      case gsCValue::kReal: consumed = value.ParseReal(field, parameterDelimiter, recordDelimiter); break;
      default: consumed = value.ParseInteger(field, parameterDelimiter, recordDelimiter); break;
    }
    // The record ended: the remaining parameters keep their defaults. Early IGES versions end the
    // section after a string parameter; that string is kept like a number would be.
    if (consumed < 0) return 0;
    position += static_cast<std::size_t>(consumed);
  }
  return 0;
}
