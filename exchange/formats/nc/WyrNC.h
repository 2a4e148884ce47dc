#pragma once
#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_arc.h"
#include "opennurbs_array.h"
#include "opennurbs_curve_array.h"
#include "opennurbs_line.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_point.h"

// The kind of move that made a curve.
enum NCMotionType { NCRapid = 0, NCFeed = 1, NCClockwise = 2, NCCounterClockwise = 3 };
// Which array of the line-and-arc form a curve went to.
enum NCCurveKind { NCLine = 0, NCArc = 1 };

// NC programs in G-code: the tool path of the rapid (G0), linear (G1) and circular (G2, G3) moves
// as lines and arcs. Only the words G, I, J, R, X, Y and Z count; X, Y and Z are absolute, I and J
// relative to the position at the start of the move; other words (feeds, spindle, tools, line
// numbers...), lower-case words, comments in parentheses (only the comment: words after it count)
// and the rest of a line after ";" are skipped. Numbers may take Fortran's exponent letter D
// ("1.5D2", "1D+01"); a D after a whole number and before a digit is a tool-offset word ("G41D1").
// A line with a position that is not finite moves nothing. Arcs and circles lie parallel to the
// world XY plane at the z of their start.
//
// A reader is an object holding the modal state of the program; the static functions make one
// for each file. Results: 1 success, 0 failure with the reason in GetError.
class WYRLIB_API WyrNC {
  WYR_DECLARE_ERROR_TEXT()

 public:
  // A reader at the start of a program: at the origin, no mode in force.
  WyrNC();
  ~WyrNC();
  WyrNC(const WyrNC&);
  WyrNC& operator=(const WyrNC&);

  // The NURBS forms of all moves, in program order; curves is replaced.
  static int NCToNurbsCurves(const CString& path, ON_ClassArray<ON_NurbsCurve>& curves);
  // Lines and arcs (circles are whole-turn arcs) of the moves; both arrays are replaced.
  static int NCToCurves(const CString& path, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Arc>& arcs);
  // The same, and per move in program order: its NCCurveKind, its index in lines or arcs, and its
  // NCMotionType. Every output is replaced; none changes on failure.
  static int NCToCurves(const CString& path, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Arc>& arcs,
                        ON_SimpleArray<int>& kinds, ON_SimpleArray<int>& indices, ON_SimpleArray<int>& motionTypes);

 protected:
  // Appends the curves of the moves (line and arc curves, owned by the array) and their motion
  // types (that array is emptied first). 0 with "Unable to read NC file" when the file cannot be
  // read, with "CAM program file appears to be empty" when it holds no line.
  static int NCToCurves(const CString& path, ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes);

  // Interprets one line: its words in order, then its move.
  int ProcessLine(const char* line, ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes);
  // One word: a letter and the number after it.
  void ProcessCommand(char letter, double value);
  // Adds the move of the line just read, then stands at its target.
  int ExecuteCommand(ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes);
  void AddLine(const ON_3dPoint& start, const ON_3dPoint& end, ON_CurveArray& curves,
               ON_SimpleArray<int>& motionTypes);
  void AddCircle(const ON_3dPoint& centre, double radius, ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes);
  void AddArc(const ON_3dPoint& centre, const ON_3dPoint& start, const ON_3dPoint& end, int clockwise,
              ON_CurveArray& curves, ON_SimpleArray<int>& motionTypes);

  ON_3dPoint CurrentPosition;  // start of the next move
  ON_3dPoint Target;           // end of the move, set by X, Y, Z
  ON_3dPoint Center;           // arc centre, set by I and J
  int RapidMode;
  int FeedMode;      // G1, G2 or G3 in force
  int LinearMode;    // G1 in force
  int CircularMode;  // G2 or G3 in force
  int Clockwise;     // 1 for G2, 0 for G3
  int CenterGiven;   // an I or J word of this line set the centre
  int RadiusGiven;   // an R word was read on this line
  int CoordinatesGiven;  // an X, Y or Z word was read since the last G word
};
