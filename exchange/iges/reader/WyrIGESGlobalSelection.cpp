#include "WyrIGESGlobalSelection.h"

#include <cstddef>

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

}  // namespace

WyrIGESGlobalSelection::WyrIGESGlobalSelection() : m_values(kParameterCount) { SetDefaults(); }

WyrIGESGlobalSelection::~WyrIGESGlobalSelection() = default;

void WyrIGESGlobalSelection::SetDefaults() {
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

int WyrIGESGlobalSelection::Parse(const char* text) {
  if (!text) return -1;
  // The two delimiters are always read with the standard ones.
  std::size_t position = 0;
  for (int i = 0; i < 2; ++i) {
    const int consumed = m_values[i].ParseString(text + position, ',', ';');
    if (consumed < 0) return -1;
    position += static_cast<std::size_t>(consumed);
  }
  const char parameterDelimiter = ParameterDelimiter();
  const char recordDelimiter = RecordDelimiter();
  for (int i = 2; i < kParameterCount; ++i) {
    gsCValue& value = m_values[i];
    const char* field = text + position;
    int consumed;
    switch (kIGESGlobalTypes[i].kind) {
      case gsCValue::kString:
        consumed = value.ParseString(field, parameterDelimiter, recordDelimiter);
        if (consumed == -2 || consumed == -3) return -1;
        break;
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
