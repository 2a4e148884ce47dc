// The writing side of WyrPLT: one plot at a time through the process-wide writer state.
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "WyrPLT.h"
#include "WyrAllocationFailure.h"
#include "WyrDialogCall.h"
#include "WyrOutputFile.h"
#include "WyrPLTExportOptionsDlg.h"
#include "opennurbs_locale.h"
#include "opennurbs_mesh_topology.h"
#include "opennurbs_plane.h"

// Set only between BeginWrite and EndWrite; while it is null the drawing methods write nothing.
// The stream belongs to the object in PlotFile, so it must not be closed through this pointer.
FILE* WyrPLT::OutputFile = nullptr;
int WyrPLT::Plotter = 0;
// Plotter units per drawing unit, read by Coordinate at each call; a change in the middle of a
// plot affects only what is written after it.
double WyrPLT::Scale = WyrPLT::PlotterUnitsPerMillimeter;
// The end of the last stroke in drawing units, not plotter units, so it can be compared with
// incoming coordinates.
ON_2dPoint WyrPLT::CurrentPoint(0.0, 0.0);
// The pen state as last written to the file. AddLine and AddPolyline rely on it to decide whether
// a stroke can simply go on.
int WyrPLT::PenDown = 0;

namespace {

constexpr char kWriteError[] = "Unable to write to target file";
constexpr char kNoWindowError[] = "The PLT export options cannot be asked: no window can be shown.";
// Points this close count as the same, which joins strokes without lifting the pen.
constexpr double kSameTolerance = 1e-5;  // drawing units
constexpr double kPlaneTolerance = 1e-12;

// Pen speeds (written after the initialisation) and closing commands of the plotter models.
constexpr char kSpeeds15[] = "VS15;VS15;VS15;VS15;VS15;VS15;SP1;PU;PA0,0;SP1;LT;\n";
constexpr char kSpeeds20[] = "VS20,1VS20,2VS20,3VS20,4VS20,5VS20,6VS20,7VS20,8SP1;PU;PA0,0;SP1;LT;\n";
constexpr char kSpeeds40[] = "VS40,1VS40,2VS40,3VS40,4VS40,5VS40,6VS40,7VS40,8SP1;PU;PA0,0;SP1;LT;\n";
constexpr char kClose[] = "PU;PA0,0;SP;";
constexpr char kClosePage[] = "PU;PA0,0;SP;PG1;";
constexpr char kCloseEject[] = "PU;PA0,0;SP;EC;PG1;EC1;";

// BeginWrite writes speeds and EndWrite writes closing, both chosen by the same index.
struct PlotterModel {
  const char* speeds;
  const char* closing;
};
// The position in the table is the model number given to SetPlotter, so entries cannot be
// reordered or removed without changing what the numbers mean.
constexpr PlotterModel kModels[] = {
    {kSpeeds15, kClose},       // 0 HP 7475A
    {kSpeeds20, kClosePage},   // 1 HP 7550A
    {kSpeeds20, kClose},       // 2 HP 7580B
    {kSpeeds20, kClose},       // 3 HP 7585B
    {kSpeeds20, kCloseEject},  // 4 HP 7586B
    {kSpeeds40, kClose},       // 5 Draftmaster 1
    {kSpeeds40, kClose},       // 6 Draftmaster 2
    {kSpeeds20, kClose},       // 7 Draftpro
    {kSpeeds40, kClose},       // 8 Draftpro-DXL
    {kSpeeds40, kClose},       // 9 (not in the list)
};

// The plot file behind OutputFile while a plot is written.
std::unique_ptr<WyrOutputFile>& PlotFile() {
  // Shared by the whole process, so only one plot can be open at a time.
  static std::unique_ptr<WyrOutputFile> file;
  return file;
}

// Gives null outside 0 to 9; the plot is then written without speeds and closing commands.
const PlotterModel* Model(int index) {
  return index >= 0 && index < static_cast<int>(sizeof kModels / sizeof kModels[0]) ? &kModels[index] : nullptr;
}

}  // namespace

// Call it before BeginWrite and not again until EndWrite, or the plot would open with one model's
// commands and close with another's.
void WyrPLT::SetPlotter(int model) { Plotter = model; }

// scale counts only when units is neither 0 nor 1.
void WyrPLT::SetUnits(int units, double scale) {
  if (units == 0) Scale = PlotterUnitsPerMillimeter;
  else if (units == 1) Scale = PlotterUnitsPerInch;
  else Scale = scale;
}

// Fills the dialog from the arguments and copies its values back to them. The writer's state is
// not changed; the choices take effect through SetPlotter and SetUnits.
int WyrPLT::GetPLTExportOptions(int& model, double& scale, int& units, HWND const* parent) try {
  return WyrRunOptionsDialog<WyrPLTExportOptionsDlg>(
      parent, &SetError, kNoWindowError,
      [&](WyrPLTExportOptionsDlg& d) {
        d.PlotterIndex = model;
        d.Scale = scale;
        d.UnitsIndex = units;
      },
      [&](const WyrPLTExportOptionsDlg& d) {
        model = d.PlotterIndex;
        scale = d.Scale;
        units = d.UnitsIndex;
      });
} catch (...) { return WyrAllocationFailed<WyrPLT>(); }

int WyrPLT::BeginWrite(const CString& path) try {
  // A plot never ended is given up: its target stays as it was.
  OutputFile = nullptr;
  PlotFile().reset(new WyrOutputFile(path));
  if (!PlotFile()->IsOpen()) {
    PlotFile().reset();
    SetError("%s", kWriteError);
    return 0;
  }
  OutputFile = PlotFile()->Stream();
  // IN resets the plotter to its defaults, so the speeds must follow it.
  std::fputs("\x1B.(;\x1B.I81;;17:\x1B.N;19:IN;SC;PU;RO90;IP;IW;", OutputFile);
  if (const PlotterModel* model = Model(Plotter)) std::fputs(model->speeds, OutputFile);
  // Each plot starts with the pen up, so its first stroke writes a full move and never continues
  // the previous plot.
  CurrentPoint = ON_2dPoint(0.0, 0.0);
  PenDown = 0;
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPLT>(); }

int WyrPLT::EndWrite() try {
  FILE* file = OutputFile;
  // The shared state is cleared before anything can fail, so later drawing calls write nothing and
  // the local pointer releases the file on every way out. Without a preceding BeginWrite the
  // result is 0.
  OutputFile = nullptr;
  const std::unique_ptr<WyrOutputFile> plot = std::move(PlotFile());
  if (!file || !plot) {
    SetError("%s", kWriteError);
    return 0;
  }
  // Has to be written before Commit finishes the file.
  if (const PlotterModel* model = Model(Plotter)) std::fputs(model->closing, file);
  if (!plot->Commit()) {
    SetError("%s", kWriteError);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrPLT>(); }

void WyrPLT::SelectPen(int pen) {
  if (OutputFile) std::fprintf(OutputFile, "SP%d;\n", pen);
}

// Fractions are cut towards zero: with a Scale of 40, 1.26 becomes 50.4 and is written as 50, and
// -1.26 as -50.
long WyrPLT::Coordinate(double value) {
  const double scaled = std::trunc(value * Scale);
  // Beyond the range of long, or not a number, the conversion would be undefined.
  constexpr double kLimit = 9.2233720368547758e18;  // 2^63
  if (std::isnan(scaled)) return 0;
  if (scaled <= -kLimit) return std::numeric_limits<long>::min();
  if (scaled >= kLimit) return std::numeric_limits<long>::max();
  return static_cast<long>(scaled);
}

int WyrPLT::IsEqual(double x1, double y1, double x2, double y2, double tolerance) {
  return std::hypot(x2 - x1, y2 - y1) <= tolerance ? 1 : 0;
}

// Writes as little as the pen position allows. After (0,0)-(1,0), the line (1,0)-(1,1) needs only
// its far end, and (2,0)-(1,0) is drawn from (1,0) back to (2,0). Callers must therefore not rely
// on the direction of a stroke.
void WyrPLT::AddLine(double x1, double y1, double x2, double y2) {
  if (!OutputFile) return;
  const long X1 = Coordinate(x1), Y1 = Coordinate(y1), X2 = Coordinate(x2), Y2 = Coordinate(y2);
  if (IsEqual(x1, y1, x2, y2, kSameTolerance)) {
    // A dot: the pen is lowered and raised on the spot. It ends up, so the next line writes its
    // own start.
    std::fprintf(OutputFile, "PU;PA%ld,%ld;PD;PA%ld,%ld;PU;\n", X1, Y1, X2, Y2);
    CurrentPoint = ON_2dPoint(x1, y1);
    PenDown = 0;
  } else if (!PenDown) {
    std::fprintf(OutputFile, "PA%ld,%ld;PD;PA%ld,%ld;\n", X1, Y1, X2, Y2);
    CurrentPoint = ON_2dPoint(x2, y2);
    PenDown = 1;
  } else if (IsEqual(x1, y1, CurrentPoint.x, CurrentPoint.y, kSameTolerance)) {
    std::fprintf(OutputFile, "PA%ld,%ld;\n", X2, Y2);
    CurrentPoint = ON_2dPoint(x2, y2);
  } else if (IsEqual(x2, y2, CurrentPoint.x, CurrentPoint.y, kSameTolerance)) {
    std::fprintf(OutputFile, "PA%ld,%ld;\n", X1, Y1);  // drawn backwards, from where the pen is
    CurrentPoint = ON_2dPoint(x1, y1);
  } else {
    // The pen is lifted first, as moving to the new start with it down would draw a connecting
    // line.
    std::fprintf(OutputFile, "PU;PA%ld,%ld;PD;PA%ld,%ld;\n", X1, Y1, X2, Y2);
    CurrentPoint = ON_2dPoint(x2, y2);
  }
}

void WyrPLT::AddLine(const ON_Line& line) { AddLine(line.from.x, line.from.y, line.to.x, line.to.y); }

// Equal ends lead AddLine to its dot case.
void WyrPLT::AddPoint(const ON_3dPoint& point) { AddLine(point.x, point.y, point.x, point.y); }

// Leaves the pen down at the last point, so a following line or polyline that starts there goes on
// without a lift.
void WyrPLT::AddPolyline(const ON_Polyline& polyline) {
  const int count = polyline.PointCount();
  if (!OutputFile || count == 0) return;
  const ON_3dPoint& first = polyline[0];
  if (PenDown) {
    // With the pen already down at the first point, no move is written and the stroke continues.
    if (!IsEqual(first.x, first.y, CurrentPoint.x, CurrentPoint.y, kSameTolerance))
      std::fprintf(OutputFile, "PU;PA%ld,%ld;PD;\n", Coordinate(first.x), Coordinate(first.y));
  } else {
    std::fprintf(OutputFile, "PA%ld,%ld;PD;\n", Coordinate(first.x), Coordinate(first.y));
    PenDown = 1;
  }
  for (int i = 1; i < count; ++i)
    std::fprintf(OutputFile, "PA%ld,%ld;\n", Coordinate(polyline[i].x), Coordinate(polyline[i].y));
  CurrentPoint = ON_2dPoint(polyline[count - 1].x, polyline[count - 1].y);
}

// Works on a copy, so on a result of 0 the curve is unchanged.
int WyrPLT::Make2D(ON_NurbsCurve& curve) {
  // The curve pulled back onto the world XY plane, whose parameters are x and y: the projection
  // drops z from every control point (weights stay).
  ON_NurbsCurve projected(curve);
  if (projected.CVCount() <= 0 || !projected.ChangeDimension(2)) return 0;
  curve = std::move(projected);
  return 1;
}

void WyrPLT::AddNurbsCurve(const ON_NurbsCurve& curve, int steps) {
  if (!OutputFile) return;
  ON_NurbsCurve copy(curve);
  if (!copy.IsInPlane(ON_xy_plane, kPlaneTolerance)) Make2D(copy);
  // Tested after the projection, so a curve that bends only in z is also written as one line.
  if (copy.IsLinear(kPlaneTolerance)) {
    const ON_3dPoint start = copy.PointAtStart(), end = copy.PointAtEnd();
    AddLine(start.x, start.y, end.x, end.y);
    return;
  }
  double t0 = 0.0, t1 = 0.0;
  if (!copy.GetDomain(&t0, &t1)) return;
  // Step counts below 1 are taken as 1, which avoids a division by zero.
  const double h = (t1 - t0) / (steps < 1 ? 1 : steps);
  ON_Polyline samples;
  double last = t0;
  for (double t = t0; t <= t1; t += h) {
    samples.Append(copy.PointAt(t));
    last = t;
    if (t + h == t) break;  // the step is below the resolution of t
  }
  // Repeated addition can miss the end: ten steps of 0.1 from 0 reach 0.9999999999999999, not 1.
  // The end point is then added, so the curve is never left short.
  if (last != t1) samples.Append(copy.PointAt(t1));
  AddPolyline(samples);
}

void WyrPLT::AddArcCurve(const ON_ArcCurve& curve, int steps) {
  ON_NurbsCurve nurbs;
  if (curve.GetNurbForm(nurbs) > 0) AddNurbsCurve(nurbs, steps);
}

void WyrPLT::AddEllipse(const ON_Ellipse& ellipse, int steps) {
  ON_NurbsCurve nurbs;
  if (ellipse.GetNurbForm(nurbs) > 0) AddNurbsCurve(nurbs, steps);
}

void WyrPLT::AddPolyCurve(const ON_PolyCurve& curve, int steps) {
  ON_NurbsCurve nurbs;
  if (curve.GetNurbForm(nurbs) > 0) AddNurbsCurve(nurbs, steps);
}

// Goes through the 3D curves, not the edges, so a curve used by several edges is written once.
// Null entries and curves without a NURBS form are skipped.
void WyrPLT::AddBrep(const ON_Brep& brep, int steps) {
  for (int i = 0; i < brep.m_C3.Count(); ++i) {
    ON_NurbsCurve nurbs;
    if (brep.m_C3[i] && brep.m_C3[i]->GetNurbForm(nurbs) > 0) AddNurbsCurve(nurbs, steps);
  }
}

void WyrPLT::AddMesh(const ON_Mesh& mesh) {
  if (!OutputFile) return;
  const ON_MeshTopology& topology = mesh.Topology();
  // Topology edges are shared between faces: a square of two triangles gives 5 lines, not 6.
  for (int i = 0; i < topology.m_tope.Count(); ++i) {
    const ON_MeshTopologyEdge& edge = topology.m_tope[i];
    // The mesh vertices listed for one topology vertex share a location, so the first one is
    // enough.
    const ON_3fPoint& a = mesh.m_V[topology.m_topv[edge.m_topvi[0]].m_vi[0]];
    const ON_3fPoint& b = mesh.m_V[topology.m_topv[edge.m_topvi[1]].m_vi[0]];
    AddLine(a.x, a.y, b.x, b.y);
  }
}
