#pragma once
#include "CString.h"
#include "MfcTypes.h"
#include "Wyr3dPoint.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_pointarray.h"

// Delimited point text files (survey point lists): one point a line, in one of eight column
// layouts, read directly or through the "Point File" dialog; points written as coordinate lines.
//
// Layouts (the index of the dialog's format list):
//   0 X, Y, Z                         4 Northing, Easting, Elevation
//   1 Number, X, Y, Z                 5 Number, Northing, Easting, Elevation
//   2 X, Y, Z, Description            6 Northing, Easting, Elevation, Description
//   3 Number, X, Y, Z, Description    7 Number, Northing, Easting, Elevation, Description
// Northing is y, Easting x and Elevation z.
class WYRLIB_API WyrPoints {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrPoints)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Empties records and appends one record per line that reaches its z token. Runs of delimiter
  // characters separate tokens (no empty fields); a coordinate that is not a number reads as 0; a
  // description is one token. Returns 1 whenever the file could be read, also without points.
  static int Read(const CString& path, int layout, const CString& delimiters, ON_ClassArray<Wyr3dPoint>* records);
  // Runs the "Point File" dialog on records, starting with path (empty: the user browses). On OK
  // path receives the dialog's path and records hold its last parse; 0 with "Cancelled" on Cancel,
  // records and path then as they were.
  static int Read(ON_ClassArray<Wyr3dPoint>& records, CString& path, HWND* parent);
  // The same with an empty path; the chosen path is not returned.
  static int Read(ON_ClassArray<Wyr3dPoint>& records, HWND* parent);
  // The dialog variant that appends the positions to points (not emptied first).
  static int Read(ON_3dPointArray& points, CString& path, HWND* parent);

  // Writes one line "x<delimiter>y<delimiter>z" per point, numbers with six decimals.
  static int Write(const ON_3dPointArray& points, const CString& path, const char* delimiter);

  // In place: tab, double quote, comma and semicolon become spaces; the line ends at its first CR
  // or LF.
  static void CleanLine(char* line);
  // In place: the line ends at its first CR or LF; every character of characters becomes a space.
  static void CleanLine(char* line, const CString& characters);
  // In place: the line ends at its first CR or LF.
  static void RemoveNewLine(char* line);
};
