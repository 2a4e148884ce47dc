// Writing 3DS files: objects, names, splitting of large meshes, sessions and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "SmallFilesystem.h"
#include "ThreeDsFiles.h"
#include "Wyr3DS.h"

using threeds_test::FileObject;
using threeds_test::Grid;
using threeds_test::ObjectsOf;

namespace {

std::vector<std::string> NamesOf(const std::vector<FileObject>& objects) {
  std::vector<std::string> names;
  for (const auto& o : objects) names.push_back(o.name);
  return names;
}

int TotalFaces(const std::vector<FileObject>& objects) {
  int faces = 0;
  for (const auto& o : objects) faces += static_cast<int>(o.faceFlags.size());
  return faces;
}

}  // namespace

TEST(ThreeDsWriteTest, QuadsAreWrittenAsTrianglesWithAllEdgesVisible) {
  ScratchDirectory dir;
  ASSERT_EQ(Wyr3DS::MeshTo3DS(Grid(5, 2), dir.Path("quads.3ds").c_str()), 1) << Wyr3DS::GetError().str();
  const std::vector<FileObject> objects = ObjectsOf(dir.Path("quads.3ds"));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].name, "Mesh");
  EXPECT_EQ(objects[0].points, 18);
  EXPECT_EQ(objects[0].faceFlags, std::vector<int>(20, 7));
}

TEST(ThreeDsWriteTest, AnArrayGivesNumberedObjectsThatReadBack) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> meshes;
  for (int i = 0; i < 3; ++i) meshes.Append(Grid(1 + i, 1, i));
  ASSERT_EQ(Wyr3DS::MeshTo3DS(meshes, dir.Path("three.3ds").c_str()), 1);
  EXPECT_EQ(NamesOf(ObjectsOf(dir.Path("three.3ds"))), (std::vector<std::string>{"Mesh 0", "Mesh 1", "Mesh 2"}));

  ON_ClassArray<ON_Mesh> back;
  back.Append(Grid(1, 1, 99));  // meshes already in the array stay
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("three.3ds").c_str(), back), 1);
  ASSERT_EQ(back.Count(), 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[1 + i].TriangleCount(), 2 * (1 + i));
    EXPECT_EQ(back[1 + i].VertexCount(), 2 * (2 + i));
    EXPECT_EQ(back[1 + i].m_V[0].z, i);
  }
}

TEST(ThreeDsWriteTest, LargeMeshesAreSplitIntoPartsWithinTheSixteenBitCounts) {
  ON_Mesh justFits = Grid(7, 4681);  // 65534 triangles on 37456 vertices
  ON_Mesh oneTooMany = justFits;
  oneTooMany.SetTriangle(oneTooMany.FaceCount(), 0, 1, 9);
  ON_Mesh manyPoints = Grid(1, 32767);  // 65536 vertices
  const struct {
    const char* name;
    ON_Mesh mesh;
    int triangles;
    bool split;
  } cases[] = {
      {"65534 triangles", justFits, 65534, false},
      {"65535 triangles", oneTooMany, 65535, true},
      {"70000 triangles", Grid(10, 3500), 70000, true},
      {"65536 vertices", manyPoints, 65534, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ASSERT_EQ(Wyr3DS::MeshTo3DS(c.mesh, dir.Path("big.3ds").c_str()), 1) << Wyr3DS::GetError().str();
    const std::vector<FileObject> objects = ObjectsOf(dir.Path("big.3ds"));
    std::vector<std::string> names{"Mesh"};
    if (c.split) {
      EXPECT_GE(objects.size(), 2u);
      names.clear();
      for (size_t part = 1; part <= objects.size(); ++part) names.push_back("Mesh-" + std::to_string(part));
      std::sort(names.begin(), names.end());  // the toolkit's order
    }
    EXPECT_EQ(NamesOf(objects), names);
    EXPECT_EQ(TotalFaces(objects), c.triangles);
    for (const auto& o : objects) {
      EXPECT_LE(o.points, 65534) << o.name;
      EXPECT_LE(o.faceFlags.size(), 65534u) << o.name;
    }
    // Read back, the parts cover the whole mesh.
    ON_Mesh back;
    ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("big.3ds").c_str(), back), 1);
    EXPECT_EQ(back.TriangleCount(), c.triangles);
    ON_BoundingBox box = back.BoundingBox(), expected = c.mesh.BoundingBox();
    EXPECT_EQ(box.m_min, expected.m_min);
    EXPECT_EQ(box.m_max, expected.m_max);
  }
}

TEST(ThreeDsWriteTest, NamesAreShortenedWithoutObjectsReplacingEachOther) {
  ScratchDirectory dir;
  ASSERT_EQ(Wyr3DS::WriteStart(dir.Path("names.3ds").c_str()), 1);
  for (const char* name : {"Left handle 1", "Left handle 2", "Short", "Short", "Übersetzär"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Wyr3DS::AddMesh(Grid(1, 1), name), 1);
  }
  ASSERT_EQ(Wyr3DS::WriteEnd(), 1) << Wyr3DS::GetError().str();
  // A name given twice names one object: the second replaces the first. Names are cut between
  // characters, never inside one. The toolkit keeps the objects sorted by name.
  EXPECT_EQ(NamesOf(ObjectsOf(dir.Path("names.3ds"))),
            (std::vector<std::string>{"Left handl", "Left han~1", "Short", "\xC3\x9C" "bersetz"}));
}

TEST(ThreeDsWriteTest, PathsOfAnyLengthAreWrittenAndRead) {
  // The path is never copied into a buffer of its own: 255 characters and more work alike.
  for (const size_t length : {255, 256, 1000}) {
    SCOPED_TRACE(length);
    ScratchDirectory dir;
    std::string folder = dir.Path();
    while (folder.size() + 1 + 100 + 1 + 10 < length) folder += "/" + std::string(100, 'f');
    const std::string path = folder + "/" + std::string(length - folder.size() - 1 - 4, 'm') + ".3ds";
    ASSERT_EQ(path.size(), length);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Wyr3DS::MeshTo3DS(Grid(2, 2), path.c_str()), 1) << Wyr3DS::GetError().str();
    ON_Mesh back;
    ASSERT_EQ(Wyr3DS::_3DSToMesh(path.c_str(), back), 1) << Wyr3DS::GetError().str();
    EXPECT_EQ(back.TriangleCount(), 8);
  }
}

TEST(ThreeDsWriteTest, FacesThatCannotBeStoredAreLeftOut) {
  ScratchDirectory dir;
  ON_Mesh mesh = Grid(2, 1);
  mesh.m_F.Append(ON_MeshFace{{0, 1, 17, 17}});  // corner beyond the vertices
  mesh.m_F.Append(ON_MeshFace{{0, 0, 1, 1}});    // corner repeated
  ASSERT_EQ(Wyr3DS::MeshTo3DS(mesh, dir.Path("bad.3ds").c_str()), 1);
  const std::vector<FileObject> objects = ObjectsOf(dir.Path("bad.3ds"));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].faceFlags.size(), 4u);
}

TEST(ThreeDsWriteTest, FailuresGiveTheToolkitTexts) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  EXPECT_EQ(Wyr3DS::MeshTo3DS(Grid(1, 1), dir.Path("missing/out.3ds").c_str()), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Unable to open file");
  EXPECT_EQ(Wyr3DS::MeshTo3DS(Grid(1, 1), full.c_str()), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Unable to write to file");

  // Outside a session there is no database to add to or write. (A read first clears the pending
  // errors of the failed session.)
  ASSERT_EQ(Wyr3DS::MeshTo3DS(Grid(1, 1), dir.Path("ok.3ds").c_str()), 1);
  ON_ClassArray<ON_Mesh> read;
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("ok.3ds").c_str(), read), 1);
  EXPECT_EQ(Wyr3DS::AddMesh(Grid(1, 1), "Lost"), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Invalid pointer");
  EXPECT_EQ(Wyr3DS::WriteEnd(), 0);

  // A session left open is let go by the next one, which works.
  ASSERT_EQ(Wyr3DS::WriteStart(dir.Path("abandoned.3ds").c_str()), 1);
  ASSERT_EQ(Wyr3DS::MeshTo3DS(Grid(2, 2), dir.Path("after.3ds").c_str()), 1) << Wyr3DS::GetError().str();
  EXPECT_EQ(NamesOf(ObjectsOf(dir.Path("after.3ds"))), std::vector<std::string>{"Mesh"});
}

TEST(ThreeDsWriteTest, AMeshThatCannotBeAddedFailsTheWrite) {
  // 70000 vertices without a face: too many for one object, and no partition to split them by.
  ON_Mesh dots;
  for (int i = 0; i < 70000; ++i) dots.SetVertex(i, ON_3dPoint(i, 0, 0));
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Grid(1, 1));
  meshes.Append(dots);
  ScratchDirectory dir;
  EXPECT_EQ(Wyr3DS::MeshTo3DS(dots, dir.Path("one.3ds").c_str()), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Invalid mesh");
  EXPECT_EQ(Wyr3DS::MeshTo3DS(meshes, dir.Path("array.3ds").c_str()), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Invalid mesh");

  // Parts that cannot hold one triangle give no partition either; the session goes on.
  ASSERT_EQ(Wyr3DS::WriteStart(dir.Path("parts.3ds").c_str()), 1);
  EXPECT_EQ(Wyr3DS::AddMeshPartition(Grid(2, 2), "Tiny", 2, 1), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Invalid mesh");
  EXPECT_EQ(Wyr3DS::AddMeshPartition(Grid(2, 2), "Fine", 6, 4), 1);
  ASSERT_EQ(Wyr3DS::WriteEnd(), 1) << Wyr3DS::GetError().str();
  const std::vector<FileObject> objects = ObjectsOf(dir.Path("parts.3ds"));
  EXPECT_GE(objects.size(), 2u);
  EXPECT_EQ(TotalFaces(objects), 8);

  // A failed write leaves the session closed: the next one works.
  ASSERT_EQ(Wyr3DS::MeshTo3DS(Grid(1, 1), dir.Path("after.3ds").c_str()), 1) << Wyr3DS::GetError().str();
  EXPECT_EQ(NamesOf(ObjectsOf(dir.Path("after.3ds"))), std::vector<std::string>{"Mesh"});
}

// One part of a partitioned mesh as a mesh of its own: its triangles on the vertices they use,
// nothing more; a part the mesh does not have, or a mesh without a partition, is "Invalid mesh"
// and the result is left alone.
TEST(ThreeDsWriteTest, GetMeshPartitionGivesOnePartOrInvalidMesh) {
  ON_Mesh mesh = Grid(6, 5);
  mesh.ConvertQuadsToTriangles();
  const ON_MeshPartition* partition = mesh.CreatePartition(20, 16);
  ASSERT_NE(partition, nullptr);
  const int parts = partition->m_part.Count();
  ASSERT_GE(parts, 2);
  int triangles = 0;
  ON_BoundingBox covered;
  for (int p = 0; p < parts; ++p) {
    SCOPED_TRACE(p);
    const ON_MeshPart& range = partition->m_part[p];
    ON_Mesh part;
    ASSERT_EQ(Wyr3DS::GetMeshPartition(mesh, p, part), 1);
    EXPECT_TRUE(part.IsValid());
    EXPECT_EQ(part.FaceCount(), range.fi[1] - range.fi[0]);
    EXPECT_LE(part.VertexCount(), 20);
    // Every face of the part is the whole mesh's face at the same place, corner for corner.
    for (int fi = 0; fi < part.FaceCount(); ++fi) {
      const ON_MeshFace& whole = mesh.m_F[range.fi[0] + fi];
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(ON_3dPoint(part.m_V[part.m_F[fi].vi[c]]), ON_3dPoint(mesh.m_V[whole.vi[c]])) << fi;
    }
    // No vertex that no face uses.
    std::vector<bool> used(static_cast<size_t>(part.VertexCount()), false);
    for (int fi = 0; fi < part.FaceCount(); ++fi)
      for (int c = 0; c < 4; ++c) used[static_cast<size_t>(part.m_F[fi].vi[c])] = true;
    EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
    triangles += part.FaceCount();
    covered.Union(part.BoundingBox());
  }
  EXPECT_EQ(triangles, mesh.FaceCount());
  EXPECT_EQ(covered.m_min, mesh.BoundingBox().m_min);
  EXPECT_EQ(covered.m_max, mesh.BoundingBox().m_max);

  const ON_Mesh untouched = Grid(1, 1);
  for (int p : {-1, parts}) {
    SCOPED_TRACE(p);
    ON_Mesh result = untouched;
    Wyr3DS::SetError("%s", "before");
    EXPECT_EQ(Wyr3DS::GetMeshPartition(mesh, p, result), 0);
    EXPECT_EQ(Wyr3DS::GetError(), "Invalid mesh");
    EXPECT_EQ(result.FaceCount(), 1);
    EXPECT_EQ(result.VertexCount(), 4);
  }
  ON_Mesh result;
  Wyr3DS::SetError("%s", "before");
  EXPECT_EQ(Wyr3DS::GetMeshPartition(Grid(2, 2), 0, result), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Invalid mesh");
}
