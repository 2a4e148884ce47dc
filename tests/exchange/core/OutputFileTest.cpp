// The output-file helper: what a save does to the target and to the folder around it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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
