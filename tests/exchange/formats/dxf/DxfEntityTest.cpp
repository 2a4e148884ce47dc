// The entity records of the DXF writer: coordinates, angles, flags and counts as the file holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfTestFiles.h"
#include "opennurbs_plane.h"

namespace {

// Colours are packed with red in the low byte, as the expected values of group 62 show: 0x0000FF
// gives index 1, 0x00FF00 gives 3, 0xFF0000 gives 5 and this white gives 7. A colour such as
// 0x123456 gives 256, the DXF value for "by layer".
constexpr uint32_t kWhite = 0xFFFFFF;

// ON_Arc measures its angles in radians from the x axis of the plane, counter-clockwise about the
// plane normal. The interval goes in as given, so 300 to 390 keeps its end past a full turn.
ON_Arc ArcDegrees(const ON_Plane& plane, double radius, double from, double to) {
  ON_Arc arc(ON_Circle(plane, radius), ON_Interval(from * ON_PI / 180.0, to * ON_PI / 180.0));
  return arc;
}

// The two faces share the edge from vertex 1 to vertex 2. Vertex 4 is lifted to z 0.5, so a lost
// or misplaced height shows. SetTriangle fills the fourth index of its face with the third.
ON_Mesh QuadAndTriangle() {
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
  mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
  mesh.SetVertex(2, ON_3dPoint(1, 1, 0));
  mesh.SetVertex(3, ON_3dPoint(0, 1, 0));
  mesh.SetVertex(4, ON_3dPoint(2, 0, 0.5));
  mesh.SetQuad(0, 0, 1, 2, 3);
  mesh.SetTriangle(1, 1, 4, 2);
  return mesh;
}

}  // namespace

// The second plane has the y axis (0,-1,0), so its normal, x cross y, points down. Its arc starts
// towards world +x, which is 180 degrees from the OCS x axis, and ends towards world -y, which is
// 270. The centre (1,2,3) becomes (-1,2,-3), because this OCS reverses x and z and leaves y alone.
TEST(DxfEntityTest, ArcCentreAndAnglesInTheObjectCoordinates) {
  const ON_Plane up(ON_3dPoint(1, 2, 3), ON_3dVector(1, 0, 0), ON_3dVector(0, 1, 0));
  const ON_Plane down(ON_3dPoint(1, 2, 3), ON_3dVector(1, 0, 0), ON_3dVector(0, -1, 0));
  struct Case {
    const char* name;
    ON_Arc arc;
    // Angles are in degrees. The start is brought below 360 and the end keeps the sweep: 300 to
    // 390 stays as it is, while 360 to 400 becomes 0 to 40.
    double x, y, z, radius, start, end, nz;
  } cases[] = {
      {"world xy", ArcDegrees(up, 2, 0, 90), 1, 2, 3, 2, 0, 90, 1},
      // Normal (0,0,-1): the OCS x axis is (-1,0,0), angles run counter-clockwise about -z.
      {"normal down", ArcDegrees(down, 2, 0, 90), -1, 2, -3, 2, 180, 270, -1},
      {"end past a full turn", ArcDegrees(up, 1, 300, 390), 1, 2, 3, 1, 300, 390, 1},
      {"start at the OCS x axis", ArcDegrees(up, 1, 360, 400), 1, 2, 3, 1, 0, 40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // WrittenText puts the section head and the end of the file around what the lambda writes, and
    // Entities gives back the records between them, so one arc must come back as one record.
    const auto entities =
        Entities(WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteArc(file, c.arc, "arcs", kWhite), 1); }));
    ASSERT_EQ(entities.size(), 1u);
    const DxfRecord& arc = entities[0];
    EXPECT_EQ(arc.type, "ARC");
    EXPECT_EQ(arc.Value(8), "arcs");
    EXPECT_EQ(arc.Value(62), "7");
    EXPECT_NEAR(arc.Real(10), c.x, 1e-6);
    EXPECT_NEAR(arc.Real(20), c.y, 1e-6);
    EXPECT_NEAR(arc.Real(30), c.z, 1e-6);
    EXPECT_NEAR(arc.Real(40), c.radius, 1e-6);
    EXPECT_NEAR(arc.Real(50), c.start, 1e-6);
    EXPECT_NEAR(arc.Real(51), c.end, 1e-6);
    // Compared as text, so "-0.000000" fails here although it would pass as a number.
    EXPECT_EQ(arc.Value(210), "0.000000");
    EXPECT_EQ(arc.Value(220), "0.000000");
    EXPECT_NEAR(arc.Real(230), c.nz, 1e-6);
  }
}

TEST(DxfEntityTest, CircleCentreFollowsTheArbitraryAxisRule) {
  // Near the world z axis (both |x| and |y| of the normal below 1/64) the OCS x axis is
  // (0,1,0) x N, otherwise (0,0,1) x N.
  const double nx = 0.01, nz = 0.9999;
  // The centre (1,2,3) projected on (Nz, 0, -Nx) gives 1*0.9999 - 3*0.01 = 0.9699, and dividing by
  // the length of that axis gives about 0.96995. The length of the normal cancels out, so it need
  // not be a unit vector. For the normal (0.02, 0, 0.9998) the other rule gives the axis (0,1,0),
  // hence x = 2, where this one would give about 0.94.
  const double yRuleX = (1 * nz - 3 * nx) / std::sqrt(nz * nz + nx * nx);  // Ax along (Nz, 0, -Nx)
  struct Case {
    const char* name;
    ON_3dVector normal;
    double x, y, z;
  } cases[] = {
      {"normal up", ON_3dVector(0, 0, 1), 1, 2, 3},
      {"normal down", ON_3dVector(0, 0, -1), -1, 2, -3},
      {"just off z: y axis rule", ON_3dVector(0.01, 0.01, 0.9999), yRuleX, std::nan(""), std::nan("")},
      {"x beyond 1/64: z axis rule", ON_3dVector(0.02, 0, 0.9998), 2, std::nan(""), std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plane picks its own x axis from the normal. That does not matter for a circle, which has
    // no start point: centre, radius and normal describe it.
    const ON_Circle circle(ON_Plane(ON_3dPoint(1, 2, 3), c.normal), 1.5);
    const auto entities =
        Entities(WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteCircle(file, circle, "0", kWhite), 1); }));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].type, "CIRCLE");
    EXPECT_NEAR(entities[0].Real(10), c.x, 2e-6);
    // NaN in y marks a case where just the x of the centre is checked, so y and z of a case must
    // be NaN together.
    if (!std::isnan(c.y)) {
      EXPECT_NEAR(entities[0].Real(20), c.y, 1e-6);
      EXPECT_NEAR(entities[0].Real(30), c.z, 1e-6);
    }
    EXPECT_NEAR(entities[0].Real(40), 1.5, 1e-6);
    ON_3dVector unit = c.normal;
    unit.Unitize();
    EXPECT_NEAR(entities[0].Real(210), unit.x, 1e-6);
    EXPECT_NEAR(entities[0].Real(230), unit.z, 1e-6);
  }
}

TEST(DxfEntityTest, ClosedPolylinesDropTheirLastPoint) {
  ON_3dPointArray square, open, backAndForth;
  for (auto p : {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(0, 1, 0), ON_3dPoint(0, 0, 0)})
    square.Append(p);
  for (int i = 0; i < 5; ++i) open.Append(ON_3dPoint(i, i * i, 1));
  for (auto p : {ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0), ON_3dPoint(0, 0, 0)}) backAndForth.Append(p);
  struct Case {
    const char* name;
    ON_Polyline polyline;
    // Number of VERTEX records expected. The square loses its repeated fifth point and keeps 4.
    // Three points that return to the start keep all 3 and stay open, since dropping one would
    // leave a single segment.
    size_t vertices;
    bool closed;
  } cases[] = {
      {"closed square of five points", square, 4, true},
      {"open, five points", open, 5, false},
      {"three points back to the start", backAndForth, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entities = Entities(
        WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WritePolyline(file, c.polyline, "lines", 0x0000FF), 1); }));
    // The two extra records are the POLYLINE head and the closing SEQEND, so the square gives 4 +
    // 2 = 6.
    ASSERT_EQ(entities.size(), c.vertices + 2);
    EXPECT_EQ(entities.front().type, "POLYLINE");
    // Value keeps the leading blanks of the line, so the padding is part of what is compared.
    EXPECT_EQ(entities.front().Value(66), "     1");
    EXPECT_EQ(entities.front().Value(62), "1");
    // An open flat polyline has no group 70 at all, rather than one that holds 0.
    EXPECT_EQ(entities.front().Has(70), c.closed);
    if (c.closed) {
      EXPECT_EQ(entities.front().Value(70), "    1");
    }
    for (size_t i = 0; i < c.vertices; ++i) {
      const DxfRecord& vertex = entities[i + 1];
      EXPECT_EQ(vertex.type, "VERTEX");
      EXPECT_EQ(vertex.Value(8), "lines");
      EXPECT_EQ(vertex.Value(62), "1");
      EXPECT_NEAR(vertex.Real(10), c.polyline[static_cast<int>(i)].x, 1e-6);
      EXPECT_NEAR(vertex.Real(20), c.polyline[static_cast<int>(i)].y, 1e-6);
      EXPECT_NEAR(vertex.Real(30), c.polyline[static_cast<int>(i)].z, 1e-6);
    }
    EXPECT_EQ(entities.back().type, "SEQEND");
    // SEQEND stays on layer 0 and carries no colour, whatever the layer and colour of its
    // polyline.
    EXPECT_EQ(entities.back().Value(8), "0");
    EXPECT_FALSE(entities.back().Has(62));
  }
}

// The flags add up: 1 for closed, 8 for three-dimensional, so a closed rising polyline has 9. With
// one common height the head carries it in group 30. With several heights the head holds 0.0 and
// each vertex has its own height and the flag 32. The last case also shows that four points are
// enough to close, leaving three vertices.
TEST(DxfEntityTest, PolylinesAtSeveralHeightsAreThreeDimensional) {
  struct Case {
    const char* name;
    std::vector<ON_3dPoint> points;
    const char* flags;      // group 70 of the POLYLINE, "" for none
    const char* elevation;  // group 30 of the POLYLINE
  } cases[] = {
      {"flat at zero", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, "", "0.0"},
      {"flat and raised", {{0, 0, 2.5}, {1, 0, 2.5}, {1, 1, 2.5}}, "", "2.500000"},
      {"rising", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}}, "    8", "0.0"},
      {"closed and rising", {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 1}, {0, 0, 0}}, "    9", "0.0"},
      {"closed and raised", {{0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 0, 3}}, "    1", "3.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ON_Polyline polyline;
    for (const ON_3dPoint& p : c.points) polyline.Append(p);
    const auto entities = Entities(
        WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WritePolyline(file, polyline, "0", 0xFFFFFF), 1); }));
    ASSERT_GE(entities.size(), 3u);
    const DxfRecord& head = entities.front();
    EXPECT_EQ(head.Has(70) ? head.Value(70) : "", c.flags);
    EXPECT_EQ(head.Value(30), c.elevation);
    const bool threeD = std::string(c.flags) == "    8" || std::string(c.flags) == "    9";
    // Starts after the head and stops before SEQEND, so record i belongs to point i - 1. For
    // closed polylines the repeated last point is never reached.
    for (size_t i = 1; i + 1 < entities.size(); ++i) {
      EXPECT_EQ(entities[i].type, "VERTEX");
      EXPECT_EQ(entities[i].Has(70) ? entities[i].Value(70) : "", threeD ? "    32" : "") << i;
      EXPECT_NEAR(entities[i].Real(30), c.points[i - 1].z, 1e-6) << i;
    }
  }
}

// Compares whole bytes, so a change of padding, digits or order of groups fails here first.
// Numbers have six decimals and no exponent: 1e6 is written in full, and -0.0000004 rounds to zero
// but keeps its sign.
TEST(DxfEntityTest, RecordsAreTheFixedTextsOfTheFormat) {
  const std::string text = WrittenText([](FILE* file) {
    WyrDXF::WritePoint(file, ON_3dPoint(1, 2.5, -3), "pts", 0x00FF00);
    WyrDXF::WriteLine(file, ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1e6, -0.0000004, 2)), "0", 0x123456);
  });
  EXPECT_EQ(text,
            "  0\nSECTION\n  2\nENTITIES\n"
            "  0\nPOINT\n  8\npts\n 62\n3\n 10\n1.000000\n 20\n2.500000\n 30\n-3.000000\n"
            "  0\nLINE\n  8\n0\n 62\n256\n 10\n0.000000\n 20\n0.000000\n 30\n0.000000\n"
            " 11\n1000000.000000\n 21\n-0.000000\n 31\n2.000000\n"
            "  0\nENDSEC\n  0\nEOF\n");
}

TEST(DxfEntityTest, PolyfaceMeshListsVerticesThenFaces) {
  const ON_Mesh mesh = QuadAndTriangle();
  const auto entities =
      Entities(WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteMesh(file, mesh, "mesh", 0x0000FF), 1); }));
  ASSERT_EQ(entities.size(), 1u + 5u + 2u + 1u);
  const DxfRecord& head = entities[0];
  EXPECT_EQ(head.type, "POLYLINE");
  EXPECT_EQ(head.Value(70), "    64");
  EXPECT_EQ(head.Value(71), "     5");
  EXPECT_EQ(head.Value(72), "     2");
  for (int i = 0; i < 5; ++i) {
    // 192 is 128 + 64 and marks a corner position of the mesh. A face record has 128 alone, which
    // is how a reader tells the two kinds of VERTEX apart.
    EXPECT_EQ(entities[1 + i].Value(70), "   192");
    EXPECT_NEAR(entities[1 + i].Real(10), mesh.m_V[i].x, 1e-6);
    EXPECT_NEAR(entities[1 + i].Real(30), mesh.m_V[i].z, 1e-6);
  }
  const DxfRecord& quad = entities[6];
  const DxfRecord& triangle = entities[7];
  EXPECT_EQ(quad.Value(70), "   128");
  // Face records count vertices from 1, so the mesh indices 0 1 2 3 become 1 2 3 4 and the
  // triangle 1 4 2 becomes 2 5 3.
  EXPECT_EQ(quad.Value(71) + quad.Value(72) + quad.Value(73) + quad.Value(74), "     1     2     3     4");
  EXPECT_EQ(triangle.Value(71) + triangle.Value(72) + triangle.Value(73), "     2     5     3");
  // The repeated fourth index of a triangle is not written, so a reader sees three corners.
  EXPECT_FALSE(triangle.Has(74));
  EXPECT_EQ(entities[8].type, "SEQEND");
}

TEST(DxfEntityTest, MeshColourAndLargeMeshes) {
  ON_Mesh oneColour;
  oneColour.SetVertex(0, ON_3dPoint(0, 0, 0));
  // A single entry in m_C stands for the whole mesh and wins over the colour passed in: magenta
  // gives 6. With five entries for five vertices the passed 0xFF0000 counts and gives 5, not the 1
  // of the red vertices.
  oneColour.m_C.Append(ON_Color(255, 0, 255));
  ON_Mesh coloured = QuadAndTriangle();
  for (int i = 0; i < coloured.m_V.Count(); ++i) coloured.m_C.Append(ON_Color(255, 0, 0));
  ON_Mesh large;
  // A grid 200 wide: vertex 200 lies right above vertex 0, and 201 and 202 above 1 and 2.
  for (int i = 0; i < 40000; ++i) large.SetVertex(i, ON_3dPoint(i % 200, i / 200, 0));
  large.SetTriangle(0, 0, 1, 200);
  large.SetQuad(1, 1, 2, 202, 201);
  struct Case {
    const char* name;
    const ON_Mesh* mesh;
    const char* types;
    const char* colour;
  } cases[] = {
      {"exactly one vertex colour", &oneColour, "POLYLINE:1 VERTEX:1 SEQEND:1", "6"},
      {"one colour per vertex: the given colour", &coloured, "POLYLINE:1 VERTEX:7 SEQEND:1", "5"},
      {"40000 vertices: 3-D faces", &large, "3DFACE:2", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entities = Entities(
        WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteMesh(file, *c.mesh, "0", 0xFF0000), 1); }));
    EXPECT_EQ(EntityTypes(entities), c.types);
    ASSERT_FALSE(entities.empty());
    EXPECT_EQ(entities[0].Value(62), c.colour);
  }
}

// A polyface mesh numbers its vertices and faces in 16-bit fields: up to 32766 of each it is
// written as one, from 32767 on as 3-D faces.
TEST(DxfEntityTest, PolyfaceMeshesStopBelow32767VerticesOrFaces) {
  auto meshOf = [](int vertices, int faces) {
    ON_Mesh mesh;
    for (int i = 0; i < vertices; ++i) mesh.SetVertex(i, ON_3dPoint(i % 200, i / 200, 0));
    // The same triangle is repeated to reach the count. It uses vertex 200, so a mesh needs at
    // least 201 vertices, which is why the cases about faces use that number.
    for (int f = 0; f < faces; ++f) mesh.SetTriangle(f, 0, 1, 200);
    return mesh;
  };
  struct Case {
    int vertices, faces;
    // Each count is tried on both sides of the limit while the other stays small, so either one
    // alone must be able to force 3-D faces.
    bool polyface;
  } cases[] = {{32766, 1, true}, {32767, 1, false}, {201, 32766, true}, {201, 32767, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vertices) + " vertices, " + std::to_string(c.faces) + " faces");
    const ON_Mesh mesh = meshOf(c.vertices, c.faces);
    const auto entities =
        Entities(WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteMesh(file, mesh, "0", kWhite), 1); }));
    ASSERT_FALSE(entities.empty());
    if (c.polyface) {
      EXPECT_EQ(entities[0].type, "POLYLINE");
      // Five blanks come before the number however many digits it has; the field is not padded to
      // a fixed width.
      EXPECT_EQ(entities[0].Value(71), "     " + std::to_string(c.vertices));
      EXPECT_EQ(entities[0].Value(72), "     " + std::to_string(c.faces));
      EXPECT_EQ(entities.size(), static_cast<size_t>(1 + c.vertices + c.faces + 1));
    } else {
      EXPECT_EQ(entities[0].type, "3DFACE");
      // 3-D faces stand alone, with no head, vertex list or SEQEND, so the number of records is
      // the number of faces.
      EXPECT_EQ(entities.size(), static_cast<size_t>(c.faces));
    }
  }
}

TEST(DxfEntityTest, ThreeDFacesRepeatTheThirdCornerOfTriangles) {
  const ON_Mesh mesh = QuadAndTriangle();
  const auto entities = Entities(
      WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteMeshAs3DFaces(file, mesh, "0", kWhite), 1); }));
  ASSERT_EQ(EntityTypes(entities), "3DFACE:2");
  // Mesh vertex expected at each corner. A 3DFACE has four corners, so the triangle ends in 2, 2.
  // Corner k has its x in group 10 + k, its y in 20 + k and its z in 30 + k.
  const int corners[2][4] = {{0, 1, 2, 3}, {1, 4, 2, 2}};
  const int xCodes[4] = {10, 11, 12, 13};
  for (int f = 0; f < 2; ++f)
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(entities[f].Real(xCodes[k]), mesh.m_V[corners[f][k]].x, 1e-6) << f << " " << k;
      EXPECT_NEAR(entities[f].Real(xCodes[k] + 10), mesh.m_V[corners[f][k]].y, 1e-6) << f << " " << k;
      EXPECT_NEAR(entities[f].Real(xCodes[k] + 20), mesh.m_V[corners[f][k]].z, 1e-6) << f << " " << k;
    }
}

TEST(DxfEntityTest, FacesOutsideTheVertexArrayAreLeftOut) {
  ON_Mesh mesh = QuadAndTriangle();
  // Filled through m_F so that indices outside the five vertices get in. One bad index is enough
  // to drop a face, even when its other corners exist.
  ON_MeshFace& broken = mesh.m_F.AppendNew();
  broken.vi[0] = 0, broken.vi[1] = 1, broken.vi[2] = 99, broken.vi[3] = 99;
  // The first face must be filled before this call, because growing the array can move its
  // elements and leave the earlier reference dangling.
  ON_MeshFace& negative = mesh.m_F.AppendNew();
  negative.vi[0] = -1, negative.vi[1] = 1, negative.vi[2] = 2, negative.vi[3] = 2;
  const auto polyface =
      Entities(WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteMesh(file, mesh, "0", kWhite), 1); }));
  ASSERT_FALSE(polyface.empty());
  // The head must count the faces that are written, not those in the mesh: 2 of 4 here. Otherwise
  // a reader would expect records that never come.
  EXPECT_EQ(polyface[0].Value(72), "     2");
  EXPECT_EQ(EntityTypes(polyface), "POLYLINE:1 VERTEX:7 SEQEND:1");
  const auto faces =
      Entities(WrittenText([&](FILE* file) { EXPECT_EQ(WyrDXF::WriteMeshAs3DFaces(file, mesh, "0", kWhite), 1); }));
  EXPECT_EQ(EntityTypes(faces), "3DFACE:2");
}
