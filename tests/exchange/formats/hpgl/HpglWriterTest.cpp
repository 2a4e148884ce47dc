// Writing HP-GL plots: pen runs, coordinates, curves, meshes, plotter models and failures.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "CurveFunctions.h"
#include "HpglTestFiles.h"
#include "SmallFilesystem.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_plane.h"

namespace {

constexpr char kInitialisation[] = "\x1B.(;\x1B.I81;;17:\x1B.N;19:IN;SC;PU;RO90;IP;IW;";
constexpr char kSpeeds15[] = "VS15;VS15;VS15;VS15;VS15;VS15;SP1;PU;PA0,0;SP1;LT;\n";
constexpr char kSpeeds20[] = "VS20,1VS20,2VS20,3VS20,4VS20,5VS20,6VS20,7VS20,8SP1;PU;PA0,0;SP1;LT;\n";
constexpr char kSpeeds40[] = "VS40,1VS40,2VS40,3VS40,4VS40,5VS40,6VS40,7VS40,8SP1;PU;PA0,0;SP1;LT;\n";

// The settings every test starts from: what the constructor restores.
void ResetWriter() { const WyrPLT reset; }

// Writes a plot with the current settings; returns the whole file.
std::string PlotFile(const std::function<void()>& draw) {
  ScratchDirectory dir;
  const std::string path = dir.Path("plot.plt");
  EXPECT_EQ(WyrPLT::BeginWrite(path.c_str()), 1);
  draw();
  EXPECT_EQ(WyrPLT::EndWrite(), 1);
  return ScratchDirectory::ReadFile(path);
}

// What the geometry calls wrote: the file without its first line and the closing commands.
std::string PlotBody(const std::function<void()>& draw) {
  ResetWriter();
  const std::string file = PlotFile(draw);
  const size_t start = file.find('\n');
  const size_t end = file.rfind("PU;PA0,0;SP;");
  if (start == std::string::npos || end == std::string::npos || end < start) return "(malformed) " + file;
  return file.substr(start + 1, end - start - 1);
}

ON_NurbsCurve Curve(int order, std::initializer_list<ON_3dPoint> list) {
  ON_3dPointArray points;
  for (const ON_3dPoint& p : list) points.Append(p);
  ON_NurbsCurve curve;
  EXPECT_EQ(CreateCurveFromPoints(curve, points, 3, order), 1);
  return curve;
}

// The pen-down segments of a body, as "x1,y1-x2,y2" with the ends in increasing order.
std::set<std::string> Segments(const std::string& body) {
  std::set<std::string> segments;
  bool down = false;
  long x = 0, y = 0;
  for (size_t at = 0; at < body.size();) {
    const size_t end = body.find(';', at);
    const std::string command = body.substr(at, end - at);
    at = end == std::string::npos ? body.size() : end + 1;
    std::string c = command;
    while (!c.empty() && (c[0] == '\n')) c.erase(0, 1);
    if (c == "PU") down = false;
    else if (c == "PD") down = true;
    else if (c.rfind("PA", 0) == 0) {
      long nx = 0, ny = 0;
      std::sscanf(c.c_str() + 2, "%ld,%ld", &nx, &ny);
      if (down && (nx != x || ny != y)) {
        std::string a = std::to_string(x) + "," + std::to_string(y), b = std::to_string(nx) + "," + std::to_string(ny);
        segments.insert(a < b ? a + "-" + b : b + "-" + a);
      }
      x = nx, y = ny;
    }
  }
  return segments;
}

}  // namespace

TEST(HpglWriterTest, LinesJoinIntoPenDownRuns) {
  using Line = std::array<double, 4>;
  struct Case {
    const char* name;
    std::vector<Line> lines;
    const char* body;
  } cases[] = {
      {"a run continues at the pen", {{0, 0, 10, 5}, {10, 5, 20, 5}}, "PA0,0;PD;PA400,200;\nPA800,200;\n"},
      {"back along the last line", {{0, 0, 20, 5}, {20, 5, 10, 5}}, "PA0,0;PD;PA800,200;\nPA400,200;\n"},
      {"a line ending at the pen is drawn backwards", {{0, 0, 20, 5}, {30, 5, 20, 5}},
       "PA0,0;PD;PA800,200;\nPA1200,200;\n"},
      {"elsewhere: pen up and over", {{0, 0, 20, 5}, {1, 1, 2, 2}}, "PA0,0;PD;PA800,200;\nPU;PA40,40;PD;PA80,80;\n"},
      {"a dot lifts the pen", {{1, 1, 1, 1}, {5, 5, 6, 6}}, "PU;PA40,40;PD;PA40,40;PU;\nPA200,200;PD;PA240,240;\n"},
      {"within 1e-5 is the same point", {{0, 0, 1, 0}, {1.000009, 0, 1, 1}, {3, 3, 3.000009, 3}},
       "PA0,0;PD;PA40,0;\nPA40,40;\nPU;PA120,120;PD;PA120,120;PU;\n"},
      {"2e-5 away is another point", {{0, 0, 1, 0}, {1.00002, 0, 1, 1}, {3, 3, 3.00002, 3}},
       "PA0,0;PD;PA40,0;\nPU;PA40,0;PD;PA40,40;\nPU;PA120,120;PD;PA120,120;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlotBody([&] {
                for (const Line& l : c.lines) WyrPLT::AddLine(l[0], l[1], l[2], l[3]);
              }),
              c.body);
  }
  EXPECT_EQ(PlotBody([] {
              WyrPLT::AddPoint(ON_3dPoint(1, 1, 9));
              WyrPLT::AddLine(ON_Line(ON_3dPoint(2, 0, 5), ON_3dPoint(3, 0, -5)));
              WyrPLT::SelectPen(3);
            }),
            "PU;PA40,40;PD;PA40,40;PU;\nPA80,0;PD;PA120,0;\nSP3;\n");
}

TEST(HpglWriterTest, PolylinesContinueAndAreContinued) {
  ON_Polyline corner;
  for (auto p : {ON_3dPoint(0, 0, 0), ON_3dPoint(10, 0, 0), ON_3dPoint(10, 10, 0)}) corner.Append(p);
  ON_Polyline single;
  single.Append(ON_3dPoint(2, 2, 0));
  EXPECT_EQ(PlotBody([&] {
              WyrPLT::AddPolyline(corner);
              WyrPLT::AddLine(10, 10, 20, 10);
            }),
            "PA0,0;PD;\nPA400,0;\nPA400,400;\nPA800,400;\n");
  EXPECT_EQ(PlotBody([&] {
              WyrPLT::AddLine(-1, 0, 0, 0);
              WyrPLT::AddPolyline(corner);
              WyrPLT::AddPolyline(single);
              WyrPLT::AddPolyline(ON_Polyline());
            }),
            "PA-40,0;PD;PA0,0;\nPA400,0;\nPA400,400;\nPU;PA80,80;PD;\n");
}

TEST(HpglWriterTest, CoordinatesAreTruncatedPlotterUnits) {
  struct Case {
    int units;
    double scale, value;
    long coordinate;
  } cases[] = {
      {0, 0, 1, 40},          {0, 0, -0.01, 0},         {0, 0, 0.0249, 0},        {0, 0, -0.0251, -1},
      {1, 0, 1, 1016},        {1, 0, 0.5, 508},         {2, 100, 1, 100},         {7, 2.5, 3, 7},
      {2, 1e300, 1e300, LONG_MAX}, {2, 1e300, -1e300, LONG_MIN}, {2, 1, std::nan(""), 0},
  };
  for (const Case& c : cases) {
    ResetWriter();
    WyrPLT::SetUnits(c.units, c.scale);
    EXPECT_EQ(WyrPLT::Coordinate(c.value), c.coordinate) << c.units << " " << c.scale << " " << c.value;
  }
  ResetWriter();
  EXPECT_EQ(WyrPLT::IsEqual(0, 0, 3, 4, 5), 1);
  EXPECT_EQ(WyrPLT::IsEqual(0, 0, 3, 4, 4.999), 0);
}

TEST(HpglWriterTest, PlotterModelsSetUpAndClose) {
  struct Case {
    int model;
    const char* speeds;
    const char* closing;
  } cases[] = {
      {0, kSpeeds15, "PU;PA0,0;SP;"},  {1, kSpeeds20, "PU;PA0,0;SP;PG1;"},
      {2, kSpeeds20, "PU;PA0,0;SP;"},  {3, kSpeeds20, "PU;PA0,0;SP;"},
      {4, kSpeeds20, "PU;PA0,0;SP;EC;PG1;EC1;"}, {5, kSpeeds40, "PU;PA0,0;SP;"},
      {6, kSpeeds40, "PU;PA0,0;SP;"},  {7, kSpeeds20, "PU;PA0,0;SP;"},
      {8, kSpeeds40, "PU;PA0,0;SP;"},  {9, kSpeeds40, "PU;PA0,0;SP;"},
      {12, "", ""},                    {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ResetWriter();
    WyrPLT::SetPlotter(c.model);
    const std::string file = PlotFile([] { WyrPLT::AddLine(0, 0, 1, 0); });
    EXPECT_EQ(file, std::string(kInitialisation) + c.speeds + "PA0,0;PD;PA40,0;\n" + c.closing);
  }
}

TEST(HpglWriterTest, TheConstructorRestoresTheSettingsAndPlotsStartFresh) {
  WyrPLT::SetPlotter(4);
  WyrPLT::SetUnits(1, 0);
  const WyrPLT writer;
  const std::string file = PlotFile([] { WyrPLT::AddLine(0, 0, 1, 0); });
  EXPECT_EQ(file, std::string(kInitialisation) + kSpeeds15 + "PA0,0;PD;PA40,0;\nPU;PA0,0;SP;");
  // Settings stay from one plot to the next; the pen starts up at the origin in each.
  WyrPLT::SetUnits(2, 10);
  PlotFile([] { WyrPLT::AddLine(0, 0, 5, 5); });
  EXPECT_EQ(PlotFile([] { WyrPLT::AddLine(5, 5, 6, 6); }),
            std::string(kInitialisation) + kSpeeds15 + "PA50,50;PD;PA60,60;\nPU;PA0,0;SP;");
}

TEST(HpglWriterTest, CurvesAreSampledAtEqualParameterSteps) {
  // A parabola on [0, 1]: x = 2t, y = 2t^2 (drawn at scale 1000).
  const ON_NurbsCurve parabola = Curve(3, {{0, 0, 0}, {1, 0, 0}, {2, 2, 0}});
  struct Case {
    const char* name;
    int steps;
    const char* body;
  } cases[] = {
      {"four steps: five points", 4, "PA0,0;PD;\nPA500,125;\nPA1000,500;\nPA1500,1125;\nPA2000,2000;\n"},
      {"one step", 1, "PA0,0;PD;\nPA2000,2000;\n"},
      {"no steps count as one", 0, "PA0,0;PD;\nPA2000,2000;\n"},
      {"negative steps count as one", -3, "PA0,0;PD;\nPA2000,2000;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlotBody([&] {
                WyrPLT::SetUnits(2, 1000);
                WyrPLT::AddNurbsCurve(parabola, c.steps);
              }),
              c.body);
  }
  const ON_NurbsCurve straight = Curve(4, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}});
  EXPECT_EQ(PlotBody([&] { WyrPLT::AddNurbsCurve(straight, 100); }), "PA0,0;PD;PA200,200;\n");
  // Three steps of 1/3 do not add up to exactly 1: the end point is added after the last step.
  const std::string thirds = PlotBody([&] {
    WyrPLT::SetUnits(2, 1000);
    WyrPLT::AddNurbsCurve(parabola, 3);
  });
  EXPECT_EQ(thirds.substr(thirds.rfind("PA")), "PA2000,2000;\n");
  // A domain so far from zero that small steps cannot move the parameter still ends.
  ON_NurbsCurve far = parabola;
  ASSERT_TRUE(far.SetDomain(1e17, 1e17 + 64));
  const std::string ended = PlotBody([&] { WyrPLT::AddNurbsCurve(far, 1000000); });
  EXPECT_EQ(ended.substr(ended.rfind("PA")), "PA80,80;\n");
}

TEST(HpglWriterTest, CurvesOffTheXYPlaneAreProjected) {
  // A unit circle tilted 60 degrees about the x axis: its shadow is an ellipse of half height 0.5.
  const ON_Plane tilted(ON_3dPoint(0, 0, 3), ON_3dVector(1, 0, 0), ON_3dVector(0, 0.5, std::sqrt(3.0) / 2));
  ON_NurbsCurve circle;
  ASSERT_GT(ON_Circle(tilted, 1).GetNurbForm(circle), 0);
  const std::string body = PlotBody([&] {
    WyrPLT::SetUnits(2, 1000);
    WyrPLT::AddNurbsCurve(circle, 8);
  });
  EXPECT_EQ(body, "PA1000,0;PD;\nPA707,353;\nPA0,500;\nPA-707,353;\nPA-1000,0;\nPA-707,-353;\nPA0,-500;\n"
                  "PA707,-353;\nPA1000,0;\n");
  // Parallel to the plane, above it: drawn the same as in it.
  const ON_NurbsCurve raised = Curve(2, {{0, 0, 7}, {1, 0, 7}, {1, 1, 7}});
  EXPECT_EQ(PlotBody([&] { WyrPLT::AddNurbsCurve(raised, 2); }), "PA0,0;PD;\nPA40,0;\nPA40,40;\n");
  // A quarter circle standing upright: its shadow is straight, so it is one line.
  ON_NurbsCurve upright_arc;
  ASSERT_GT(ON_Arc(ON_Circle(ON_Plane(ON_3dPoint(0, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1)), 1), ON_PI / 2)
                .GetNurbForm(upright_arc),
            0);
  EXPECT_EQ(PlotBody([&] { WyrPLT::AddNurbsCurve(upright_arc, 4); }), "PA40,0;PD;PA0,0;\n");
  // The shadow of a vertical line is a point: a run that does not move.
  const ON_NurbsCurve upright = Curve(2, {{1, 1, 0}, {1, 1, 5}});
  EXPECT_EQ(PlotBody([&] { WyrPLT::AddNurbsCurve(upright, 2); }), "PA40,40;PD;\nPA40,40;\nPA40,40;\n");
}

TEST(HpglWriterTest, ArcsEllipsesAndPolyCurvesGoThroughTheirNurbsForm) {
  const ON_Circle circle(ON_3dPoint(0, 0, 0), 1);
  const ON_ArcCurve arc(ON_Arc(circle, ON_PI / 2));
  EXPECT_EQ(PlotBody([&] {
              WyrPLT::SetUnits(2, 1000);
              WyrPLT::AddArcCurve(arc, 2);
            }),
            "PA1000,0;PD;\nPA707,707;\nPA0,1000;\n");
  const ON_Ellipse ellipse(ON_Plane(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1)), 2, 1);
  EXPECT_EQ(PlotBody([&] {
              WyrPLT::SetUnits(2, 1000);
              WyrPLT::AddEllipse(ellipse, 4);
            }),
            "PA2000,0;PD;\nPA0,1000;\nPA-2000,0;\nPA0,-1000;\nPA2000,0;\n");
  ON_PolyCurve poly;
  poly.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  poly.Append(new ON_LineCurve(ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0)));
  const std::string body = PlotBody([&] {
    WyrPLT::SetUnits(2, 1000);
    WyrPLT::AddPolyCurve(poly, 2);
  });
  EXPECT_EQ(body.substr(0, 10), "PA0,0;PD;\n");
  EXPECT_EQ(body.substr(body.rfind("PA")), "PA1000,1000;\n");
}

TEST(HpglWriterTest, BrepsDrawTheirEdgeCurves) {
  // A plane rectangle of 2 x 1 as a brep: four edge curves.
  ON_PlaneSurface* rectangle = new ON_PlaneSurface(ON_Plane(ON_3dPoint(0, 0, 4), ON_3dVector(0, 0, 1)));
  ASSERT_TRUE(rectangle->SetExtents(0, ON_Interval(0, 2), true));
  ASSERT_TRUE(rectangle->SetExtents(1, ON_Interval(0, 1), true));
  ON_Surface* surface = rectangle;
  ON_Brep brep;
  ASSERT_TRUE(brep.Create(surface));
  ASSERT_EQ(brep.m_C3.Count(), 4);
  const std::string body = PlotBody([&] { WyrPLT::AddBrep(brep, 10); });
  const std::set<std::string> edges = {"0,0-80,0", "80,0-80,40", "0,40-80,40", "0,0-0,40"};
  EXPECT_EQ(Segments(body), edges) << body;

  // Edge curves in the brep's order, each whole, curved ones sampled; empty places skipped.
  ON_Brep curves;
  curves.AddEdgeCurve(new ON_ArcCurve(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 1), ON_PI)));
  curves.m_C3.Append(nullptr);
  curves.AddEdgeCurve(new ON_LineCurve(ON_3dPoint(-1, 0, 0), ON_3dPoint(-1, -3, 0)));
  EXPECT_EQ(PlotBody([&] {
              WyrPLT::SetUnits(2, 1000);
              WyrPLT::AddBrep(curves, 2);
            }),
            "PA1000,0;PD;\nPA0,1000;\nPA-1000,0;\nPA-1000,-3000;\n");
}

TEST(HpglWriterTest, MeshesDrawEachEdgeOnce) {
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
  mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
  mesh.SetVertex(2, ON_3dPoint(1, 1, 0));
  mesh.SetVertex(3, ON_3dPoint(0, 1, 0));
  mesh.SetVertex(4, ON_3dPoint(1, 0, 0));  // the same place as vertex 1
  mesh.SetTriangle(0, 0, 1, 2);
  mesh.SetTriangle(1, 0, 2, 3);
  mesh.SetTriangle(2, 4, 2, 1);  // a sliver: its edge 4-1 has no length
  const std::string body = PlotBody([&] { WyrPLT::AddMesh(mesh); });
  const std::set<std::string> expected = {"0,0-40,0", "40,0-40,40", "0,0-40,40", "0,40-40,40", "0,0-0,40"};
  EXPECT_EQ(Segments(body), expected) << body;
  EXPECT_EQ(PlotBody([] { WyrPLT::AddMesh(ON_Mesh()); }), "");
}

TEST(HpglWriterTest, FailuresAndCallsOutsideAPlot) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  ResetWriter();
  WyrPLT::SetError("%s", "");
  EXPECT_EQ(WyrPLT::BeginWrite(dir.Path("missing/plot.plt").c_str()), 0);
  EXPECT_EQ(std::string(WyrPLT::GetError()), "Unable to write to target file");
  // Without an open plot nothing is written anywhere and nothing breaks.
  WyrPLT::AddLine(0, 0, 1, 1);
  WyrPLT::SelectPen(2);
  WyrPLT::AddNurbsCurve(Curve(2, {{0, 0, 0}, {1, 0, 0}}), 3);
  WyrPLT::SetError("%s", "");
  EXPECT_EQ(WyrPLT::EndWrite(), 0);
  EXPECT_EQ(std::string(WyrPLT::GetError()), "Unable to write to target file");
  // A device that takes no bytes: the failure shows when the plot ends.
  ASSERT_EQ(WyrPLT::BeginWrite(full.c_str()), 1);
  WyrPLT::AddLine(0, 0, 1, 1);
  WyrPLT::SetError("%s", "");
  EXPECT_EQ(WyrPLT::EndWrite(), 0);
  EXPECT_EQ(std::string(WyrPLT::GetError()), "Unable to write to target file");
  // A plot begun over an unfinished one gives the old one up.
  ASSERT_EQ(WyrPLT::BeginWrite(dir.Path("first.plt").c_str()), 1);
  WyrPLT::AddLine(0, 0, 1, 1);
  ASSERT_EQ(WyrPLT::BeginWrite(dir.Path("second.plt").c_str()), 1);
  WyrPLT::AddLine(0, 0, 2, 2);
  ASSERT_EQ(WyrPLT::EndWrite(), 1);
  EXPECT_EQ(dir.Read("second.plt"), std::string(kInitialisation) + kSpeeds15 + "PA0,0;PD;PA80,80;\nPU;PA0,0;SP;");
}

TEST(HpglWriterTest, OptionsCannotBeAskedWithoutWindows) {
  int model = 3, units = 1;
  double scale = 1016;
  WyrPLT::SetError("%s", "");
  EXPECT_EQ(WyrPLT::GetPLTExportOptions(model, scale, units, nullptr), 0);
  EXPECT_EQ(std::string(WyrPLT::GetError()), "The PLT export options cannot be asked: no window can be shown.");
  EXPECT_EQ(model, 3);
  EXPECT_EQ(units, 1);
  EXPECT_EQ(scale, 1016);
}
