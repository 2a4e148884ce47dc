// Meshes written as SAT text of planar faces: record layout, numbering, partners, several bodies
// and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "SatMeshSupport.h"
#include "SatTestSupport.h"
#include "SmallFilesystem.h"
#include "TestLocale.h"
#include "WyrACISMesh.h"

using sat_test::Lines;
using sat_test::MakeMesh;

namespace {

// The record lines of a file (header and end marker left out).
std::vector<std::string> Records(const std::string& text) {
  // The first three lines are the header and the last is the end marker, so a file needs at least
  // four lines. With exactly four the result is empty. The early return matters because EXPECT_GE
  // does not stop the function, and with fewer lines begin() + 3 would lie past end() - 1.
  std::vector<std::string> lines = Lines(text);
  EXPECT_GE(lines.size(), 4u);
  if (lines.size() < 4) return {};
  return std::vector<std::string>(lines.begin() + 3, lines.end() - 1);
}

// The fields of a record line.
std::vector<std::string> Fields(const std::string& record) {
  // Positions used by the tests, taken from "-8 coedge $-1 $9 $10 $-1 $12 reversed $6 $-1 #":
  // field 0 is the negated record index, 1 the kind, 3 the next coedge of the loop, 5 the partner
  // and 6 the edge.
  std::vector<std::string> fields;
  std::istringstream in(record);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

void ExpectSound(const std::string& path) {
  const ExternalToolRun check = sat_test::CheckSatStructure(path);
  EXPECT_TRUE(check.ran) << check.output;
}

// Number of records of one kind, from the checker's summary.
int KindCount(const std::string& path, const std::string& kind) {
  // The quotes around the kind keep "edge" from matching inside "coedge". A kind missing from the
  // summary counts as 0, which lets a test expect no faces at all. The kind goes into the pattern
  // unescaped, so it must not hold characters with a meaning in a regular expression.
  const ExternalToolRun check = sat_test::CheckSatStructure(path);
  EXPECT_TRUE(check.ran) << check.output;
  std::smatch match;
  if (!std::regex_search(check.output, match, std::regex("\"" + kind + "\": (\\d+)"))) return 0;
  return std::stoi(match[1]);
}

}  // namespace

TEST(MeshToSatTest, OneTriangleRecordByRecord) {
  ScratchDirectory dir;
  const ON_Mesh mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(WyrACISMesh::MeshToSAT(mesh, dir.Path("t.sat"), 0), 1);
  const std::string text = dir.Read("t.sat");
  const std::vector<std::string> lines = Lines(text);
  // Three header lines, records 0 to 22 and the end marker: 3 + 23 + 1 = 27.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "400 0 1 0");
  // Each string has its length in front: "ACIS 4.0" has 8 characters and the date with time has
  // 24. The time changes from run to run, so only its shape is matched.
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(21 Varnek WyrLib Library 8 ACIS 4\.0 24 [A-Z][a-z]{2} [A-Z][a-z]{2} \d\d \d\d:\d\d:\d\d \d{4})")))
      << lines[1];
  // Compared as text, which also fixes the three-digit exponents.
  EXPECT_EQ(lines[2], "1 9.9999999999999995e-007 1e-010");
  // "$n" points to record n and "$-1" to none. The loop is the ring 8, 9, 10. Coedge 8 uses edge
  // 12 (vertex 17 to 19) reversed, so it closes the triangle from its third corner back to the
  // first; 9 and 10 follow edges 11 and 13 forward. A line's direction is end minus start without
  // scaling: for edge 13, (0,1,0) - (1,0,0) gives -1 1 0.
  sat_test::ExpectLines(text.substr(text.find("-0 body")),
                        {
                            "-0 body $1 $2 $-1 $-1 #",
                            "-1 name_attrib-gen-attrib $-1 $-1 $-1 $0 keep keep_kept ignore 4 Part #",
                            "-2 lump $3 $-1 $4 $0 #",
                            "-3 rgb_color-st-attrib $-1 $-1 $-1 $2 0.75294117647058822 0.75294117647058822 "
                            "0.75294117647058822 #",
                            "-4 shell $-1 $-1 $-1 $5 $-1 $2 #",
                            "-5 face $-1 $-1 $6 $4 $-1 $7 forward single #",
                            "-6 loop $-1 $-1 $8 $5 #",
                            "-7 plane-surface $-1 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000 1.000000 "
                            "0.000000 0.000000 forward_v I I I I #",
                            "-8 coedge $-1 $9 $10 $-1 $12 reversed $6 $-1 #",
                            "-9 coedge $-1 $10 $8 $-1 $11 forward $6 $-1 #",
                            "-10 coedge $-1 $8 $9 $-1 $13 forward $6 $-1 #",
                            "-11 edge $-1 $17 $18 $9 $14 forward #",
                            "-12 edge $-1 $17 $19 $8 $15 forward #",
                            "-13 edge $-1 $18 $19 $10 $16 forward #",
                            "-14 straight-curve $-1 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 I I #",
                            "-15 straight-curve $-1 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 I I #",
                            "-16 straight-curve $-1 1.000000 0.000000 0.000000 -1.000000 1.000000 0.000000 I I #",
                            "-17 vertex $-1 $11 $20 #",
                            "-18 vertex $-1 $11 $21 #",
                            "-19 vertex $-1 $12 $22 #",
                            "-20 point $-1 0.000000 0.000000 0.000000 #",
                            "-21 point $-1 1.000000 0.000000 0.000000 #",
                            "-22 point $-1 0.000000 1.000000 0.000000 #",
                            "End-of-ACIS-data",
                        });
  EXPECT_EQ(text.back(), 'a');  // no line feed after the end marker
  ExpectSound(dir.Path("t.sat"));
}

// A face gives one coedge per side, while a side shared by two faces gives one edge: the cube has
// 6 x 4 = 24 coedges on 12 edges, and the two triangles have 6 coedges on 5 edges because the
// diagonal is shared.
TEST(MeshToSatTest, FacesSharingEdgesArePartners) {
  struct Case {
    const char* name;
    ON_Mesh mesh;
    int faces, coedges, edges, vertices;
  } cases[] = {
      {"two triangles", MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}), 2, 6, 5, 4},
      {"cube", sat_test::UnitCube(), 6, 24, 12, 8},
      {"quad and triangle", MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}}, {{0, 1, 2, 3}, {1, 4, 2}}), 2, 7, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ASSERT_EQ(WyrACISMesh::MeshToSAT(c.mesh, dir.Path("m.sat"), 0), 1);
    const std::string path = dir.Path("m.sat");
    EXPECT_EQ(KindCount(path, "face"), c.faces);
    EXPECT_EQ(KindCount(path, "plane-surface"), c.faces);
    EXPECT_EQ(KindCount(path, "coedge"), c.coedges);
    EXPECT_EQ(KindCount(path, "edge"), c.edges);
    EXPECT_EQ(KindCount(path, "vertex"), c.vertices);
    // The checker verified that partners name each other, share the edge and run opposite ways;
    // count the coedges that have one.
    int partnered = 0, interior = 0;
    for (const std::string& record : Records(dir.Read("m.sat"))) {
      const std::vector<std::string> fields = Fields(record);
      // Field 5 is the partner; "$-1" means that no other face uses the edge.
      if (fields.size() > 1 && fields[1] == "coedge") partnered += fields[5] != "$-1" ? 1 : 0;
    }
    // The cube is closed, so all 24 coedges have a partner. The other two meshes share a single
    // edge, which gives one pair.
    interior = c.name == std::string("cube") ? 24 : 2;
    EXPECT_EQ(partnered, interior);
  }
}

TEST(MeshToSatTest, ThreeFacesOnOneEdgeKeepTheLastPartner) {
  // Faces A, B, C share the edge 0-1: A names C (the last other face), B and C name A.
  ScratchDirectory dir;
  const ON_Mesh mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
  ASSERT_EQ(WyrACISMesh::MeshToSAT(mesh, dir.Path("m.sat"), 0), 1);
  std::map<int, std::string> partnerOf, edgeOf;  // by coedge record index
  for (const std::string& record : Records(dir.Read("m.sat"))) {
    const std::vector<std::string> fields = Fields(record);
    if (fields[1] != "coedge") continue;
    // Field 0 reads "-12" for record 12, so the sign is turned to get the number that pointers
    // such as "$12" use.
    const int index = -std::stoi(fields[0]);
    partnerOf[index] = fields[5];
    edgeOf[index] = fields[6];
  }
  std::vector<int> shared;  // the coedges on the edge all three faces use, in face order
  // The map is walked by rising record index, which puts the coedges in face order. Only the edge
  // 0-1 is used three times; the other six sides are used once each.
  for (const auto& [coedge, edge] : edgeOf)
    if (std::count_if(edgeOf.begin(), edgeOf.end(), [&](const auto& other) { return other.second == edge; }) == 3)
      shared.push_back(coedge);
  ASSERT_EQ(shared.size(), 3u);
  const std::string a = "$" + std::to_string(shared[0]), c = "$" + std::to_string(shared[2]);
  // A is handled first: it pairs with B, then with C, which replaces B as A's partner. B and C
  // both got A on the way and are not searched again, so B keeps naming A although A no longer
  // names B.
  EXPECT_EQ(partnerOf[shared[0]], c);
  EXPECT_EQ(partnerOf[shared[1]], a);
  EXPECT_EQ(partnerOf[shared[2]], a);
}

TEST(MeshToSatTest, PartnersAgreeWithAScanOfAllFaces) {
  // Random faces over few points share edges two, three and more times; the partners written
  // must be those of the plain rule: for each face in order and each side still without partner,
  // every other face using the edge (in face order) pairs with it, the last one winning.
  ON_Mesh mesh;
  // Nine points on a 3 x 3 grid with uneven heights; i = 4 gives (1, 1, 3). No two share a
  // position, so corners are told apart by index and by position alike.
  for (int i = 0; i < 9; ++i) mesh.m_V.Append(ON_3fPoint(static_cast<float>(i % 3), static_cast<float>(i / 3), static_cast<float>((i * 7) % 5)));
  // A fixed seed gives the same faces on every run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition, and the upper bits are used because the low bits of such a
  // generator repeat after a short period.
  unsigned seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int f = 0; f < 60; ++f) {
    ON_MeshFace& face = mesh.m_F.AppendNew();
    // Corners may repeat within a face. Such faces are left out of the file, so fewer than 60 are
    // expected back.
    for (int k = 0; k < 4; ++k) face.vi[k] = next(9);
    // Equal third and fourth corners mark a triangle in ON_MeshFace; about half the faces become
    // one.
    if (next(2)) face.vi[3] = face.vi[2];
  }
  ScratchDirectory dir;
  ASSERT_EQ(WyrACISMesh::MeshToSAT(mesh, dir.Path("r.sat"), 0), 1);

  std::map<int, std::vector<std::string>> records;
  for (const std::string& record : Records(dir.Read("r.sat"))) {
    std::vector<std::string> fields = Fields(record);
    records[-std::stoi(fields[0])] = fields;
  }
  // "$12" gives 12 and "$-1" gives -1, the value that also stands for no partner in the expected
  // table below.
  auto target = [](const std::string& pointer) { return std::stoi(pointer.substr(1)); };
  std::vector<std::vector<int>> faceCoedges;  // coedge records of each face, side order
  // Records come by rising index, so the faces are collected in the order in which they were
  // written. The last-one-wins rule depends on that order.
  for (const auto& [index, fields] : records) {
    if (fields[1] != "face") continue;
    std::vector<int> coedges;
    // Field 4 of a face is its loop, and field 4 of a loop is its first coedge.
    const int first = target(records[target(fields[4])][4]);
    // Follows the next pointers until the ring is back at its start. The test for an empty list
    // lets the first step through, because c begins equal to first. For the single triangle above
    // this gives 8, 9, 10.
    for (int c = first; coedges.empty() || c != first; c = target(records[c][3])) coedges.push_back(c);
    faceCoedges.push_back(coedges);
  }
  ASSERT_GT(faceCoedges.size(), 20u);
  std::map<int, int> expected;
  for (const auto& coedges : faceCoedges)
    for (int c : coedges) expected[c] = -1;
  for (size_t f = 0; f < faceCoedges.size(); ++f) {
    for (int c : faceCoedges[f]) {
      // A side that an earlier face has already paired starts no search of its own.
      if (expected[c] != -1) continue;
      for (size_t g = 0; g < faceCoedges.size(); ++g) {
        if (g == f) continue;
        for (int d : faceCoedges[g]) {
          if (records[d][6] != records[c][6]) continue;
          // No break out of the loop over g: each further face on the same edge overwrites the
          // partner, so the last one stays. The partner's own entry is overwritten too, even if it
          // already had one.
          expected[c] = d;
          expected[d] = c;
          break;
        }
      }
    }
  }
  int shared = 0;
  for (const auto& [coedge, partner] : expected) {
    EXPECT_EQ(target(records[coedge][5]), partner) << "coedge " << coedge;
    shared += partner >= 0 ? 1 : 0;
  }
  // Guards against a mesh with hardly any shared edges, on which the comparison would prove
  // little.
  EXPECT_GT(shared, 30);
}

TEST(MeshToSatTest, SeveralMeshesAsBodiesOrJoined) {
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(sat_test::UnitCube(0));
  meshes.Append(sat_test::UnitCube(3));
  meshes.Append(MakeMesh({{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}}, {{0, 1, 2}}));  // a corner of the first cube
  {
    ScratchDirectory dir;
    // With 0 as the third argument each mesh becomes a body of its own; the 1 used further down
    // joins them into one.
    ASSERT_EQ(WyrACISMesh::MeshToSAT(meshes, dir.Path("s.sat"), 0, 0), 1);
    const std::string text = dir.Read("s.sat");
    EXPECT_EQ(Lines(text)[0], "400 0 3 0");
    const std::vector<std::string> records = Records(text);
    ASSERT_GT(records.size(), 4u);
    // The body records come first, 0 to 2, and the rest of each body follows as a block. The first
    // block starts at 3, the second at 3 + 86 = 89 and the third at 89 + 86 = 175. Of the 86, each
    // face takes seven: face, loop, plane and four coedges.
    EXPECT_EQ(records[0], "-0 body $3 $4 $-1 $-1 #");
    // A cube body takes 4 + 6 x 7 + 12 x 2 + 8 x 2 = 86 records from its first index on.
    EXPECT_EQ(records[1], "-1 body $89 $90 $-1 $-1 #");
    EXPECT_EQ(records[2], "-2 body $175 $176 $-1 $-1 #");
    EXPECT_EQ(records[3], "-3 name_attrib-gen-attrib $-1 $-1 $-1 $0 keep keep_kept ignore 4 Part #");
    EXPECT_EQ(records[89], "-89 name_attrib-gen-attrib $-1 $-1 $-1 $1 keep keep_kept ignore 4 Part #");
    EXPECT_EQ(records[175], "-175 name_attrib-gen-attrib $-1 $-1 $-1 $2 keep keep_kept ignore 4 Part #");
    ExpectSound(dir.Path("s.sat"));
  }
  {
    ScratchDirectory dir;
    ASSERT_EQ(WyrACISMesh::MeshToSAT(meshes, dir.Path("j.sat"), 1, 0), 1);
    // Joining merges corners by position across meshes: 8 + 8 + 3 - 1 = 18 vertices. Faces are
    // kept as they are: 6 + 6 + 1 = 13.
    EXPECT_EQ(Lines(dir.Read("j.sat"))[0], "400 0 1 0");
    // Joined, the triangle's corner at the cube's corner is one vertex.
    EXPECT_EQ(KindCount(dir.Path("j.sat"), "vertex"), 18);
    EXPECT_EQ(KindCount(dir.Path("j.sat"), "face"), 13);
  }
  {
    ScratchDirectory dir;
    ON_ClassArray<ON_Mesh> none;
    // An empty list is no error: it gives a file with a body count of 0.
    ASSERT_EQ(WyrACISMesh::MeshToSAT(none, dir.Path("n.sat"), 0, 0), 1);
    EXPECT_EQ(Lines(dir.Read("n.sat"))[0], "400 0 0 0");
    ExpectSound(dir.Path("n.sat"));
  }
}

// A face is dropped when two corners coincide, by index or by position (vertices 1 and 3 both lie
// at (1,0,0)), or when an index is outside the vertex list. The rest of the mesh is still written,
// and the call succeeds even if no face is left.
TEST(MeshToSatTest, DegenerateFacesAreLeftOut) {
  struct Case {
    const char* name;
    ON_Mesh mesh;
    int faces;
  } cases[] = {
      {"repeated corner", MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 1}}), 1},
      {"corners at one position", MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{0, 1, 2}, {0, 1, 3}}), 1},
      {"index outside the mesh", MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 1, 7}}), 1},
      {"no faces", MakeMesh({{0, 0, 0}, {1, 0, 0}}, {}), 0},
      {"no vertices", MakeMesh({}, {{0, 1, 2}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ASSERT_EQ(WyrACISMesh::MeshToSAT(c.mesh, dir.Path("d.sat"), 0), 1);
    EXPECT_EQ(KindCount(dir.Path("d.sat"), "face"), c.faces);
  }
}

TEST(MeshToSatTest, CollinearCornersGetAUnitNormal) {
  ScratchDirectory dir;
  // The cross product of the sides is zero here, so it cannot be scaled to unit length; a normal
  // has to be chosen another way.
  const ON_Mesh mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}});
  ASSERT_EQ(WyrACISMesh::MeshToSAT(mesh, dir.Path("c.sat"), 0), 1);
  for (const std::string& record : Records(dir.Read("c.sat"))) {
    const std::vector<std::string> fields = Fields(record);
    if (fields[1] != "plane-surface") continue;
    // Fields 3 to 5 of a plane are its point and 6 to 8 its normal.
    const double nx = std::stod(fields[6]), ny = std::stod(fields[7]), nz = std::stod(fields[8]);
    // The tolerance allows for six written decimals: two components of 0.707107 give a sum of
    // squares of about 1.0000006.
    EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0, 1e-5);
    EXPECT_NEAR(nx, 0.0, 1e-9);  // perpendicular to the line along x
  }
}

TEST(MeshToSatTest, NumbersUseADecimalPointInAnyLocale) {
  CommaLocale comma;
  // Without an active comma locale the checks below would pass without testing anything.
  ASSERT_TRUE(comma.Active());
  ScratchDirectory dir;
  const ON_Mesh mesh = MakeMesh({{0.5, 0, 0}, {1.5, 0, 0}, {0.5, 1.25, 0}}, {{0, 1, 2}});
  ASSERT_EQ(WyrACISMesh::MeshToSAT(mesh, dir.Path("l.sat"), 0), 1);
  const std::string text = dir.Read("l.sat");
  EXPECT_NE(text.find("-22 point $-1 0.500000 1.250000 0.000000 #"), std::string::npos) << text;
  // Covers the header as well as the records.
  EXPECT_EQ(text.find(','), std::string::npos);
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(ACIS 4\.0 24 (Mon|Tue|Wed|Thu|Fri|Sat|Sun) )")));
}

TEST(MeshToSatTest, FilesThatCannotBeWrittenFail) {
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  const ON_Mesh mesh = sat_test::UnitCube();
  struct Case {
    std::string path;
  } cases[] = {{devices.Path() + "/missing/x.sat"}, {full}};
  for (const Case& c : cases) {
    // An earlier message is set so that the check below proves the failing call replaced it.
    WyrACISMesh::SetError("%s", "before");
    EXPECT_EQ(WyrACISMesh::MeshToSAT(mesh, c.path.c_str(), 0), 0) << c.path;
    EXPECT_EQ(WyrACISMesh::GetError(), "Unable to write to file");
  }
  // The writer must not create missing folders on its own.
  EXPECT_FALSE(std::filesystem::exists(devices.Path() + "/missing"));
}

TEST(MeshToSatTest, ProgressWithoutAWindowSystemIsSilent) {
  // No QApplication in this program: showing progress must neither fail nor block.
  ScratchDirectory dir;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int shownResult = WyrACISMesh::MeshToSAT(sat_test::UnitCube(), dir.Path("p.sat"), 1);
  // Both captures are ended before the first assertion, since a failing ASSERT leaves the test and
  // would otherwise leave the output captured.
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(shownResult, 1);
  EXPECT_EQ(err, "");
  EXPECT_EQ(out, "");
  ASSERT_EQ(WyrACISMesh::MeshToSAT(sat_test::UnitCube(), dir.Path("q.sat"), 0), 1);
  const std::string shown = dir.Read("p.sat"), quiet = dir.Read("q.sat");
  // Identical but for the time in the header.
  EXPECT_EQ(shown.substr(shown.find("-0 body")), quiet.substr(quiet.find("-0 body")));
}
