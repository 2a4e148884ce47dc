// Plots that hp2xx (an independent HP-GL interpreter) writes are read by us with the strokes of
// the program it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "ExternalTool.h"
#include "HpglTestFiles.h"

TEST(HpglHp2xxTest, WeReadWhatHp2xxWrites) {
  ScratchDirectory dir;
  // Drawn from (0,0) upward, so that hp2xx keeps the coordinates of its true-size mode.
  dir.Write("program.hpgl", "IN;SP2;PU0,0;PD1016,0,1016,1016;SP3;PU2000,0;PD2000,500;PU2000,1000;CI254;");
  const ExternalToolRun run = RunExternalTool(
      "hp2xx", {"-q", "-t", "-m", "hpgl", "-f", dir.Path("simple.hpgl"), dir.Path("program.hpgl")});
  ASSERT_TRUE(run.ran) << "hp2xx must convert the program: " << run.output;

  ON_CurveArray curves;
  ON_SimpleArray<int> pens;
  ASSERT_EQ(PltReaderAccess::PLTToCurves(dir.Path("simple.hpgl").c_str(), 1, curves, pens, nullptr), 1);
  std::vector<Stroke> strokes;
  for (int i = 0; i < curves.Count(); ++i) strokes.push_back(Describe(*curves[i], pens[i]));
  curves.Destroy();
  ASSERT_GT(strokes.size(), 3u + 8u) << "the circle comes back as short lines";
  struct Line {
    int pen;
    ON_3dPoint start, end;
  } expected[3] = {{2, {0, 0, 0}, {1016, 0, 0}}, {2, {1016, 0, 0}, {1016, 1016, 0}}, {3, {2000, 0, 0}, {2000, 500, 0}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(strokes[i].kind, "line");
    EXPECT_EQ(strokes[i].pen, expected[i].pen);
    ExpectNear(strokes[i].start, expected[i].start, 1e-3);
    ExpectNear(strokes[i].end, expected[i].end, 1e-3);
  }
  double turned = 0.0;
  for (size_t i = 3; i < strokes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(strokes[i].kind, "line");
    EXPECT_EQ(strokes[i].pen, 3);
    EXPECT_NEAR(strokes[i].start.DistanceTo(ON_3dPoint(2000, 1000, 0)), 254, 0.01);
    EXPECT_NEAR(strokes[i].end.DistanceTo(ON_3dPoint(2000, 1000, 0)), 254, 0.01);
    turned += strokes[i].start.DistanceTo(strokes[i].end);
  }
  // hp2xx closes its circles with a little overlap.
  EXPECT_GT(turned, 2 * ON_PI * 254 - 1.0) << "the segments go once round the circle";
  EXPECT_LT(turned, 1.05 * 2 * ON_PI * 254) << "the segments go once round the circle";
}

namespace {

// Length of the strokes of each pen (plotter units), as hp2xx's plot of our file gives them back.
std::map<int, double> PenLengths(const std::vector<Stroke>& strokes) {
  std::map<int, double> lengths;
  for (const Stroke& s : strokes) lengths[s.pen] += s.start.DistanceTo(s.end);
  return lengths;
}

}  // namespace

TEST(HpglHp2xxTest, Hp2xxRendersOurPlots) {
  ScratchDirectory dir;
  const std::string plot = dir.Path("ours.plt");
  for (int model : {0, 1, 4, 5}) {
    SCOPED_TRACE(model);
    { const WyrPLT reset; }
    WyrPLT::SetPlotter(model);
    ASSERT_EQ(WyrPLT::BeginWrite(plot.c_str()), 1);
    WyrPLT::SelectPen(2);
    WyrPLT::AddLine(0, 0, 10, 0);
    ON_Polyline corner;
    for (auto p : {ON_3dPoint(10, 0, 0), ON_3dPoint(10, 10, 0), ON_3dPoint(0, 10, 0)}) corner.Append(p);
    WyrPLT::AddPolyline(corner);
    WyrPLT::SelectPen(3);
    WyrPLT::AddArcCurve(ON_ArcCurve(ON_Circle(ON_3dPoint(20, 20, 0), 5)), 36);
    ASSERT_EQ(WyrPLT::EndWrite(), 1);

    const ExternalToolRun render =
        RunExternalTool("hp2xx", {"-t", "-m", "png", "-f", dir.Path("ours.png"), plot});
    ASSERT_TRUE(render.ran) << "hp2xx must render our plot: " << render.output;
    EXPECT_NE(render.output.find("HPGL command(s) ignored: 0"), std::string::npos) << render.output;
    EXPECT_NE(render.output.find("Unexpected event(s):  0"), std::string::npos) << render.output;
    EXPECT_GT(std::filesystem::file_size(dir.Path("ours.png")), 0u);

    const ExternalToolRun simple =
        RunExternalTool("hp2xx", {"-q", "-t", "-m", "hpgl", "-f", dir.Path("back.hpgl"), plot});
    ASSERT_TRUE(simple.ran) << simple.output;
    ON_CurveArray curves;
    ON_SimpleArray<int> pens;
    ASSERT_EQ(PltReaderAccess::PLTToCurves(dir.Path("back.hpgl").c_str(), 0, curves, pens, nullptr), 1);
    std::vector<Stroke> strokes;
    for (int i = 0; i < curves.Count(); ++i) strokes.push_back(Describe(*curves[i], pens[i]));
    curves.Destroy();
    const std::map<int, double> lengths = PenLengths(strokes);
    ASSERT_EQ(lengths.count(2), 1u);
    ASSERT_EQ(lengths.count(3), 1u);
    EXPECT_NEAR(lengths.at(2), 1200.0, 0.5);
    EXPECT_NEAR(lengths.at(3), 36 * 2 * 200 * std::sin(ON_PI / 36), 3.0);  // 36 chords of a 200-unit circle
  }
}

namespace {

// Our curves of a program and those of hp2xx's plot of it, where every curve is flattened into
// pen moves.
struct Hp2xxComparison {
  ON_CurveArray ours, flat;
  ON_SimpleArray<int> ourPens, flatPens;
  ~Hp2xxComparison() {
    ours.Destroy();
    flat.Destroy();
  }
};

void ReadWithHp2xx(const std::string& program, Hp2xxComparison& reads) {
  ScratchDirectory dir;
  dir.Write("program.hpgl", program);
  const ExternalToolRun run = RunExternalTool(
      "hp2xx", {"-q", "-t", "-m", "hpgl", "-f", dir.Path("flat.hpgl"), dir.Path("program.hpgl")});
  ASSERT_TRUE(run.ran) << "hp2xx must convert the program: " << run.output;
  ASSERT_EQ(PltReaderAccess::PLTToCurves(dir.Path("program.hpgl").c_str(), 0, reads.ours, reads.ourPens, nullptr), 1);
  ASSERT_EQ(PltReaderAccess::PLTToCurves(dir.Path("flat.hpgl").c_str(), 0, reads.flat, reads.flatPens, nullptr), 1);
}

}  // namespace

TEST(HpglHp2xxTest, BezierChainsAndLabelsReadAsHp2xxPlotsThem) {
  // hp2xx flattens the curves of a program into pen moves; each of its points lies on the curves
  // we read from the same program, and its strokes run as far as ours do. The label's text draws
  // glyphs in hp2xx, and nothing here: its "PD" is text.
  Hp2xxComparison reads;
  ReadWithHp2xx(
      "IN;SP1;PU0,0;PD;BZ0,1000,1000,1000,1000,0,1000,1000,2000,1000,2000,0;BR0,500,500,500,500,0;PU;"
      "SP2;PA0,1500;LB PD3000,3000\x03;PU;PA0,1500;PD;PA3000,1500;",
      reads);
  if (HasFatalFailure()) return;
  const ON_CurveArray &ours = reads.ours, &flat = reads.flat;
  const ON_SimpleArray<int>&ourPens = reads.ourPens, &flatPens = reads.flatPens;
  std::vector<ON_3dPoint> onCurves;  // dense points of our pen-1 curves, plotter units
  std::vector<std::string> kinds;
  for (int i = 0; i < ours.Count(); ++i) {
    kinds.push_back(Describe(*ours[i], ourPens[i]).kind);
    if (ourPens[i] != 1) continue;
    const ON_Interval domain = ours[i]->Domain();
    for (int k = 0; k <= 4000; ++k)
      onCurves.push_back(InPlotterUnits(ours[i]->PointAt(domain.ParameterAt(k / 4000.0))));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"nurbs", "nurbs", "nurbs", "line"}));
  double farthest = 0.0, reach = 0.0;
  for (int i = 0; i < flat.Count(); ++i) {
    const Stroke s = Describe(*flat[i], flatPens[i]);
    if (s.pen != 1) continue;
    for (const ON_3dPoint& p : {s.start, s.end}) {
      double nearest = 1e300;
      for (const ON_3dPoint& q : onCurves) nearest = std::min(nearest, p.DistanceTo(q));
      farthest = std::max(farthest, nearest);
      reach = std::max(reach, p.x);
    }
  }
  EXPECT_LT(farthest, 1.0) << "plotter units between hp2xx's points and our curves";
  EXPECT_NEAR(reach, 2500.0, 1.0) << "the last curve ends at (2500, 0)";
}

namespace {

struct PenCurves {
  std::map<int, std::vector<const ON_Curve*>> byPen;
  ON_3dPoint lowest{1e300, 1e300, 0.0};  // the lower-left corner of the drawing, plotter units
};

// Points along a curve in plotter units (a line's two ends).
std::vector<ON_3dPoint> Samples(const ON_Curve& curve, int count) {
  if (ON_LineCurve::Cast(&curve)) count = 1;
  std::vector<ON_3dPoint> points;
  const ON_Interval domain = curve.Domain();
  for (int k = 0; k <= count; ++k)
    points.push_back(InPlotterUnits(curve.PointAt(domain.ParameterAt(k / double(count)))));
  return points;
}

PenCurves ByPen(const ON_CurveArray& curves, const ON_SimpleArray<int>& pens) {
  PenCurves sorted;
  for (int i = 0; i < curves.Count(); ++i) {
    sorted.byPen[pens[i]].push_back(curves[i]);
    for (const ON_3dPoint& p : Samples(*curves[i], 100)) {
      sorted.lowest.x = std::min(sorted.lowest.x, p.x);
      sorted.lowest.y = std::min(sorted.lowest.y, p.y);
    }
  }
  return sorted;
}

// The largest distance (plotter units) from a point of one drawing to the curves of the same pen
// in the other, each drawing moved to start at its lower-left corner (hp2xx moves its plot there).
double FarthestFrom(const PenCurves& from, const PenCurves& to) {
  double farthest = 0.0;
  for (const auto& [pen, curves] : from.byPen) {
    const auto other = to.byPen.find(pen);
    if (other == to.byPen.end()) return 1e300;
    for (const ON_Curve* curve : curves)
      for (const ON_3dPoint& p : Samples(*curve, 100)) {
        const ON_3dPoint moved = p - from.lowest + to.lowest;
        double nearest = 1e300;
        for (const ON_Curve* candidate : other->second) {
          // Close chords of the curve: a closest-point search may stop at a nearer bend.
          const std::vector<ON_3dPoint> chords = Samples(*candidate, 400);
          for (size_t k = 1; k < chords.size(); ++k)
            nearest = std::min(nearest, ON_Line(chords[k - 1], chords[k]).DistanceTo(moved));
        }
        farthest = std::max(farthest, nearest);
      }
  }
  return farthest;
}

}  // namespace

TEST(HpglHp2xxTest, CommandsOnLinesOfTheirOwnReadAsHp2xxPlotsThem) {
  // Plots in the forms of hp2xx's own test plots: one command a line without ";", commands
  // without separators, a comment, a stray ":". hp2xx flattens the arcs, circles and curves.
  const char* programs[] = {
      "CO Concentric circles, drawn with different widths;\nPU 500,500;\nCI50,1;\nPW0.4\nCI100,1;\nPW0.8\nCI500,1;\n",
      "IN;\nSP1;\nPA0,2000;\nPD:\nBZ0,5000,4000,2000,3000,4000,2500,5000,6000,4000,6000,0;\nSP0;PG\n",
      "IN;\nSP1PA1000,100PD2500,100\nPU650,1150PD1000,1150PU650,450PD1000,450\nPU1000,100PD1000,1500,2500,1500\n"
      "AT3200,800,2500,100PU3200,900PD\nAT3300,800,3200,700PU3300,800PD3500,800\nPUSP0PG\n",
      "BP\nIN\n\nSP1\nPW0.35\n\nPA;PU0,2000\nPD0,0,4000,0\nPR;PD0,50;PU-200,0;PD0,-50;PU-200,0\n"
      "PA;PU1000,1000\nSP2\nPD1000,1500,1500,1500\nPU\n",
  };
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    Hp2xxComparison reads;
    ReadWithHp2xx(program, reads);
    if (HasFatalFailure()) return;
    const PenCurves ours = ByPen(reads.ours, reads.ourPens), flat = ByPen(reads.flat, reads.flatPens);
    EXPECT_GT(reads.ours.Count(), 0);
    EXPECT_LT(FarthestFrom(flat, ours), 1.0) << "plotter units from hp2xx's strokes to our curves";
    EXPECT_LT(FarthestFrom(ours, flat), 3.0) << "plotter units from our curves to hp2xx's strokes";
  }
}
