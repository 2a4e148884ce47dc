#include "WyrDEM.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <utility>

#include "ParseFunctions.h"
#include "WyrInputFile.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrDEM)
WYR_IMPLEMENT_ERROR_TEXT(WyrDEM)

namespace {

constexpr char kOpenError[] = "Unable to read DEM file";
constexpr char kNoNcols[] = "The DEM file is not a valid ESRI DEM file: missing 'ncols'";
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

bool IsKeyword(const std::string& token) {
  return !token.empty() && ((token[0] >= 'a' && token[0] <= 'z') || (token[0] >= 'A' && token[0] <= 'Z'));
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// "xllcenter" or "yllcenter", in any case.
bool IsCentreKeyword(const std::string& token) {
  const std::string lower = LowerCase(token);
  return lower.size() == 9 && lower.compare(1, 8, "llcenter") == 0;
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

// Reads the five values after "ncols" and the NODATA pair. The pairs are taken by position; only
// the NODATA pair may be missing: when the token in its place is a number, it is the first cell
// value and is left in firstValue.
GridHeader ReadHeader(FILE* file, std::string& token, std::string& firstValue) {
  GridHeader header;
  ReadToken(file, token);
  header.columns = ParseInt(token);
  ReadToken(file, token);
  ReadToken(file, token);
  header.rows = ParseInt(token);
  double* values[] = {&header.xll, &header.yll, &header.cellsize};
  bool* centres[] = {&header.xllCentre, &header.yllCentre, nullptr};
  for (int i = 0; i < 3; ++i) {
    ReadToken(file, token);
    if (centres[i]) *centres[i] = IsCentreKeyword(token);
    ReadToken(file, token);
    *values[i] = ParseDouble(token.c_str());
  }
  ReadToken(file, firstValue);
  if (IsKeyword(firstValue)) {
    ReadToken(file, token);  // the NODATA value: such cells are read like any other
    firstValue.clear();
  }
  return header;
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

int WyrDEM::DEMToPointMatrix(CString path, int& rows, int& columns, ON_3dPointArray& points) {
  FILE* file = std::fopen(path, "rt");
  if (!file) {
    SetError("%s", kOpenError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  std::string token, firstValue;
  const int ended = ReadToken(file, token);
  if (std::ferror(file) || LowerCase(token) != "ncols" || !ended) {
    SetError("%s", std::ferror(file) ? kOpenError : kNoNcols);
    std::fclose(file);
    return 0;
  }
  const GridHeader header = ReadHeader(file, token, firstValue);
  const long long cells =
      header.rows > 0 && header.columns > 0 ? static_cast<long long>(header.rows) * header.columns : 0;
  // Every value but the last is followed by a separator: a file of n values has at least 2n - 1
  // bytes. The array counts with int.
  const long long position = std::ftell(file);
  // A first value already read (no NODATA pair) took its separator with it.
  const long long taken = firstValue.empty() ? 0 : static_cast<long long>(firstValue.size()) + 1;
  const long long rest = WyrFileSize(file) - (position > 0 ? position : 0) + taken;
  if ((cells > 0 && 2 * cells - 1 > rest) || cells >= INT_MAX) {
    SetError("%s", kTooManyCells);
    std::fclose(file);
    return 0;
  }
  ON_3dPointArray grid;
  grid.Reserve(static_cast<size_t>(cells));
  for (int i = 0; i < header.columns && cells > 0; ++i)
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
}
