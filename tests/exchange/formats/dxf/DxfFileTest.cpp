// The one-call DXF converters: files, layers and colours, what each NURBS curve becomes, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CurveFunctions.h"
#include "DxfTestFiles.h"
#include "SmallFilesystem.h"
#include "TestLocale.h"

namespace {

// The whole file when there is nothing to write: the section is opened and closed, with no header
// or tables around it.
constexpr char kEmptyFile[] = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

ON_3dPointArray Points(std::initializer_list<ON_3dPoint> list) {
  ON_3dPointArray points;
  for (const ON_3dPoint& p : list) points.Append(p);
  return points;
}

// The order is the degree plus one: 4 for a cubic, 2 for straight segments. The check is an EXPECT
// because ASSERT cannot be used in a function that returns a value.
ON_NurbsCurve Clamped(int order, const ON_3dPointArray& points) {
  ON_NurbsCurve curve;
  EXPECT_EQ(CreateCurveFromPoints(curve, points, 3, order), 1);
  return curve;
}

ON_NurbsCurve FromArc(const ON_Arc& arc) {
  ON_NurbsCurve curve;
  EXPECT_GT(arc.GetNurbForm(curve), 0);
  return curve;
}

// As a polyface mesh this makes four VERTEX records, three positions and one face. The height
// tells several of them apart.
ON_Mesh Triangle(double z) {
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(0, 0, z));
  mesh.SetVertex(1, ON_3dPoint(1, 0, z));
  mesh.SetVertex(2, ON_3dPoint(0, 1, z));
  mesh.SetTriangle(0, 0, 1, 2);
  return mesh;
}

}  // namespace

// The three calls share one path, so a converter that appended to the file instead of replacing it
// would leave the text twice.
TEST(DxfFileTest, EmptyArraysGiveOnlyTheSection) {
  ScratchDirectory dir;
  const std::string path = dir.Path("empty.dxf");
  EXPECT_EQ(WyrDXF::PointsToDXF(ON_3dPointArray(), path.c_str()), 1);
  EXPECT_EQ(dir.Read("empty.dxf"), kEmptyFile);
  EXPECT_EQ(WyrDXF::NurbsCurvesToDXF(ON_ClassArray<ON_NurbsCurve>(), path.c_str()), 1);
  EXPECT_EQ(dir.Read("empty.dxf"), kEmptyFile);
  EXPECT_EQ(WyrDXF::MeshToDXF(ON_ClassArray<ON_Mesh>(), path.c_str(), 0), 1);
  EXPECT_EQ(dir.Read("empty.dxf"), kEmptyFile);
}

TEST(DxfFileTest, ArraysAreWrittenInOrderOnLayerZeroInWhite) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Line> lines;
  lines.Append(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
  lines.Append(ON_Line(ON_3dPoint(5, 5, 5), ON_3dPoint(6, 7, 8)));
  ON_ClassArray<ON_Polyline> polylines;
  polylines.Append(ON_Polyline(Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})));
  // The four points close the polyline, so it has three vertices, and with the three of the open
  // one that makes VERTEX:6.
  polylines.Append(ON_Polyline(Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}})));
  struct Case {
    const char* name;
    // The converters run while the table is being built, so the files are there before the loop
    // starts. The loop finds each by the name of its case.
    int result;
    const char* types;
  } cases[] = {
      {"points", WyrDXF::PointsToDXF(Points({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), dir.Path("points.dxf").c_str()),
       "POINT:3"},
      {"lines", WyrDXF::LinesToDXF(lines, dir.Path("lines.dxf").c_str()), "LINE:2"},
      {"polylines", WyrDXF::PolylinesToDXF(polylines, dir.Path("polylines.dxf").c_str()),
       "POLYLINE:2 VERTEX:6 SEQEND:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, 1);
    const auto entities = Entities(dir.Read(std::string(c.name) + ".dxf"));
    EXPECT_EQ(EntityTypes(entities), c.types);
    for (const DxfRecord& e : entities) {
      // SEQEND is left out because it has no colour to compare.
      if (e.type == "SEQEND") continue;
      EXPECT_EQ(e.Value(8), "0");
      EXPECT_EQ(e.Value(62), "7");
    }
  }
  const auto lineEntities = Entities(dir.Read("lines.dxf"));
  ASSERT_EQ(lineEntities.size(), 2u);
  // The end of the second line, x in group 11 and z in group 31, shows that the order of the array
  // is kept.
  EXPECT_EQ(lineEntities[1].Value(11), "6.000000");
  EXPECT_EQ(lineEntities[1].Value(31), "8.000000");
}

TEST(DxfFileTest, NurbsCurvesBecomeTheSimplestEntityThatFits) {
  // The control points lie on one line at uneven distances, so the curve runs at uneven speed. Its
  // shape is still a segment, and that decides.
  ON_NurbsCurve straightCubic = Clamped(4, Points({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {4, 4, 4}}));
  ON_NurbsCurve degreeOne = Clamped(2, Points({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {5, 3, 1}}));
  // Straight spans of a cubic meeting at knots of full multiplicity.
  ON_NurbsCurve kinkedCubic = degreeOne;
  // Raising the degree keeps the shape, so the result must be the same four corners. Extra
  // vertices along the straight spans would change the count.
  ASSERT_TRUE(kinkedCubic.IncreaseDegree(3));
  const ON_Plane plane(ON_3dPoint(1, 1, 0), ON_3dVector(0, 0, 1));
  struct Case {
    const char* name;
    ON_NurbsCurve curve;
    const char* types;
  } cases[] = {
      {"straight cubic", straightCubic, "LINE:1"},
      {"full circle", FromArc(ON_Arc(ON_Circle(plane, 2), 2 * ON_PI)), "CIRCLE:1"},
      {"quarter arc", FromArc(ON_Arc(ON_Circle(plane, 2), ON_PI / 2)), "ARC:1"},
      {"degree 1", degreeOne, "POLYLINE:1 VERTEX:4 SEQEND:1"},
      {"cubic of straight spans", kinkedCubic, "POLYLINE:1 VERTEX:4 SEQEND:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ON_ClassArray<ON_NurbsCurve> curves;
    curves.Append(c.curve);
    ASSERT_EQ(WyrDXF::NurbsCurvesToDXF(curves, dir.Path("c.dxf").c_str()), 1);
    const auto entities = Entities(dir.Read("c.dxf"));
    EXPECT_EQ(EntityTypes(entities), c.types);
    // True when the text starts with POLYLINE. The vertices then follow the head, so corner i is
    // record 1 + i.
    if (std::string(c.types).rfind("POLYLINE", 0) == 0) {
      // The vertices are the corners: (0,0,0), (2,0,0), (2,3,0), (5,3,1).
      const double expected[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {5, 3, 1}};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(entities[1 + i].Real(10), expected[i][0], 1e-6) << i;
        EXPECT_NEAR(entities[1 + i].Real(20), expected[i][1], 1e-6) << i;
        EXPECT_NEAR(entities[1 + i].Real(30), expected[i][2], 1e-6) << i;
      }
    }
  }
}

TEST(DxfFileTest, AFreeFormCurveBecomesAPolylineFromItsStartToItsEnd) {
  ON_ClassArray<ON_NurbsCurve> curves;
  curves.Append(Clamped(4, Points({{0, 0, 0}, {1, 2, 0}, {3, -1, 0}, {4, 1, 1}})));
  ScratchDirectory dir;
  ASSERT_EQ(WyrDXF::NurbsCurvesToDXF(curves, dir.Path("c.dxf").c_str()), 1);
  const auto entities = Entities(dir.Read("c.dxf"));
  // Head, two vertices and SEQEND are the least for which the records read below as first and last
  // vertex are different ones.
  ASSERT_GE(entities.size(), 4u);
  EXPECT_EQ(entities.front().type, "POLYLINE");
  EXPECT_EQ(entities.front().Value(70), "    8");  // its last point rises: a 3-D polyline
  EXPECT_EQ(entities.back().type, "SEQEND");
  // Many vertices: the curve bends.
  EXPECT_GT(entities.size(), 12u);
  // The ends are taken from the curve itself, so the polyline must meet them to the six decimals
  // of the file, closer than the tolerance along the bends.
  const ON_3dPoint ends[2] = {curves[0].PointAtStart(), curves[0].PointAtEnd()};
  const DxfRecord* vertices[2] = {&entities[1], &entities[entities.size() - 2]};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(vertices[i]->type, "VERTEX");
    EXPECT_NEAR(vertices[i]->Real(10), ends[i].x, 1e-6);
    EXPECT_NEAR(vertices[i]->Real(20), ends[i].y, 1e-6);
    EXPECT_NEAR(vertices[i]->Real(30), ends[i].z, 1e-6);
  }
}

TEST(DxfFileTest, MeshArraysShareOneFile) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Triangle(0));
  meshes.Append(Triangle(1));
  meshes.Append(Triangle(2));
  ON_ClassArray<ON_Mesh> one;
  one.Append(Triangle(0));
  struct Case {
    const char* name;
    const ON_ClassArray<ON_Mesh>* meshes;
    // Not zero means 3-D faces, whatever the number, which is why one case passes 7.
    int as3DFaces;
    const char* types;
  } cases[] = {
      {"three polyface meshes", &meshes, 0, "POLYLINE:3 VERTEX:12 SEQEND:3"},
      {"three meshes as faces", &meshes, 1, "3DFACE:3"},
      {"one mesh", &one, 0, "POLYLINE:1 VERTEX:4 SEQEND:1"},
      {"one mesh as faces", &one, 7, "3DFACE:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(WyrDXF::MeshToDXF(*c.meshes, dir.Path("m.dxf").c_str(), c.as3DFaces), 1);
    EXPECT_EQ(EntityTypes(Entities(dir.Read("m.dxf"))), c.types);
  }
  // The overload for a single mesh. Group 33 below is the z of the fourth corner, which for a
  // triangle repeats the third.
  ASSERT_EQ(WyrDXF::MeshToDXF(Triangle(4), dir.Path("m.dxf").c_str(), 1), 1);
  const auto faces = Entities(dir.Read("m.dxf"));
  ASSERT_EQ(EntityTypes(faces), "3DFACE:1");
  EXPECT_EQ(faces[0].Value(33), "4.000000");
}

TEST(DxfFileTest, NumbersUseAPointInEveryLocale) {
  ScratchDirectory dir;
  CommaLocale comma;
  // An ASSERT, since without a locale that writes a decimal comma the test would prove nothing.
  // The values below are compared as text, so reading them back does not depend on the locale.
  ASSERT_TRUE(comma.Active());
  ASSERT_EQ(WyrDXF::PointsToDXF(Points({{1.5, -2.25, 3}}), dir.Path("p.dxf").c_str()), 1);
  const auto entities = Entities(dir.Read("p.dxf"));
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].Value(10), "1.500000");
  EXPECT_EQ(entities[0].Value(20), "-2.250000");
}

TEST(DxfFileTest, FilesThatCannotBeWrittenAreFailures) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Triangle(0));
  meshes.Append(Triangle(1));
  const std::string missingFolder = dir.Path("missing/out.dxf");
  struct Case {
    const char* name;
    // The call is stored, not made, so that it runs in the loop after the error message has been
    // overwritten.
    std::function<int()> write;
  } cases[] = {
      {"no such folder", [&] { return WyrDXF::PointsToDXF(Points({{1, 2, 3}}), missingFolder.c_str()); }},
      {"a folder", [&] { return WyrDXF::LinesToDXF(ON_ClassArray<ON_Line>(), dir.Path().c_str()); }},
      // A full device accepts the open and fails every write.
      {"full device, points", [&] { return WyrDXF::PointsToDXF(Points({{1, 2, 3}}), full.c_str()); }},
      {"full device, meshes", [&] { return WyrDXF::MeshToDXF(meshes, full.c_str(), 0); }},
      {"full device, nothing to write", [&] { return WyrDXF::PointsToDXF(ON_3dPointArray(), full.c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the message of the case before, which would otherwise pass for the one expected
    // here.
    WyrDXF::SetError("%s", "");
    EXPECT_EQ(c.write(), 0);
    EXPECT_EQ(std::string(WyrDXF::GetError()), "Unable to write to DXF file");
  }
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

// A null file is reported by a return of 0 and the same message as a failed write, so a caller can
// pass on an unchecked fopen result.
TEST(DxfFileTest, EntityWritersRefuseAMissingFile) {
  WyrDXF::SetError("%s", "");
  EXPECT_EQ(WyrDXF::WriteStart(nullptr), 0);
  EXPECT_EQ(WyrDXF::WritePoint(nullptr, ON_3dPoint(0, 0, 0), "0", 7), 0);
  EXPECT_EQ(WyrDXF::WriteMesh(nullptr, Triangle(0), "0", 7), 0);
  EXPECT_EQ(WyrDXF::WriteEnd(nullptr), 0);
  EXPECT_EQ(std::string(WyrDXF::GetError()), "Unable to write to DXF file");
}
