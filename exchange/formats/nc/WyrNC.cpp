#include "WyrNC.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ParseFunctions.h"
#include "VectorAngle.h"
#include "WyrAllocationFailure.h"
#include "WyrInputFile.h"
#include "WyrLineReader.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_locale.h"
#include "opennurbs_plane.h"

WYR_IMPLEMENT_ERROR_TEXT(WyrNC)

namespace {

constexpr char kReadError[] = "Unable to read NC file";
constexpr char kEmptyError[] = "CAM program file appears to be empty";
// Characters after a letter that its number may take: more than any printf conversion of a double
// needs (%.17g takes up to 24, "-1.4210854715202004e-14"), so no digit or exponent is cut off,
// while the copy for each word stays short.
constexpr unsigned kNumberLength = 64;

// An owning array of curves, deleted on every way out unless taken.
struct CurveArrayOwner {
  ON_CurveArray curves;
  ~CurveArrayOwner() { curves.Destroy(); }
};

bool IsFinite(const ON_3dPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool IsPositionWord(char letter) {
  return letter == 'X' || letter == 'Y' || letter == 'Z' || letter == 'I' || letter == 'J';
}

// A D right after a whole number and before a digit is the next word, a tool offset ("G41D1",
// "X10D2"), not Fortran's exponent letter, which comes after a decimal point or before a signed
// exponent ("1.5D2", "1D+01"): the number is cut there.
void CutBeforeOffsetWord(char* number) {
  char* p = number;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') ++p;
  bool decimalPoint = false;
  for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p) decimalPoint = decimalPoint || *p == '.';
  if ((*p == 'D' || *p == 'd') && p[1] >= '0' && p[1] <= '9' && !decimalPoint) *p = '\0';
}

}  // namespace

WyrNC::WyrNC()
    : CurrentPosition(0.0, 0.0, 0.0),
      Target(0.0, 0.0, 0.0),
      Center(0.0, 0.0, 0.0),
      RapidMode(0),
      FeedMode(0),
      LinearMode(0),
      CircularMode(0),
      Clockwise(0),
      CenterGiven(0),
      RadiusGiven(0),
      CoordinatesGiven(0) {}
WyrNC::~WyrNC() {}
WyrNC::WyrNC(const WyrNC&) = default;
WyrNC& WyrNC::operator=(const WyrNC&) = default;

int WyrNC::NCToCurves(const CString& path, ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes) {
  motionTypes.Empty();
  WyrInputFile input(path, "r");
  FILE* file = input.get();
  if (!file) {
    SetError("%s", kReadError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  WyrLineReader reader(file);
  const char* line = nullptr;
  size_t length = 0;
  bool any = false;
  WyrNC program;
  while (reader.Next(line, length)) {
    any = true;
    program.ProcessLine(line, curves, motionTypes);
  }
  const bool failed = reader.ReadFailed();
  if (failed) {
    SetError("%s", kReadError);
    return 0;
  }
  if (!any) {
    SetError("%s", kEmptyError);
    return 0;
  }
  return 1;
}

int WyrNC::NCToCurves(const CString& path, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Arc>& arcs,
                      ON_SimpleArray<int>& kinds, ON_SimpleArray<int>& indices, ON_SimpleArray<int>& motionTypes) try {
  CurveArrayOwner read;
  ON_SimpleArray<int> types;
  if (!NCToCurves(path, read.curves, types)) return 0;
  lines.Empty();
  arcs.Empty();
  kinds.Empty();
  indices.Empty();
  motionTypes.Empty();
  for (int i = 0; i < read.curves.Count(); ++i) {
    if (const ON_LineCurve* line = ON_LineCurve::Cast(read.curves[i])) {
      kinds.Append(NCLine);
      indices.Append(lines.Count());
      lines.Append(line->m_line);
    } else if (const ON_ArcCurve* arc = ON_ArcCurve::Cast(read.curves[i])) {
      kinds.Append(NCArc);
      indices.Append(arcs.Count());
      arcs.Append(arc->m_arc);
    } else {
      continue;
    }
    motionTypes.Append(types[i]);
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrNC>(); }

int WyrNC::NCToCurves(const CString& path, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Arc>& arcs) try {
  ON_SimpleArray<int> kinds, indices, motionTypes;
  return NCToCurves(path, lines, arcs, kinds, indices, motionTypes);
} catch (...) { return WyrAllocationFailed<WyrNC>(); }

int WyrNC::NCToNurbsCurves(const CString& path, ON_ClassArray<ON_NurbsCurve>& curves) try {
  CurveArrayOwner read;
  ON_SimpleArray<int> types;
  if (!NCToCurves(path, read.curves, types)) return 0;
  curves.Empty();
  for (int i = 0; i < read.curves.Count(); ++i) {
    ON_NurbsCurve nurbs;
    if (read.curves[i] && read.curves[i]->GetNurbForm(nurbs) > 0) curves.Append(std::move(nurbs));
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrNC>(); }

int WyrNC::ProcessLine(const char* line, ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes) {
  // The centre and the radius belong to the line that gives them; a centre coordinate the line
  // leaves out is that of the current position.
  Center = CurrentPosition;
  CenterGiven = 0;
  RadiusGiven = 0;
  const ON_3dPoint start = CurrentPosition;
  bool reachable = true;
  for (const char* p = line; *p && *p != ';'; ++p) {
    if (*p == '(') {
      // A comment in parentheses hides only itself; one left open runs to the end of the line.
      p = std::strchr(p, ')');
      if (!p) break;
      continue;
    }
    const char c = *p;
    if (c < 'G' || c > 'Z') continue;  // lower case, A to F, digits and the rest
    // The number is copied from the word itself: measuring the line from its start for every
    // word would make a long line cost the square of its length.
    char number[kNumberLength + 1];
    CopySubstring(p + 1, 0, kNumberLength - 1, number);
    CutBeforeOffsetWord(number);
    const double value = ParseDouble(number);
    if (!std::isfinite(value) && IsPositionWord(c)) reachable = false;
    ProcessCommand(c, value);
  }
  if (!reachable) {
    // A position that is not a number (nan, inf, beyond the range of double) cannot be reached:
    // the line's move is left out and the tool stays where it was; its G words still count.
    CurrentPosition = Target = start;
    CoordinatesGiven = CenterGiven = RadiusGiven = 0;
  }
  return ExecuteCommand(curves, motionTypes);
}

void WyrNC::ProcessCommand(char letter, double value) {
  if (!std::isfinite(value)) return;  // "X nan", "Y inf": no position to go to
  switch (letter) {
    case 'G': {
      CoordinatesGiven = 0;
      const int code = std::fabs(value) < 1e9 ? static_cast<int>(value) : -1;
      if (code == 0) {
        RapidMode = 1;
        FeedMode = LinearMode = CircularMode = 0;
      } else if (code == 1) {
        FeedMode = LinearMode = 1;
        RapidMode = CircularMode = 0;
      } else if (code == 2 || code == 3) {
        FeedMode = CircularMode = 1;
        Clockwise = code == 2 ? 1 : 0;
        RapidMode = LinearMode = 0;
      }
      break;
    }
    case 'I':
    case 'J':
      if (letter == 'I') Center.x = CurrentPosition.x + value;
      else Center.y = CurrentPosition.y + value;
      Center.z = CurrentPosition.z;
      CenterGiven = 1;
      RadiusGiven = 0;
      break;
    case 'R':
      RadiusGiven = 1;
      CenterGiven = 0;
      break;
    case 'X':
    case 'Y':
    case 'Z': {
      const int axis = letter - 'X';
      Target[axis] = value;
      CoordinatesGiven = 1;
      // With no move in force the position simply changes.
      if (FeedMode == 0 && RapidMode == 0) CurrentPosition[axis] = value;
      break;
    }
    default: break;
  }
}

int WyrNC::ExecuteCommand(ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes) {
  RapidMode = (FeedMode == 0 && CoordinatesGiven == 1) ? 1 : 0;
  if (RapidMode) {
    AddLine(CurrentPosition, Target, curves, motionTypes);
  } else if (LinearMode) {
    if (CoordinatesGiven) AddLine(CurrentPosition, Target, curves, motionTypes);
  } else if (CircularMode && CenterGiven) {
    if (Target == CurrentPosition)
      AddCircle(Center, Center.DistanceTo(CurrentPosition), curves, motionTypes);
    else
      AddArc(Center, CurrentPosition, Target, Clockwise, curves, motionTypes);
  }
  CurrentPosition = Target;
  return 1;
}

void WyrNC::AddLine(const ON_3dPoint& start, const ON_3dPoint& end, ON_CurveArray& curves,
                    ON_SimpleArray<int>& motionTypes) {
  if (start == end || !IsFinite(start) || !IsFinite(end)) return;
  curves.Append(new ON_LineCurve(start, end));
  motionTypes.Append(RapidMode ? NCRapid : NCFeed);
}

void WyrNC::AddCircle(const ON_3dPoint& centre, double radius, ON_CurveArray& curves,
                      ON_SimpleArray<int>& motionTypes) {
  const ON_Circle circle(centre, radius);
  if (!circle.IsValid()) return;
  curves.Append(new ON_ArcCurve(circle));
  motionTypes.Append(Clockwise ? NCClockwise : NCCounterClockwise);
}

void WyrNC::AddArc(const ON_3dPoint& centre, const ON_3dPoint& start, const ON_3dPoint& end, int clockwise,
                   ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes) {
  const ON_3dVector normal(0.0, 0.0, clockwise ? -1.0 : 1.0);
  const ON_3dVector startDirection = start - centre;
  // The end only gives the direction in which the arc ends, seen from above: its z does not count.
  const ON_3dVector endDirection(end.x - centre.x, end.y - centre.y, 0.0);
  double sweep = SignedVectorAngle(startDirection, endDirection, normal, 0);
  // Ending in the start direction is a whole turn (at another z: a helix seen from above).
  const ON_3dVector across = ON_CrossProduct(startDirection, endDirection);
  if (across.x == 0.0 && across.y == 0.0 && across.z == 0.0 && startDirection * endDirection > 0.0)
    sweep = 2.0 * ON_PI;
  const ON_Plane plane(centre, startDirection, ON_CrossProduct(normal, startDirection));
  const ON_Arc arc(plane, startDirection.Length(), sweep);
  if (!arc.IsValid()) return;
  curves.Append(new ON_ArcCurve(arc));
  motionTypes.Append(clockwise ? NCClockwise : NCCounterClockwise);
}
