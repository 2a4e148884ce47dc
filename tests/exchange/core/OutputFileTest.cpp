// The output-file helper: what a save does to the target and to the folder around it.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FifoReader.h"
#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "WyrOutputFile.h"

namespace {

// Writes text through the helper and commits; the commit's result.
bool Save(const std::string& path, const std::string& text) {
  WyrOutputFile out(path);
  if (!out.IsOpen()) return false;
  EXPECT_TRUE(out.Write(text.data(), text.size()));
  return out.Commit();
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Runs body in a child process as user uid (primary group gid, also a member of group); the child's
// exit status, or -1 when it did not exit.
int RunAs(uid_t uid, gid_t gid, gid_t group, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {group};
    if (::setgroups(1, groups) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A folder every user may save in (the scratch folder itself is private).
std::string SharedFolder(const ScratchDirectory& dir) {
  const std::string folder = dir.Path("shared");
  EXPECT_EQ(::mkdir(folder.c_str(), 0777), 0);
  EXPECT_EQ(::chmod(folder.c_str(), 0777), 0);
  EXPECT_EQ(::chmod(dir.Path().c_str(), 0711), 0);
  return folder;
}

std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string("(none)") : std::string(value, static_cast<size_t>(size));
}

// An access control list in the kernel's attribute form: the owner, user 4242, the group, the mask
// and others.
std::string AccessList() {
  struct Entry {
    uint16_t tag, permissions;
    uint32_t id;
  };
  const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, 4242}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
  const uint32_t version = 2;
  std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
  bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
  return bytes;
}

// Sets the umask for one test.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
  ~UmaskScope() { ::umask(m_old); }

 private:
  mode_t m_old;
};

}  // namespace

TEST(OutputFileTest, NewAndReplacedFilesGetTheirModesAndNothingElseIsLeft) {
  ScratchDirectory dir;
  const UmaskScope umask(027);
  ASSERT_TRUE(Save(dir.Path("new.txt"), "new"));
  EXPECT_EQ(dir.Read("new.txt"), "new");
  EXPECT_EQ(ModeOf(dir.Path("new.txt")) & 07777, 0640u);

  dir.Write("old.txt", "old contents");
  ASSERT_EQ(::chmod(dir.Path("old.txt").c_str(), 0604), 0);
  ASSERT_TRUE(Save(dir.Path("old.txt"), "replaced"));
  EXPECT_EQ(dir.Read("old.txt"), "replaced");
  EXPECT_EQ(ModeOf(dir.Path("old.txt")) & 07777, 0604u);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"new.txt", "old.txt"}));
}

TEST(OutputFileTest, AnythingShortOfACommitLeavesTheTargetAlone) {
  ScratchDirectory dir;
  dir.Write("keep.txt", "old contents");
  {
    WyrOutputFile out(dir.Path("keep.txt"));
    ASSERT_TRUE(out.IsOpen());
    EXPECT_TRUE(out.IsSeekable());
    std::fputs("half of the new", out.Stream());
    EXPECT_EQ(dir.Read("keep.txt"), "old contents");
  }  // given up
  {
    WyrOutputFile out(dir.Path("keep.txt"));
    std::fputs("half of the new", out.Stream());
    out.Discard();
    EXPECT_FALSE(out.IsOpen());
    EXPECT_FALSE(out.Commit());
  }
  {
    WyrOutputFile out(dir.Path("fresh.txt"));
    std::fputs("never finished", out.Stream());
  }
  EXPECT_EQ(dir.Read("keep.txt"), "old contents");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"keep.txt"});
}

TEST(OutputFileTest, AFullDiskKeepsTheOldFile) {
  SmallFilesystem fs(64 * 1024);
  {
    std::FILE* old = std::fopen(fs.Path("model.txt").c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("the good old file", old);
    std::fclose(old);
  }
  const std::string big(256 * 1024, 'x');
  {
    const SmallFilesystem::Full full(fs);
    WyrOutputFile out(fs.Path("model.txt"));
    ASSERT_TRUE(out.IsOpen());
    out.Write(big.data(), big.size());
    EXPECT_FALSE(out.Commit());
  }
  EXPECT_EQ(ScratchDirectory::ReadFile(fs.Path("model.txt")), "the good old file");
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(fs.Path())) entries.push_back(entry.path().filename());
  EXPECT_EQ(entries, std::vector<std::string>{"model.txt"});
}

TEST(OutputFileTest, LinksAreFollowedAndStayLinks) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0700), 0);
  dir.Write("real/target.txt", "old");
  ASSERT_EQ(::symlink("real/target.txt", dir.Path("relative").c_str()), 0);
  ASSERT_EQ(::symlink(dir.Path("relative").c_str(), dir.Path("chain").c_str()), 0);
  ASSERT_EQ(::symlink("real/absent.txt", dir.Path("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("loop-b", dir.Path("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", dir.Path("loop-b").c_str()), 0);

  ASSERT_TRUE(Save(dir.Path("chain"), "through two links"));
  EXPECT_EQ(dir.Read("real/target.txt"), "through two links");
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.Path("chain"))));
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.Path("relative"))));

  ASSERT_TRUE(Save(dir.Path("dangling"), "made at the link's target"));
  EXPECT_EQ(dir.Read("real/absent.txt"), "made at the link's target");
  EXPECT_TRUE(S_ISLNK(ModeOf(dir.Path("dangling"))));

  EXPECT_FALSE(WyrOutputFile(dir.Path("loop-a")).IsOpen());
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"chain", "dangling", "loop-a", "loop-b", "real", "relative"}));
}

TEST(OutputFileTest, TargetsThatAreNoRegularFile) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir(dir.Path("folder").c_str(), 0700), 0);
  EXPECT_FALSE(WyrOutputFile(dir.Path("folder")).IsOpen());
  EXPECT_FALSE(WyrOutputFile(dir.Path("no/such/folder.txt")).IsOpen());
  EXPECT_FALSE(WyrOutputFile("").IsOpen());
  EXPECT_TRUE(S_ISDIR(ModeOf(dir.Path("folder"))));

  {
    FifoReader reader(dir.Path("pipe"));
    ASSERT_TRUE(reader.Made());
    WyrOutputFile out(dir.Path("pipe"));
    ASSERT_TRUE(out.IsOpen());
    EXPECT_FALSE(out.IsSeekable());
    std::fputs("down the pipe", out.Stream());
    EXPECT_TRUE(out.Commit());
    EXPECT_EQ(reader.Bytes(), "down the pipe");
    EXPECT_TRUE(S_ISFIFO(ModeOf(dir.Path("pipe"))));
  }

  if (!special_files::MakeNullDevice(dir.Path("null")) || !special_files::MakeFullDevice(dir.Path("full")))
    GTEST_SKIP() << "device nodes need root";
  EXPECT_TRUE(Save(dir.Path("null"), "gone"));
  EXPECT_FALSE(Save(dir.Path("full"), "no room"));
  ASSERT_EQ(::symlink(dir.Path("full").c_str(), dir.Path("link-to-full").c_str()), 0);
  EXPECT_FALSE(Save(dir.Path("link-to-full"), "no room"));
  EXPECT_TRUE(special_files::IsCharacterDevice(dir.Path("null")));
  EXPECT_TRUE(special_files::IsCharacterDevice(dir.Path("full")));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder", "full", "link-to-full", "null", "pipe"}));
}

TEST(OutputFileTest, ClosingACallersStreamReportsLostWrites) {
  ScratchDirectory dir;
  EXPECT_FALSE(WyrOutputFile::CloseStream(nullptr));
  std::FILE* fine = std::fopen(dir.Path("fine.txt").c_str(), "w");
  ASSERT_NE(fine, nullptr);
  std::fputs("text", fine);
  EXPECT_TRUE(WyrOutputFile::CloseStream(fine));
  if (!special_files::MakeFullDevice(dir.Path("full"))) GTEST_SKIP() << "device nodes need root";
  std::FILE* full = std::fopen(dir.Path("full").c_str(), "w");
  ASSERT_NE(full, nullptr);
  std::fputs("text", full);
  EXPECT_FALSE(WyrOutputFile::CloseStream(full));
}

TEST(OutputFileTest, AKilledSaveLeavesNeitherTheNewFileNorATemporaryOne) {
  for (const bool replacing : {true, false}) {
    SCOPED_TRACE(replacing ? "replacing a file" : "a new file");
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir(dir.Path("tmp").c_str(), 0700), 0);
    if (replacing) dir.Write("model.txt", "old contents");
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("TMPDIR", dir.Path("tmp").c_str(), 1);
      WyrOutputFile out(dir.Path("model.txt"));
      const std::string block(1 << 20, 'x');
      for (int i = 0; i < 4 && out.IsOpen(); ++i) out.Write(block.data(), block.size());
      std::fflush(out.Stream());
      ::kill(::getpid(), SIGKILL);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(dir.Entries(), replacing ? (std::vector<std::string>{"model.txt", "tmp"}) : std::vector<std::string>{"tmp"});
    if (replacing) { EXPECT_EQ(dir.Read("model.txt"), "old contents"); }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path("tmp")));
  }
}

TEST(OutputFileTest, NothingButTheTargetIsInItsFolderWhileSaving) {
  ScratchDirectory dir;
  dir.Write("model.txt", "old");
  WyrOutputFile out(dir.Path("model.txt"));
  ASSERT_TRUE(out.IsOpen());
  out.Write("new", 3);
  std::fflush(out.Stream());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"model.txt"});
  EXPECT_EQ(out.FolderPath(), std::filesystem::canonical(dir.Path()).string());
  EXPECT_TRUE(out.Commit());
  EXPECT_EQ(dir.Read("model.txt"), "new");
}

TEST(OutputFileTest, PathsUpToTheLongestTheSystemTakesAreSaved) {
  ScratchDirectory dir;
  std::string path = dir.Path();
  while (path.size() + 1 + 250 + 1 + 20 < 4095) {
    path += "/" + std::string(250, 'd');
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  }
  path += "/" + std::string(4095 - path.size() - 1, 'f');
  ASSERT_EQ(path.size(), 4095u);
  ASSERT_TRUE(Save(path, "new"));
  ASSERT_TRUE(Save(path, "replaced"));
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "replaced");
}

TEST(OutputFileTest, AReplacementKeepsOwnerGroupModeAndAttributes) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ScratchDirectory dir;
  dir.Write("shared.txt", "old");
  const std::string path = dir.Path("shared.txt");
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  ASSERT_EQ(::chmod(path.c_str(), 02664), 0);
  const bool attributes = ::setxattr(path.c_str(), "user.origin", "scanner", 7, 0) == 0;
  if (!attributes) { ASSERT_EQ(errno, ENOTSUP); }
  const std::string acl = AccessList();
  const bool acls = attributes && ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;

  ASSERT_TRUE(Save(path, "new"));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 02664u);
  if (!attributes) GTEST_SKIP() << "the file system keeps no user attributes";
  EXPECT_EQ(Attribute(path, "user.origin"), "scanner");
  if (acls) { EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl); }
}

TEST(OutputFileTest, AUserKeepsTheGroupHeBelongsToAndDropsSetIdBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  ScratchDirectory dir;
  const std::string path = SharedFolder(dir) + "/shared.txt";
  dir.Write("shared/shared.txt", "old");
  ASSERT_EQ(::chown(path.c_str(), 4001, 5000), 0);
  ASSERT_EQ(::chmod(path.c_str(), 06666), 0);
  EXPECT_EQ(RunAs(4000, 4000, 5000, [&] { return Save(path, "new") ? 0 : 1; }), 0);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "new");
  EXPECT_EQ(st.st_uid, 4000u);  // a user cannot give a file away
  EXPECT_EQ(st.st_gid, 5000u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
}

TEST(OutputFileTest, AReadOnlyFileIsNotReplaced) {
  struct Case {
    const char* name;
    uid_t owner;
    mode_t mode;
    uid_t saver;  // 0: this process
  };
  const Case cases[] = {
      {"no write bit, saved by its owner", 0, 0444, 0},
      {"no write bit, saved by root", 4001, 0444, 0},
      {"another user's file", 4001, 0644, 4000},
  };
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users need root";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = SharedFolder(dir) + "/notes.txt";
    dir.Write("shared/notes.txt", "old");
    ASSERT_EQ(::chown(path.c_str(), c.owner, 4002), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const auto refused = [&] {
      WyrOutputFile out(path);
      return !out.IsOpen() && out.Refusal() == path + " is read-only" ? 0 : 1;
    };
    EXPECT_EQ(c.saver ? RunAs(c.saver, c.saver, c.saver, refused) : refused(), 0);
    EXPECT_EQ(ScratchDirectory::ReadFile(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"shared"});
  }
}

TEST(OutputFileTest, TwoFilesAreCommittedTogetherOrNotAtAll) {
  ScratchDirectory dir;
  dir.Write("model.mtl", "old materials");
  dir.Write("model.obj", "old model");
  {
    WyrOutputFile materials(dir.Path("model.mtl")), model(dir.Path("model.obj"));
    materials.Write("new materials", 13);
    model.Write("new model", 9);
    EXPECT_TRUE(WyrOutputFile::CommitTogether(materials, model));
  }
  EXPECT_EQ(dir.Read("model.mtl"), "new materials");
  EXPECT_EQ(dir.Read("model.obj"), "new model");

  // The second rename fails (its name became a folder meanwhile): the first target gets its old
  // file back, a first target that did not exist before is gone again.
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "first target existed" : "first target is new");
    ScratchDirectory other;
    if (existed) other.Write("model.mtl", "old materials");
    WyrOutputFile materials(other.Path("model.mtl")), model(other.Path("model.obj"));
    materials.Write("newer materials", 15);
    model.Write("newer model", 11);
    ASSERT_EQ(::mkdir(other.Path("model.obj").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(other.Path("model.obj/inside").c_str(), 0700), 0);
    EXPECT_FALSE(WyrOutputFile::CommitTogether(materials, model));
    EXPECT_EQ(other.Entries(), existed ? (std::vector<std::string>{"model.mtl", "model.obj"}) : std::vector<std::string>{"model.obj"});
    if (existed) { EXPECT_EQ(other.Read("model.mtl"), "old materials"); }
  }
}
