// The reading side of WyrPLT: commands of a plot file to curves.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "HpglCommandStream.h"
#include "MessageBox.h"
#include "ParentWindow.h"
#include "ParseFunctions.h"
#include "WyrAllocationFailure.h"
#include "WyrInputFile.h"
#include "WyrPLT.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_bezier.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_locale.h"
#include "opennurbs_polylinecurve.h"

namespace {

constexpr char kReadError[] = "Unable to read HPGL file";
constexpr char kNotHpglWarning[] =
    "The PLT file does not appear to be a valid HPGL plot file.\n"
    "An attempt will be made to read the PLT file and extract any geometric data, if possible.";
// Multiplying plotter units by this gives inches. The pen position stays in plotter units
// throughout and is scaled only as a curve is built, so relative moves add up the file's own
// numbers.
constexpr double kScale = 1.0 / WyrPLT::PlotterUnitsPerInch;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Turns a sweep in degrees into half that sweep in radians, for the point midway along an arc: 90
// becomes about 0.785.
constexpr double kHalfRadiansPerDegree = 0.008726646259971648;
constexpr char kEscape = 27;

bool IsFinite(const ON_3dPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// An empty array passes, so callers test the parameter count separately.
bool AllFinite(const ON_SimpleArray<double>& values) {
  for (int i = 0; i < values.Count(); ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// The comparison is case-sensitive and looks at the first two characters only; a shorter command
// matches nothing.
bool Mnemonic(const CString& command, const char* name) {
  return command.GetLength() >= 2 && command[0] == name[0] && command[1] == name[1];
}

// These four serve two purposes: ProcessCommand sends them to ProcessLinearCommand, and finding
// one is the test for a plausible HPGL file.
bool IsPenMove(const CString& c) {
  return Mnemonic(c, "PA") || Mnemonic(c, "PR") || Mnemonic(c, "PU") || Mnemonic(c, "PD");
}

// Takes the curve when it is usable, with the pen that drew it.
void Keep(ON_Curve* curve, int pen, ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  // Owns the curve from here on, so one that fails IsValid is deleted on return. A curve and its
  // pen are appended together, which keeps the two arrays parallel by index.
  std::unique_ptr<ON_Curve> owned(curve);
  if (!owned->IsValid()) return;
  curves.Append(owned.release());
  pens.Append(pen);
}

// p turned about centre by angle radians, counter-clockwise about +z.
ON_3dPoint Rotated(const ON_3dPoint& p, const ON_3dPoint& centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Only x and y turn; z is passed through from p.
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  return ON_3dPoint(centre.x + c * dx - s * dy, centre.y + s * dx + c * dy, p.z);
}

// A whole turn around centre starting at start, in the direction of the sweep.
ON_ArcCurve* FullTurn(const ON_3dPoint& centre, const ON_3dPoint& start, double sweepDegrees) {
  ON_3dVector x = start - centre;
  // With start on the centre there is no radius and no direction, hence no circle.
  if (!x.Unitize()) return nullptr;
  // The normal sets the direction: for a negative sweep it points down, so with x = (1,0,0) the
  // plane's y axis becomes (0,-1,0) and the circle runs clockwise. The x axis through start makes
  // the circle begin there.
  const ON_3dVector normal(0.0, 0.0, sweepDegrees > 0.0 ? 1.0 : -1.0);
  const ON_Plane plane(centre, x, ON_CrossProduct(normal, x));
  return new ON_ArcCurve(ON_Circle(plane, centre.DistanceTo(start)));
}

// What AT draws from start through middle to end: the arc through the three points; when they lie
// on one line, the line from start to end if middle lies between them (two lines running off to the
// plot's edges otherwise, which have no curve here); back at the start, the whole circle whose
// diameter runs from start to middle. A dot (all three the same) gives nothing.
ON_Curve* ThreePointArc(const ON_3dPoint& start, const ON_3dPoint& middle, const ON_3dPoint& end) {
  ON_Arc arc;
  if (arc.Create(start, middle, end)) return new ON_ArcCurve(arc);
  if (start == end) {
    if (start == middle) return nullptr;
    ON_3dVector x = start - middle;
    x.Unitize();
    const ON_3dPoint centre = 0.5 * (start + middle);
    const ON_Plane plane(centre, x, ON_CrossProduct(ON_3dVector(0.0, 0.0, 1.0), x));
    return new ON_ArcCurve(ON_Circle(plane, 0.5 * start.DistanceTo(middle)));
  }
  const ON_3dVector chord = end - start;
  // Position of middle along the chord as a fraction of its length. From (0,0) to (10,0), a middle
  // of (4,0) gives 40/100 = 0.4 and the line is kept; (12,0) gives 1.2 and yields no curve. The
  // division is sound because start == end has already returned.
  const double along = ((middle - start) * chord) / (chord * chord);
  if (along < 0.0 || along > 1.0) return nullptr;
  return new ON_LineCurve(start, end);
}

// A line of a pen move: dots (start and end equal) are kept, they are what a plotter draws for
// PD at the current point.
void KeepLine(const ON_3dPoint& from, const ON_3dPoint& to, int pen, ON_CurveArray& curves,
              ON_SimpleArray<int>& pens) {
  // Appends directly instead of through Keep, whose validity test could drop a line of zero
  // length.
  curves.Append(new ON_LineCurve(from, to));
  pens.Append(pen);
}

}  // namespace

// Runs every command of the file through ProcessCommand with one PlotState, so pen, position and
// modes carry over from command to command. After each command that produced curves, take receives
// both arrays; it must empty them and settle who owns the curves, or the same ones would be handed
// over again. A result of 0 can come after take has already been called, so callers collect into
// local arrays and discard them on failure.
template <class TakeCurves>
int WyrPLT::ReadPlot(const CString& path, int warn, HWND* parent, TakeCurves take) {
  WyrInputFile input(path, "r");
  FILE* file = input.get();
  if (!file) {
    SetError("%s", kReadError);
    return 0;
  }
  const ON_CLocaleScope cLocale;
  HpglCommandStream stream(file);
  std::string text;
  CString command;
  PlotState state;
  ON_CurveArray curves;
  ON_SimpleArray<int> pens;
  bool anyPenMove = false;
  while (stream.Next(text)) {
    command = CString(text);
    anyPenMove = anyPenMove || IsPenMove(command);
    ProcessCommand(command, state, curves, pens);
    if (curves.Count() > 0) take(curves, pens);
  }
  // Next also ends the loop when reading breaks off, so a normal end of file has to be told from
  // an error here.
  const bool failed = stream.ReadFailed();
  if (failed) {
    SetError("%s", kReadError);
    return 0;
  }
  // The empty array makes IsHPGLFile go straight to its warning. Its result is ignored: a file
  // without pen moves still counts as read, with whatever curves it gave.
  if (!anyPenMove) IsHPGLFile(CStringArray(), warn, parent);  // no pen move among the commands: the warning
  return 1;
}

// The caller's arrays are replaced only after the whole file has been read; on failure they keep
// their contents.
int WyrPLT::PLTToNurbsCurves(const CString& path, int warn, ON_ClassArray<ON_NurbsCurve>& curves,
                             ON_SimpleArray<int>& pens, HWND* parent) try {
  // Each command's curves become NURBS curves at once: the plot is never held twice.
  ON_ClassArray<ON_NurbsCurve> read;
  ON_SimpleArray<int> readPens;
  const auto take = [&read, &readPens](ON_CurveArray& made, ON_SimpleArray<int>& madePens) {
    for (int i = 0; i < made.Count(); ++i) {
      ON_NurbsCurve nurbs;
      // A curve without a NURBS form is left out together with its pen, so the indices of both
      // results still match.
      if (made[i] && made[i]->GetNurbForm(nurbs) > 0) {
        read.Append(std::move(nurbs));
        readPens.Append(madePens[i]);
      }
    }
    // Destroy deletes the curves, which are no longer needed once their NURBS copies exist.
    made.Destroy();
    madePens.Empty();
  };
  if (!ReadPlot(path, warn, parent, take)) return 0;
  curves = std::move(read);
  pens = std::move(readPens);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPLT>(); }

// Hands over the curve objects themselves, which the caller then owns. As in PLTToNurbsCurves, the
// results are touched only on success.
int WyrPLT::PLTToCurves(const CString& path, int warn, ON_CurveArray& curves, ON_SimpleArray<int>& pens,
                        HWND* parent) {
  ON_CurveArray read;
  ON_SimpleArray<int> readPens;
  const auto take = [&read, &readPens](ON_CurveArray& made, ON_SimpleArray<int>& madePens) {
    for (int i = 0; i < made.Count(); ++i) {
      read.Append(made[i]);
      readPens.Append(madePens[i]);
    }
    // Empty forgets the pointers without deleting the curves, since read holds them now; Destroy
    // here would leave read with dangling pointers.
    made.Empty();
    madePens.Empty();
  };
  if (!ReadPlot(path, warn, parent, take)) {
    read.Destroy();
    return 0;
  }
  // Deletes the curves the caller's array held before its pointers are replaced.
  curves.Destroy();
  static_cast<ON_SimpleArray<ON_Curve*>&>(curves) = std::move(read);
  pens = std::move(readPens);
  return 1;
}

// Returns 1 at the first pen move. Otherwise the result is 0, and the message box appears only
// when warn is exactly 1.
int WyrPLT::IsHPGLFile(const CStringArray& commands, int warn, HWND* parent) {
  for (int i = 0; i < commands.GetSize(); ++i)
    if (IsPenMove(commands[i])) return 1;
  if (warn == 1)
    mfc::MessageBox(mfc::ResolveParentWindow(parent, mfc::ParentFallback::None), kNotHpglWarning, "Warning",
                    MB_OK | MB_ICONWARNING);
  return 0;
}

// Adds to commands without clearing it. On a read failure the commands read so far remain in the
// array and the result is 0.
int WyrPLT::CreateCommandStrings(FILE* file, CStringArray& commands) {
  HpglCommandStream stream(file);
  std::string command;
  while (stream.Next(command)) commands.Add(CString(command));
  return stream.ReadFailed() ? 0 : 1;
}

// Starts from a fresh PlotState, so a plot split over several calls would lose its pen, position
// and modes between them. Curves and pens are appended to what the arrays already hold.
int WyrPLT::ProcessCommands(const CStringArray& commands, ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  const ON_CLocaleScope cLocale;
  PlotState state;
  for (int i = 0; i < commands.GetSize(); ++i) ProcessCommand(commands[i], state, curves, pens);
  return 1;
}

void WyrPLT::ProcessCommand(const CString& c, PlotState& state, ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  // Commands beginning with the escape character are device control and carry no geometry.
  if (c.GetLength() < 2 || c[0] == kEscape) return;
  ON_3dPoint& current = state.current;
  // A copy for the curves of this command; SP writes to state.pen, which the next command picks
  // up. Mnemonics without a branch below are ignored and leave the state alone.
  const int pen = state.pen;
  if (Mnemonic(c, "SP")) SelectPen(c, state.pen);
  else if (IsPenMove(c))
    ProcessLinearCommand(c, kScale, current, state.penDown, state.relative, pen, curves, pens);
  else if (Mnemonic(c, "CI")) ProcessCircleCommand(c, kScale, current, pen, curves, pens);
  else if (Mnemonic(c, "AA") || Mnemonic(c, "AR") || Mnemonic(c, "AT"))
    ProcessArcCommand(c, kScale, current, pen, curves, pens);
  else if (Mnemonic(c, "EA") || Mnemonic(c, "RA") || Mnemonic(c, "ER") || Mnemonic(c, "RR"))
    ProcessRectangleCommand(c, kScale, current, pen, curves, pens);
  else if (Mnemonic(c, "BZ") || Mnemonic(c, "BR")) ProcessBezierCommand(c, kScale, current, pen, curves, pens);
}

// "SP3" selects pen 3, and "SP" without a number selects pen 1.
int WyrPLT::SelectPen(const CString& command, int& pen) {
  const char* text = command;
  while (*text == 'S' || *text == 'P' || *text == ' ' || *text == '\t') ++text;
  if (!*text) {
    pen = 1;
    return 1;
  }
  errno = 0;
  const long number = std::strtol(text, nullptr, 10);
  // Narrowed by clamping, so a number too large for int becomes INT_MAX instead of wrapping round.
  pen = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
  return 1;
}

int WyrPLT::ProcessLinearCommand(const CString& command, double scale, ON_3dPoint& current, int& penDown,
                                 int& relative, int pen, ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  ON_3dPointArray points;
  GetPoints(command, points);
  // The mode changes before the points are used, so it applies to this command's own coordinates
  // and stays in force afterwards. It takes effect even when the command has no usable points.
  if (Mnemonic(command, "PU")) penDown = 0;
  else if (Mnemonic(command, "PD")) penDown = 1;
  else if (Mnemonic(command, "PA")) relative = 0;
  else if (Mnemonic(command, "PR")) relative = 1;
  if (points.Count() == 0) return 0;
  for (int i = 0; i < points.Count(); ++i) {
    // Each relative point counts from the one before it, as current advances inside the loop: from
    // (100,50), PR10,0,0,20 goes to (110,50) and then (110,70).
    const ON_3dPoint target = relative ? current + ON_3dVector(points[i]) : points[i];
    if (!IsFinite(target)) return 0;  // the pen cannot go there; it stays where it is
    if (penDown) KeepLine(current * scale, target * scale, pen, curves, pens);
    current = target;
  }
  return 1;
}

// Needs at least the radius; further parameters are not used beyond the check that they are
// finite. The centre is the current point, which does not move.
int WyrPLT::ProcessCircleCommand(const CString& command, double scale, const ON_3dPoint& current, int pen,
                                 ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  ON_SimpleArray<double> parameters;
  if (!GetParameters(command, parameters) || !AllFinite(parameters)) return 0;
  // A negative radius only moves where the plotter starts drawing the circle.
  Keep(new ON_ArcCurve(ON_Circle(current * scale, std::fabs(parameters[0]) * scale)), pen, curves, pens);
  return 1;
}

int WyrPLT::ProcessArcCommand(const CString& command, double scale, ON_3dPoint& current, int pen,
                              ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  if (Mnemonic(command, "AT")) {
    ON_3dPointArray points;
    GetPoints(command, points);
    if (points.Count() != 2 || !IsFinite(points[0]) || !IsFinite(points[1])) return 0;
    if (ON_Curve* curve = ThreePointArc(current * scale, points[0] * scale, points[1] * scale))
      Keep(curve, pen, curves, pens);
    // The pen ends at the last point even when ThreePointArc gave no curve, so later relative
    // commands start from the right place.
    current = points[1];
    return 1;
  }
  ON_SimpleArray<double> parameters;
  GetParameters(command, parameters);
  if (parameters.Count() != 3 || !AllFinite(parameters)) return 0;
  ON_3dPoint centre(parameters[0], parameters[1], 0.0);
  if (Mnemonic(command, "AR")) centre = ON_3dPoint(current.x + centre.x, current.y + centre.y, 0.0);
  const double sweep = parameters[2];
  const ON_3dPoint end = Rotated(current, centre, sweep * kRadiansPerDegree);
  // The arc is built from three points. From (100,0), AA0,0,90 gives a middle of about (70.7,70.7)
  // and an end of (0,100); a positive sweep runs counter-clockwise.
  const ON_3dPoint middle = Rotated(current, centre, sweep * kHalfRadiansPerDegree);
  if (std::fabs(sweep) >= 360.0) {
    // Three points of a whole turn do not fix a circle: the start and the end coincide.
    if (ON_ArcCurve* circle = FullTurn(centre * scale, current * scale, sweep)) Keep(circle, pen, curves, pens);
  } else {
    ON_Arc arc;
    if (arc.Create(current * scale, middle * scale, end * scale)) Keep(new ON_ArcCurve(arc), pen, curves, pens);
  }
  // The end follows the full sweep even beyond a whole turn: 450 degrees from (100,0) draws one
  // circle and leaves the pen at (0,100).
  current = end;
  return 1;
}

int WyrPLT::ProcessRectangleCommand(const CString& command, double scale, const ON_3dPoint& current, int pen,
                                    ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  ON_SimpleArray<double> parameters;
  GetParameters(command, parameters);
  if (parameters.Count() != 2 || !AllFinite(parameters)) return 0;
  ON_3dPoint q(parameters[0], parameters[1], 0.0);
  // ER and RR give the opposite corner as an offset from the current point, EA and RA as a
  // position.
  if (Mnemonic(command, "ER") || Mnemonic(command, "RR")) q = ON_3dPoint(current.x + q.x, current.y + q.y, 0.0);
  const ON_3dPoint& p = current;
  ON_3dPointArray outline;
  // The first corner is repeated to close the outline: from (0,0), EA20,10 gives (0,0), (20,0),
  // (20,10), (0,10), (0,0). The current point stays where it was.
  for (const ON_3dPoint& corner : {p, ON_3dPoint(q.x, p.y, 0.0), q, ON_3dPoint(p.x, q.y, 0.0), p})
    outline.Append(corner * scale);
  Keep(new ON_PolylineCurve(outline), pen, curves, pens);
  return 1;
}

int WyrPLT::ProcessBezierCommand(const CString& command, double scale, ON_3dPoint& current, int pen,
                                 ON_CurveArray& curves, ON_SimpleArray<int>& pens) {
  ON_3dPointArray pairs;
  if (!GetPoints(command, pairs) || pairs.Count() < 3) return 0;
  const bool relative = Mnemonic(command, "BR");
  // Pairs left over after the last group of three are ignored: seven pairs give two curves.
  for (int i = 0; i + 2 < pairs.Count(); i += 3) {
    // Two control points and the end point of one cubic curve, from where the last one ended.
    ON_3dPointArray controls(4);
    controls.Append(current);
    for (int k = 0; k < 3; ++k)
      controls.Append(relative ? current + ON_3dVector(pairs[i + k]) : pairs[i + k]);
    for (int k = 0; k < 4; ++k)
      if (!IsFinite(controls[k])) return 0;  // the pen stays at the end of the last whole curve
    // Must come before the scaling below, as current is in plotter units.
    current = controls[3];
    for (int k = 0; k < 4; ++k) controls[k] = controls[k] * scale;
    Keep(new ON_NurbsCurve(ON_BezierCurve(controls)), pen, curves, pens);
  }
  return 1;
}

int WyrPLT::GetParameters(const CString& command, ON_SimpleArray<double>& parameters) {
  parameters.Empty();
  std::string number;
  const char* text = command;
  // Starts after the mnemonic and runs one step past the text: the '\0' supplied there ends the
  // last number. In "PA10,20.5" the comma completes 10 and the final step completes 20.5.
  for (int i = 2; i <= command.GetLength(); ++i) {
    const char c = i < command.GetLength() ? text[i] : '\0';
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      number += c;
    } else if (!number.empty()) {
      parameters.Append(GetDouble(number));
      number.clear();
    }
  }
  return parameters.Count() > 0 ? 1 : 0;
}

// An odd number of values gives no points at all, not the pairs before the stray one: "PD1,2,3"
// lowers the pen but moves nowhere.
int WyrPLT::GetPoints(const CString& command, ON_3dPointArray& points) {
  points.Empty();
  ON_SimpleArray<double> parameters;
  if (!GetParameters(command, parameters) || parameters.Count() % 2 != 0) return 0;
  points.Reserve(static_cast<size_t>(parameters.Count() / 2));
  for (int i = 0; i + 1 < parameters.Count(); i += 2) points.Append(ON_3dPoint(parameters[i], parameters[i + 1], 0.0));
  return 1;
}

double WyrPLT::GetDouble(const CString& text) { return ParseDouble(text); }
