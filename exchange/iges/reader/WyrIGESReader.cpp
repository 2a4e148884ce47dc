#include "WyrIGESReader.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "WyrIGESBehavior.h"
#include "WyrLineReader.h"

namespace {

constexpr size_t kLineLength = 80;     // columns of a line
constexpr size_t kSectionColumn = 72;  // column 73, 0-based
constexpr size_t kDataColumns = 72;    // columns 1-72 of a Start, Global or Directory line
constexpr size_t kParameterColumns = 64;  // columns 1-64 of a Parameter Data line

// Columns first..last (1-based, inclusive) of a line; columns the line lacks read as blanks.
std::string Columns(const std::string& line, size_t first, size_t last) {
  std::string columns(last - first + 1, ' ');
  if (line.size() >= first) {
    const size_t available = std::min(line.size() - (first - 1), columns.size());
    columns.replace(0, available, line, first - 1, available);
  }
  return columns;
}

int IntegerField(const std::string& text) {
  gsCValue value;
  value.ParseInteger(text.c_str(), '\0', '\0');
  return value.Integer();
}

bool IsBlank(const char* text, size_t length) {
  return std::all_of(text, text + length, [](char c) { return c == ' ' || c == '\r' || c == '\t'; });
}

std::string UpperCase(const char* text) {
  std::string upper(text ? text : "");
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

WyrIGESReader::WyrIGESReader(const char* path, ON_TextLog* log) : WyrReader(path, new WyrIGESBehavior(log)) {}

WyrIGESReader::~WyrIGESReader() = default;

void WyrIGESReader::Report(int level, const char* text) { Message(&level, text); }

int WyrIGESReader::GetUnits() {
  const int flag = m_global.GetUnitsFlag();
  if (flag == 3) return UnitsFlagFromName(m_global.GetUnitsName());
  if (HasUnknownUnits()) return kInchFlag;
  return flag;
}

// Flag 3: the units are given by name.
int WyrIGESReader::UnitsFlagFromName(const char* text) {
  static const struct {
    const char* name;
    int flag;
  } kUnitNames[] = {{"IN", 1}, {"INCH", 1}, {"MM", 2}, {"FT", 4},  {"MI", 5},   {"M", 6},
                    {"KM", 7}, {"MIL", 8},  {"UM", 9}, {"CM", 10}, {"UIN", 11}};
  const std::string name = UpperCase(text);
  for (const auto& unit : kUnitNames)
    if (name == unit.name) return unit.flag;
  return 6;
}

// A flag outside the table with no units name says nothing of the units: the coordinates are in
// IGES's default unit, the inch (taking them as metres makes such a model 39.37 times too large).
bool WyrIGESReader::HasUnknownUnits() const {
  const int flag = m_global.GetUnitsFlag();
  return (flag < 1 || flag > 11) && !m_global.HasUnitsName();
}

WyrEntity* WyrIGESReader::GetEntity(int* index) { return index ? m_entities.GetAt(*index) : nullptr; }

int WyrIGESReader::FindEntityIndex(int sequenceNumber) const {
  const auto found = m_entityBySequence.find(sequenceNumber);
  return found == m_entityBySequence.end() ? -1 : found->second;
}

// Lines are 80-column records. A line end right after them is not part of the next record, so
// LF, CR LF and CR files read alike (a CR inside a record of a file with LFs is data); a longer
// line (a file of records without line ends) is cut into 80-column records, and blanks after the
// 80th column are ignored. Empty lines are skipped.
bool WyrIGESReader::NextLine() {
  for (;;) {
    if (m_longLineNext < m_longLine.size()) {
      const size_t length = std::min(kLineLength, m_longLine.size() - m_longLineNext);
      m_line.assign(m_longLine, m_longLineNext, length);
      m_longLineNext += length;
      return true;
    }
    m_longLine.clear();
    m_longLineNext = 0;
    const char* text = nullptr;
    size_t length = 0;
    if (!m_lines || !m_lines->Next(text, length)) {
      m_line.clear();
      return false;
    }
    if (length == 0) continue;
    if (length <= kLineLength || IsBlank(text + kLineLength, length - kLineLength)) {
      m_line.assign(text, std::min(length, kLineLength));
      return true;
    }
    m_longLine.assign(text, length);
  }
}

char WyrIGESReader::SectionLetter() const { return m_line.size() > kSectionColumn ? m_line[kSectionColumn] : '\0'; }

void WyrIGESReader::Advance() {
  m_lineCounts.Count(SectionLetter());
  NextLine();
}

void WyrIGESReader::AppendLine() {
  m_section += Columns(m_line, 1, kDataColumns);
  m_section += '\n';
  Advance();
}

int WyrIGESReader::ReadHeader() {
  if (!IsReady()) {
    Report(2, "Invalide reader");
    return -1;
  }
  m_lines = std::make_unique<WyrLineReader>(GetFile(), size_t{1} << 16);
  NextLine();
  int section = ReadSection();
  if (section == 'S') section = ReadSection();
  if (section != 'G' || ReadSection() != 'D') {
    Report(2, "Wrong source-file format");
    return -1;
  }
  return 0;
}

int WyrIGESReader::ReadData(WyrDriver*) {
  if (ReadSection() != 'P') return -1;
  CheckTerminateLine();
  return 0;
}

// A file cut short ends without its Terminate line. Fewer Directory or Parameter Data lines than
// the Terminate line declares means entities or their data are missing. Other disagreements lose
// nothing that was read (some writers count their Start or Global lines wrongly): a warning.
void WyrIGESReader::CheckTerminateLine() {
  if (SectionLetter() != 'T') {
    Report(2, "T-section is missing: the file ends early");
    m_hasFileErrors = true;
    return;
  }
  for (const WyrIGESSectionCounts::Disagreement& count : m_lineCounts.Compare(m_line)) {
    const bool linesMissing = (count.section == 'D' || count.section == 'P') && count.read < count.declared;
    char message[100];
    std::snprintf(message, sizeof message, "T-section declares %d %c-section lines, the file has %d", count.declared,
                  count.section, count.read);
    Report(linesMissing ? 2 : 1, message);
    if (linesMissing) m_hasFileErrors = true;
  }
}

int WyrIGESReader::ReadSection() {
  m_section.clear();
  const char letter = SectionLetter();
  switch (letter) {
    case 'S':
      while (SectionLetter() == 'S') AppendLine();
      m_section.clear();  // the Start section is never interpreted
      return 'S';
    case 'G': return ReadGlobalSection();
    case 'D': return ReadDirectorySection();
    case 'P': return ReadParameterSection();
    default: return letter;
  }
}

int WyrIGESReader::ReadGlobalSection() {
  while (SectionLetter() == 'G') AppendLine();
  m_global.SetDefaults();
  if (m_global.Parse(m_section.c_str()) < 0) {
    Report(2, "Can not read G-section correctly");
    return kFailed;
  }
  ReportGlobalRepairs();
  return 'G';
}

void WyrIGESReader::ReportGlobalRepairs() {
  char message[120];
  for (int parameter : m_global.OverrunStrings()) {
    std::snprintf(message, sizeof message,
                  "G-section parameter %d: Hollerith count runs past the field, string read up to the delimiter",
                  parameter);
    Report(1, message);
  }
  if (HasUnknownUnits()) {
    std::snprintf(message, sizeof message, "Units flag %d without units name: coordinates read as inches",
                  m_global.GetUnitsFlag());
    Report(1, message);
  }
}

int WyrIGESReader::ReadDirectorySection() {
  while (SectionLetter() == 'D') {
    // An entry is two D lines; a last entry without its second line reads that half as blanks.
    AppendLine();
    if (SectionLetter() == 'D') AppendLine();
    m_entities.AddDirectoryEntry(m_section.c_str(), m_global.RecordDelimiter());
    m_section.clear();
  }
  return 'D';
}

// The Parameter Data of one entity is the run of P lines that name the same directory pointer in
// columns 66-72. Its text is the lines' data columns 1-64 joined: a string that continues on the
// next line continues at that line's first column. Column 65 is to be blank; some writers fill it
// with data (a delimiter after 65 columns of data), which then belongs to the text.
int WyrIGESReader::ReadParameterSection() {
  while (SectionLetter() == 'P') {
    const int sequenceNumber = IntegerField(Columns(m_line, 74, 80));
    const std::string pointerText = Columns(m_line, 66, 72);
    m_section.clear();
    while (SectionLetter() == 'P' && Columns(m_line, 66, 72) == pointerText) {
      m_section += Columns(m_line, 1, kParameterColumns);
      const std::string column65 = Columns(m_line, 65, 65);
      if (!IsBlank(column65.c_str(), column65.size())) m_section += column65;
      Advance();
    }
    if (ParseParameterEntry(m_section, sequenceNumber, IntegerField(pointerText)) < 0) {
      Report(2, "Can not read P-section correctly");
      return kFailed;
    }
  }
  m_section.clear();
  return 'P';
}

int WyrIGESReader::ParseParameterEntry(const std::string& text, int sequenceNumber, int directoryPointer) {
  const int index = DirectoryIndexFromPointer(directoryPointer);
  int type = 0;
  const int result = m_entities.ReadEntityParameters(text.c_str(), index, m_global.ParameterDelimiter(),
                                                     m_global.RecordDelimiter(), &type);
  if (result == 2) {
    char message[80];
    std::snprintf(message, sizeof message, "IGES-entity with type %d unsupported for reading", type);
    Report(1, message);
  } else if (result < 0) {
    Report(2, "Unsupported data type for reading from IGES");
  }
  m_entityBySequence[sequenceNumber] = index;
  return result;
}
