// Our DXF files read by an independent reader (ezdxf): the file passes its audit, and the entities
// it finds have our coordinates, with arcs and circles placed in the world through its own
// object-coordinate rules.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "CurveFunctions.h"
#include "DxfTestFiles.h"
#include "ExternalTool.h"
#include "opennurbs_ellipse.h"
#include "opennurbs_plane.h"

namespace {

// One entity line of the dump. What numbers means depends on the type: for a line it is start and
// end, for an arc it is centre, radius, angles, normal and end points, and for a polyline it is
// the closed flag, the count and the points.
struct EzdxfEntity {
  std::string type, layer;
  int color = 0;
  std::vector<double> numbers;
};

struct EzdxfDump {
  bool read = false;
  std::string output;
  // Stays -1 until an audit line is read, so a dump without one cannot pass for a file with zero
  // errors.
  int auditErrors = -1;
  std::vector<EzdxfEntity> entities;
  // Filled from the vertex lines, which come apart from the entity lines. Those of several
  // polyface meshes would run together in this one list.
  std::vector<ON_3dPoint> polyfaceVertices;

  // Joins the types in the order of the dump, so one comparison checks both which entities were
  // found and their sequence.
  std::string Types() const {
    std::string types;
    for (const EzdxfEntity& e : entities) types += (types.empty() ? "" : " ") + e.type;
    return types;
  }
};

// Runs one of our ezdxf scripts and hands each line of what it prints to take, as its first word
// and a stream of the rest. False when the script could not read the file.
template <class TakeLine>
bool RunEzdxfScript(const std::string& script, std::vector<std::string> args, std::string& output, TakeLine take) {
  // Python takes the script as its first argument and hands it the rest, so the script goes in
  // front of the files. args is taken by value for this.
  args.insert(args.begin(), std::string(WYR_TOOLS_DIR) + "/python/" + script);
  const ExternalToolRun run = RunExternalTool("/usr/bin/python3", args);
  // Stored before the check, so that the caller has the text for its messages after a failure too.
  output = run.output;
  EXPECT_TRUE(run.ran) << "ezdxf (python3-ezdxf) must read the file: " << run.output;
  if (!run.ran) return false;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    take(first, words);
  }
  return true;
}

// The first word decides where a line goes. A word other than audit or vertex starts an entity, so
// an unexpected line of output turns up in Types() and fails the comparison there. Blank lines are
// skipped.
EzdxfDump ReadWithEzdxf(const std::string& path) {
  EzdxfDump dump;
  dump.read = RunEzdxfScript("dump_dxf.py", {path}, dump.output, [&dump](const std::string& first,
                                                                         std::istringstream& words) {
    if (first == "audit") {
      words >> dump.auditErrors;
    } else if (first == "vertex") {
      double x, y, z;
      words >> x >> y >> z;
      dump.polyfaceVertices.emplace_back(x, y, z);
    } else if (!first.empty()) {
      EzdxfEntity e;
      e.type = first;
      words >> e.layer >> e.color;
      double value;
      while (words >> value) e.numbers.push_back(value);
      dump.entities.push_back(e);
    }
  });
  return dump;
}

// Our files hold six decimals, and arc centres pass through the object coordinates both ways.
void ExpectPoint(const std::vector<double>& numbers, size_t at, const ON_3dPoint& p, double tolerance = 1e-5) {
  // Guards the three reads below. A failed ASSERT leaves just this function, and the calling test
  // goes on.
  ASSERT_GE(numbers.size(), at + 3);
  EXPECT_NEAR(numbers[at], p.x, tolerance);
  EXPECT_NEAR(numbers[at + 1], p.y, tolerance);
  EXPECT_NEAR(numbers[at + 2], p.z, tolerance);
}

}  // namespace

TEST(DxfEzdxfTest, EzdxfReadsEveryEntityWeWrite) {
  // The three arcs cover different object coordinates: a clearly tilted normal takes the z axis
  // rule, a normal straight down mirrors x, and one within 1/64 of z takes the y axis rule. The
  // last also runs from 5.0 to 7.5 radians, past the full turn at about 6.28.
  const ON_Arc tilted(ON_Circle(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0.3, -0.5, 0.8)), 2), ON_Interval(0.3, 2.0));
  const ON_Arc down(ON_Circle(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(1, 0, 0), ON_3dVector(0, -1, 0)), 2),
                    ON_Interval(0.0, ON_PI / 2));
  const ON_Arc nearZ(ON_Circle(ON_Plane(ON_3dPoint(-4, 1, 0.5), ON_3dVector(0.01, 0.01, 0.9999)), 1.25),
                     ON_Interval(5.0, 7.5));
  const ON_Circle circle(ON_Plane(ON_3dPoint(4, -1, 2), ON_3dVector(-0.2, 0.9, 0.1)), 0.75);
  ON_Polyline closed, open;
  for (auto p : {ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(3, 2, 0), ON_3dPoint(0, 2, 0), ON_3dPoint(0, 0, 0)})
    closed.Append(p);
  for (auto p : {ON_3dPoint(-1, -1, 0), ON_3dPoint(5, 0, 0), ON_3dPoint(6, 6, 0)}) open.Append(p);
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
  mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
  mesh.SetVertex(2, ON_3dPoint(1, 1, 0));
  mesh.SetVertex(3, ON_3dPoint(0, 1, 0));
  mesh.SetVertex(4, ON_3dPoint(2, 0, 0.5));
  mesh.SetQuad(0, 0, 1, 2, 3);
  mesh.SetTriangle(1, 1, 4, 2);

  ScratchDirectory dir;
  const std::string path = dir.Path("all.dxf");
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  // WriteStart opens the section and has to come before the entities. The order of the calls below
  // fixes the indices 0 to 9 used for the checks.
  ASSERT_EQ(WyrDXF::WriteStart(file), 1);
  EXPECT_EQ(WyrDXF::WritePoint(file, ON_3dPoint(1, 2, 3), "pts", 0x0000FF), 1);
  EXPECT_EQ(WyrDXF::WriteLine(file, ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 2, 3)), "0", 0xFFFFFF), 1);
  EXPECT_EQ(WyrDXF::WriteArc(file, tilted, "arcs", 0x00FF00), 1);
  EXPECT_EQ(WyrDXF::WriteArc(file, down, "arcs", 0x00FF00), 1);
  EXPECT_EQ(WyrDXF::WriteArc(file, nearZ, "arcs", 0x00FF00), 1);
  EXPECT_EQ(WyrDXF::WriteCircle(file, circle, "arcs", 0xFF0000), 1);
  EXPECT_EQ(WyrDXF::WritePolyline(file, closed, "lines", 0xFFFFFF), 1);
  EXPECT_EQ(WyrDXF::WritePolyline(file, open, "lines", 0xFFFFFF), 1);
  EXPECT_EQ(WyrDXF::WriteMesh(file, mesh, "mesh", 0x123456), 1);
  EXPECT_EQ(WyrDXF::Write3DFace(file, ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 1),
                                ON_3dPoint(0, 1, 1), "faces", 0xFFFFFF),
            1);
  // The test neither uses nor closes the handle after this call, and the next step reads the path,
  // so the content must have reached the disk when WriteEnd returns.
  ASSERT_EQ(WyrDXF::WriteEnd(file), 1);

  const EzdxfDump dump = ReadWithEzdxf(path);
  ASSERT_TRUE(dump.read);
  EXPECT_EQ(dump.auditErrors, 0) << dump.output;
  // An ASSERT, because the checks below index the entities by position. POLYFACE is the name the
  // script gives to a POLYLINE that holds a mesh.
  ASSERT_EQ(dump.Types(), "POINT LINE ARC ARC ARC CIRCLE POLYLINE POLYLINE POLYFACE 3DFACE") << dump.output;
  const auto& e = dump.entities;
  EXPECT_EQ(e[0].layer, "pts");
  EXPECT_EQ(e[0].color, 1);
  ExpectPoint(e[0].numbers, 0, ON_3dPoint(1, 2, 3));
  // Offset 3 is the end point of the line, after the three numbers of its start.
  ExpectPoint(e[1].numbers, 3, ON_3dPoint(1, 2, 3));
  // Arcs: centre, start and end point in world coordinates; numbers are cx cy cz r a0 a1 nx ny nz
  // sx sy sz ex ey ez.
  const ON_Arc* arcs[] = {&tilted, &down, &nearZ};
  // The arcs are entities 2 to 4. Their angles are not compared, since ON_Arc and the file count
  // from different x axes. The start and end points in the world show whether axis and angles fit
  // together.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const EzdxfEntity& arc = e[2 + i];
    EXPECT_EQ(arc.color, 3);
    ExpectPoint(arc.numbers, 0, arcs[i]->Center());
    EXPECT_NEAR(arc.numbers[3], arcs[i]->Radius(), 1e-6);
    ExpectPoint(arc.numbers, 9, arcs[i]->StartPoint());
    ExpectPoint(arc.numbers, 12, arcs[i]->EndPoint());
  }
  EXPECT_EQ(e[5].color, 5);
  ExpectPoint(e[5].numbers, 0, circle.Center());
  EXPECT_NEAR(e[5].numbers[3], 0.75, 1e-6);
  // Polylines: closed flag, count, points.
  ASSERT_EQ(e[6].numbers.size(), 2u + 4 * 3);
  // The closed flag is 1 and the count 4: the fifth point went into the flag, and the reader
  // closes the loop itself.
  EXPECT_EQ(e[6].numbers[0], 1);
  EXPECT_EQ(e[6].numbers[1], 4);
  for (int i = 0; i < 4; ++i) ExpectPoint(e[6].numbers, 2 + 3 * i, closed[i]);
  ASSERT_EQ(e[7].numbers.size(), 2u + 3 * 3);
  EXPECT_EQ(e[7].numbers[0], 0);
  for (int i = 0; i < 3; ++i) ExpectPoint(e[7].numbers, 2 + 3 * i, open[i]);
  // Polyface: 5 vertices, 2 faces: 4 corners 0 1 2 3, 3 corners 1 4 2.
  const std::vector<double> polyface = {5, 2, 4, 0, 1, 2, 3, 3, 1, 4, 2};
  // The script counts vertices from 0, unlike the file, so these are the indices of the mesh as
  // they were set. Whole numbers can be compared exactly.
  EXPECT_EQ(e[8].numbers, polyface);
  EXPECT_EQ(e[8].color, 256);
  ASSERT_EQ(dump.polyfaceVertices.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_LT(dump.polyfaceVertices[i].DistanceTo(ON_3dPoint(mesh.m_V[i])), 1e-6) << i;
  ExpectPoint(e[9].numbers, 9, ON_3dPoint(0, 1, 1));
}

TEST(DxfEzdxfTest, EzdxfReadsOurCurvesAndLargeMeshes) {
  ScratchDirectory dir;
  ON_ClassArray<ON_NurbsCurve> curves;
  const ON_Circle circle(ON_Plane(ON_3dPoint(1, 1, 1), ON_3dVector(0, -1, 0)), 2);
  ON_NurbsCurve& full = curves.AppendNew();
  ASSERT_GT(circle.GetNurbForm(full), 0);
  // The circle is already stored by now. AppendNew may move the elements of the array, so the
  // reference full must not be used after this line.
  ON_NurbsCurve& quarter = curves.AppendNew();
  ASSERT_GT(ON_Arc(circle, ON_Interval(1.0, 2.5)).GetNurbForm(quarter), 0);
  ON_3dPointArray corners;
  for (auto p : {ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0), ON_3dPoint(2, 3, 0)}) corners.Append(p);
  ASSERT_EQ(CreateCurveFromPoints(curves.AppendNew(), corners, 3, 2), 1);
  ASSERT_EQ(WyrDXF::NurbsCurvesToDXF(curves, dir.Path("curves.dxf").c_str()), 1);
  const EzdxfDump curveDump = ReadWithEzdxf(dir.Path("curves.dxf"));
  ASSERT_TRUE(curveDump.read);
  EXPECT_EQ(curveDump.auditErrors, 0) << curveDump.output;
  // The curves go in as NURBS, and the converter has to recognise the shapes again: the full turn,
  // the part from 1.0 to 2.5 radians, and the curve of order 2, which is its own polyline.
  ASSERT_EQ(curveDump.Types(), "CIRCLE ARC POLYLINE") << curveDump.output;
  ExpectPoint(curveDump.entities[0].numbers, 0, ON_3dPoint(1, 1, 1));
  const ON_Arc arc(circle, ON_Interval(1.0, 2.5));
  ExpectPoint(curveDump.entities[1].numbers, 9, arc.StartPoint());
  ExpectPoint(curveDump.entities[1].numbers, 12, arc.EndPoint());

  ON_Mesh large;
  const int side = 200;
  for (int i = 0; i < side * side; ++i) large.SetVertex(i, ON_3dPoint(i % side, i / side, 0));
  for (int i = 0; i + 1 < side; ++i) large.SetQuad(i, i, i + 1, i + 1 + side, i + side);
  // The last argument does not ask for 3-D faces. The 200 * 200 = 40000 vertices exceed the limit
  // of a polyface mesh, and that alone brings them about.
  ASSERT_EQ(WyrDXF::MeshToDXF(large, dir.Path("large.dxf").c_str(), 0), 1);
  const EzdxfDump meshDump = ReadWithEzdxf(dir.Path("large.dxf"));
  ASSERT_TRUE(meshDump.read);
  EXPECT_EQ(meshDump.auditErrors, 0);
  ASSERT_EQ(meshDump.entities.size(), static_cast<size_t>(side - 1));
  for (const EzdxfEntity& face : meshDump.entities) EXPECT_EQ(face.type, "3DFACE");
  // Offset 6 is the third corner. Quad 5 has the vertices 5, 6, 206 and 205, and vertex 206 lies
  // at 206 % 200 = 6 and 206 / 200 = 1.
  ExpectPoint(meshDump.entities[5].numbers, 6, ON_3dPoint(6, 1, 0));
}

namespace {

// What check_dxf_polyline.py reports: the polylines of a file, and how far each is from its curve.
struct PolylineCheck {
  bool read = false;
  std::string output;
  std::vector<std::string> modes;  // "2d" or "3d" per polyline
  std::vector<std::vector<ON_3dPoint>> polylines;
  std::vector<double> vertexGaps, curveGaps;  // per polyline with a curve
};

// Without a curve file the script gets the DXF file alone. The gaps are filled from deviation
// lines in the order they come, so entry i belongs to polyline i if each polyline has a curve.
PolylineCheck CheckPolylines(const std::string& dxf, const std::string& curveFile = "") {
  PolylineCheck check;
  std::vector<std::string> args = {dxf};
  if (!curveFile.empty()) args.push_back(curveFile);
  check.read = RunEzdxfScript("check_dxf_polyline.py", args, check.output, [&check](const std::string& first,
                                                                                   std::istringstream& words) {
    if (first == "polyline") {
      std::string mode;
      int closed = 0, count = 0;
      // The closed flag is not kept, but it has to be read to reach the count, which says how many
      // points follow on the same line.
      words >> mode >> closed >> count;
      check.modes.push_back(mode);
      std::vector<ON_3dPoint> points;
      for (int i = 0; i < count; ++i) {
        double x, y, z;
        words >> x >> y >> z;
        points.emplace_back(x, y, z);
      }
      check.polylines.push_back(points);
    } else if (first == "deviation") {
      int index = 0;
      // A line that ends too early leaves -1 here, and the checks for at least 0.0 in the test
      // catch it.
      double vertexGap = -1.0, curveGap = -1.0;
      words >> index >> vertexGap >> curveGap;
      check.vertexGaps.push_back(vertexGap);
      check.curveGaps.push_back(curveGap);
    }
  });
  return check;
}

// The curve for ezdxf's B-spline: order, control points with weights, the full knot vector.
std::string CurveText(const ON_NurbsCurve& curve) {
  std::ostringstream text;
  // 17 significant digits bring a double back unchanged, so the script measures against the same
  // curve.
  text.precision(17);
  text << "order " << curve.Order() << " count " << curve.CVCount() << "\n";
  for (int i = 0; i < curve.CVCount(); ++i) {
    ON_3dPoint p;
    // GetCV with a 3-D point divides by the weight, so the text holds true positions and the
    // weight stands beside them as a number of its own.
    curve.GetCV(i, p);
    text << p.x << " " << p.y << " " << p.z << " " << curve.Weight(i) << "\n";
  }
  // OpenNURBS leaves out the first and the last knot of the full vector.
  text << curve.m_knot[0];
  // A curve of order k with n control points has n + k - 2 knots here and n + k in the full
  // vector: 6 become 8 for a cubic with four points. The two added end knots do not affect the
  // shape.
  for (int i = 0; i < curve.KnotCount(); ++i) text << " " << curve.m_knot[i];
  text << " " << curve.m_knot[curve.KnotCount() - 1] << "\n";
  return text.str();
}

}  // namespace

TEST(DxfEzdxfTest, FreeFormCurvesArePolylinesWithinTheToleranceOfTheCurve) {
  const auto points = [](std::initializer_list<ON_3dPoint> list) {
    ON_3dPointArray array;
    for (const ON_3dPoint& p : list) array.Append(p);
    return array;
  };
  ON_NurbsCurve cubic, flatRaised, kinked, periodic, ellipse, tight;
  ASSERT_EQ(CreateCurveFromPoints(cubic, points({{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 1, 1}}), 3, 4), 1);
  ASSERT_EQ(CreateCurveFromPoints(flatRaised, points({{0, 0, 2}, {5, 8, 2}, {10, -8, 2}, {15, 0, 2}, {20, 3, 2}}), 3, 4),
            1);
  // Two bent quadratic spans meeting at a corner (a knot of full multiplicity).
  ASSERT_TRUE(kinked.Create(3, false, 3, 5));
  // The knot 1 appears twice, which is the degree, so the curve passes through its middle control
  // point (2,0,0) and may turn sharply there. Chords that skip that point would cut the corner.
  const double kinkedKnots[] = {0, 0, 1, 1, 2, 2};
  for (int i = 0; i < 6; ++i) kinked.m_knot[i] = kinkedKnots[i];
  const ON_3dPoint kinkedPoints[] = {{0, 0, 0}, {1, 3, 0}, {2, 0, 0}, {3, 3, 1}, {4, 0, 0}};
  for (int i = 0; i < 5; ++i) kinked.SetCV(i, kinkedPoints[i]);
  const ON_3dPoint ring[] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0.5}, {0, 3, 0}};
  ASSERT_TRUE(periodic.CreatePeriodicUniformNurbs(3, 4, 4, ring));
  ASSERT_GT(ON_Ellipse(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0.2, 0.3, 1)), 6, 2).GetNurbForm(ellipse), 0);
  // A small, sharply bent curve far from the origin.
  ASSERT_EQ(CreateCurveFromPoints(tight, points({{1000, 1000, 0}, {1000.02, 1000.5, 0}, {1000.04, 1000, 0}}), 3, 3), 1);
  struct Case {
    const char* name;
    const ON_NurbsCurve* curve;
    // "2d" is expected when all heights of the curve agree, as at 2 or at 0, and "3d" otherwise.
    const char* mode;
  } cases[] = {
      {"cubic rising at its end", &cubic, "3d"},
      {"flat cubic at height 2", &flatRaised, "2d"},
      {"two bent spans meeting at a corner", &kinked, "3d"},
      {"closed periodic cubic", &periodic, "3d"},
      {"tilted ellipse (rational)", &ellipse, "3d"},
      {"tight bend far from the origin", &tight, "2d"},
  };
  ON_ClassArray<ON_NurbsCurve> curves;
  std::string curveText;
  for (const Case& c : cases) {
    ASSERT_TRUE(c.curve->IsValid()) << c.name;
    curves.Append(*c.curve);
    // File and text get the curves in the same order, since the script pairs them by position. One
    // file for all cases also means one run of Python.
    curveText += CurveText(*c.curve);
  }
  ScratchDirectory dir;
  ASSERT_EQ(WyrDXF::NurbsCurvesToDXF(curves, dir.Path("curves.dxf").c_str()), 1);
  dir.Write("curves.txt", curveText);
  const PolylineCheck check = CheckPolylines(dir.Path("curves.dxf"), dir.Path("curves.txt"));
  ASSERT_TRUE(check.read);
  const size_t count = sizeof(cases) / sizeof(cases[0]);
  ASSERT_EQ(check.modes.size(), count) << check.output;
  ASSERT_EQ(check.curveGaps.size(), count) << check.output;
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(check.modes[i], cases[i].mode);
    // Both gaps are needed. A straight line between two points of the curve has its vertices on
    // the curve and still misses the bend, and only the second gap shows that.
    EXPECT_LE(check.vertexGaps[i], 0.001) << "every vertex lies on the curve";
    EXPECT_LE(check.curveGaps[i], 0.001) << "the curve nowhere strays from the polyline";
    EXPECT_GE(check.vertexGaps[i], 0.0);
    EXPECT_GE(check.curveGaps[i], 0.0);
    // Close, but not by a flood of points.
    EXPECT_LT(check.polylines[i].size(), 1000u);
  }
}

TEST(DxfEzdxfTest, EzdxfKeepsTheHeightsOfOurPolylines) {
  ON_Polyline rising, raised;
  for (auto p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0.5), ON_3dPoint(1, 1, 1)}) rising.Append(p);
  for (auto p : {ON_3dPoint(0, 0, 4), ON_3dPoint(1, 0, 4), ON_3dPoint(1, 1, 4)}) raised.Append(p);
  ScratchDirectory dir;
  ON_ClassArray<ON_Polyline> polylines;
  polylines.Append(rising);
  polylines.Append(raised);
  ASSERT_EQ(WyrDXF::PolylinesToDXF(polylines, dir.Path("p.dxf").c_str()), 1);
  const PolylineCheck check = CheckPolylines(dir.Path("p.dxf"));
  ASSERT_TRUE(check.read);
  // The parentheses around the vector are needed, because the macro would split its braces at the
  // comma.
  ASSERT_EQ(check.modes, (std::vector<std::string>{"3d", "2d"})) << check.output;
  const ON_Polyline* written[] = {&rising, &raised};
  for (size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(check.polylines[k].size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const ON_3dPoint& p = check.polylines[k][static_cast<size_t>(i)];
      ExpectPoint({p.x, p.y, p.z}, 0, (*written[k])[i]);
    }
  }
}
