// Reading 3DS files: objects into meshes, damaged and hostile files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "ThreeDsFiles.h"
#include "Wyr3DS.h"

using formats_test::ReadBytes;
using formats_test::WriteBytes;
using namespace threeds_test;

namespace {

const std::string kSquarePoints = PointArray({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
const std::string kSquareFaces = FaceArray({{0, 1, 2}, {0, 2, 3}});

std::string Square(const std::string& name, const std::string& faces = kSquareFaces) {
  return NamedObject(name, TriangleObject(kSquarePoints + faces));
}

}  // namespace

TEST(ThreeDsReadTest, ValidObjectsAreReadAndInvalidOnesSkipped) {
  const std::string materialGroup = Chunk(0x4130, std::string("red\0", 4) + Word(2) + Word(0) + Word(60000));
  const std::string smoothing = Chunk(0x4150, std::string(8, '\x01'));
  const struct {
    const char* name;
    std::string file;
    int meshes;
  } cases[] = {
      {"two squares", MainFile(Square("a") + Square("b")), 2},
      {"a face beyond the points", MainFile(Square("a") + Square("bad", FaceArray({{0, 1, 4}, {65000, 1, 2}}))), 1},
      {"a repeated corner", MainFile(Square("bad", FaceArray({{0, 1, 1}})) + Square("b")), 1},
      {"points but no faces", MainFile(NamedObject("dots", TriangleObject(kSquarePoints))), 0},
      // Chunks the reader has no use for: a material group naming a face that does not exist,
      // smoothing groups, a camera object, a keyframer section.
      {"chunks that are not read",
       MainFile(NamedObject("a", TriangleObject(kSquarePoints + FaceArray({{0, 1, 2}, {0, 2, 3}}, materialGroup +
                                                                                                 smoothing))) +
                    NamedObject("camera", Chunk(0x4700, std::string(32, '\0'))),
                Chunk(0xB000, Chunk(0xB00A, std::string(20, '\xFF')))),
       1},
      {"an editor section without the main chunk", Chunk(0x3D3D, Square("a")), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.3ds"), c.file);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("in.3ds").c_str(), meshes), 1) << Wyr3DS::GetError().str();
    ASSERT_EQ(meshes.Count(), c.meshes);
    for (int i = 0; i < meshes.Count(); ++i) {
      EXPECT_EQ(meshes[i].VertexCount(), 4);
      EXPECT_EQ(meshes[i].TriangleCount(), 2);
    }
  }
}

TEST(ThreeDsReadTest, EveryObjectIsReadWhateverItsName) {
  // Names are not kept when reading, and no name, however long or repeated, costs an object.
  const std::string sixtyThree(63, 'n');
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"one name twice", MainFile(Square("part") + Square("part"))},
      {"names of 63 and 64 characters", MainFile(Square(sixtyThree) + Square(sixtyThree + "x"))},
      {"names alike in their first 63 characters", MainFile(Square(sixtyThree + "1") + Square(sixtyThree + "2"))},
      {"a name of 1000 characters and an empty one", MainFile(Square(std::string(1000, 'l')) + Square(""))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    WriteBytes(dir.Path("in.3ds"), c.file);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("in.3ds").c_str(), meshes), 1) << Wyr3DS::GetError().str();
    EXPECT_EQ(meshes.Count(), 2);
  }
}

TEST(ThreeDsReadTest, AFaceBeyondThePointsLeavesOutThatFaceOnly) {
  // Faces refer to corners 0 to 3 of the square; 4 and 65000 do not exist.
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.3ds"),
             MainFile(Square("a", FaceArray({{0, 1, 2}, {0, 1, 4}, {0, 2, 3}, {65000, 1, 2}})) +
                      Square("b", FaceArray({{4, 1, 2}}))));
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("in.3ds").c_str(), meshes), 1) << Wyr3DS::GetError().str();
  ASSERT_EQ(meshes.Count(), 1);  // b has no face left
  EXPECT_EQ(meshes[0].TriangleCount(), 2);
  EXPECT_EQ(meshes[0].VertexCount(), 4);
  EXPECT_TRUE(meshes[0].IsValid());
  const int* first = meshes[0].m_F[0].vi;
  const int* second = meshes[0].m_F[1].vi;
  EXPECT_EQ(std::vector<int>(first, first + 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(std::vector<int>(second, second + 3), (std::vector<int>{0, 2, 3}));
}

TEST(ThreeDsReadTest, ReadingIntoOneMeshJoinsTheObjects) {
  ScratchDirectory dir;
  WriteBytes(dir.Path("in.3ds"), MainFile(Square("a") + Square("b") + Square("c")));
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(5, 5, 5));
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("in.3ds").c_str(), mesh), 1);
  EXPECT_EQ(mesh.VertexCount(), 12);
  EXPECT_EQ(mesh.FaceCount(), 6);
  EXPECT_TRUE(mesh.IsValid());
}

TEST(ThreeDsReadTest, DamagedFilesGiveTheToolkitTexts) {
  ScratchDirectory dir;
  const std::string good = MainFile(Square("a") + Square("b"));
  std::string childTooLong = good;
  childTooLong[16 + 5] = '\x7F';  // the editor section claims more than the main chunk holds
  const std::string tooManyPoints = MainFile(NamedObject(
      "a", TriangleObject(Chunk(0x4110, Word(60000) + std::string(24, '\0')) + kSquareFaces)));
  const std::string tooManyFaces =
      MainFile(NamedObject("a", TriangleObject(kSquarePoints + Chunk(0x4120, Word(9) + std::string(16, '\0')))));
  const std::string unterminatedName = MainFile(Chunk(0x4000, "name without end"));
  const struct {
    const char* name;
    std::string bytes;  // empty: no file at all
    const char* error;
  } cases[] = {
      {"no file", "", "Unable to open file"},
      {"a text file", "solid cube\nfacet normal 0 0 1\n", "Invalid chunk"},
      {"too short for a chunk", "MM\x10", "Invalid chunk"},
      {"cut short", good.substr(0, good.size() - 10), "Corrupt file"},
      {"a chunk beyond its parent", childTooLong, "Corrupt file"},
      {"more points than the chunk holds", tooManyPoints, "Corrupt file"},
      {"more faces than the chunk holds", tooManyFaces, "Corrupt file"},
      {"an object name without its end", unterminatedName, "Corrupt file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(std::string(c.name) + ".3ds");
    if (!c.bytes.empty()) WriteBytes(path, c.bytes);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Grid(1, 1));
    EXPECT_EQ(Wyr3DS::_3DSToMesh(path.c_str(), meshes), 0);
    EXPECT_EQ(Wyr3DS::GetError(), c.error);
    EXPECT_EQ(meshes.Count(), 1);
    ON_Mesh mesh = Grid(1, 1);
    EXPECT_EQ(Wyr3DS::_3DSToMesh(path.c_str(), mesh), 0);
    EXPECT_EQ(mesh.FaceCount(), 1);
  }
  // A directory cannot be read as a file.
  ON_ClassArray<ON_Mesh> meshes;
  EXPECT_EQ(Wyr3DS::_3DSToMesh(dir.Path().c_str(), meshes), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Unable to read file");
}

// The error handler reports the oldest error the toolkit still holds, and nothing once a later
// read has cleared them.
TEST(ThreeDsReadTest, TheErrorHandlerReportsThePendingError) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("missing.3ds").c_str(), meshes), 0);
  Wyr3DS::SetError("%s", "before");
  EXPECT_EQ(Wyr3DS::ErrorHandler(), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Unable to open file");

  WriteBytes(dir.Path("good.3ds"), MainFile(Square("a")));
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("good.3ds").c_str(), meshes), 1);
  Wyr3DS::SetError("%s", "before");
  EXPECT_EQ(Wyr3DS::ErrorHandler(), 1);
  EXPECT_EQ(Wyr3DS::GetError(), "before");

  // An error stays pending until a read or a new session clears it: adding a mesh after a
  // session that could not start reports why it could not.
  ASSERT_EQ(Wyr3DS::WriteStart(dir.Path("no/such/folder.3ds").c_str()), 0);
  EXPECT_EQ(Wyr3DS::AddMesh(Grid(1, 1), "Lost"), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Unable to open file");
  EXPECT_EQ(Wyr3DS::ErrorHandler(), 0);
  EXPECT_EQ(Wyr3DS::GetError(), "Unable to open file");
  ASSERT_EQ(Wyr3DS::_3DSToMesh(dir.Path("good.3ds").c_str(), meshes), 1);  // clears them
}
