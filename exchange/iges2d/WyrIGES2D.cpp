// The 2-D IGES reader: the conversion, the record store and the directory entries.
#include "WyrIGES2D.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "IGES2DErrors.h"
#include "IGES2DRecordReader.h"
#include "IGES2DRecordText.h"
#include "Wyr3DM.h"
#include "WyrAllocationFailure.h"
#include "WyrIGESSectionCounts.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_ERROR_TEXT(WyrIGES2D)

using namespace iges2d;

namespace {

// Column 73 of a D or P line holds its section letter.
constexpr size_t kSectionColumn = 72;
constexpr size_t kRecordColumns = 80;
// Members within members: deeper than this no drawing goes, and the stack stays small.
constexpr int kMaxDepth = 100;

// The standard integer conversion of a directory field (blanks give 0), kept within 32 bits.
int32_t FieldValue(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A status digit pair "0d" with d in 0..highest, or -1.
int32_t StatusPair(const char* pair, int highest) {
  if (pair[0] != '0' || pair[1] < '0' || pair[1] > '0' + highest) return -1;
  return pair[1] - '0';
}

// A file cut short ends without its Terminate line; one whose Terminate line declares more Directory
// or Parameter Data lines than were read has lost entities or their data. Other disagreements lose
// nothing that was read (some writers count their Start or Global lines wrongly).
bool LinesMissing(const WyrIGESSectionCounts& lines, const std::string& terminate_line) {
  if (terminate_line.empty()) return true;
  for (const WyrIGESSectionCounts::Disagreement& count : lines.Compare(terminate_line))
    if ((count.section == 'D' || count.section == 'P') && count.read < count.declared) return true;
  return false;
}

// Marks an entry as being read for as long as its reader runs.
class EntryOnPath {
 public:
  EntryOnPath(std::vector<bool>& on_path, size_t line, int& depth) : m_on_path(on_path), m_line(line), m_depth(depth) {
    m_on_path[m_line] = true;
    ++m_depth;
  }
  ~EntryOnPath() {
    m_on_path[m_line] = false;
    --m_depth;
  }
  EntryOnPath(const EntryOnPath&) = delete;
  EntryOnPath& operator=(const EntryOnPath&) = delete;

 private:
  std::vector<bool>& m_on_path;
  size_t m_line;
  int& m_depth;
};

}  // namespace

WyrIGES2D::WyrIGES2D() = default;

WyrIGES2D::~WyrIGES2D() = default;

WyrIGES2D& WyrIGES2D::operator=(const WyrIGES2D& other) = default;

int WyrIGES2D::IGESTo3DM(CString iges_path, CString path_3dm, int version) {
  const ON_CLocaleScope c_locale;
  m_objects_written = 0;
  SetError("%s", "");
  FILE* file = std::fopen(iges_path, "rb");
  if (!file) {
    SetError("%s", kErrorReadingFile);
    return 0;
  }
  const bool read = WyrGuardAllocations<WyrIGES2D>([&] { return ScanFile(file) && ReadRecords(file); }) != 0;
  std::fclose(file);
  if (!read) {
    m_directory_records.clear();
    m_parameter_records.clear();
    return 0;
  }
  if (!Wyr3DM::WriteStart()) {
    SetError("%s", Wyr3DM::GetError().GetString());
    m_directory_records.clear();
    m_parameter_records.clear();
    return 0;
  }
  m_work_done = 0;
  m_work_allowed = m_work_limit + m_work_per_line * (static_cast<long long>(m_directory_line_count) +
                                                     static_cast<long long>(m_parameter_line_count));
  m_depth = 0;
  m_loaded_matrix = -1;
  // Memory running out stops the reading as a failing entity does: the file gets what was read.
  // The conversion fails also when a 3DM call met it and the reading went on without that call's
  // work (an entity without its layer, or left out).
  const unsigned long long failures_before = WyrAllocationFailureCount;
  int result = WyrGuardAllocations<WyrIGES2D>([&] {
    m_on_path.assign(static_cast<size_t>(m_directory_line_count), false);
    return ReadDirectoryRecords();
  });
  if (WyrAllocationFailureCount != failures_before) {
    SetError("%s", kWyrInsufficientMemory);
    result = 0;
  } else if (result && m_lines_missing) {
    SetError("%s", kFileHasErrors);
    result = 0;
  }
  // The file holds what was read, also when reading stopped early.
  if (!Wyr3DM::WriteEnd(path_3dm, version, nullptr)) {
    SetError("%s", Wyr3DM::GetError().GetString());
    result = 0;
  }
  // The store lives for one conversion only; release its memory.
  std::vector<char>().swap(m_directory_records);
  std::vector<char>().swap(m_parameter_records);
  std::vector<bool>().swap(m_on_path);
  return result;
}

int WyrIGES2D::ScanFile(FILE* file) {
  m_directory_line_count = 0;
  m_parameter_line_count = 0;
  m_entity_count = 0;
  WyrIGESSectionCounts lines;
  std::string terminate_line;
  IGES2DRecordReader reader(file);
  const char* line;
  size_t length;
  while (reader.Next(line, length)) {
    if (length <= kSectionColumn) continue;
    const char section = line[kSectionColumn];
    if (section == 'T') {
      terminate_line.assign(line, std::min(length, kRecordColumns));
      break;
    }
    lines.Count(section);
    if (section == 'D') ++m_directory_line_count;
    if (section == 'P') ++m_parameter_line_count;
    // Counts of int: a file with more lines than that is not a drawing this reader can hold.
    if (m_directory_line_count == INT_MAX || m_parameter_line_count == INT_MAX) break;
  }
  if (reader.ReadFailed()) {
    SetError("%s", kErrorReadingFile);
    return 0;
  }
  if (m_directory_line_count == 0 || m_parameter_line_count == 0) {
    SetError("%s", kInvalidFile);
    return 0;
  }
  m_entity_count = m_directory_line_count / 2;
  m_lines_missing = LinesMissing(lines, terminate_line);
  return 1;
}

int WyrIGES2D::ReadRecords(FILE* file) {
  // Each counted line had at least 73 bytes in the file: the store is at most about its size.
  m_directory_records.assign(static_cast<size_t>(m_directory_line_count) * kIGES2DSlotSize, '\0');
  m_parameter_records.assign(static_cast<size_t>(m_parameter_line_count) * kIGES2DSlotSize, '\0');
  std::rewind(file);
  IGES2DRecordReader reader(file);
  const char* line;
  size_t length;
  int d = 0, p = 0;
  while (reader.Next(line, length)) {
    if (length <= kSectionColumn) continue;
    const char section = line[kSectionColumn];
    if (section == 'T') break;
    char* slot = nullptr;
    if (section == 'D' && d < m_directory_line_count) slot = &m_directory_records[static_cast<size_t>(d++) * kIGES2DSlotSize];
    if (section == 'P' && p < m_parameter_line_count) slot = &m_parameter_records[static_cast<size_t>(p++) * kIGES2DSlotSize];
    if (slot) std::memcpy(slot, line, length < kRecordColumns ? length : kRecordColumns);
  }
  if (reader.ReadFailed()) {
    SetError("%s", kErrorReadingFile);
    return 0;
  }
  return 1;
}

int WyrIGES2D::ReadDirectoryRecords() {
  // An entry takes two D lines: an odd last line starts no entry.
  for (int pointer = 1; pointer < m_directory_line_count; pointer += 2) {
    m_child_mode = 0;
    if (!ReadDirectoryRecord(pointer, 0, 0.0, 0.0, 0.0, 1.0)) return 0;
  }
  return 1;
}

int WyrIGES2D::EntryFirstLine(long pointer) {
  if (pointer <= 0 || pointer > INT_MAX) return 0;
  return static_cast<int>(2 * ((pointer - 1) / 2) + 1);
}

int WyrIGES2D::ReadMember(long pointer, long matrix, double x, double y, double z, double scale) {
  const int first_line = EntryFirstLine(pointer);
  if (first_line <= 0 || first_line >= m_directory_line_count) return 1;
  return ReadDirectoryRecord(first_line, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadDirectoryRecord(int pointer, long matrix_override, double x, double y, double z,
                                   double scale) {
  // Both lines of the entry must be in the store.
  if (pointer < 1 || pointer >= m_directory_line_count) return 1;
  const size_t first_line = static_cast<size_t>(pointer - 1);
  if (m_on_path.size() != static_cast<size_t>(m_directory_line_count))
    m_on_path.assign(static_cast<size_t>(m_directory_line_count), false);
  // An entity that contains itself, directly or through others, would be read without end.
  if (m_on_path[first_line] || m_depth >= kMaxDepth) {
    SetError("%s", kFileHasErrors);
    return 0;
  }
  if (!ChargeWork(1)) return 0;

  const char* line1 = &m_directory_records[first_line * kIGES2DSlotSize];
  const char* line2 = line1 + kIGES2DSlotSize;
  char field[12];
  auto number = [&](const char* line, int first, int last) {
    ExtractString(line, field, first, last);
    return FieldValue(field);
  };
  m_entity_type = number(line1, 0, 7);
  m_parameter_pointer = number(line1, 8, 15);
  m_structure = number(line1, 16, 23);
  m_line_font = number(line1, 24, 31);
  m_level = number(line1, 32, 39);
  m_view = number(line1, 40, 47);
  m_matrix_pointer = number(line1, 48, 55);
  m_label_display = number(line1, 56, 63);
  ExtractString(line1, m_status, 64, 71);
  m_sequence_number = number(line1, 73, 79);
  m_line_weight = number(line2, 8, 15);
  m_color_number = number(line2, 16, 23);
  m_parameter_line_count_field = number(line2, 24, 31);
  m_form = number(line2, 32, 39);
  ExtractString(line2, m_reserved1, 40, 47);
  ExtractString(line2, m_reserved2, 48, 55);
  ExtractString(line2, m_label, 56, 63);
  m_subscript = number(line2, 64, 71);
  if (matrix_override != 0) m_matrix_pointer = static_cast<int32_t>(matrix_override);

  // Status pairs: one that is not valid keeps the value of the previous entry.
  if (strnlen(m_status, 8) == 8) {
    const int32_t pairs[4] = {StatusPair(m_status, 1), StatusPair(m_status + 2, 3), StatusPair(m_status + 4, 5),
                              StatusPair(m_status + 6, 2)};
    int32_t* targets[4] = {&m_blank_status, &m_subordinate_switch, &m_entity_use, &m_hierarchy};
    for (int i = 0; i < 4; ++i)
      if (pairs[i] >= 0) *targets[i] = pairs[i];
  }

  // Parameter-space entities are never drawn; physically dependent ones (switch 1, or 3: both
  // logically and physically) only through the entity that refers to them.
  const bool physically_dependent = m_subordinate_switch == 1 || m_subordinate_switch == 3;
  if (m_entity_use == 5 || (physically_dependent && m_child_mode == 0)) return 1;
  SetProperties();

  const EntryOnPath on_path(m_on_path, first_line, m_depth);
  const int result = ReadEntity(m_entity_type, m_parameter_pointer, m_matrix_pointer, x, y, z, scale);
  // Objects refused for the work limit end the read here, also when the reader went on.
  return (result && m_work_done > m_work_allowed) ? 0 : result;
}

int WyrIGES2D::ReadEntity(int type, long p, long m, double x, double y, double z, double scale) {
  switch (type) {
    case 100: return ReadArc(p, m, x, y, z, scale);
    case 102: return ReadCompositeCurve(p, m, x, y, z, scale);
    case 104: return ReadConicArc(p, m, x, y, z, scale);
    case 106: return ReadCopiusData(p, m, x, y, z, scale);
    case 108: return ReadPlane(p, m, x, y, z, scale);
    case 110: return ReadLine(p, m, x, y, z, scale);
    case 112: return ReadParametricSplineCurve(p, m, x, y, z, scale);
    case 114: return ReadParametricSplineSurface(p, m, x, y, z, scale);
    case 116: return ReadPoint(p, m, x, y, z, scale);
    case 118: return ReadRuledSurface(p, m, x, y, z, scale);
    case 120: return ReadSurfaceOfRevolution(p, m, x, y, z, scale);
    case 122: return ReadTabulatedCylinder(p, m, x, y, z, scale);
    case 126: return ReadRationalBSplineCurve(p, m, x, y, z, scale);
    case 128: return ReadRationalBSplineSurface(p, m, x, y, z, scale);
    case 130: return ReadOffsetCurve(p, m, x, y, z, scale);
    case 140: return ReadOffsetSurface(p, m, x, y, z, scale);
    case 141: return ReadBoundary(p, m, x, y, z, scale);
    case 142: return ReadCurveOnParametricSurface(p, m, x, y, z, scale);
    case 143: return ReadBoundedSurface(p, m, x, y, z, scale);
    case 144: return ReadTrimmedParametricSurface(p, m, x, y, z, scale);
    case 202: return ReadAngularDimension(p, m, x, y, z, scale);
    case 204: return ReadCurveDimension(p, m, x, y, z, scale);
    case 206: return ReadDiameterDimension(p, m, x, y, z, scale);
    case 208: return ReadFlagNote(p, m, x, y, z, scale);
    case 210: return ReadGeneralLabel(p, m, x, y, z, scale);
    case 212: return ReadGeneralNote(p, m, x, y, z, scale);
    case 214: return ReadLeader(p, m, x, y, z, scale);
    case 216: return ReadLinearDimension(p, m, x, y, z, scale);
    case 218: return ReadOrdinateDimension(p, m, x, y, z, scale);
    case 220: return ReadPointDimension(p, m, x, y, z, scale);
    case 222: return ReadRadiusDimension(p, m, x, y, z, scale);
    case 228: return ReadGeneralSymbol(p, m, x, y, z, scale);
    case 230: return ReadSectionedArea(p, m, x, y, z, scale);
    case 408: return ReadSingularSubfigureInstance(p, m, x, y, z, scale);
    case 412: return ReadRectangularArrayInstance(p, m, x, y, z, scale);
    case 414: return ReadCircularArrayInstance(p, m, x, y, z, scale);
    default: return 1;  // matrices, subfigure definitions and the rest: read through others or not at all
  }
}

bool WyrIGES2D::ChargeWork(long long units) {
  m_work_done += units;
  if (m_work_done <= m_work_allowed) return true;
  SetError("%s", kTooMuchData);
  return false;
}

long long WyrIGES2D::MaxValuesInFile() const {
  // 64 columns a line, at least a digit and a delimiter a value.
  return static_cast<long long>(m_parameter_line_count) * (kIGES2DParameterColumns / 2);
}

bool WyrIGES2D::CheckValueCount(long long values) {
  if (values < 0 || values > MaxValuesInFile()) {
    SetError("%s", kFileHasErrors);
    return false;
  }
  return ChargeWork(values);
}
