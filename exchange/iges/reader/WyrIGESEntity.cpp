/*
 * Cuts the joined text of a directory entry into fixed-width fields by a position table and keeps
 * each as a value, the label as a string and the others as integers. The pointers among them are
 * turned into directory indices only when asked for.
 */
#include "WyrIGESEntity.h"

#include <cstdint>
#include <string>

#include "CParam_.h"
#include "WyrIGESReader.h"

namespace {

// Where each kept field lies in the 146 characters of an entry's two joined D lines (1-based,
// inclusive; column k of the second line is position 73 + k).
struct FieldPosition {
  int first;
  int last;
};
// Rows follow the order of the Field enum, which is used as the index, so both must change
// together. Position 82 is column 9 of the second line: 73 + 9.
const FieldPosition kIGESDirectoryLayout[WyrIGESEntity::kFieldCount] = {
    {1, 8},     {9, 16},    {17, 24},   {25, 32},   {33, 40},   {41, 48},
    {49, 56},   {57, 64},   {65, 66},   {67, 68},   {69, 70},   {71, 72},
    {82, 89},   {90, 97},   {98, 105},  {106, 113}, {130, 137}, {138, 145},
};
constexpr size_t kEntryTextLength = 146;

}  // namespace

// An entry takes two D lines, so pointers 1, 3 and 5 give 0, 1 and 2. The 64-bit step keeps the
// subtraction from overflowing.
int DirectoryIndexFromPointer(int pointer) { return static_cast<int>((static_cast<int64_t>(pointer) - 1) / 2); }

WyrIGESEntity::WyrIGESEntity() : m_fields(kFieldCount) {
  for (gsCValue& field : m_fields) field.SetInteger(0);
  m_fields[kLabel].SetString("DEFAULT");
}

// Defaulted here because deleting the parameter block needs the complete CParam_ type.
WyrIGESEntity::WyrIGESEntity(WyrIGESEntity&&) noexcept = default;
WyrIGESEntity& WyrIGESEntity::operator=(WyrIGESEntity&&) noexcept = default;
WyrIGESEntity::~WyrIGESEntity() = default;

int WyrIGESEntity::GetIndex(WyrReader* reader) {
  auto* igesReader = dynamic_cast<WyrIGESReader*>(reader);
  return igesReader ? igesReader->FindEntityIndex(GetParameterPointer()) : -1;
}

int WyrIGESEntity::Parse(const char* text, char recordDelimiter) {
  std::string entry(text ? text : "");
  if (entry.size() < kEntryTextLength) entry.resize(kEntryTextLength, ' ');
  for (int f = 0; f < kFieldCount; ++f) {
    const FieldPosition& position = kIGESDirectoryLayout[f];
    std::string field = entry.substr(static_cast<size_t>(position.first - 1),
                                     static_cast<size_t>(position.last - position.first + 1));
    if (f == kLabel) {
      // The label is read as a Hollerith string of its eight characters, blanks kept.
      m_fields[f].ParseString(("8H" + field).c_str(), '\0', recordDelimiter);
    } else {
      m_fields[f].ParseInteger(field.c_str(), '\0', recordDelimiter);
    }
  }
  return 0;
}

int WyrIGESEntity::GetTransformationIndex() const {
  const int pointer = m_fields[kTransformation].Integer();
  // Without the test, 0 would truncate to index 0 and name the first entry as the matrix.
  return pointer > 0 ? DirectoryIndexFromPointer(pointer) : -1;
}

void WyrIGESEntity::SetParameters(std::unique_ptr<CParam_> parameters) { m_parameters = std::move(parameters); }
