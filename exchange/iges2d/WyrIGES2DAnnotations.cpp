// The 2-D IGES reader: general notes (texts) and leaders.
#include <string>
#include <vector>

#include "IGES2DRecordText.h"
#include "IGES2DValues.h"
#include "WyrIGES2D.h"
#include "opennurbs_annotation2.h"

namespace {

// Turns general notes and leaders into OpenNURBS annotations and passes them to AddEntity. Both
// readers load the parameter record, build the annotation in a plane parallel to the world XY
// plane, and let TransformEntity apply the matrix, scale and offset last. Record indices count
// from 1, as entry 0 is the entity type number. An unreadable record gives 0; a note without
// strings gives 1 and draws nothing.
ON_Plane PlaneParallelToXY(const ON_3dPoint& origin) {
  ON_Plane plane;
  plane.CreateFromFrame(origin, ON_3dVector(1.0, 0.0, 0.0), ON_3dVector(0.0, 1.0, 0.0));
  return plane;
}

}  // namespace

int WyrIGES2D::ReadGeneralNote(long parameters, long matrix, double x, double y, double z, double scale) {
  std::vector<std::string> texts;
  if (!ReadParameterTexts(parameters, texts)) return 0;
  // Entries past the end of a short record read as an empty text, so the loop below needs no
  // bounds checks.
  auto text_at = [&](long long i) { return i < static_cast<long long>(texts.size()) ? texts[static_cast<size_t>(i)] : std::string(); };
  auto value_at = [&](long long i) { return ParseIGES2DReal(text_at(i)); };
  const long long strings = IGES2DValueToInt(value_at(1));
  if (strings <= 0) return 1;
  if (!CheckValueCount(12 * strings)) return 0;
  ON_TextEntity2 note;
  note.SetIndex(0);
  for (long long k = 0; k < strings; ++k) {
    // NC, WT, HT, FC, SL, A, M, VH, XS, YS, ZS, TEXT
    const long long at = 2 + 12 * k;
    // A negative count wraps to a large one: the whole text.
    const auto characters = static_cast<unsigned int>(IGES2DValueToInt(value_at(at)));
    // TEXT is entry 13 for the first string (at = 2) and entry 25 for the second (at = 14).
    CString text(text_at(at + 11));
    ProcessTextString(text, characters);
    const ON_3dPoint origin(value_at(at + 8), value_at(at + 9), value_at(at + 10));
    // One note object serves all the strings; a new plane drops the rotation left by the previous
    // one.
    note.SetPlane(PlaneParallelToXY(origin));
    note.SetUserText(ON_wString(text.GetString()));
    note.SetHeight(value_at(at + 2));
    const double angle = value_at(at + 5);
    if (angle != 0.0) note.Rotate(angle, ON_3dVector(0.0, 0.0, 1.0), origin);
    // The placement goes onto a copy, so matrix and scale do not build up in the reused note.
    ON_TextEntity2 placed(note);
    TransformEntity(&placed, matrix, x, y, z, scale);
    AddEntity(&placed);
  }
  return 1;
}

int WyrIGES2D::ReadLeader(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  // N, AH, AW, ZT, XH, YH, then N points.
  const long long n = v.Int(1) > 0 ? v.Int(1) : 0;
  if (!CheckValueCount(6 + 2 * n)) return 0;
  ON_Leader2 leader;
  // The points are 2-D, so their depth ZT has to come from the plane's origin.
  leader.SetPlane(PlaneParallelToXY(ON_3dPoint(0.0, 0.0, v[4])));
  leader.SetIndex(0);
  leader.SetType(ON::dtLeader);
  leader.SetTextDisplayMode(ON::dtNormal);
  leader.SetHeight(v[2]);
  ON_SimpleArray<ON_2dPoint> points(static_cast<size_t>(n + 1));
  points.Append(ON_2dPoint(v[5], v[6]));
  for (long long i = 0; i < n; ++i) points.Append(ON_2dPoint(v[7 + 2 * i], v[8 + 2 * i]));
  leader.SetPoints(points);
  TransformEntity(&leader, matrix, x, y, z, scale);
  AddEntity(&leader);
  return 1;
}
