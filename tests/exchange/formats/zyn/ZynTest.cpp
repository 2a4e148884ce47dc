// Zyn files through the real Zyn library, and the failures around it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "WyrZyn.h"
#include "ZynTestFixture.h"

namespace {

// Counts where the bytes (given xor-ed with 0x5A, so that the pattern itself is not found) lie in
// the process's writable memory other than the stack: the heap, including memory already given
// back to it, and anonymous mappings.
int CountInMemory(const std::string& masked) {
  std::ifstream maps("/proc/self/maps");
  const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  std::string line;
  int found = 0;
  while (mem >= 0 && std::getline(maps, line)) {
    unsigned long start = 0, end = 0;
    char perms[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &start, &end, perms) != 3 || perms[0] != 'r' || perms[1] != 'w' ||
        line.find("[stack") != std::string::npos)
      continue;
    std::vector<char> bytes(end - start);
    if (::pread(mem, bytes.data(), bytes.size(), static_cast<off_t>(start)) != static_cast<ssize_t>(bytes.size()))
      continue;
    for (char& b : bytes) b = static_cast<char>(b ^ 0x5A);
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), masked.begin(), masked.end())) != bytes.end(); ++at)
      ++found;
  }
  if (mem >= 0) ::close(mem);
  return found;
}

// An environment variable set for a scope, restored on every way out.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (m_old) ::setenv(m_name, m_old->c_str(), 1);
    else ::unsetenv(m_name);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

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

TEST_F(ZynTest, TheMeshInTheClearNeverGetsANameInAnyFolder) {
  // Every place a temporary file could go: none is used, not even when it does not exist.
  ScratchDirectory tmpdir;
  const ScopedVariable tmpdirVariable("TMPDIR", tmpdir.Path());
  for (const std::string& temp : {m_temp.Path(), m_files.Path("absent")}) {
    SCOPED_TRACE(temp);
    ::setenv("temp", temp.c_str(), 1);
    ASSERT_EQ(WyrZyn::MeshToZyn(Row(2), m_files.Path("b.zyn"), "pw"), 1) << WyrZyn::GetError().GetString();
    ON_Mesh mesh;
    ASSERT_EQ(WyrZyn::ZynToMesh(m_files.Path("b.zyn"), mesh, "pw", 0, nullptr), 1) << WyrZyn::GetError().GetString();
    EXPECT_EQ(mesh.FaceCount(), 2);
    EXPECT_EQ(m_temp.Entries(), std::vector<std::string>{});
    EXPECT_EQ(tmpdir.Entries(), std::vector<std::string>{});
    EXPECT_EQ(m_files.Entries(), std::vector<std::string>{"b.zyn"});
  }
}

TEST_F(ZynTest, AKilledSaveOrOpenLeavesNoPlaintextAndNoPartialFile) {
  // A child saves and opens a protected file over and over and is killed at moments spread over
  // its work; each time the temporary folders and the target's folder are looked at.
  const ON_Mesh mesh = Row(60000);
  const std::string target = m_files.Path("model.zyn");
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        ON_Mesh read;
        if (!WyrZyn::MeshToZyn(mesh, target, "pw") || !WyrZyn::ZynToMesh(target, read, "pw", 0, nullptr)) ::_exit(1);
      }
    }
    ::usleep(static_cast<useconds_t>(60000 + 45000 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    // Replacing a file needs a name for the new one for the two calls between naming it and
    // renaming it over the target; a kill there (likelier on a loaded machine) leaves that whole,
    // finished file, but never a part of one.
    for (const std::string& name : m_files.Entries()) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(name == "model.zyn" || name.rfind(".ZynToolkit-", 0) == 0);
      ON_Mesh read;
      EXPECT_EQ(WyrZyn::ZynToMesh(m_files.Path(name), read, "pw", 0, nullptr), 1) << WyrZyn::GetError().GetString();
      EXPECT_EQ(read.FaceCount(), mesh.FaceCount());
      if (name != "model.zyn") ::unlink(m_files.Path(name).c_str());
    }
  }
}

TEST_F(ZynTest, NoCopyOfThePasswordOutlivesTheCall) {
  // A long password made at run time; after the calls, the caller wipes its own copy and no other
  // may be left anywhere (a copy given back unwiped keeps its bytes past the allocator's
  // bookkeeping at its start: the pattern is the password's tail).
  std::string secret;
  for (int i = 0; i < 120; ++i) secret += static_cast<char>('!' + (i * 37 + 11) % 90);
  std::string masked = secret.substr(32);
  for (char& b : masked) b = static_cast<char>(b ^ 0x5A);
  {
    CString password(secret.c_str());
    explicit_bzero(&secret[0], secret.size());
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Row(2));
    ASSERT_EQ(WyrZyn::MeshToZyn(meshes, m_files.Path("locked.zyn"), password), 1);
    ASSERT_EQ(WyrZyn::ZynToMesh(m_files.Path("locked.zyn"), meshes, password, 0, nullptr), 1);
    ASSERT_EQ(CountInMemory(masked), 1);  // the caller's own copy: the search works
    password.Wipe();
  }
  EXPECT_EQ(CountInMemory(masked), 0);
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
