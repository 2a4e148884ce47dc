// Reading HP-GL plots: commands, pen moves, circles, arcs, rectangles and Bezier curves.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "HpglTestFiles.h"
#include "PeakMemory.h"
#include "TestLocale.h"

namespace {

struct Expected {
  const char* kind;
  int pen;
  ON_3dPoint start, end;  // plotter units
};

void ExpectStrokes(const PlotRead& read, const std::vector<Expected>& expected) {
  EXPECT_EQ(read.result, 1);
  ASSERT_EQ(read.strokes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.strokes[i].kind, expected[i].kind);
    EXPECT_EQ(read.strokes[i].pen, expected[i].pen);
    ExpectNear(read.strokes[i].start, expected[i].start);
    ExpectNear(read.strokes[i].end, expected[i].end);
  }
}

// The command strings the reader splits text into.
std::vector<std::string> CommandStrings(const std::string& text) {
  ScratchDirectory dir;
  dir.Write("p.plt", text);
  FILE* file = std::fopen(dir.Path("p.plt").c_str(), "r");
  EXPECT_NE(file, nullptr);
  if (!file) return {};
  CStringArray commands;
  EXPECT_EQ(PltReaderAccess::CreateCommandStrings(file, commands), 1);
  std::fclose(file);
  std::vector<std::string> got;
  for (int i = 0; i < commands.GetSize(); ++i) got.push_back(commands[i].GetString());
  return got;
}

}  // namespace

TEST(HpglReaderTest, PenMovesDrawLines) {
  struct Case {
    const char* name;
    const char* plot;
    std::vector<Expected> strokes;
  } cases[] = {
      {"absolute pen-down pairs", "IN;SP2;PU0,0;PD1016,0,1016,1016;",
       {{"line", 2, {0, 0, 0}, {1016, 0, 0}}, {"line", 2, {1016, 0, 0}, {1016, 1016, 0}}}},
      {"decimals", "PD;PA10.5,20;", {{"line", 1, {0, 0, 0}, {10.5, 20, 0}}}},
      {"relative after a move", "PU1016,0;PR;PD100,0,0,100;",
       {{"line", 1, {1016, 0, 0}, {1116, 0, 0}}, {"line", 1, {1116, 0, 0}, {1116, 100, 0}}}},
      {"PA and PR follow the pen state", "PD;PA10,0;PU;PA20,0;PD;PR0,5;PA1,1;",
       {{"line", 1, {0, 0, 0}, {10, 0, 0}}, {"line", 1, {20, 0, 0}, {20, 5, 0}}, {"line", 1, {20, 5, 0}, {1, 1, 0}}}},
      {"a last command without its end is kept", "PD;PA100,0;PA0,0",
       {{"line", 1, {0, 0, 0}, {100, 0, 0}}, {"line", 1, {100, 0, 0}, {0, 0, 0}}}},
      {"P starts a new command", "PU100,100PD200,200;", {{"line", 1, {100, 100, 0}, {200, 200, 0}}}},
      {"commands over several CR LF lines", "SP3;PD\r\n100,\r\n0;\r\nPU\r\n",
       {{"line", 3, {0, 0, 0}, {100, 0, 0}}}},
      {"an odd number of coordinates draws nothing", "PD;PA100,0,5;PA0,50;", {{"line", 1, {0, 0, 0}, {0, 50, 0}}}},
      {"PD at the current point is a dot", "PU5,5;PD5,5;", {{"line", 1, {5, 5, 0}, {5, 5, 0}}}},
      {"spaces and signs", "PD; PA +10 , -20 ;", {{"line", 1, {0, 0, 0}, {10, -20, 0}}}},
      {"lower-case mnemonics are read, unknown ones ignored", "pd;pa10,10;XX5,5;Pd;pA1,2;",
       {{"line", 1, {0, 0, 0}, {10, 10, 0}}, {"line", 1, {10, 10, 0}, {1, 2, 0}}}},
      {"escape sequences are ignored", "\x1B.(;\x1B.I81;;17:\x1B.N;19:IN;SC;PD;PA3,4;",
       {{"line", 1, {0, 0, 0}, {3, 4, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectStrokes(ReadPlotText(c.plot), c.strokes);
  }
}

TEST(HpglReaderTest, PensNumberTheCurves) {
  struct Case {
    const char* plot;
    int pen;
  } cases[] = {
      {"SP;PD;PA1,1;", 1},   {"SP2;SP;PD;PA1,1;", 1}, {"SP 4;PD;PA1,1;", 4},   {"SP7PD;PA1,1;", 7},
      {"SP-3;PD;PA1,1;", -3}, {"SPx;PD;PA1,1;", 1},    {"SP99999999999;PD;PA1,1;", 2147483647},
  };
  for (const Case& c : cases) {
    const PlotRead read = ReadPlotText(c.plot);
    ASSERT_EQ(read.strokes.size(), 1u) << c.plot;
    EXPECT_EQ(read.strokes[0].pen, c.pen) << c.plot;
  }
  struct Colour {
    int pen;
    uint32_t color;
  } colours[] = {{1, 0}, {2, 0xFF0000}, {3, 0x0000FF}, {4, 0x00FF00}, {5, 0xFF00FF},
                 {6, 0x00FFFF}, {7, 0xFFFF00}, {8, 0x000080}, {9, 0}, {0, 0}, {-1, 0}};
  for (const Colour& c : colours) EXPECT_EQ(WyrPLT::GetPenColor(c.pen), c.color) << c.pen;
}

TEST(HpglReaderTest, CirclesArcsRectanglesAndBeziers) {
  {
    SCOPED_TRACE("circle around the current point, which stays");
    const PlotRead read = ReadPlotText("PU1016,1016;CI508;PD;PA0,0;");
    ASSERT_EQ(read.strokes.size(), 2u);
    EXPECT_EQ(read.strokes[0].kind, "circle");
    EXPECT_NEAR(read.strokes[0].radius, 508, 1e-9);
    ExpectNear(read.strokes[0].centre, ON_3dPoint(1016, 1016, 0));
    ExpectNear(read.strokes[1].start, ON_3dPoint(1016, 1016, 0));
  }
  {
    SCOPED_TRACE("AA: quarter arc, its end the new current point; a chord tolerance is too many");
    const PlotRead read = ReadPlotText("PU1016,0;AA0,0,90;AA0,0,90,5;PD;PA0,0;");
    ASSERT_EQ(read.strokes.size(), 2u);
    EXPECT_EQ(read.strokes[0].kind, "arc");
    ExpectNear(read.strokes[0].start, ON_3dPoint(1016, 0, 0));
    ExpectNear(read.strokes[0].end, ON_3dPoint(0, 1016, 0));
    ExpectNear(read.strokes[0].centre, ON_3dPoint(0, 0, 0));
    EXPECT_NEAR(read.strokes[0].sweepDegrees, 90, 1e-9);
    ExpectNear(read.strokes[1].start, ON_3dPoint(0, 1016, 0));
  }
  {
    SCOPED_TRACE("AR: centre relative to the current point, clockwise sweep");
    const PlotRead read = ReadPlotText("PU100,0;AR-100,0,-90;");
    ASSERT_EQ(read.strokes.size(), 1u);
    ExpectNear(read.strokes[0].end, ON_3dPoint(0, -100, 0));
    ExpectNear(read.strokes[0].centre, ON_3dPoint(0, 0, 0));
    EXPECT_NEAR(read.strokes[0].sweepDegrees, 90, 1e-9);
  }
  {
    SCOPED_TRACE("AT: half circle through the intermediate point");
    const PlotRead read = ReadPlotText("PU1016,0;AT0,1016,-1016,0;PD;PA0,0;");
    ASSERT_EQ(read.strokes.size(), 2u);
    EXPECT_EQ(read.strokes[0].kind, "arc");
    ExpectNear(read.strokes[0].end, ON_3dPoint(-1016, 0, 0));
    EXPECT_NEAR(read.strokes[0].sweepDegrees, 180, 1e-9);
    ExpectNear(read.strokes[1].start, ON_3dPoint(-1016, 0, 0));
  }
  {
    SCOPED_TRACE("rectangles: outlines, the pen stays");
    const PlotRead read = ReadPlotText("ER100,50;EA-10,-20;PU5,5;RR10,10;RA0,0;PD;PA7,7;");
    ASSERT_EQ(read.strokes.size(), 5u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(read.strokes[i].kind, "polyline");
      EXPECT_EQ(read.strokes[i].points, 5);
    }
    ExpectNear(read.strokes[0].start, ON_3dPoint(0, 0, 0));
    ExpectNear(read.strokes[2].start, ON_3dPoint(5, 5, 0));
    ExpectNear(read.strokes[4].start, ON_3dPoint(5, 5, 0));
  }
}

TEST(HpglReaderTest, BeziersAreChainsOfCubicCurves) {
  // BZ: absolute points; BR: each curve's points relative to where that curve starts. Pairs short
  // of a whole curve draw nothing.
  const PlotRead read = ReadPlotText(
      "BZ10,10,20,10,30,0;BR0,5,10,5,10,0,0,-5,10,-5,10,0;BZ0,100,50,50,60,0,1,1;BZ5,5;PD;PA0,0;");
  ASSERT_EQ(read.strokes.size(), 5u);
  const ON_3dPoint ends[4][2] = {{{0, 0, 0}, {30, 0, 0}}, {{30, 0, 0}, {40, 0, 0}}, {{40, 0, 0}, {50, 0, 0}},
                                 {{50, 0, 0}, {60, 0, 0}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.strokes[i].kind, "nurbs");
    EXPECT_EQ(read.strokes[i].degree, 3);
    EXPECT_EQ(read.strokes[i].points, 4);
    ExpectNear(read.strokes[i].start, ends[i][0]);
    ExpectNear(read.strokes[i].end, ends[i][1]);
  }
  // The last whole curve's end is where the pen stands.
  ExpectNear(read.strokes[4].start, ON_3dPoint(60, 0, 0));
}

TEST(HpglReaderTest, BezierCurvesGoThroughTheirControlPolygon) {
  // The middle of a cubic Bezier curve is (P0 + 3 P1 + 3 P2 + P3) / 8.
  ScratchDirectory dir;
  dir.Write("p.plt", "PU0,0;BZ0,800,800,800,800,0,800,-800,1600,-800,1600,0;BR0,400,400,400,400,0;");
  ON_ClassArray<ON_NurbsCurve> curves;
  ON_SimpleArray<int> pens;
  ASSERT_EQ(WyrPLT::PLTToNurbsCurves(dir.Path("p.plt").c_str(), 0, curves, pens, nullptr), 1);
  ASSERT_EQ(curves.Count(), 3);
  const ON_3dPoint middles[3] = {{400, 600, 0}, {1200, -600, 0}, {1800, 300, 0}};
  for (int i = 0; i < 3; ++i)
    ExpectNear(InPlotterUnits(curves[i].PointAt(curves[i].Domain().Mid())), middles[i], 1e-9);
}

TEST(HpglReaderTest, ThreePointArcsOnALineOrBackAtTheStart) {
  struct Case {
    const char* plot;  // from (0, 0); a line to (0, 0) follows
    const char* kind;  // of the first curve, "" for none
    ON_3dPoint end;    // of the first curve
    double radius;
  } cases[] = {
      {"AT10,0,20,0;", "line", {20, 0, 0}, 0},
      {"AT0,0,20,10;", "line", {20, 10, 0}, 0},    // the intermediate point at the start
      {"AT20,10,20,10;", "line", {20, 10, 0}, 0},  // the intermediate point at the end
      {"AT30,0,20,0;", "", {}, 0},                 // beyond the end: lines running off the plot
      {"AT-5,0,20,0;", "", {}, 0},                 // before the start
      {"AT0,20,0,0;", "circle", {0, 0, 0}, 10},    // back at the start: the diameter ends there
      {"AT0,0,0,0;", "", {}, 0},                   // a dot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    const PlotRead read = ReadPlotText(std::string("PU0,0;") + c.plot + "PD;PA0,0;");
    const bool drawn = *c.kind != '\0';
    ASSERT_EQ(read.strokes.size(), drawn ? 2u : 1u);
    if (drawn) {
      EXPECT_EQ(read.strokes[0].kind, c.kind);
      ExpectNear(read.strokes[0].start, ON_3dPoint(0, 0, 0));
      ExpectNear(read.strokes[0].end, c.end);
      if (c.radius > 0) {
        EXPECT_NEAR(read.strokes[0].radius, c.radius, 1e-9);
        ExpectNear(read.strokes[0].centre, ON_3dPoint(0, 10, 0), 1e-9);
      }
    }
  }
}

TEST(HpglReaderTest, LabelTextIsNotCommands) {
  struct Case {
    std::string plot;
    std::vector<ON_3dPoint> lineEnds;  // every curve is a line from (0, 0)... to these in turn
  } cases[] = {
      {"PU0,0;PD;LBA PD500,500\x03PA10,0;", {{10, 0, 0}}},
      {"PU0,0;PD;LBA;PR;PD5,5\x03;PA10,0;", {{10, 0, 0}}},
      {"DT*;PU0,0;PD;LBx PA9,9*PA10,0;", {{10, 0, 0}}},
      {"PU0,0;PD;LB no end of text PA500,500;", {}},
      {"IN; SP2; PU0,0; PD10,0;", {{10, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    const PlotRead read = ReadPlotText(c.plot);
    EXPECT_EQ(read.result, 1);
    ASSERT_EQ(read.strokes.size(), c.lineEnds.size());
    for (size_t i = 0; i < c.lineEnds.size(); ++i) {
      EXPECT_EQ(read.strokes[i].kind, "line");
      ExpectNear(read.strokes[i].end, c.lineEnds[i]);
    }
  }
  EXPECT_EQ(ReadPlotText("IN; SP2; PU0,0; PD10,0;").strokes.at(0).pen, 2);
}

TEST(HpglReaderTest, WholeTurnsAndNegativeRadiiAreDrawn) {
  struct Case {
    const char* plot;
    const char* kind;
    double radius;
    ON_3dPoint centre, next;  // next: where the following line starts
  } cases[] = {
      {"PU100,0;AA0,0,360;PD;PA0,0;", "circle", 100, {0, 0, 0}, {100, 0, 0}},
      {"PU100,0;AA0,0,-450;PD;PA0,0;", "circle", 100, {0, 0, 0}, {0, -100, 0}},
      {"PU100,0;AR-50,0,720;PD;PA0,0;", "circle", 50, {50, 0, 0}, {100, 0, 0}},
      {"PU10,10;CI-5;PD;PA0,0;", "circle", 5, {10, 10, 0}, {10, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    const PlotRead read = ReadPlotText(c.plot);
    ASSERT_EQ(read.strokes.size(), 2u);
    EXPECT_EQ(read.strokes[0].kind, c.kind);
    EXPECT_NEAR(read.strokes[0].radius, c.radius, 1e-9);
    ExpectNear(read.strokes[0].centre, c.centre);
    ExpectNear(read.strokes[1].start, c.next, 1e-9);
  }
}

TEST(HpglReaderTest, UnusableParametersSkipTheCommand) {
  const std::string huge(400, '9');  // beyond the range of double
  struct Case {
    std::string plot;
    size_t strokes;
  } cases[] = {
      {"CI;", 0},
      {"CI0;", 0},                         // no circle of radius 0
      {"AA0,0;AA0,0,90,1;AT1,1;AT1,1,2,2,3,3;", 0},
      {"PU5,0;AA5,0,90;", 0},              // the centre at the current point
      {"AT30,0,20,0;PD;PA0,0;", 1},        // three points on a line, not in order: no curve, but the pen moves
      {"EA1;ER1,2,3;EA0,0;", 0},           // the last one has no size
      {"BZ;BZ1,2,3;", 0},
      {"PD;PA" + huge + ",0;PA1,1;", 1},   // no move to an infinite point
      {"CI" + huge + ";AA0,0," + huge + ";BZ1," + huge + ";ER" + huge + ",1;", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot.substr(0, 60));
    const PlotRead read = ReadPlotText(c.plot);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.strokes.size(), c.strokes);
  }
  const PlotRead infinite = ReadPlotText("PD;PA" + huge + ",0;PA1,1;");
  ASSERT_EQ(infinite.strokes.size(), 1u);
  ExpectNear(infinite.strokes[0].start, ON_3dPoint(0, 0, 0));
  const PlotRead collinear = ReadPlotText("AT30,0,20,0;PD;PA0,0;");
  ASSERT_EQ(collinear.strokes.size(), 1u);
  ExpectNear(collinear.strokes[0].start, ON_3dPoint(20, 0, 0));
}

TEST(HpglReaderTest, CommandStringsAndParameters) {
  struct Case {
    const char* text;
    std::vector<std::string> commands;
  } cases[] = {
      {"IN;SP1;PU100,100PD200,200;", {"IN", "SP1", "PU100,100", "PD200,200"}},
      {"SP2PA1,2;", {"SP2", "PA1,2"}},
      {"  PU 1 , 2 ;\n\n;;  ", {"PU 1 , 2"}},
      {"PD1,\n2\r\n,3,4;", {"PD1,2,3,4"}},
      {"LBHAPPY\x03;PU", {"LBHAPPY", "PU"}},
      {"IN; SP2;\n PU0,0;", {"IN", "SP2", "PU0,0"}},
      {"LBA PD500,500;P\x03PU1,1;LBopen PD1,1;", {"LBA PD500,500;P", "PU1,1"}},
      {"DT#;LBx;P#;PD1,1;DT;LBy#\x03", {"DT#", "LBx;P", "PD1,1", "DT", "LBy#"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CommandStrings(c.text), c.commands);
  }
  struct Numbers {
    const char* command;
    std::vector<double> values;
  } numbers[] = {
      {"PA10.5,20", {10.5, 20}}, {"PA-1.5 +2", {-1.5, 2}}, {"PA.5,5.", {0.5, 5}}, {"PA1e3", {1, 3}},
      {"PA1-2,3", {1, 3}},       {"PA", {}},               {"PA,,;", {}},         {"CI-", {0}},
  };
  for (const Numbers& n : numbers) {
    ON_SimpleArray<double> values;
    EXPECT_EQ(PltReaderAccess::GetParameters(n.command, values), n.values.empty() ? 0 : 1) << n.command;
    std::vector<double> got(values.Array(), values.Array() + values.Count());
    EXPECT_EQ(got, n.values) << n.command;
  }
}

TEST(HpglReaderTest, ParametersEndAtTheNextLetter) {
  // A mnemonic is two letters of either case; its parameters end at the next letter, a ";" or the
  // end of the file. Text parameters run on to their own end.
  struct Case {
    const char* text;
    std::vector<std::string> commands;
  } cases[] = {
      {"PU0,0\nPD100,0\n", {"PU0,0", "PD100,0"}},
      {"PU0,0\rPD100,0\r\nCI5", {"PU0,0", "PD100,0", "CI5"}},
      {"INCA2IP0,0,100,70DI0,1SP2VSPAPU65,64PRPD-9,9",
       {"IN", "CA2", "IP0,0,100,70", "DI0,1", "SP2", "VS", "PA", "PU65,64", "PR", "PD-9,9"}},
      {"PD:\nBZ1,2,3,4,5,6;SP0;PG", {"PD:", "BZ1,2,3,4,5,6", "SP0", "PG"}},
      {"pu1,2;Pd3,4;sp2", {"PU1,2", "PD3,4", "SP2"}},
      {"\xEF\xBB\xBFIN;PU1,2", {"IN", "PU1,2"}},
      {"P\nA1,2;X PU3,4 7 ;", {"PA1,2", "PU3,4 7"}},
      {"CO Concentric circles, PD1,1;\nPU 500,500;\nCI50,1;\nPW0.4\nCI100,1;",
       {"CO Concentric circles, PD1,1", "PU 500,500", "CI50,1", "PW0.4", "CI100,1"}},
      {"CO\"a; PD\";PU", {"CO\"a; PD\"", "PU"}},
      {"BP1,\"PD plot\"PU;WD\"Pen 2\";", {"BP1,\"PD plot\"", "PU", "WD\"Pen 2\""}},
      {"SMA;PD1,1;SM;SM PU2,2", {"SMA", "PD1,1", "SM", "SMP"}},
      {"PE<=AB?;PU", {"PE<=AB?", "PU"}},
      {"DTA;LBxyzAPU1,1", {"DTA", "LBxyz", "PU1,1"}},
      {"\x1B.(;\x1B.I81;;17:\x1B.N;19:IN;\x1B%-1BPU1,1\x1B%0A", {"IN", "PU1,1"}},
      {"\x1B%-12345X@PJL ENTER LANGUAGE = HPGL2\r\n@PJL SET PAPER=A4\nIN;PA1,1", {"IN", "PA1,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CommandStrings(c.text), c.commands);
  }
  // The moves of commands on lines of their own, and a last command without ";", all draw.
  const PlotRead read = ReadPlotText("IN\nSP2\nPU0,0\nPD100,0\nPU200,0\npd200,100\nCI50\nPD0,0");
  ASSERT_EQ(read.strokes.size(), 4u);
  ExpectNear(read.strokes[0].end, ON_3dPoint(100, 0, 0));
  ExpectNear(read.strokes[1].end, ON_3dPoint(200, 100, 0));
  EXPECT_EQ(read.strokes[2].kind, "circle");
  ExpectNear(read.strokes[3].end, ON_3dPoint(0, 0, 0));
  for (const Stroke& s : read.strokes) EXPECT_EQ(s.pen, 2);
}

TEST(HpglReaderTest, NurbsFormsKeepThePensInStep) {
  ScratchDirectory dir;
  dir.Write("p.plt",
            "SP2;PD;PA1016,0;SP3;CI1016;SP4;PU0,0;AA1016,0,90;SP5;ER1016,1016;SP6;BZ0,1016,1016,1016,1016,1016;");
  ON_ClassArray<ON_NurbsCurve> curves;
  curves.AppendNew();  // replaced
  ON_SimpleArray<int> pens;
  pens.Append(99);
  ASSERT_EQ(WyrPLT::PLTToNurbsCurves(dir.Path("p.plt").c_str(), 0, curves, pens, nullptr), 1);
  ASSERT_EQ(curves.Count(), 5);
  ASSERT_EQ(pens.Count(), 5);
  const int expectedPens[5] = {2, 3, 4, 5, 6};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pens[i], expectedPens[i]);
    EXPECT_TRUE(curves[i].IsValid()) << i;
  }
  // Inches: the line ends at (1, 0), the circle has radius 1 around (1, 0).
  ExpectNear(curves[0].PointAtEnd(), ON_3dPoint(1, 0, 0));
  ExpectNear(curves[1].PointAt(curves[1].Domain().ParameterAt(0.25)), ON_3dPoint(1, 1, 0), 1e-9);
  ExpectNear(curves[2].PointAtEnd(), ON_3dPoint(1, -1, 0), 1e-9);
  ExpectNear(curves[4].PointAtEnd(), ON_3dPoint(1, 1, 0));
  EXPECT_EQ(curves[4].Degree(), 3);
}

TEST(HpglReaderTest, ALargePlotIsReadOneCommandAtATime) {
  // 8 MB of pen-up moves: nothing is drawn, and nothing of the file need be held.
  std::string plot = "IN;SP1;";
  for (long i = 0; plot.size() < (size_t{8} << 20); ++i)
    plot += "PU" + std::to_string(i % 10000) + "," + std::to_string((i * 7) % 10000) + ";\n";
  plot += "PD;PA0,0;";
  ScratchDirectory dir;
  dir.Write("moves.plt", plot);
  plot.clear();
  plot.shrink_to_fit();
  ON_ClassArray<ON_NurbsCurve> curves;
  ON_SimpleArray<int> pens;
  const PeakMemoryProbe memory;
  ASSERT_TRUE(memory.Usable());
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(WyrPLT::PLTToNurbsCurves(dir.Path("moves.plt").c_str(), 0, curves, pens, nullptr), 1);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 10.0);
  EXPECT_LT(memory.GrowthKB(), 4 * 1024) << "kilobytes taken for a plot of 8 MB";
  ASSERT_EQ(curves.Count(), 1);
  EXPECT_EQ(curves[0].PointAtEnd(), ON_3dPoint(0, 0, 0));
}

TEST(HpglReaderTest, NumbersReadTheSameInEveryLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  const PlotRead read = ReadPlotText("PD;PA10.5,20.25;");
  ASSERT_EQ(read.strokes.size(), 1u);
  ExpectNear(read.strokes[0].end, ON_3dPoint(10.5, 20.25, 0));
}

TEST(HpglReaderTest, FilesThatCannotBeReadChangeNothing) {
  ScratchDirectory dir;
  for (const std::string& path : {dir.Path("missing.plt"), dir.Path()}) {
    SCOPED_TRACE(path);
    ON_ClassArray<ON_NurbsCurve> curves;
    curves.AppendNew();
    ON_SimpleArray<int> pens;
    pens.Append(7);
    WyrPLT::SetError("%s", "");
    EXPECT_EQ(WyrPLT::PLTToNurbsCurves(path.c_str(), 0, curves, pens, nullptr), 0);
    EXPECT_EQ(std::string(WyrPLT::GetError()), "Unable to read HPGL file");
    EXPECT_EQ(curves.Count(), 1);
    EXPECT_EQ(pens.Count(), 1);
  }
  // A successful read leaves the text of the last failure.
  dir.Write("ok.plt", "PD;PA1,1;");
  ON_ClassArray<ON_NurbsCurve> curves;
  ON_SimpleArray<int> pens;
  EXPECT_EQ(WyrPLT::PLTToNurbsCurves(dir.Path("ok.plt").c_str(), 0, curves, pens, nullptr), 1);
  EXPECT_EQ(std::string(WyrPLT::GetError()), "Unable to read HPGL file");
}

TEST(HpglReaderTest, PlotsWithoutPenMovesAreReadAllTheSame) {
  // No window can be shown here: the warning goes to standard error and the read goes on.
  testing::internal::CaptureStderr();
  const PlotRead warned = ReadPlotText("IN;LBHELLO\x03;CI100;", 1);
  const std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_EQ(warned.result, 1);
  ASSERT_EQ(warned.strokes.size(), 1u);
  EXPECT_NE(stderrText.find("does not appear to be a valid HPGL plot file"), std::string::npos) << stderrText;
  testing::internal::CaptureStderr();
  const PlotRead quiet = ReadPlotText("IN;LBHELLO\x03;", 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(quiet.result, 1);
  EXPECT_TRUE(quiet.strokes.empty());
}
