#include "WyrDEM.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <utility>

#include "ParseFunctions.h"
#include "WyrAllocationFailure.h"
#include "WyrInputFile.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrDEM)
WYR_IMPLEMENT_ERROR_TEXT(WyrDEM)

namespace {

constexpr char kOpenError[] = "Unable to read DEM file";
constexpr char kNoNcols[] = "The DEM file is not a valid ESRI DEM file: missing 'ncols'";
constexpr char kNoNrows[] = "The DEM file is not a valid ESRI DEM file: missing 'nrows'";
constexpr char kNoXll[] = "The DEM file is not a valid ESRI DEM file: missing 'xllcorner'";
constexpr char kNoYll[] = "The DEM file is not a valid ESRI DEM file: missing 'yllcorner'";
constexpr char kNoCellsize[] = "The DEM file is not a valid ESRI DEM file: missing 'cellsize'";
constexpr char kNoCells[] = "The DEM file is not a valid ESRI DEM file: nrows and ncols must be at least 1";
constexpr char kNotSquare[] =
    "The DEM file has cells that are not square (dx differs from dy): only grids of square cells can be read";
constexpr char kTooManyCells[] = "The DEM file is not a valid ESRI DEM file: it cannot hold nrows x ncols values";
constexpr char kTooFewValues[] = "The DEM file is not a valid ESRI DEM file: it holds fewer than nrows x ncols values";

bool IsTokenCharacter(int c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
         c == '_' || c == '.';
}

int ReadToken(FILE* file, std::string& token) {
  token.clear();
  int c;
  while ((c = getc_unlocked(file)) != EOF && !IsTokenCharacter(c)) {
  }
  while (c != EOF && IsTokenCharacter(c)) {
    token += static_cast<char>(c);
    c = getc_unlocked(file);
  }
  return c == EOF ? 0 : 1;
}

// The standard text-to-int conversion, kept within the range of int.
int ParseInt(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// A header keyword: a token that starts with a letter and is no spelling of a number (nan, inf).
bool IsKeyword(const std::string& token) {
  if (token.empty() || !((token[0] >= 'a' && token[0] <= 'z') || (token[0] >= 'A' && token[0] <= 'Z'))) return false;
  const std::string lower = LowerCase(token);
  return lower != "nan" && lower != "inf" && lower != "infinity";
}

struct GridHeader {
  int columns = 0, rows = 0;
  double xll = 0.0, yll = 0.0, cellsize = 0.0;
  // The origin pairs name either the south-west corner of the grid (xllcorner, yllcorner) or the
  // centre of its south-west cell (xllcenter, yllcenter).
  bool xllCentre = false, yllCentre = false;

  // Points stand at the south-west corners of their cells, whichever way the file gave the origin.
  double West() const { return xllCentre ? xll - cellsize / 2 : xll; }
  double South() const { return yllCentre ? yll - cellsize / 2 : yll; }
};

// The values of the header's keywords, as the file gives them; the first of a repeated keyword
// counts.
class HeaderValues {
 public:
  // Takes the pair; unknown keywords are passed over.
  void Take(const std::string& keyword, const std::string& value) {
    const std::string key = LowerCase(keyword);
    for (size_t i = 0; i < kKeyCount; ++i)
      if (key == kKeys[i].name && m_values[kKeys[i].slot].empty()) {
        m_values[kKeys[i].slot] = value;
        if (kKeys[i].centre) m_centre[kKeys[i].slot] = true;
      }
  }
  // Every keyword, the optional NODATA_value included, has its value: what follows is cells.
  bool Complete() const {
    return Has(kColumns) && Has(kRows) && Has(kXll) && Has(kYll) && (Has(kCellsize) || (Has(kDx) && Has(kDy))) &&
           Has(kNodata);
  }
  // Fills the header; returns the failure text, or null.
  const char* Fill(GridHeader& header) const;

 private:
  enum Slot { kColumns, kRows, kXll, kYll, kCellsize, kDx, kDy, kNodata, kSlotCount };
  struct Key {
    const char* name;
    Slot slot;
    bool centre;
  };
  static constexpr size_t kKeyCount = 10;
  static constexpr Key kKeys[kKeyCount] = {
      {"ncols", kColumns, false},    {"nrows", kRows, false}, {"xllcorner", kXll, false}, {"xllcenter", kXll, true},
      {"yllcorner", kYll, false},    {"yllcenter", kYll, true}, {"cellsize", kCellsize, false}, {"dx", kDx, false},
      {"dy", kDy, false},            {"nodata_value", kNodata, false},
  };
  bool Has(Slot slot) const { return !m_values[slot].empty(); }
  double Number(Slot slot) const { return ParseDouble(m_values[slot].c_str()); }

  std::string m_values[kSlotCount];
  bool m_centre[kSlotCount] = {};
};

const char* HeaderValues::Fill(GridHeader& header) const {
  if (!Has(kColumns)) return kNoNcols;
  if (!Has(kRows)) return kNoNrows;
  if (!Has(kXll)) return kNoXll;
  if (!Has(kYll)) return kNoYll;
  if (!Has(kCellsize) && !(Has(kDx) && Has(kDy))) return kNoCellsize;
  header.columns = ParseInt(m_values[kColumns]);
  header.rows = ParseInt(m_values[kRows]);
  if (header.columns <= 0 || header.rows <= 0) return kNoCells;
  header.xll = Number(kXll);
  header.yll = Number(kYll);
  header.xllCentre = m_centre[kXll];
  header.yllCentre = m_centre[kYll];
  if (Has(kCellsize)) {
    header.cellsize = Number(kCellsize);
  } else {
    // The points make a mesh of square cells: a grid of other cells cannot be read.
    header.cellsize = Number(kDx);
    if (header.cellsize != Number(kDy)) return kNotSquare;
  }
  return nullptr;
}

// Reads the header's keyword-value pairs in any order, starting with the keyword already in token.
// The header ends once every keyword has its value, or at the first token that is no keyword: that
// token, the first cell value, is left in firstValue.
HeaderValues ReadHeader(FILE* file, std::string& token, std::string& firstValue) {
  HeaderValues values;
  std::string value;
  for (;;) {
    ReadToken(file, value);
    if (value.empty()) break;  // the file ends inside the header
    values.Take(token, value);
    if (values.Complete()) break;
    ReadToken(file, token);
    if (!IsKeyword(token)) {
      firstValue.swap(token);
      break;
    }
  }
  return values;
}

}  // namespace

int WyrDEM::GetValue(FILE* file, CString& token) {
  std::string text;
  const int ended = ReadToken(file, text);
  token = text;
  return ended;
}

CString WyrDEM::GetValue(FILE* file) {
  CString token;
  GetValue(file, token);
  return token;
}

int WyrDEM::DEMToPointMatrix(CString path, int& rows, int& columns, ON_3dPointArray& points) try {
  FILE* file = std::fopen(path, "rt");
  if (!file) {
    SetError("%s", kOpenError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  std::string token, firstValue;
  const int ended = ReadToken(file, token);
  const char* failure = !IsKeyword(token) || !ended ? kNoNcols : nullptr;
  GridHeader header;
  if (!failure) failure = ReadHeader(file, token, firstValue).Fill(header);
  if (std::ferror(file) || failure) {
    SetError("%s", std::ferror(file) ? kOpenError : failure);
    std::fclose(file);
    return 0;
  }
  const long long cells = static_cast<long long>(header.rows) * header.columns;
  // Every value but the last is followed by a separator: a file of n values has at least 2n - 1
  // bytes. The array counts with int.
  const long long position = std::ftell(file);
  // A first value already read (no NODATA pair) took its separator with it.
  const long long taken = firstValue.empty() ? 0 : static_cast<long long>(firstValue.size()) + 1;
  const long long rest = WyrFileSize(file) - (position > 0 ? position : 0) + taken;
  if (2 * cells - 1 > rest || cells >= INT_MAX) {
    SetError("%s", kTooManyCells);
    std::fclose(file);
    return 0;
  }
  ON_3dPointArray grid;
  grid.Reserve(static_cast<size_t>(cells));
  for (int i = 0; i < header.columns; ++i)
    for (int j = 0; j < header.rows; ++j)
      grid.Append(ON_3dPoint(header.West() + i * header.cellsize, header.South() + j * header.cellsize, 0.0));
  // Value k of the file is the cell of column k mod columns and row rows - 1 - k div columns.
  long long k = 0;
  for (; k < cells; ++k) {
    if (k == 0 && !firstValue.empty()) token.swap(firstValue);
    else ReadToken(file, token);
    if (token.empty()) break;
    const long long column = k % header.columns;
    const long long row = header.rows - 1 - k / header.columns;
    grid[static_cast<int>(column * header.rows + row)].z = ParseDouble(token.c_str());
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || k < cells) {
    SetError("%s", failed ? kOpenError : kTooFewValues);
    return 0;
  }
  static_cast<ON_SimpleArray<ON_3dPoint>&>(points) = std::move(grid);
  rows = header.rows;
  columns = header.columns;
  return 1;
} catch (...) { return WyrAllocationFailed<WyrDEM>(); }
