// Zyn files through the real Zyn library, and the failures around it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WyrZyn.h"
#include "ZynTestFixture.h"

namespace {

std::vector<int> FaceCounts(const ON_ClassArray<ON_Mesh>& meshes) {
  std::vector<int> counts;
  for (int i = 0; i < meshes.Count(); ++i) counts.push_back(meshes[i].FaceCount());
  return counts;
}

}  // namespace

TEST_F(ZynTest, RoundTripsWithAndWithoutPassword) {
  for (const char* password : {"", "s3cret"}) {
    SCOPED_TRACE(password);
    const std::string path = m_files.Path("mesh.zyn");
    ASSERT_EQ(WyrZyn::MeshToZyn(Row(3), path, password), 1) << WyrZyn::GetError().GetString();
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Row(9));
    meshes.Append(Row(9));
    ASSERT_EQ(WyrZyn::ZynToMesh(path, meshes, password, 0, nullptr), 1) << WyrZyn::GetError().GetString();
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    ASSERT_EQ(FaceCounts(meshes), std::vector<int>{3});
    EXPECT_EQ(meshes[0].VertexCount(), 9);
    EXPECT_EQ(meshes[0].m_V[8].x, 2.0f);
    EXPECT_EQ(meshes[0].m_V[8].z, 0.5f);
  }
}

TEST_F(ZynTest, SeveralMeshesAreSavedAsOneAndReadAsOne) {
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Row(1));
  meshes.Append(Row(2, 10));
  meshes.Append(Row(3, 20));
  ASSERT_EQ(WyrZyn::MeshToZyn(meshes, m_files.Path("three.zyn"), ""), 1);
  ON_Mesh mesh = Row(1);
  ASSERT_EQ(WyrZyn::ZynToMesh(m_files.Path("three.zyn"), mesh, "", 0, nullptr), 1);
  EXPECT_EQ(mesh.FaceCount(), 6);
  EXPECT_EQ(mesh.m_V[3].x, 10.0f);
  EXPECT_EQ(mesh.m_V[9].x, 20.0f);
  EXPECT_EQ(TempFiles(), std::vector<std::string>{});
}

TEST_F(ZynTest, ReadFailuresKeepTheMeshesAndLeaveNoTemporaryFile) {
  ASSERT_EQ(WyrZyn::MeshToZyn(Row(2), m_files.Path("locked.zyn"), "right"), 1);
  ASSERT_EQ(WyrZyn::MeshToZyn(Row(2), m_files.Path("open.zyn"), ""), 1);
  std::string damaged = m_files.Read("open.zyn");
  damaged[damaged.size() - 3] ^= 0x40;  // in the payload: the header stays intact
  m_files.Write("damaged.zyn", damaged);
  for (const char* name : {"open.zyn", "locked.zyn"}) {
    std::string header = m_files.Read(name);
    header[20] ^= 0x01;  // the STL size: the header's check sum no longer fits
    m_files.Write(std::string("bad-header-") + name, header);
  }
  m_files.Write("mesh.stl", BinaryStl(TriangleRow(2)));
  ASSERT_EQ(::mkdir(m_files.Path("folder.zyn").c_str(), 0700), 0);
  // With asking allowed, a prompt would end in the no-window text: these files must not ask.
  struct Case {
    const char* file;
    const char* password;
    int ask;
    std::string error;
  } cases[] = {
      {"locked.zyn", "", 0, "Invalid password"},
      {"locked.zyn", "wrong", 0, "Invalid password"},
      {"damaged.zyn", "", 1, "The Zyn file is damaged."},
      {"bad-header-open.zyn", "", 1, "The Zyn file is damaged."},
      {"bad-header-locked.zyn", "", 1, "The Zyn file is damaged."},
      {"bad-header-locked.zyn", "right", 0, "The Zyn file is damaged."},
      {"missing.zyn", "", 1, "Unable to open file " + m_files.Path("missing.zyn")},
      {"folder.zyn", "", 1, "Unable to open file " + m_files.Path("folder.zyn")},
      {"mesh.stl", "", 1, "The file is not a Zyn file."},
      {"mesh.stl", "pw", 1, "The file is not a Zyn file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " '" + c.password + "'");
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Row(4));
    EXPECT_EQ(WyrZyn::ZynToMesh(m_files.Path(c.file), meshes, c.password, c.ask, nullptr), 0);
    EXPECT_EQ(WyrZyn::GetError(), c.error.c_str());
    EXPECT_EQ(FaceCounts(meshes), std::vector<int>{4});
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
  }
}

TEST_F(ZynTest, WriteFailuresGiveTheLibraryReason) {
  WyrZyn::SetError("%s", "before");
  EXPECT_EQ(WyrZyn::MeshToZyn(Row(1), m_files.Path("no/such/dir.zyn"), ""), 0);
  EXPECT_EQ(WyrZyn::GetError(), "The target file cannot be written.");
  EXPECT_EQ(TempFiles(), std::vector<std::string>{});
}

TEST_F(ZynTest, WithoutTheLibraryEveryCallSaysSo) {
  ASSERT_EQ(WyrZyn::MeshToZyn(Row(2), m_files.Path("open.zyn"), ""), 1);
  ScratchDirectory empty;
  struct Case {
    std::string directory;
    const char* readError;
    const char* writeError;
  } cases[] = {
      {empty.Path(), "Error loading libZynToolkit.so", "Error loading libZynToolkit.so"},
      {WYR_ZYN_PARTIAL_DIR "ConvertFile", "Error locating function ConvertFile() in libZynToolkit.so",
       "Error locating function ConvertFile() in libZynToolkit.so"},
      {WYR_ZYN_PARTIAL_DIR "IsPasswordValid", "Error locating function IsPasswordValid() in libZynToolkit.so",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    SetZynToolkitDirectoryForTesting(c.directory);
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(WyrZyn::ZynToMesh(m_files.Path("open.zyn"), meshes, "", 1, nullptr), 0);
    EXPECT_EQ(WyrZyn::GetError(), c.readError);
    EXPECT_EQ(meshes.Count(), 0);
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    if (c.writeError) {
      EXPECT_EQ(WyrZyn::MeshToZyn(Row(1), m_files.Path("new.zyn"), "pw"), 0);
      EXPECT_EQ(WyrZyn::GetError(), c.writeError);
      EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    }
  }
  EXPECT_EQ(m_files.Entries(), std::vector<std::string>{"open.zyn"});
}

TEST_F(ZynTest, TemporaryFilesArePrivateAndNeverAPlantedLink) {
  // Another user's link at the old fixed name must not redirect our file.
  m_files.Write("victim.txt", "keep me");
  ASSERT_EQ(::symlink(m_files.Path("victim.txt").c_str(), m_temp.Path("QelTemp.stl").c_str()), 0);
  ASSERT_EQ(WyrZyn::MeshToZyn(Row(2), m_files.Path("a.zyn"), ""), 1);
  ON_Mesh mesh;
  ASSERT_EQ(WyrZyn::ZynToMesh(m_files.Path("a.zyn"), mesh, "", 0, nullptr), 1);
  EXPECT_EQ(mesh.FaceCount(), 2);
  EXPECT_EQ(m_files.Read("victim.txt"), "keep me");
  EXPECT_EQ(TempFiles(), std::vector<std::string>{"QelTemp.stl"});
}

TEST_F(ZynTest, TemporaryDirectoryComesFromTempThenTmpdir) {
  ScratchDirectory tmpdir;
  const char* oldTmpdir = std::getenv("TMPDIR");
  const std::string savedTmpdir = oldTmpdir ? oldTmpdir : "";
  ::setenv("TMPDIR", tmpdir.Path().c_str(), 1);
  ::unsetenv("temp");
  EXPECT_EQ(WyrZyn::MeshToZyn(Row(1), m_files.Path("b.zyn"), ""), 1) << WyrZyn::GetError().GetString();
  EXPECT_EQ(tmpdir.Entries(), std::vector<std::string>{});

  ::setenv("temp", m_files.Path("absent").c_str(), 1);
  EXPECT_EQ(WyrZyn::MeshToZyn(Row(1), m_files.Path("c.zyn"), ""), 0);
  EXPECT_EQ(WyrZyn::GetError(), "Unable to create a temporary file in " + m_files.Path("absent"));
  if (oldTmpdir) ::setenv("TMPDIR", savedTmpdir.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

TEST_F(ZynTest, WithoutAWindowThePromptFailsWithAClearText) {
  ASSERT_EQ(WyrZyn::MeshToZyn(Row(1), m_files.Path("locked.zyn"), "pw"), 1);
  ON_Mesh mesh;
  EXPECT_EQ(WyrZyn::ZynToMesh(m_files.Path("locked.zyn"), mesh, "", 1, nullptr), 0);
  EXPECT_EQ(WyrZyn::GetError(), "A password is needed, but no window can be shown to ask for it.");
  EXPECT_EQ(TempFiles(), std::vector<std::string>{});
}

TEST_F(ZynTest, TheLibraryIsNotKeptLoadedBetweenCalls) {
  ASSERT_EQ(WyrZyn::MeshToZyn(Row(1), m_files.Path("a.zyn"), ""), 1);
  ON_Mesh mesh;
  ASSERT_EQ(WyrZyn::ZynToMesh(m_files.Path("a.zyn"), mesh, "", 0, nullptr), 1);
  const std::string maps = ScratchDirectory::ReadFile("/proc/self/maps");
  ASSERT_FALSE(maps.empty());
  EXPECT_EQ(maps.find("libZynToolkit.so"), std::string::npos);
}
