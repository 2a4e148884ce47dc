#include "WyrPoints.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "DelimiterSet.h"
#include "ParseFunctions.h"
#include "WyrAllocationFailure.h"
#include "WyrDialogCall.h"
#include "WyrLineReader.h"
#include "WyrOutputFile.h"
#include "WyrPointsFileDlg.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrPoints)
WYR_IMPLEMENT_ERROR_TEXT(WyrPoints)

namespace {

constexpr char kReadError[] = "Error reading point file";
constexpr char kWriteError[] = "Unable to write to file";
constexpr char kNoWindowError[] = "The point file cannot be chosen: no window can be shown.";

// Which token (counted from 0) of a line gives which field; -1: the layout has no number.
struct PointLayout {
  int number, x, y, z;
  bool description;  // the token after z is the description
};

constexpr PointLayout kLayouts[] = {
    {-1, 0, 1, 2, false}, {0, 1, 2, 3, false}, {-1, 0, 1, 2, true}, {0, 1, 2, 3, true},
    {-1, 1, 0, 2, false}, {0, 2, 1, 3, false}, {-1, 1, 0, 2, true}, {0, 2, 1, 3, true},
};

const PointLayout* LayoutOf(int layout) {
  return layout >= 0 && layout < static_cast<int>(sizeof kLayouts / sizeof kLayouts[0]) ? &kLayouts[layout] : nullptr;
}

// Reads the fields of one line; appends a record when the line reaches its z token.
class LineParser {
 public:
  LineParser(const PointLayout& layout, const DelimiterSet& delimiters) : m_layout(layout), m_delimiters(delimiters) {}

  void Parse(const char* line, size_t length, ON_ClassArray<Wyr3dPoint>& records) {
    ON_3dPoint point(0.0, 0.0, 0.0);
    CString number;
    int index = 0;
    bool complete = false;
    // A point that is not finite (nan, inf, beyond the range of double) is left out: no program
    // could use it.
    const auto keep = [&](const CString& description) {
      complete = true;
      if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z))
        records.AppendNew().Set(point, number, description);
    };
    m_delimiters.Split(line, length, [&](const char* token, size_t size) {
      m_token.assign(token, size);
      if (index == m_layout.number) number = m_token;
      else if (index == m_layout.x) point.x = ParseDouble(m_token.c_str());
      else if (index == m_layout.y) point.y = ParseDouble(m_token.c_str());
      else if (index == m_layout.z) point.z = ParseDouble(m_token.c_str());
      else if (index == m_layout.z + 1) {
        keep(m_token);
        return false;
      }
      if (index == m_layout.z && !m_layout.description) {
        keep(CString());
        return false;
      }
      ++index;
      return true;
    });
    // A description layout whose line ends right after z: the point has no description.
    if (!complete && index > m_layout.z) keep(CString());
  }

 private:
  const PointLayout& m_layout;
  const DelimiterSet& m_delimiters;
  std::string m_token;
};

}  // namespace

int WyrPoints::Read(const CString& path, int layout, const CString& delimiters,
                    ON_ClassArray<Wyr3dPoint>* records) try {
  if (!records) {
    SetError("%s", kReadError);
    return 0;
  }
  records->Empty();
  FILE* file = std::fopen(path, "rt");
  if (!file) {
    SetError("%s", kReadError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  const DelimiterSet delimiterSet(delimiters);
  const PointLayout* columns = LayoutOf(layout);
  WyrLineReader reader(file);
  const char* line = nullptr;
  size_t length = 0;
  if (columns) {
    LineParser parser(*columns, delimiterSet);
    // A line ends at its first CR or LF (and at a zero byte, as a C string does).
    while (reader.Next(line, length)) parser.Parse(line, std::strcspn(line, "\r\n"), *records);
  }
  const bool failed = reader.ReadFailed();
  std::fclose(file);
  if (failed) {
    SetError("%s", kReadError);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPoints>(); }

int WyrPoints::Read(ON_ClassArray<Wyr3dPoint>& records, CString& path, HWND* parent) try {
  const WyrDialogResult result = WyrRunDialog<WyrPointsFileDlg>(
      parent, mfc::ParentFallback::None,
      [&](WyrPointsFileDlg& d) {
        d.m_path = path;
        d.m_points = &records;
      },
      [&](const WyrPointsFileDlg& d) { path = d.m_path; });
  if (result == WyrDialogResult::NoWindow) SetError("%s", kNoWindowError);
  if (result == WyrDialogResult::Cancelled) SetError("Cancelled");
  return result == WyrDialogResult::Accepted ? 1 : 0;
} catch (...) { return WyrAllocationFailed<WyrPoints>(); }

int WyrPoints::Read(ON_ClassArray<Wyr3dPoint>& records, HWND* parent) {
  CString path;
  return Read(records, path, parent);
}

int WyrPoints::Read(ON_3dPointArray& points, CString& path, HWND* parent) try {
  ON_ClassArray<Wyr3dPoint> records;
  if (!Read(records, path, parent)) return 0;
  points.Reserve(static_cast<size_t>(points.Count()) + records.UnsignedCount());
  for (int i = 0; i < records.Count(); ++i) points.Append(records[i].point);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPoints>(); }

int WyrPoints::Write(const ON_3dPointArray& points, const CString& path, const char* delimiter) try {
  WyrOutputFile out(path);
  if (!out.IsOpen()) {
    SetError("%s", kWriteError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  const char* d = delimiter ? delimiter : "";
  bool written = true;
  for (int i = 0; i < points.Count() && written; ++i)
    written = std::fprintf(out.Stream(), "%f%s%f%s%f\n", points[i].x, d, points[i].y, d, points[i].z) >= 0;
  if (!written || !out.Commit()) {
    SetError("%s", kWriteError);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPoints>(); }

void WyrPoints::RemoveNewLine(char* line) {
  if (line) line[std::strcspn(line, "\r\n")] = '\0';
}

void WyrPoints::CleanLine(char* line) {
  if (!line) return;
  RemoveNewLine(line);
  for (char* p = line; *p; ++p)
    if (*p == '\t' || *p == '"' || *p == ',' || *p == ';') *p = ' ';
}

void WyrPoints::CleanLine(char* line, const CString& characters) {
  if (!line) return;
  RemoveNewLine(line);
  const char* set = characters;
  for (char* p = line; *p; ++p)
    if (std::strchr(set, *p)) *p = ' ';
}
