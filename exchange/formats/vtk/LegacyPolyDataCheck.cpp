#include "LegacyPolyDataCheck.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "opennurbs_locale.h"

namespace {

constexpr size_t kLineLimit = 255;   // the reader's line and word buffers hold 256 characters
constexpr uint64_t kMaxCount = uint64_t{1} << 40;  // no file holds more values than that
constexpr size_t kWindowSize = size_t{1} << 16;
constexpr int kNoByte = -2;  // equal to no byte read, nor to the end (-1)

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool StartsWith(const std::string& word, const char* prefix) { return word.compare(0, std::strlen(prefix), prefix) == 0; }

// How the values of a data type are stored.
struct ValueType {
  size_t bytes = 0;  // in binary files
  bool integer = false;
  bool isSigned = false;
};

bool TypeOf(const std::string& name, ValueType& type) {
  static const struct {
    const char* name;
    ValueType type;
  } types[] = {
      {"char", {1, true, true}},           {"signed_char", {1, true, true}},
      {"unsigned_char", {1, true, false}}, {"short", {2, true, true}},
      {"unsigned_short", {2, true, false}}, {"int", {4, true, true}},
      {"unsigned_int", {4, true, false}},  {"long", {8, true, true}},
      {"unsigned_long", {8, true, false}}, {"vtktypeint64", {8, true, true}},
      {"vtktypeuint64", {8, true, false}}, {"float", {4, false, true}},
      {"double", {8, false, true}},
  };
  for (const auto& t : types)
    if (name == t.name) {
      type = t.type;
      return true;
    }
  return false;
}

// Reads words and data blocks of an open file through a window of its bytes.
class Scanner {
 public:
  Scanner(int fd, uint64_t size) : m_fd(fd), m_size(size), m_window(kWindowSize) {}

  uint64_t position() const { return m_position; }
  uint64_t Remaining() const { return m_size - m_position; }

  // Moves past a UTF-8 byte order mark at the start of the file (the position is at the start).
  void SkipByteOrderMark() {
    const bool mark = Get() == 0xEF && Get() == 0xBB && Get() == 0xBF;
    Seek(mark ? 3 : 0);
  }

  // Tells from the end of the line at the position whether a CR alone ends lines in this file (old
  // Mac line ends). In a file whose first line ends with LF or CR LF, a CR that no LF follows stays
  // part of its line, as it always was.
  void DecideLineEnds() {
    const uint64_t start = m_position;
    int c;
    for (size_t i = 0; i <= kLineLimit && (c = Get()) >= 0 && c != '\n'; ++i)
      if (c == '\r') {
        if (Peek() != '\n') m_loneLineEnd = '\r';
        break;
      }
    Seek(start);
  }

  // The line from the position to its end (LF or CR LF, or a CR alone where such ends lines), at
  // most the reader's line length of it, without the end; moves past the end.
  std::string Line() {
    std::string line;
    int c;
    while ((c = Get()) >= 0 && c != '\n') {
      if (c == m_loneLineEnd) {
        if (Peek() == '\n') ++m_position;
        break;
      }
      if (line.size() <= kLineLimit) line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // The next word, lowercased; false at the end or for a word longer than the reader takes.
  bool Word(std::string& word, uint64_t* begin = nullptr) {
    int c;
    while ((c = Peek()) >= 0 && IsSpace(static_cast<char>(c))) ++m_position;
    if (c < 0) return false;
    const uint64_t start = m_position;
    word.clear();
    while ((c = Peek()) >= 0 && !IsSpace(static_cast<char>(c))) {
      if (word.size() == kLineLimit) return false;
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++m_position;
    }
    if (begin) *begin = start;
    return true;
  }

  // A word that is a count: decimal digits only.
  bool Count(uint64_t& count) {
    std::string word;
    if (!Word(word) || word.empty() || word.size() > 15) return false;
    count = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return false;
      count = count * 10 + static_cast<uint64_t>(c - '0');
    }
    return count <= kMaxCount;
  }

  // Moves past the rest of the current line, as the reader does before a binary block. Only the
  // one byte that ends the line is taken: an LF after a lone-CR end is already the block's.
  bool SkipLineEnd() {
    for (size_t i = 0; i < kLineLimit; ++i) {
      const int c = Get();
      if (c < 0) return false;
      if (c == '\n' || c == m_loneLineEnd) return true;
    }
    return false;
  }

  void Seek(uint64_t position) { m_position = std::min(position, m_size); }

  // Moves over count bytes; false when the file has fewer.
  bool Skip(uint64_t count) {
    if (count > Remaining()) return false;
    m_position += count;
    return true;
  }

 private:
  // The byte at the position, or -1 at the end or when it cannot be read.
  int Peek() {
    if (m_position >= m_size) return -1;
    if (m_position < m_windowStart || m_position >= m_windowStart + m_windowLength) {
      m_windowStart = m_position;
      m_windowLength = 0;
      const size_t wanted = static_cast<size_t>(std::min<uint64_t>(m_window.size(), m_size - m_position));
      ssize_t got;
      do {
        got = ::pread(m_fd, m_window.data(), wanted, static_cast<off_t>(m_position));
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return -1;
      m_windowLength = static_cast<size_t>(got);
    }
    return static_cast<unsigned char>(m_window[static_cast<size_t>(m_position - m_windowStart)]);
  }

  int Get() {
    const int c = Peek();
    if (c >= 0) ++m_position;
    return c;
  }

  int m_fd;
  uint64_t m_size;
  uint64_t m_position = 0;
  std::vector<char> m_window;
  uint64_t m_windowStart = 0;
  size_t m_windowLength = 0;
  // A byte that ends a line by itself besides LF: CR in a file of old Mac line ends, else none
  // (kNoByte). Decided by DecideLineEnds.
  int m_loneLineEnd = kNoByte;
};

// An integer word of ASCII data: a sign and decimal digits, nothing else, within the type's range.
// (The reader's stream extraction fails on anything else, and VTK's reader does not survive a failed
// value: it goes on reading from a stream it has closed.)
bool ParseInteger(const std::string& word, const ValueType& type, int64_t& value) {
  const bool negative = word[0] == '-';
  size_t i = (negative || word[0] == '+') ? 1 : 0;
  if (i == word.size() || word.size() - i > 18 || (negative && !type.isSigned)) return false;
  int64_t magnitude = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    magnitude = magnitude * 10 + (word[i] - '0');
  }
  value = negative ? -magnitude : magnitude;
  // Bytes are read as int; every other type at its own size.
  const size_t bits = type.bytes == 1 ? 32 : 8 * type.bytes;
  if (bits >= 64) return true;
  const int64_t limit = type.isSigned ? (int64_t{1} << (bits - 1)) : (int64_t{1} << bits);
  return type.isSigned ? (value >= -limit && value < limit) : value < limit;
}

// A floating-point word of ASCII data: a decimal number as the stream extraction reads it whole
// (sign, digits with an optional point, an optional exponent), finite in the type's precision.
bool ValidReal(const std::string& word, const ValueType& type) {
  size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
  size_t digits = 0;
  while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i, ++digits;
  if (i < word.size() && word[i] == '.') {
    ++i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
    size_t exponentDigits = 0;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != word.size()) return false;
  return type.bytes == 4 ? std::isfinite(strtof_l(word.c_str(), nullptr, ON_CLocale()))
                         : std::isfinite(strtod_l(word.c_str(), nullptr, ON_CLocale()));
}

class Planner {
 public:
  Planner(int fd, uint64_t size, LegacyStreamPlan& plan) : m_in(fd, size), m_plan(plan) {}

  bool Run() {
    if (!Header()) return false;
    std::string word;
    while (m_in.Word(word)) {
      if (StartsWith(word, "field")) {
        if (!SkipFieldData()) return false;
      } else if (StartsWith(word, "points")) {
        if (!Points()) return false;
      } else if (StartsWith(word, "vertices") || StartsWith(word, "lines") || StartsWith(word, "triangle_strips")) {
        if (!Cells(nullptr)) return false;
      } else if (StartsWith(word, "polygons")) {
        if (!Cells("POLYGONS")) return false;
      } else if (StartsWith(word, "metadata")) {
        SkipMetadata();
      } else if (StartsWith(word, "point_data") || StartsWith(word, "cell_data")) {
        break;  // attributes: not used
      } else {
        return false;  // the reader stops at a word it does not know
      }
    }
    return true;
  }

 private:
  bool Header() {
    m_in.SkipByteOrderMark();
    m_in.DecideLineEnds();
    const std::string first = m_in.Line();
    static const char kPrefix[] = "# vtk DataFile Version";
    if (first.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return false;
    // Files of version 5 and later store cells as offsets and connectivity; a version that cannot
    // be read counts as 0, as the reader takes it.
    int major = 0, minor = 0;
    if (std::sscanf(first.c_str() + sizeof kPrefix - 1, "%d.%d", &major, &minor) != 2) major = 0;
    m_newCells = major >= 5;
    const std::string title = m_in.Line();
    std::string word;
    if (!m_in.Word(word)) return false;
    if (StartsWith(word, "ascii")) {
      m_binary = false;
    } else if (StartsWith(word, "binary")) {
      m_binary = true;
    } else {
      return false;
    }
    if (!m_in.Word(word) || !StartsWith(word, "dataset") || !m_in.Word(word) || !StartsWith(word, "polydata"))
      return false;
    m_plan.AddText(first.substr(0, kLineLimit - 1) + "\n" + title.substr(0, kLineLimit - 1) + "\n" +
                   (m_binary ? "BINARY\n" : "ASCII\n") + "DATASET POLYDATA\n");
    return true;
  }

  // Moves over count values of the type, giving where they are. ASCII values must read as the
  // type's values. Binary cell lists are checked once VTK has read them (see
  // CheckedPolyDataReader), so that what is checked is what is used.
  bool Data(const ValueType& type, uint64_t count, uint64_t& begin, uint64_t& end) {
    if (m_binary) {
      if (count > 0 && !m_in.SkipLineEnd()) return false;
      begin = m_in.position();
      if (count > m_in.Remaining() / type.bytes || !m_in.Skip(count * type.bytes)) return false;
      end = m_in.position();
      return true;
    }
    // ASCII: a value takes a character and a separator at least.
    if (count > m_in.Remaining() / 2 + 1) return false;
    begin = end = m_in.position();
    std::string word;
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t start;
      if (!m_in.Word(word, &start)) return false;
      if (i == 0) begin = start;
      end = m_in.position();
      int64_t value;
      if (!(type.integer ? ParseInteger(word, type, value) : ValidReal(word, type))) return false;
    }
    return true;
  }

  // A line of our own, then the data from begin to end as the file has it.
  void Emit(const std::string& line, uint64_t begin, uint64_t end) {
    m_plan.AddText(line + "\n");
    m_plan.AddFileRange(begin, end - begin);
    m_plan.AddText("\n");
  }

  bool Points() {
    uint64_t count;
    std::string typeName;
    ValueType type;
    if (!m_in.Count(count) || !m_in.Word(typeName) || !TypeOf(typeName, type)) return false;
    if (count > kMaxCount / 3) return false;
    uint64_t begin, end;
    if (!Data(type, 3 * count, begin, end)) return false;
    Emit("POINTS " + std::to_string(count) + " " + typeName, begin, end);
    return true;
  }

  // A cell section; passed on to the reader under keyword, or left out without one.
  bool Cells(const char* keyword) { return m_newCells ? OffsetCells(keyword) : LegacyCells(keyword); }

  // "<n> <size>", then size integers: each cell its point count, then its points.
  bool LegacyCells(const char* keyword) {
    uint64_t cellCount, size;
    if (!m_in.Count(cellCount) || !m_in.Count(size)) return false;
    ValueType type;
    TypeOf("int", type);
    uint64_t begin, end;
    if (!Data(type, size, begin, end)) return false;
    if (keyword)
      Emit(std::string(keyword) + " " + std::to_string(cellCount) + " " + std::to_string(size), begin, end);
    return true;
  }

  // "<offsets> <connectivity>", then "OFFSETS <type>" and the offsets, "CONNECTIVITY <type>" and the
  // point lists.
  bool OffsetCells(const char* keyword) {
    uint64_t offsetCount, connectivityCount;
    if (!m_in.Count(offsetCount) || !m_in.Count(connectivityCount)) return false;
    const std::string head =
        std::string(keyword ? keyword : "") + " " + std::to_string(offsetCount) + " " + std::to_string(connectivityCount);
    if (offsetCount == 0) {  // the reader reads nothing further
      if (keyword) m_plan.AddText(head + "\n");
      return true;
    }
    std::string word, offsetType, connectivityType;
    ValueType offsetValues, connectivityValues;
    uint64_t offsetsBegin, offsetsEnd, connectivityBegin, connectivityEnd;
    if (!m_in.Word(word) || word != "offsets" || !m_in.Word(offsetType) || !TypeOf(offsetType, offsetValues) ||
        !offsetValues.integer || !Data(offsetValues, offsetCount, offsetsBegin, offsetsEnd))
      return false;
    SkipMetadataAfterArray();
    if (!m_in.Word(word) || word != "connectivity" || !m_in.Word(connectivityType) ||
        !TypeOf(connectivityType, connectivityValues) || !connectivityValues.integer ||
        !Data(connectivityValues, connectivityCount, connectivityBegin, connectivityEnd))
      return false;
    if (!keyword) return true;
    m_plan.AddText(head + "\n");
    // VTK's writer stores cells as 64-bit integers. A mesh counts its points and faces in 32 bits,
    // so such lists of up to 2^31 values are read as 32-bit integers: half the memory, the same
    // values (one that does not fit would make no mesh anyway, and ends the reading).
    if (IsWide(offsetValues) && IsWide(connectivityValues) && offsetCount <= INT32_MAX &&
        connectivityCount <= INT32_MAX) {
      EmitNarrowed("OFFSETS", offsetCount, offsetsBegin, offsetsEnd);
      EmitNarrowed("CONNECTIVITY", connectivityCount, connectivityBegin, connectivityEnd);
    } else {
      Emit("OFFSETS " + offsetType, offsetsBegin, offsetsEnd);
      Emit("CONNECTIVITY " + connectivityType, connectivityBegin, connectivityEnd);
    }
    return true;
  }

  static bool IsWide(const ValueType& type) { return type.integer && type.isSigned && type.bytes == 8; }

  // A list of count 64-bit integers (in the file from begin to end) given as 32-bit integers.
  void EmitNarrowed(const char* name, uint64_t count, uint64_t begin, uint64_t end) {
    if (!m_binary) {
      Emit(std::string(name) + " int", begin, end);
      return;
    }
    m_plan.AddText(std::string(name) + " int\n");
    m_plan.AddNarrowedIntegers(begin, count);
    m_plan.AddText("\n");
  }

  // "FIELD <name> <arrays>", each array "<name> <components> <tuples> <type>" and its values, or
  // "NULL_ARRAY". Only numeric arrays are understood.
  bool SkipFieldData() {
    std::string word;
    uint64_t arrays;
    if (!m_in.Word(word) || !m_in.Count(arrays)) return false;
    for (uint64_t i = 0; i < arrays; ++i) {
      if (!m_in.Word(word)) return false;
      if (word == "null_array") continue;
      uint64_t components, tuples;
      ValueType type;
      if (!m_in.Count(components) || !m_in.Count(tuples) || !m_in.Word(word) || !TypeOf(word, type)) return false;
      if (components != 0 && tuples > kMaxCount / components) return false;
      uint64_t begin, end;
      if (!Data(type, components * tuples, begin, end)) return false;
      SkipMetadataAfterArray();
    }
    return true;
  }

  // An array may be followed by a metadata block: "METADATA" and lines up to an empty one.
  void SkipMetadataAfterArray() {
    const uint64_t at = m_in.position();
    std::string word;
    if (m_in.Word(word) && StartsWith(word, "metadata")) {
      SkipMetadata();
      return;
    }
    m_in.Seek(at);
  }

  void SkipMetadata() {
    m_in.Line();  // the rest of the METADATA line
    while (m_in.Remaining() > 0 && !m_in.Line().empty()) {
    }
  }

  Scanner m_in;
  LegacyStreamPlan& m_plan;
  bool m_binary = false;
  bool m_newCells = false;
};

}  // namespace

bool PlanLegacyPolyData(int fd, uint64_t size, LegacyStreamPlan& plan) {
  LegacyStreamPlan planned;
  if (!Planner(fd, size, planned).Run()) return false;
  plan = std::move(planned);
  return true;
}
