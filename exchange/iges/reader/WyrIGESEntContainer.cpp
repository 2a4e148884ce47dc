#include "WyrIGESEntContainer.h"

#include "CParamFactory.h"
#include "CParam_.h"

namespace {

// Whether the record starts with a number (as opposed to being empty or starting with its end).
bool HasTypeNumber(const char* text, char recordDelimiter) {
  size_t i = 0;
  while (text[i] == ' ' || text[i] == '\n') ++i;
  if (text[i] == '+' || text[i] == '-') ++i;
  return text[i] >= '0' && text[i] <= '9' && text[i] != recordDelimiter;
}

}  // namespace

WyrIGESEntContainer::WyrIGESEntContainer() = default;
WyrIGESEntContainer::~WyrIGESEntContainer() = default;

int WyrIGESEntContainer::AddDirectoryEntry(const char* text, char recordDelimiter) {
  WyrIGESEntity entry;
  entry.Parse(text, recordDelimiter);
  m_entries.push_back(std::move(entry));
  return 0;
}

WyrIGESEntity* WyrIGESEntContainer::GetAt(int index) {
  return index >= 0 && index < GetCount() ? &m_entries[static_cast<size_t>(index)] : nullptr;
}

int WyrIGESEntContainer::ReadEntityParameters(const char* text, int index, char parameterDelimiter,
                                              char recordDelimiter, int* type) {
  WyrIGESEntity* entry = GetAt(index);
  if (!entry || entry->HasParameters() || !text) return -1;

  gsCValue typeValue;
  int consumed = typeValue.ParseInteger(text, parameterDelimiter, recordDelimiter);
  // A record holding only its type number ("0;") is an entity without parameters; a record
  // without a type number cannot be read.
  const char* rest = nullptr;
  if (consumed >= 0) {
    rest = text + consumed;
  } else if (HasTypeNumber(text, recordDelimiter)) {
    rest = "";
  } else {
    return -1;
  }
  if (type) *type = typeValue.Integer();

  std::unique_ptr<CParam_> block = CreateParameterBlock(typeValue.Integer());
  if (!block) return 2;
  CParam_* parameters = block.get();
  parameters->SetOwner(entry);
  entry->SetParameters(std::move(block));
  return parameters->ReadParameters(rest, parameterDelimiter, recordDelimiter);
}
