// SAT text written from hand-made entity graphs: header, records, sub-records, numbers and the
// end marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SatTestSupport.h"
#include "SmallFilesystem.h"
#include "TestLocale.h"
#include "WyrACISAttribute.h"
#include "WyrACISBuilder.h"
#include "WyrACISCurve.h"
#include "WyrACISGeometry.h"
#include "WyrACISRoot.h"
#include "WyrACISSurface.h"
#include "WyrACISTopology.h"
#include "WyrSATFile.h"
#include "WyrSATWriter.h"

using sat_test::ExpectLines;

namespace {

// Writes the graph under root into a file and returns the file's text.
std::string WriteGraph(ScratchDirectory& dir, WyrACISRoot& root, double mmPerUnit = 1.0, double tolerance = 1e-6) {
  // The path is fixed, so a second call with the same directory replaces the first file. Tests
  // that compare two results keep the returned strings, not the file.
  const std::string path = dir.Path("out.sat");
  WyrSATWriter writer(path.c_str());
  // The header carries a date; fixing it is what lets the tests compare whole files as text.
  writer.SetHeaderTime(sat_test::FixedTime());
  // 0 means success. The checks here are EXPECT and not ASSERT because gtest's ASSERT macros need
  // a function that returns void; after a failure the helper goes on and returns whatever text is
  // there.
  EXPECT_EQ(WriteACISEntities(&writer, root, mmPerUnit, tolerance), 0);
  // Close has to come before the read: it writes the end marker, and text may still be waiting in
  // the writer's buffer.
  EXPECT_TRUE(writer.Close());
  return dir.Read("out.sat");
}

// A wire body of one straight edge from (0,0,0) to (2,0,0).
WyrACISRoot* StraightWire() {
  // Nothing here deletes the entities. Callers declare a WyrACISEntityScope before they build a
  // graph.
  WyrACISRoot* root = CreateACISRoot();
  WyrACISBody* body = CreateACISBody();
  WyrACISWire* wire = CreateACISWire();
  WyrACISCoEdge* coedge = CreateACISCoEdge();
  WyrACISEdge* edge = CreateACISEdge();
  WyrACISVertex* start = CreateACISVertex();
  WyrACISVertex* end = CreateACISVertex();
  WyrACISCurve3d_Straight* line = CreateACISStraight();
  line->SetRoot(SACISPoint3d(0, 0, 0));
  // The direction is given with length 2, but the record expected for this line shows 1 0 0. The
  // range 0 to 2 therefore measures distance along a unit vector and ends at (2,0,0).
  line->SetDirection(SACISPoint3d(2, 0, 0));
  line->SetRange(0, 2);
  start->SetPoint(CreateACISPoint3d(0, 0, 0));
  end->SetPoint(CreateACISPoint3d(2, 0, 0));
  // Links are set by hand in both directions. Each one fills a reference in some record, so
  // leaving one out turns that reference into $-1, as the sparser graph in ExactCurveRecords
  // shows.
  start->SetEdge(edge);
  end->SetEdge(edge);
  edge->SetStartVertex(start);
  edge->SetEndVertex(end);
  edge->SetCurve(line);
  edge->SetFirstCoEdge(coedge);
  edge->SetRange(0, 2);
  coedge->SetEdge(edge);
  coedge->SetWire(wire);
  wire->SetFirstCoEdge(coedge);
  wire->SetBody(body);
  body->SetWire(wire);
  root->AppendBody(body);
  return root;
}

// A clamped NURBS curve of degree 2 on knots 0 0 1 1 with three points.
WyrACISCurve3d_NURBS* Parabola(bool rational) {
  WyrACISCurve3d_NURBS* curve = CreateACISNurbsCurve();
  curve->m_degree = 2;
  // Knots are stored once each, with their multiplicities beside them. The multiplicities add up
  // to points + degree - 1, here 2 + 2 = 3 + 2 - 1; a change to the points or the degree has to
  // keep that balance.
  curve->m_knots = {0.0, 1.0};
  curve->m_multiplicities = {2, 2};
  curve->m_points = {SACISPoint3d(0, 0, 0), SACISPoint3d(1, 1, 0), SACISPoint3d(2, 0, 0)};
  // The weights are filled in even for a curve that is not rational. The middle 0.5 must then be
  // missing from the text, which shows that the flag decides and not the weights.
  curve->m_weights = {1.0, 0.5, 1.0};
  curve->m_rational = rational;
  curve->m_tolerance = 1e-6;
  curve->m_rangeStart = 0;
  curve->m_rangeEnd = 1;
  return curve;
}

// A bilinear NURBS surface over [0,1] x [0,1] on a face, with a pcurve on the face.
struct PatchGraph {
  // The tests keep these pointers so that they can change the graph, or ask a writer about the
  // surface, after Patch has linked everything.
  WyrACISRoot* root;
  WyrACISFace* face;
  WyrACISSurface_NURBS* surface;
  WyrACISCurve2d* pcurve;
};

// With pcurveOnFace false the coedge still holds the pcurve, so its record is still written, but
// the pcurve has no face through which its surface could be found.
PatchGraph Patch(bool pcurveOnFace = true) {
  PatchGraph g;
  g.root = CreateACISRoot();
  WyrACISBody* body = CreateACISBody();
  WyrACISLump* lump = CreateACISLump();
  WyrACISShell* shell = CreateACISShell();
  g.face = CreateACISFace();
  WyrACISLoop* loop = CreateACISLoop();
  WyrACISCoEdge* coedge = CreateACISCoEdge();
  g.surface = CreateACISNurbsSurface();
  g.pcurve = CreateACISCurve2d();
  g.surface->m_degreeU = g.surface->m_degreeV = 1;
  g.surface->m_knotsU = g.surface->m_knotsV = {0.0, 1.0};
  g.surface->m_multiplicitiesU = g.surface->m_multiplicitiesV = {1, 1};
  // The net is indexed [u][v]: the first row holds u = 0 with v = 0 and 1. The file lists the
  // points the other way round, with u running fastest.
  g.surface->m_net = {{SACISPoint3d(0, 0, 0), SACISPoint3d(0, 1, 0)}, {SACISPoint3d(1, 0, 0), SACISPoint3d(1, 1, 0)}};
  g.surface->m_weights = {{1, 1}, {1, 1}};
  g.surface->m_tolerance = 1e-6;
  g.pcurve->m_degree = 1;
  g.pcurve->m_knots = {0.0, 1.0};
  g.pcurve->m_multiplicities = {1, 1};
  g.pcurve->m_points = {SACISPoint2d(0, 0), SACISPoint2d(1, 0)};
  g.pcurve->m_weights = {1, 1};
  // This link leads from the pcurve to its face and on to the surface. The writer needs it to
  // refer to the surface's sub-record.
  if (pcurveOnFace) g.pcurve->SetFace(g.face);
  body->SetLump(lump);
  lump->SetBody(body);
  lump->SetShell(shell);
  shell->SetLump(lump);
  shell->SetFirstFace(g.face);
  g.face->SetShell(shell);
  g.face->SetFirstLoop(loop);
  g.face->SetSurface(g.surface);
  loop->SetFace(g.face);
  loop->SetFirstCoEdge(coedge);
  coedge->SetLoop(loop);
  coedge->SetPCurve(g.pcurve);
  g.root->AppendBody(body);
  return g;
}

}  // namespace

// The smallest complete file: three header lines, then the end marker with its trailing space and
// no line break. The third number of the first line is 0 here and 1 in the tests whose root has
// one body. The unit of 304.8 mm and the tolerance appear in the third line.
TEST(SatWriterTest, ModelWithoutBodiesIsHeaderAndEndMarker) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  WyrACISRoot* root = CreateACISRoot();
  EXPECT_EQ(WriteGraph(dir, *root, 304.8, 1e-6),
            "400 0 0 0 \n"
            "9 SATWriter 13 ACIS 6.0.3 NT 25 Tue Dec 15 23:58:00 2026\n"
            "3.04800000e+02 1.00000000e-06 1.00000000e-08 \n"
            "End-of-ACIS-data ");
}

// A reference $n is the zero-based position of a record after the header, and $-1 is null. Here
// body is 0, wire 1, coedge 2, edge 3, the vertices 4 and 5, the curve 6 and the points 7 and 8.
// So "edge $-1 $4 $5 $2 $6" names its start, end, coedge and curve. Records are grouped by type
// and not by the order of a walk: both vertices come before the curve, and the curve before the
// points.
TEST(SatWriterTest, WireBodyRecordsInTypeRankOrder) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  WyrACISRoot* root = StraightWire();
  const std::string text = WriteGraph(dir, *root);
  ExpectLines(text, {
                        "400 0 1 0 ",
                        "9 SATWriter 13 ACIS 6.0.3 NT 25 Tue Dec 15 23:58:00 2026",
                        "1.00000000e+00 1.00000000e-06 1.00000000e-08 ",
                        "body $-1 $-1 $1 $-1 #",
                        "wire $-1 $-1 $2 $0 $-1 out #",
                        "coedge $-1 $-1 $-1 $-1 $3 forward $1 $-1 #",
                        "edge $-1 $4 $5 $2 $6 forward #",
                        "vertex $-1 $3 $7 #",
                        "vertex $-1 $3 $8 #",
                        "straight-curve $-1 0.00000000e+00 0.00000000e+00 0.00000000e+00 1.00000000e+00 "
                        "0.00000000e+00 0.00000000e+00 F 0.00000000 F 2.00000000 #",
                        "point $-1 0.00000000e+00 0.00000000e+00 0.00000000e+00 #",
                        "point $-1 2.00000000e+00 0.00000000e+00 0.00000000e+00 #",
                        "End-of-ACIS-data ",
                    });
  // The text comparison above covers the exact bytes; this hands the same file, still in the
  // scratch directory, to an external check.
  const ExternalToolRun check = sat_test::CheckSatStructure(dir.Path("out.sat"));
  EXPECT_TRUE(check.ran) << check.output;
}

// Covers the three closure words and the effect of the rational flag. The third case is both
// periodic and closed and expects "periodic", so periodic takes precedence over closed.
TEST(SatWriterTest, ExactCurveRecords) {
  struct Case {
    bool rational, periodic, closed;
    // The record's opening line. Its last number counts the distinct knots, 2, and not the three
    // control points.
    const char* first;
    // The line of the middle control point, where a rational curve adds its weight 0.5.
    const char* secondPoint;
  } cases[] = {
      {false, false, false, "intcurve-curve $-1 forward { exactcur nubs 2 open 2 ",
       "\t1.00000000e+00 1.00000000e+00 0.00000000e+00 "},
      {true, false, true, "intcurve-curve $-1 forward { exactcur nurbs 2 closed 2 ",
       "\t1.00000000e+00 1.00000000e+00 0.00000000e+00 0.50000000 "},
      {false, true, true, "intcurve-curve $-1 forward { exactcur nubs 2 periodic 2 ",
       "\t1.00000000e+00 1.00000000e+00 0.00000000e+00 "},
  };
  // Each case gets a directory and an entity scope of its own, so no file or entity of one case
  // reaches the next.
  for (const Case& c : cases) {
    ScratchDirectory dir;
    WyrACISEntityScope scope;
    WyrACISCurve3d_NURBS* curve = Parabola(c.rational);
    curve->m_periodic = c.periodic;
    curve->m_closed = c.closed;
    WyrACISRoot* other = CreateACISRoot();
    WyrACISBody* body = CreateACISBody();
    WyrACISWire* wire = CreateACISWire();
    WyrACISCoEdge* coedge = CreateACISCoEdge();
    WyrACISEdge* edge = CreateACISEdge();
    // This graph is sparse on purpose: the edge has no vertices and no link back to its coedge,
    // and the wire none to its body. Those references come out as $-1, and the curve follows
    // directly as record 4.
    edge->SetCurve(curve);
    coedge->SetEdge(edge);
    coedge->SetWire(wire);
    wire->SetFirstCoEdge(coedge);
    body->SetWire(wire);
    other->AppendBody(body);
    // The knot line pairs each knot with its multiplicity: 0 twice, then 1 twice. The range at the
    // end of the record comes from the curve itself, since the edge is given none.
    ExpectLines(WriteGraph(dir, *other), {
                                             "400 0 1 0 ",
                                             "9 SATWriter 13 ACIS 6.0.3 NT 25 Tue Dec 15 23:58:00 2026",
                                             "1.00000000e+00 1.00000000e-06 1.00000000e-08 ",
                                             "body $-1 $-1 $1 $-1 #",
                                             "wire $-1 $-1 $2 $-1 $-1 out #",
                                             "coedge $-1 $-1 $-1 $-1 $3 forward $1 $-1 #",
                                             "edge $-1 $-1 $-1 $-1 $4 forward #",
                                             c.first,
                                             "\t0.00000000 2 1.00000000 2 ",
                                             std::string("\t0.00000000e+00 0.00000000e+00 0.00000000e+00 ") +
                                                 (c.rational ? "1.00000000 " : ""),
                                             c.secondPoint,
                                             std::string("\t2.00000000e+00 0.00000000e+00 0.00000000e+00 ") +
                                                 (c.rational ? "1.00000000 " : ""),
                                             "\t1.00000000e-06 ",
                                             "\tnull_surface",
                                             "\tnull_surface",
                                             "\tnullbs",
                                             "\tnullbs",
                                             "\tI I",
                                             "\t0",
                                             "\t0",
                                             "\t0",
                                             "\tF 0.00000000 F 1.00000000 } F 0.00000000 F 1.00000000 #",
                                             "End-of-ACIS-data ",
                                         });
  }
}

// The surface ranks before the pcurve, so its sub-record 0 is already in the file when the pcurve
// writes "ref 0". In the net the second point is (1,0,0), which shows u running fastest.
TEST(SatWriterTest, SplineSurfaceAndPCurveReferringToIt) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  PatchGraph g = Patch();
  const std::string text = WriteGraph(dir, *g.root);
  // body 0, lump 1, shell 2, face 3, loop 4, coedge 5, surface 6, pcurve 7
  ExpectLines(text, {
                        "400 0 1 0 ",
                        "9 SATWriter 13 ACIS 6.0.3 NT 25 Tue Dec 15 23:58:00 2026",
                        "1.00000000e+00 1.00000000e-06 1.00000000e-08 ",
                        "body $-1 $1 $-1 $-1 #",
                        "lump $-1 $-1 $2 $0 #",
                        "shell $-1 $-1 $-1 $3 $-1 $1 #",
                        "face $-1 $-1 $4 $2 $-1 $6 forward single #",
                        "loop $-1 $-1 $5 $3 #",
                        "coedge $-1 $-1 $-1 $-1 $-1 forward $4 $7 #",
                        "spline-surface $-1 forward { exactsur nubs 1 1 open open none none 2 2 ",
                        "\t0.00000000 1 1.00000000 1 ",
                        "\t0.00000000 1 1.00000000 1 ",
                        "\t0.00000000e+00 0.00000000e+00 0.00000000e+00 ",
                        "\t1.00000000e+00 0.00000000e+00 0.00000000e+00 ",
                        "\t0.00000000e+00 1.00000000e+00 0.00000000e+00 ",
                        "\t1.00000000e+00 1.00000000e+00 0.00000000e+00 ",
                        "\t1.00000000e-06 ",
                        "\t0",
                        "\t0",
                        "\t0",
                        "\t0",
                        "\t0",
                        "\t0",
                        "\tF 1 F 0 F 1 F 0 } F 0.00000000 F 1.00000000 F 0.00000000 F 1.00000000 #",
                        "pcurve $-1 0 forward { exppc nubs 1 open 2 ",
                        "\t0.00000000 1 1.00000000 1 ",
                        "\t0.00000000e+00 0.00000000e+00 ",
                        "\t1.00000000e+00 0.00000000e+00 ",
                        "\t0.00000000e+00 ",
                        "\tspline forward { ref 0 } I I I I",
                        "\t} 0 0 #",
                        "End-of-ACIS-data ",
                    });
}

TEST(SatWriterTest, SubRecordPositionsBelongToTheWriterThatWroteThem) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  PatchGraph g = Patch();
  const std::string first = WriteGraph(dir, *g.root);
  // Equality here also shows that writing leaves nothing behind in the entities that would change
  // the next file, such as old record numbers.
  EXPECT_EQ(WriteGraph(dir, *g.root), first);  // the same graph again, by a new writer
  // A writer that has not written the surface does not find it, although an earlier one did.
  const std::string path = dir.Path("pcurve.sat");
  {
    WyrSATWriter writer(path.c_str());
    // -1 is the answer for a surface this writer has not written. A position kept from the earlier
    // writers would point at a sub-record that does not exist in this file.
    EXPECT_EQ(writer.FindSubtype(g.surface), -1);
    // The pcurve is written on its own, without header or other records. It still has its face and
    // surface, yet it has to fall back to null_surface.
    EXPECT_EQ(writer.WritePCurve(*g.pcurve), 0);
    EXPECT_TRUE(writer.Close());
  }
  EXPECT_NE(dir.Read("pcurve.sat").find("\tnull_surface\n"), std::string::npos);
}

TEST(SatWriterTest, TextLongerThanTheWritersBufferArrivesWhole) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  // A curve of many points: its record alone is larger than the text the writer gathers at once,
  // and raw texts and tokens of any length go between numbers.
  WyrACISCurve3d_NURBS* curve = Parabola(false);
  // The knots stay those of the three-point curve. The writer puts out all points regardless, and
  // this test looks at the text alone.
  curve->m_points.clear();
  // Coordinates derived from i make every line different, so a lost, repeated or swapped stretch
  // of the buffer would shift the lines checked below.
  for (int i = 0; i < 5000; ++i) curve->m_points.emplace_back(i, -i, 0.5 * i);
  const std::string longText(200000, 'x');
  const std::string path = dir.Path("long.sat");
  {
    // No header is written, so the long text starts at offset 0 and the offsets below can be
    // worked out from its length.
    WyrSATWriter writer(path.c_str());
    // Print adds nothing to the text, so "-12" follows it directly, whereas WriteToken adds a
    // space after the token.
    writer.Print(longText.c_str());
    writer.WriteInt(-12);
    writer.WriteToken(longText.c_str());
    writer.WriteReal(2.5);
    // With true the curve takes its embedded form: it begins "intcurve forward" instead of
    // "intcurve-curve $-1 forward" and ends with a line break instead of "#".
    writer.WriteCurve(*curve, true);
    EXPECT_TRUE(writer.Close());
  }
  const std::string text = dir.Read("long.sat");
  // ASSERT matters here: the next check and the substr below start at offsets that throw if the
  // text is too short. The 4 is the length of "-12 ".
  ASSERT_EQ(text.compare(0, longText.size() + 4, longText + "-12 "), 0);
  // The 12 counts the space after the token, the ten characters of 2.50000000 and the space after
  // them. With the 4 before, the curve starts at twice the long text plus 16.
  ASSERT_EQ(text.compare(longText.size() + 4, longText.size() + 12, longText + " 2.50000000 "), 0);
  const std::vector<std::string> lines = sat_test::Lines(text.substr(2 * longText.size() + 16));
  // Thirteen lines besides the points: the opening and the knots before them, ten lines from the
  // tolerance to the closing range after them, and the end marker.
  ASSERT_EQ(lines.size(), 5000u + 13u);
  EXPECT_EQ(lines[0], "intcurve forward { exactcur nubs 2 open 2 ");
  EXPECT_EQ(lines[2], "\t0.00000000e+00 0.00000000e+00 0.00000000e+00 ");
  EXPECT_EQ(lines[4001], "\t3.99900000e+03 -3.99900000e+03 1.99950000e+03 ");
  EXPECT_EQ(lines.back(), "End-of-ACIS-data ");
}

// The words of the opening line follow from the flags. Rational in both directions gives "both",
// in one "u" or "v", and in neither "nubs" with no such word. Then come closure in u and v, and
// the singular sides of u and of v, each as none, low, high or both.
TEST(SatWriterTest, SurfaceFlagsAndSingularSides) {
  struct Case {
    bool rationalU, rationalV, closedU, periodicV, uLow, uHigh, vLow, vHigh;
    const char* first;
  } cases[] = {
      {true, true, false, false, true, true, false, false,
       "spline-surface $-1 forward { exactsur nurbs 1 1 both open open both none 2 2 "},
      {true, false, true, true, false, false, true, true,
       "spline-surface $-1 forward { exactsur nurbs 1 1 u closed periodic none both 2 2 "},
      {false, true, false, false, true, false, false, true,
       "spline-surface $-1 forward { exactsur nurbs 1 1 v open open low high 2 2 "},
      {false, false, false, false, false, true, true, false,
       "spline-surface $-1 forward { exactsur nubs 1 1 open open high low 2 2 "},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    WyrACISEntityScope scope;
    PatchGraph g = Patch();
    g.surface->m_rationalU = c.rationalU;
    g.surface->m_rationalV = c.rationalV;
    g.surface->m_closedU = c.closedU;
    g.surface->m_periodicV = c.periodicV;
    g.surface->m_singularULow = c.uLow;
    g.surface->m_singularUHigh = c.uHigh;
    g.surface->m_singularVLow = c.vLow;
    g.surface->m_singularVHigh = c.vHigh;
    // Four different weights tell the two index orders apart, which equal weights could not do.
    g.surface->m_weights = {{1, 2}, {3, 4}};
    g.surface->SetForward(true);
    const auto lines = sat_test::Lines(WriteGraph(dir, *g.root));
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[9], c.first);
    // Control points run with v outside, u inside; weights follow only for rational surfaces.
    const bool rational = c.rationalU || c.rationalV;
    EXPECT_EQ(lines[13], std::string("\t1.00000000e+00 0.00000000e+00 0.00000000e+00 ") + (rational ? "3.00000000 " : ""));
  }
}

// The surface is in the file here too; what is missing is the way from the pcurve to it. The
// pcurve then writes null_surface, without the four "I" that follow a reference.
TEST(SatWriterTest, PCurveWithoutWrittenSurfaceHasNullSurface) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  PatchGraph g = Patch(false);
  const std::string text = WriteGraph(dir, *g.root);
  EXPECT_NE(text.find("\t0.00000000e+00 \n\tnull_surface\n\t} 0 0 #\n"), std::string::npos) << text;
}

TEST(SatWriterTest, RevolutionAndSumSurfacesEmbedTheirCurves) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  PatchGraph g = Patch();
  // Replace the patch's surface by a revolution of a straight profile.
  WyrACISFace* face = CreateACISFace();
  // The patch keeps its NURBS surface on the first face. The revolution goes on a second face,
  // chained behind it with SetNextFace, and two more faces follow in the same way.
  WyrACISSurface_Revolution* revolution = CreateACISRevolution();
  WyrACISCurve3d_Straight* profile = CreateACISStraight();
  profile->SetRoot(SACISPoint3d(1, 0, 0));
  profile->SetDirection(SACISPoint3d(0, 0, 1));
  profile->SetRange(0, 2);
  // The sum surface below uses this same profile. Each surface embeds its own copy of the text, so
  // sharing the curve causes no reference between them.
  revolution->m_profile = profile;
  revolution->m_uStart = 0;
  revolution->m_uEnd = 2;
  revolution->m_vStart = -1.5;
  revolution->m_vEnd = 0;
  revolution->SetAxisDirection(SACISPoint3d(0, 0, -1));
  face->SetSurface(revolution);
  g.face->SetNextFace(face);
  WyrACISFace* third = CreateACISFace();
  WyrACISSurface_SumSurf* sum = CreateACISSumSurf();
  sum->m_firstCurve = profile;
  sum->m_secondCurve = Parabola(false);
  // The ends match the parameter ranges of the two curves, 0 to 2 for the line and 0 to 1 for the
  // parabola. The starts are not set and are expected as 0.
  sum->m_uEnd = 2;
  sum->m_vEnd = 1;
  sum->m_baseVector = SACISPoint3d(0, 0, 5);
  third->SetSurface(sum);
  face->SetNextFace(third);
  WyrACISFace* broken = CreateACISFace();
  // It comes last in the chain, so the records checked for the other surfaces stand before it.
  broken->SetSurface(CreateACISRevolution());  // no profile
  third->SetNextFace(broken);

  const std::string text = WriteGraph(dir, *g.root);
  const std::string rotsur =
      "spline-surface $-1 forward { rotsur \n"
      "\tstraight 1.00000000e+00 0.00000000e+00 0.00000000e+00 0.00000000e+00 0.00000000e+00 1.00000000e+00 "
      "F 0.00000000 F 2.00000000 \n"
      "\t0.00000000e+00 0.00000000e+00 0.00000000e+00 0.00000000e+00 0.00000000e+00 -1.00000000e+00 \n"
      "\tF 0.00000000 F 2.00000000 F -1.50000000 F 0.00000000 \n"
      "\t0\n\t0\n\t0\n\t0\n\t0\n\t0\n"
      "\t} F 0.00000000 F 2.00000000 F -1.50000000 F 0.00000000 #\n";
  // The profile comes first, then the axis as a point and a direction, then the ranges, which the
  // record repeats after its closing brace.
  EXPECT_NE(text.find(rotsur), std::string::npos) << text;
  const std::string sumsur =
      "spline-surface $-1 forward { sumsur \n"
      "\tstraight 1.00000000e+00 0.00000000e+00 0.00000000e+00 0.00000000e+00 0.00000000e+00 1.00000000e+00 "
      "F 0.00000000 F 2.00000000 \n"
      "\tintcurve forward { exactcur nubs 2 open 2 \n";
  EXPECT_NE(text.find(sumsur), std::string::npos) << text;
  EXPECT_NE(text.find("\tF 0.00000000 F 1.00000000 } F 0.00000000 F 1.00000000 \n"
                      "\t0.00000000e+00 0.00000000e+00 5.00000000e+00 \n"
                      "\tF 0.00000000 F 2.00000000 F 0.00000000 F 1.00000000 \n"),
            std::string::npos)
      << text;
  // A revolution without profile writes only its first token, yet its record is complete.
  EXPECT_NE(text.find("spline-surface $-1 forward { rotsur } F 0.00000000 F 0.00000000 F 0.00000000 F 0.00000000 #\n"),
            std::string::npos)
      << text;
  // The curves inside the surfaces are no records of their own.
  EXPECT_EQ(text.find("straight-curve"), std::string::npos);
  // Embedded curves begin with "straight" or "intcurve" alone, so these longer names would appear
  // only if a curve had also been given its own record.
  EXPECT_EQ(text.find("intcurve-curve"), std::string::npos);
  // The pcurve refers to the first surface, which opened sub-record 0; the embedded exact curve
  // of the sum surface opened one of its own.
  EXPECT_NE(text.find("\tspline forward { ref 0 } I I I I\n"), std::string::npos);
}

// StraightWire gives records 0 to 8, so the two attributes become 9 and 10. The body refers to the
// first one, and the attributes refer to each other and back to the body, $0.
TEST(SatWriterTest, ColourAttributeRecords) {
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  WyrACISRoot* root = StraightWire();
  WyrACISBody* body = root->GetFirstBody();
  WyrACISAttrACIColor* index = CreateACISACIColor();
  index->SetColor(255, 0, 0);
  WyrACISAttrRGBColor* rgb = CreateACISRGBColor();
  rgb->SetColor(255, 128, 0);
  body->AddAttribute(index);
  body->AddAttribute(rgb);
  const auto lines = sat_test::Lines(WriteGraph(dir, *root));
  // Three header lines, eleven records and the end marker. ASSERT, because fixed positions are
  // read next.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[3], "body $9 $-1 $1 $-1 #");
  // Attributes (rank 100) come last, the first one found first.
  EXPECT_EQ(lines[12], "color-adesk-attrib $-1 $10 $-1 $0 1 #");
  // Channels are written as fractions of 255: 128 / 255 = 0.50196078. The indexed attribute above
  // gives pure red as the single number 1.
  EXPECT_EQ(lines[13], "rgb_color-st-attrib $-1 $-1 $9 $0 1.00000000 0.50196078 0.00000000 #");
}

TEST(SatWriterTest, NumbersUseADecimalPointInAnyLocale) {
  CommaLocale comma;
  // Without a locale that really uses a comma the checks below would pass and prove nothing.
  ASSERT_TRUE(comma.Active());
  ScratchDirectory dir;
  WyrACISEntityScope scope;
  const std::string text = WriteGraph(dir, *StraightWire(), 25.4, 1e-6);
  EXPECT_NE(text.find("2.54000000e+01 1.00000000e-06 1.00000000e-08"), std::string::npos) << text;
  EXPECT_NE(text.find("F 0.00000000 F 2.00000000 #"), std::string::npos) << text;
  // Nothing else in this file's text contains a comma, so a single one anywhere would mean a
  // number was formatted by the locale.
  EXPECT_EQ(text.find(','), std::string::npos);
}

TEST(SatWriterTest, UnwritablePathWritesNothing) {
  ScratchDirectory dir;
  // The folder "missing" is never created, so the file cannot be opened.
  const std::string path = dir.Path("missing/out.sat");
  WyrACISEntityScope scope;
  WyrSATWriter writer(path.c_str());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.WriteHeader(0, 1.0, 1e-6));
  // A writer that is not open gives -1, and so does a null writer in the next call; neither may
  // crash.
  EXPECT_EQ(WriteACISEntities(&writer, *StraightWire(), 1.0, 1e-6), -1);
  EXPECT_EQ(WriteACISEntities(nullptr, *StraightWire(), 1.0, 1e-6), -1);
  EXPECT_FALSE(writer.Close());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SatWriterTest, HeaderIsWrittenOnceAndAFullDeviceFailsTheClose) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  {
    // Close is not called on this writer. The block ends its life before the file is read, so the
    // end marker has to come from the destructor.
    WyrSATWriter writer(dir.Path("a.sat").c_str());
    EXPECT_TRUE(writer.WriteHeader(1, 1.0, 1e-6));
    // The second header is refused. The line count below confirms that it left no text: three
    // header lines and the end marker make 4.
    EXPECT_FALSE(writer.WriteHeader(1, 1.0, 1e-6));
  }  // the destructor ends the file
  const std::string text = dir.Read("a.sat");
  // 17 is the length of the end marker with its trailing space.
  EXPECT_EQ(text.substr(text.size() - 17), "End-of-ACIS-data ");
  EXPECT_EQ(sat_test::Lines(text).size(), 4u);

  WyrSATWriter onFull(full.c_str());
  ASSERT_TRUE(onFull.IsOpen());
  // The header succeeds even though the device takes no bytes, because the text is still in the
  // writer's buffer. The failure shows up when Close writes it out, so a caller has to check the
  // result of Close.
  EXPECT_TRUE(onFull.WriteHeader(1, 1.0, 1e-6));
  EXPECT_FALSE(onFull.Close());
}
