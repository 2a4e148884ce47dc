// The SAT fixtures that the writer's output is compared with, read record by record and checked
// against values worked out by hand from the geometry and the record layouts: the header, the
// order of the record kinds, the surface's knots and control net, every edge's curve ending at its
// vertices' points, the coedge rings, and every pcurve mapping onto its coedge's ends through the
// surface. A fixture that the writer regenerated wrongly fails here, not only against itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"

namespace {

struct Record {
  std::string kind;
  std::vector<std::string> tokens;  // after the kind, up to the record end "#"
};

struct SatFile {
  std::vector<std::string> header;  // the three header lines
  std::vector<Record> records;
  bool endMarker = false;
};

SatFile Parse(const std::string& text) {
  SatFile file;
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < 3 && std::getline(in, line); ++i) file.header.push_back(line);
  std::string token;
  Record record;
  while (in >> token) {
    if (token == "End-of-ACIS-data") {
      file.endMarker = true;
      break;
    }
    if (record.kind.empty()) {
      record.kind = token;
    } else if (token == "#") {
      file.records.push_back(record);
      record = Record();
    } else {
      record.tokens.push_back(token);
    }
  }
  return file;
}

struct P3 {
  double x, y, z;
};

bool Near(const P3& a, const P3& b) {
  return std::fabs(a.x - b.x) < 1e-8 && std::fabs(a.y - b.y) < 1e-8 && std::fabs(a.z - b.z) < 1e-8;
}

std::string Text(const P3& p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// The record a pointer token "$n" names.
int Target(const std::string& pointer) {
  EXPECT_EQ(pointer[0], '$') << pointer;
  return std::atoi(pointer.c_str() + 1);
}

double Number(const std::string& token) { return std::strtod(token.c_str(), nullptr); }

// A spline sub-record's control points: after the header tokens up to the distinct-knot count,
// the knot/multiplicity pairs, then each point's coordinates (and weight when rational).
struct Spline {
  std::vector<std::string> head;  // from the sense or "0" up to the knot count
  std::vector<double> knots;
  std::vector<int> multiplicities;
  std::vector<std::vector<double>> points;
};

Spline ReadCurveSpline(const Record& r, int dimension) {
  // intcurve: attr, sense, "{", "exactcur", nurbs|nubs, degree, form, count;
  // pcurve: attr, "0", sense, "{", "exppc", nurbs|nubs, degree, form, count.
  Spline s;
  size_t at = 0;
  while (at < r.tokens.size() && r.tokens[at] != "{") s.head.push_back(r.tokens[at++]);
  ++at;
  for (int i = 0; i < 5; ++i) s.head.push_back(r.tokens[at++]);
  const bool rational = s.head[s.head.size() - 4] == "nurbs";
  const int degree = std::atoi(s.head[s.head.size() - 3].c_str());
  const int count = std::atoi(s.head.back().c_str());
  int total = 0;
  for (int k = 0; k < count; ++k) {
    s.knots.push_back(Number(r.tokens[at++]));
    s.multiplicities.push_back(std::atoi(r.tokens[at++].c_str()));
    total += s.multiplicities.back();
  }
  const int cvs = total - degree + 1;  // end knots carry the degree, not the order
  const int numbers = dimension + (rational ? 1 : 0);
  for (int i = 0; i < cvs; ++i) {
    std::vector<double> p;
    for (int c = 0; c < numbers; ++c) p.push_back(Number(r.tokens[at++]));
    s.points.push_back(p);
  }
  return s;
}

struct Fixture {
  const char* name;
  std::vector<std::string> surfaceHead;  // exactsur ... distinct knot counts
  std::vector<std::string> uKnots, vKnots;
  std::vector<std::vector<double>> net;  // v outer, u inner; weight last when rational
  std::vector<std::string> ranges;       // after the sub-record
  std::vector<P3> corners;               // the point records, in order
  std::function<P3(double, double)> surface;  // the surface worked out from its control net
};

// The quarter cylinder: rational quadratic from (1,0) through the corner (1,1) (weight sqrt 1/2)
// to (0,1) around, z = v / 2 along.
P3 QuarterCylinder(double u, double v) {
  const double w = std::sqrt(0.5);
  const double b0 = (1 - u) * (1 - u), b1 = 2 * u * (1 - u) * w, b2 = u * u;
  const double d = b0 + b1 + b2;
  return {(b0 + b1) / d, (b1 + b2) / d, v / 2};
}

}  // namespace

TEST(SatFixtureValuesTest, FixturesHoldTheValuesWorkedOutByHand) {
  const Fixture fixtures[] = {
      {"planar_face.sat",
       {"exactsur", "nubs", "1", "1", "open", "open", "none", "none", "2", "2"},
       {"0.00000000", "1", "2.00000000", "1"},
       {"0.00000000", "1", "1.00000000", "1"},
       {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}},
       {"F", "0.00000000", "F", "2.00000000", "F", "0.00000000", "F", "1.00000000"},
       {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}},
       [](double u, double v) { return P3{u, v, 0}; }},
      {"nurbs_face.sat",
       {"exactsur", "nurbs", "2", "1", "both", "open", "open", "none", "none", "2", "2"},
       {"0.00000000", "2", "1.00000000", "2"},
       {"0.00000000", "1", "2.00000000", "1"},
       {{1, 0, 0, 1}, {1, 1, 0, 0.70710678}, {0, 1, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0.70710678}, {0, 1, 1, 1}},
       {"F", "0.00000000", "F", "1.00000000", "F", "0.00000000", "F", "2.00000000"},
       {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 1}},
       QuarterCylinder},
  };
  // One face of one body: the records in type-rank order.
  const std::vector<std::string> kinds = {
      "body",   "lump",   "shell",  "face",   "loop",   "coedge",         "coedge",         "coedge",
      "coedge", "edge",   "edge",   "edge",   "edge",   "vertex",         "vertex",         "vertex",
      "vertex", "spline-surface", "intcurve-curve", "intcurve-curve", "intcurve-curve", "intcurve-curve",
      "pcurve", "pcurve", "pcurve", "pcurve", "point",  "point",  "point",  "point"};

  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    const SatFile sat = Parse(ScratchDirectory::ReadFile(std::string(WYR_TEST_DATA_DIR) + "/sat/" + f.name));
    ASSERT_EQ(sat.header.size(), 3u);
    EXPECT_EQ(sat.header[0], "400 0 1 0 ");  // version 400, one body
    EXPECT_EQ(sat.header[1].substr(0, 31), "9 SATWriter 13 ACIS 6.0.3 NT 25");
    // Millimetres per unit, the tolerance and a hundredth of it.
    EXPECT_EQ(sat.header[2], "1.00000000e+00 1.00000000e-06 1.00000000e-08 ");
    EXPECT_TRUE(sat.endMarker);
    std::vector<std::string> found;
    for (const Record& r : sat.records) found.push_back(r.kind);
    ASSERT_EQ(found, kinds);
    const std::vector<Record>& rec = sat.records;

    // Topology from the top: body -> lump -> shell -> face -> loop, each pointing back.
    EXPECT_EQ(rec[0].tokens, (std::vector<std::string>{"$-1", "$1", "$-1", "$-1"}));
    EXPECT_EQ(rec[1].tokens, (std::vector<std::string>{"$-1", "$-1", "$2", "$0"}));
    EXPECT_EQ(rec[2].tokens, (std::vector<std::string>{"$-1", "$-1", "$-1", "$3", "$-1", "$1"}));
    EXPECT_EQ(rec[3].tokens, (std::vector<std::string>{"$-1", "$-1", "$4", "$2", "$-1", "$17", "forward", "single"}));
    EXPECT_EQ(rec[4].tokens[3], "$3");

    // The surface: its sub-record head, knots, net (v outer, u inner) and ranges.
    const Record& surface = rec[17];
    ASSERT_GE(surface.tokens.size(), 3u);
    EXPECT_EQ(surface.tokens[0], "$-1");
    EXPECT_EQ(surface.tokens[1], "forward");
    EXPECT_EQ(surface.tokens[2], "{");
    size_t at = 3;
    for (const std::string& t : f.surfaceHead) EXPECT_EQ(surface.tokens[at++], t);
    for (const std::string& t : f.uKnots) EXPECT_EQ(surface.tokens[at++], t);
    for (const std::string& t : f.vKnots) EXPECT_EQ(surface.tokens[at++], t);
    for (const std::vector<double>& cv : f.net)
      for (double c : cv) {
        EXPECT_NEAR(Number(surface.tokens[at]), c, 5e-9) << "token " << at;
        ++at;
      }
    EXPECT_NEAR(Number(surface.tokens[at++]), 1e-6, 1e-20);  // tolerance
    for (int i = 0; i < 6; ++i) EXPECT_EQ(surface.tokens[at++], "0");
    for (const char* t : {"F", "1", "F", "0", "F", "1", "F", "0", "}"}) EXPECT_EQ(surface.tokens[at++], t);
    for (const std::string& t : f.ranges) EXPECT_EQ(surface.tokens[at++], t);
    EXPECT_EQ(at, surface.tokens.size());

    // The points are the corners of the face, where the surface's parameter corners land.
    auto pointOf = [&](int index) {
      const Record& p = rec[index];
      EXPECT_EQ(p.kind, "point");
      return P3{Number(p.tokens[1]), Number(p.tokens[2]), Number(p.tokens[3])};
    };
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(pointOf(26 + i), f.corners[i])) << i << Text(pointOf(26 + i));

    // Each vertex names an edge that uses it and its own point.
    auto vertexPoint = [&](int vertex) {
      EXPECT_EQ(rec[vertex].kind, "vertex");
      const int edge = Target(rec[vertex].tokens[1]);
      EXPECT_TRUE(Target(rec[edge].tokens[1]) == vertex || Target(rec[edge].tokens[2]) == vertex) << vertex;
      return pointOf(Target(rec[vertex].tokens[2]));
    };

    // Each edge's curve runs from its start vertex's point to its end vertex's point.
    for (int e = 9; e < 13; ++e) {
      SCOPED_TRACE("edge record " + std::to_string(e));
      const Record& edge = rec[e];
      EXPECT_EQ(edge.tokens[5], "forward");
      const Spline curve = ReadCurveSpline(rec[Target(edge.tokens[4])], 3);
      EXPECT_EQ(curve.head[1], "forward");
      const std::vector<double>& first = curve.points.front();
      const std::vector<double>& last = curve.points.back();
      EXPECT_TRUE(Near({first[0], first[1], first[2]}, vertexPoint(Target(edge.tokens[1]))));
      EXPECT_TRUE(Near({last[0], last[1], last[2]}, vertexPoint(Target(edge.tokens[2]))));
    }

    // The loop is a ring of the four coedges; each ends where the next begins, and its pcurve's
    // ends, put through the surface, are its own ends.
    int coedge = Target(rec[4].tokens[2]);
    for (int step = 0; step < 4; ++step) {
      SCOPED_TRACE("coedge record " + std::to_string(coedge));
      const Record& c = rec[coedge];
      ASSERT_EQ(c.kind, "coedge");
      const int next = Target(c.tokens[1]), previous = Target(c.tokens[2]);
      EXPECT_EQ(Target(rec[next].tokens[2]), coedge);
      EXPECT_EQ(Target(rec[previous].tokens[1]), coedge);
      EXPECT_EQ(c.tokens[3], "$-1");  // one face: no partner
      EXPECT_EQ(c.tokens[6], "$4");   // its loop
      const Record& edge = rec[Target(c.tokens[4])];
      const bool forward = c.tokens[5] == "forward";
      const P3 start = vertexPoint(Target(edge.tokens[forward ? 1 : 2]));
      const P3 end = vertexPoint(Target(edge.tokens[forward ? 2 : 1]));
      const Record& nextEdge = rec[Target(rec[next].tokens[4])];
      const P3 nextStart = vertexPoint(Target(nextEdge.tokens[rec[next].tokens[5] == "forward" ? 1 : 2]));
      EXPECT_TRUE(Near(end, nextStart)) << Text(end) << " then " << Text(nextStart);

      const Record& pcurve = rec[Target(c.tokens[7])];
      ASSERT_EQ(pcurve.kind, "pcurve");
      const Spline uv = ReadCurveSpline(pcurve, 2);
      EXPECT_EQ(uv.head[1], "0");
      EXPECT_EQ(uv.head[2], "forward");
      EXPECT_EQ(uv.head[3], "exppc");
      const P3 onStart = f.surface(uv.points.front()[0], uv.points.front()[1]);
      const P3 onEnd = f.surface(uv.points.back()[0], uv.points.back()[1]);
      EXPECT_TRUE(Near(onStart, forward ? start : end)) << Text(onStart) << " against " << Text(start);
      EXPECT_TRUE(Near(onEnd, forward ? end : start)) << Text(onEnd) << " against " << Text(end);
      // The surface is the first sub-record of the file: reference 0.
      const std::string rest = [&] {
        std::string joined;
        for (const std::string& t : pcurve.tokens) joined += t + " ";
        return joined;
      }();
      EXPECT_NE(rest.find("spline forward { ref 0 } I I I I } 0 0 "), std::string::npos) << rest;
      coedge = next;
    }
    EXPECT_EQ(coedge, Target(rec[4].tokens[2]));  // back at the first after four
  }
}
