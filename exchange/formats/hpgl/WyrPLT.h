#pragma once
#include <cstdint>
#include <cstdio>

#include "CString.h"
#include "CStringArray.h"
#include "MfcTypes.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_array.h"
#include "opennurbs_brep.h"
#include "opennurbs_curve_array.h"
#include "opennurbs_ellipse.h"
#include "opennurbs_line.h"
#include "opennurbs_mesh.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_pointarray.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_polyline.h"

// HP-GL plot files. Plot coordinates are plotter units: 40 per millimetre, 1016 per inch.
//
// Writing: a plot is a sequence of calls that share one process-wide writer: choose the plotter
// model and the units (SetPlotter, SetUnits, typically with the choices of GetPLTExportOptions),
// BeginWrite, any pen selections and geometry, EndWrite. Only x and y are drawn; drawing units
// become plotter units through the scale. The pen is kept down between pieces that join, so a
// chain of lines is one pen-down run. Geometry calls while no plot is open write nothing.
//
// Reading: the file is split into commands and the drawing commands (pen selection, pen moves,
// circles, arcs, rectangles, Bezier curves) become curves in inches on the world XY plane, each
// with the number of the pen that drew it.
class WYRLIB_API WyrPLT {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrPLT)
  WYR_DECLARE_ERROR_TEXT()

 public:
  static constexpr double PlotterUnitsPerMillimeter = 40.0;
  static constexpr double PlotterUnitsPerInch = 1016.0;

  // The constructor also resets the writer's settings: Scale 40, plotter model 0.

  // Plotter model: the index of the export options' plotter list, 0 "Hewlett-Packard 7475A" to 8
  // "Hewlett-Packard Draftpro-DXL (7575A)" (9 also has pen speeds; other values write neither
  // pen speeds nor closing commands).
  static void SetPlotter(int model);
  // units 0: millimetres (40 plotter units per drawing unit), 1: inches (1016), other: scale.
  static void SetUnits(int units, double scale);
  // The "PLT Export Options" dialog, preset with the three values: 1 after OK with the choices
  // written back, 0 after Cancel (values untouched) or when no window can be shown. With a null
  // parent the application's active window owns the dialog.
  static int GetPLTExportOptions(int& model, double& scale, int& units, HWND const* parent);

  // Creates the plot file and writes the initialisation and the model's pen speeds. 0 with
  // "Unable to write to target file" when it cannot be created.
  static int BeginWrite(const CString& path);
  static void SelectPen(int pen);
  static void AddLine(double x1, double y1, double x2, double y2);
  static void AddLine(const ON_Line& line);
  // A dot: the pen goes down and up at the point.
  static void AddPoint(const ON_3dPoint& point);
  // One pen-down run through all points.
  static void AddPolyline(const ON_Polyline& polyline);
  // Projected onto the XY plane; a straight curve as one line, any other as a polyline through the
  // points at steps equal parameter intervals (steps below 1 count as 1).
  static void AddNurbsCurve(const ON_NurbsCurve& curve, int steps);
  static void AddArcCurve(const ON_ArcCurve& curve, int steps);
  static void AddEllipse(const ON_Ellipse& ellipse, int steps);
  static void AddPolyCurve(const ON_PolyCurve& curve, int steps);
  // Every 3-D (edge) curve of the brep, whole, in the brep's curve order.
  static void AddBrep(const ON_Brep& brep, int steps);
  // Every edge of the mesh's topology, as a line between the first mesh vertices of its ends.
  static void AddMesh(const ON_Mesh& mesh);
  // Writes the model's closing commands and closes the file. 0 with "Unable to write to target
  // file" when any write of the plot failed, or when no plot is open.
  static int EndWrite();

  // A drawing coordinate in plotter units, truncated toward zero.
  static long Coordinate(double value);
  // 1 when (x1, y1) and (x2, y2) are at most tolerance apart.
  static int IsEqual(double x1, double y1, double x2, double y2, double tolerance);

  // Reads the plot into NURBS curves with their pen numbers (pens[i] drew curves[i]); both arrays
  // are replaced. With warn 1 a file without any PA, PR, PU or PD command is announced in a
  // warning box (owned by *parent when given) and read all the same. 0 with "Unable to read HPGL
  // file" when the file cannot be read; the arrays are then unchanged.
  static int PLTToNurbsCurves(const CString& path, int warn, ON_ClassArray<ON_NurbsCurve>& curves,
                              ON_SimpleArray<int>& pens, HWND* parent);
  // The colour 0x00BBGGRR of a pen: 2 blue, 3 red, 4 green, 5 magenta, 6 yellow, 7 cyan, 8 dark
  // red; every other pen black.
  static uint32_t GetPenColor(int pen);

 protected:
  // Projects the curve onto the world XY plane (x and y kept); 0 with the curve unchanged when
  // it has no control points to project.
  static int Make2D(ON_NurbsCurve& curve);

  // The writer, process-wide: the open plot, the settings, and where the pen stands (drawing
  // units) after the last command written.
  static FILE* OutputFile;
  static int Plotter;
  static double Scale;
  static ON_2dPoint CurrentPoint;
  static int PenDown;

  // Where the interpreter stands between two commands of a plot (plotter units).
  struct PlotState {
    ON_3dPoint current{0.0, 0.0, 0.0};
    int pen = 1;
    int penDown = 0;
    int relative = 0;
  };

  // Reading with the curves as made: line, arc, polyline and NURBS curves, owned by the array.
  static int PLTToCurves(const CString& path, int warn, ON_CurveArray& curves, ON_SimpleArray<int>& pens,
                         HWND* parent);
  // 1 when a command starts with PA, PR, PU or PD; otherwise shows the warning (when warn is 1).
  static int IsHPGLFile(const CStringArray& commands, int warn, HWND* parent);
  // Splits the file into commands: ";" ends one, and so does a "P" once the command holds two
  // characters (the "P" starts the next). Line ends are dropped, commands trimmed, empty ones
  // left out, text after the last end ignored; a label's text runs to its terminator. 0 when the
  // file cannot be read. The readers take the commands one at a time instead.
  static int CreateCommandStrings(FILE* file, CStringArray& commands);
  // Interprets the commands in order, appending the curves and their pens.
  static int ProcessCommands(const CStringArray& commands, ON_CurveArray& curves, ON_SimpleArray<int>& pens);
  // Interprets one command from where the plot stands.
  static void ProcessCommand(const CString& command, PlotState& state, ON_CurveArray& curves,
                             ON_SimpleArray<int>& pens);
  // Reads the plot command by command, handing the curves of each to take (which empties the
  // arrays it is given); warns at the end when no command was a pen move. 0 with the error text
  // when the file cannot be read.
  template <class TakeCurves>
  static int ReadPlot(const CString& path, int warn, HWND* parent, TakeCurves take);
  // SP: the pen number after the mnemonic; none means pen 1.
  static int SelectPen(const CString& command, int& pen);
  // The command processors: 1 when the command was used, 0 when its parameters do not fit. Points
  // are in plotter units; the curves made are multiplied by scale.
  // PU, PD, PA, PR: pen state and absolute or relative mode, then moves or lines to each point.
  static int ProcessLinearCommand(const CString& command, double scale, ON_3dPoint& current, int& penDown,
                                  int& relative, int pen, ON_CurveArray& curves, ON_SimpleArray<int>& pens);
  // CI: a circle of the first parameter's radius around the current point.
  static int ProcessCircleCommand(const CString& command, double scale, const ON_3dPoint& current, int pen,
                                  ON_CurveArray& curves, ON_SimpleArray<int>& pens);
  // AA, AR: centre and sweep in degrees; AT: through an intermediate point to an end point (three
  // points on a line: the line, when the intermediate point lies between the others; back at the
  // start: the circle whose diameter runs to the intermediate point).
  static int ProcessArcCommand(const CString& command, double scale, ON_3dPoint& current, int pen,
                               ON_CurveArray& curves, ON_SimpleArray<int>& pens);
  // EA, RA: outline to an absolute corner; ER, RR: to a corner relative to the current point.
  static int ProcessRectangleCommand(const CString& command, double scale, const ON_3dPoint& current, int pen,
                                     ON_CurveArray& curves, ON_SimpleArray<int>& pens);
  // BZ, BR: a chain of cubic Bezier curves from the current point, one per three pairs (two
  // control points and an end point; BR's relative to the start of their curve). Pairs short of
  // a whole curve are left out.
  static int ProcessBezierCommand(const CString& command, double scale, ON_3dPoint& current, int pen,
                                  ON_CurveArray& curves, ON_SimpleArray<int>& pens);
  // The numbers after the mnemonic: runs of digits, "+", "-" and "."; 1 when there is one.
  static int GetParameters(const CString& command, ON_SimpleArray<double>& parameters);
  // The parameters paired as (x, y, 0); an odd count gives none. 1 when there is a point.
  static int GetPoints(const CString& command, ON_3dPointArray& points);
  static double GetDouble(const CString& text);
};
