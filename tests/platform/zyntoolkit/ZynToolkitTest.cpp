// The Zyn library's C interface on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "FifoReader.h"
#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "StlTestFiles.h"
#include "ZynTargetFile.h"
#include "ZynToolkit.h"

namespace {

struct Conversion {
  int result;
  std::string reason;
};

Conversion Convert(const std::string& source, const std::string& target, const char* sourcePassword,
                   const char* targetPassword) {
  char reason[ZYN_REASON_SIZE] = "untouched";
  const int result = ConvertFile(source.c_str(), target.c_str(), sourcePassword, targetPassword, reason);
  return {result, result ? "" : reason};
}

// A link swapped for one to another file while a save runs: made beside it, renamed over it.
std::string g_swappedLink;
std::string g_newLinkTarget;

void SwapLink() {
  const std::string fresh = g_swappedLink + ".swap";
  if (::symlink(g_newLinkTarget.c_str(), fresh.c_str()) != 0 || ::rename(fresh.c_str(), g_swappedLink.c_str()) != 0)
    ADD_FAILURE() << "cannot swap " << g_swappedLink;
}

}  // namespace

TEST(ZynToolkitTest, RoundTripsKeepTheFacetBytes) {
  struct Case {
    const char* name;
    std::string stl;
    const char* password;
    std::string expected;  // the STL read back
  } cases[] = {
      {"no password", BinaryStl(TriangleRow(5)), "", BinaryStl(TriangleRow(5))},
      {"password", BinaryStl(TriangleRow(5)), "s3cret", BinaryStl(TriangleRow(5))},
      {"UTF-8 password", BinaryStl(TriangleRow(2)), "p\xC3\xA4sswort", BinaryStl(TriangleRow(2))},
      {"no facets", BinaryStl({}), "pw", BinaryStl({})},
      {"bytes after the facets are dropped", BinaryStl(TriangleRow(3)) + "junk", "", BinaryStl(TriangleRow(3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.Write("in.stl", c.stl);
    Conversion written = Convert(dir.Path("in.stl"), dir.Path("mesh.zyn"), "", c.password);
    ASSERT_EQ(written.result, 1) << written.reason;
    Conversion read = Convert(dir.Path("mesh.zyn"), dir.Path("out.stl"), c.password, "");
    ASSERT_EQ(read.result, 1) << read.reason;
    EXPECT_EQ(dir.Read("out.stl"), c.expected);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.stl", "mesh.zyn", "out.stl"}));
  }
}

TEST(ZynToolkitTest, FailuresGiveAReasonAndLeaveTheTargetAlone) {
  ScratchDirectory dir;
  dir.Write("mesh.stl", BinaryStl(TriangleRow(4)));
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("open.zyn"), "", "").result, 1);
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("locked.zyn"), "", "right").result, 1);
  dir.Write("text.stl", "solid x\n  facet normal 0 0 1\nendsolid x\n");
  dir.Write("short.stl", BinaryStl(TriangleRow(4), "t", 5));
  const std::string locked = dir.Read("locked.zyn");
  dir.Write("truncated.zyn", locked.substr(0, locked.size() - 1));
  std::string newer = dir.Read("open.zyn");
  newer[8] = 2;
  dir.Write("newer.zyn", newer);
  dir.Write("target.stl", "old target");

  struct Case {
    const char* source;
    const char* password;
    const char* target;
    const char* reason;
  } cases[] = {
      {"locked.zyn", "", "target.stl", "The Zyn file is protected by a password."},
      {"locked.zyn", "wrong", "target.stl", "The password is wrong."},
      {"locked.zyn", "Right", "target.stl", "The password is wrong."},
      {"truncated.zyn", "right", "target.stl", "The Zyn file is damaged."},
      {"newer.zyn", "", "target.stl", "The Zyn file was written by a newer version of the Zyn toolkit."},
      {"missing.zyn", "", "target.stl", "The source file cannot be read."},
      {"text.stl", "", "target.stl", "The source file is neither a Zyn file nor a binary STL file."},
      {"short.stl", "", "target.stl", "The source file is neither a Zyn file nor a binary STL file."},
      {"open.zyn", "", "no/such/dir/out.stl", "The target file cannot be written."},
      {"open.zyn", "", "", "A file name is missing."},
  };
  const std::vector<std::string> before = dir.Entries();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    const std::string target = *c.target ? dir.Path(c.target) : "";
    Conversion result = Convert(dir.Path(c.source), target, c.password, "");
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(dir.Read("target.stl"), "old target");
    EXPECT_EQ(dir.Entries(), before);
  }
  // A null target password asks for an STL file: an STL source is not turned into a Zyn file.
  Conversion stlAsZyn = Convert(dir.Path("mesh.stl"), dir.Path("target.stl"), "pw", nullptr);
  EXPECT_EQ(stlAsZyn.result, 0);
  EXPECT_EQ(stlAsZyn.reason, "The file is not a Zyn file.");
  EXPECT_EQ(dir.Read("target.stl"), "old target");
  EXPECT_EQ(Convert(dir.Path("open.zyn"), dir.Path("target.stl"), "", nullptr).result, 1);
  EXPECT_EQ(dir.Read("target.stl"), BinaryStl(TriangleRow(4)));
}

TEST(ZynToolkitTest, TargetsAreFollowedOrWrittenInPlaceNeverReplacedByAPlainFile) {
  ScratchDirectory dir;
  dir.Write("mesh.stl", BinaryStl(TriangleRow(3)));
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("plain.zyn"), "", "").result, 1);
  const std::string zyn = dir.Read("plain.zyn");
  ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0700), 0);
  dir.Write("real/old.zyn", "old");
  ASSERT_EQ(::symlink("real/old.zyn", dir.Path("link.zyn").c_str()), 0);
  ASSERT_EQ(::symlink("real/new.zyn", dir.Path("dangling.zyn").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.Path("folder.zyn").c_str(), 0700), 0);

  EXPECT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("link.zyn"), "", "").result, 1);
  EXPECT_EQ(dir.Read("real/old.zyn"), zyn);
  EXPECT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("dangling.zyn"), "", "").result, 1);
  EXPECT_EQ(dir.Read("real/new.zyn"), zyn);
  struct stat st;
  for (const char* link : {"link.zyn", "dangling.zyn"}) {
    ASSERT_EQ(::lstat(dir.Path(link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  EXPECT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("folder.zyn"), "", "").reason, "The target file cannot be written.");
  ASSERT_EQ(::lstat(dir.Path("folder.zyn").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  {
    FifoReader reader(dir.Path("pipe.zyn"));
    ASSERT_TRUE(reader.Made());
    EXPECT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("pipe.zyn"), "", "").result, 1);
    EXPECT_EQ(reader.Bytes(), zyn);
  }
  if (!special_files::MakeNullDevice(dir.Path("null")) || !special_files::MakeFullDevice(dir.Path("full")))
    GTEST_SKIP() << "device nodes need root";
  EXPECT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("null"), "", "").result, 1);
  EXPECT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("full"), "", "").reason, "The target file cannot be written.");
  EXPECT_TRUE(special_files::IsCharacterDevice(dir.Path("null")));
  EXPECT_TRUE(special_files::IsCharacterDevice(dir.Path("full")));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dangling.zyn", "folder.zyn", "full", "link.zyn", "mesh.stl",
                                                     "null", "pipe.zyn", "plain.zyn", "real"}));
}

TEST(ZynToolkitTest, ALinkSwappedOnceTheTargetIsExaminedCannotRedirectTheWrite) {
  // Another user's notes, longer than the model: writing the model over their start would keep
  // their tail. The link first leads to the FIFO or file the user named, then to the notes.
  const std::string notes(4000, 'n');
  const std::string model = "the new model";
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a link to a FIFO" : "a link to a file");
    ScratchDirectory dir;
    dir.Write("notes.txt", notes);
    std::unique_ptr<FifoReader> reader;
    if (fifo) {
      reader.reset(new FifoReader(dir.Path("named")));
      ASSERT_TRUE(reader->Made());
    } else {
      dir.Write("named", "old model");
    }
    ASSERT_EQ(::symlink("named", dir.Path("link.zyn").c_str()), 0);
    g_swappedLink = dir.Path("link.zyn");
    g_newLinkTarget = "notes.txt";
    zyn::SetTargetExaminedHookForTesting(&SwapLink);
    const bool written = zyn::WriteFileAtomically(dir.Path("link.zyn"), reinterpret_cast<const uint8_t*>(model.data()),
                                                  model.size());
    zyn::SetTargetExaminedHookForTesting(nullptr);
    EXPECT_TRUE(written);
    EXPECT_TRUE(dir.Read("notes.txt") == notes) << "the model went into the notes";
    EXPECT_EQ(fifo ? reader->Bytes() : dir.Read("named"), model);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.zyn", "named", "notes.txt"}));
  }
}

TEST(ZynToolkitTest, AKeyCostBeyondOursIsDamageFoundBeforeAnyWork) {
  ScratchDirectory dir;
  dir.Write("mesh.stl", BinaryStl(TriangleRow(2)));
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("locked.zyn"), "", "right").result, 1);
  const std::string locked = dir.Read("locked.zyn");
  // The header with another Argon2id cost and its check sum made to fit: what a crafted file holds.
  const auto withCost = [&](uint32_t passes, uint64_t memory) {
    std::string bytes = locked;
    for (int i = 0; i < 4; ++i) bytes[36 + i] = static_cast<char>(passes >> (8 * i));
    for (int i = 0; i < 8; ++i) bytes[40 + i] = static_cast<char>(memory >> (8 * i));
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), 108));
    for (int i = 0; i < 4; ++i) bytes[108 + i] = static_cast<char>(crc >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* name;
    uint32_t passes;
    uint64_t memory;
  } cases[] = {
      {"ten passes over a gigabyte", 10, uint64_t{1} << 30},
      {"one pass more than allowed", 4, uint64_t{64} << 20},
      {"a byte more memory than allowed", 3, (uint64_t{64} << 20) + 1},
      {"no pass", 0, 8192},
      {"less memory than Argon2id takes", 1, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("crafted.zyn", withCost(c.passes, c.memory));
    const auto start = std::chrono::steady_clock::now();
    const Conversion read = Convert(dir.Path("crafted.zyn"), dir.Path("out.stl"), "right", nullptr);
    EXPECT_EQ(IsPasswordValid(dir.Path("crafted.zyn").c_str(), "right"), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(read.reason, "The Zyn file is damaged.");
    EXPECT_LT(seconds, 0.1);  // refused from the header: no key is derived
  }
  // The largest cost allowed is still read (and a wrong password told apart from damage).
  dir.Write("crafted.zyn", withCost(3, uint64_t{64} << 20));
  EXPECT_EQ(Convert(dir.Path("crafted.zyn"), dir.Path("out.stl"), "wrong", nullptr).reason, "The password is wrong.");
}

TEST(ZynToolkitTest, NullPointersAreRefusedNotFollowed) {
  char reason[ZYN_REASON_SIZE] = {};
  EXPECT_EQ(ConvertFile(nullptr, nullptr, nullptr, nullptr, reason), 0);
  EXPECT_STREQ(reason, "A file name is missing.");
  EXPECT_EQ(ConvertFile(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(IsPasswordValid(nullptr, nullptr), 0);
}

TEST(ZynToolkitTest, PasswordCheckAnswersForEveryKindOfFile) {
  ScratchDirectory dir;
  dir.Write("mesh.stl", BinaryStl(TriangleRow(2)));
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("open.zyn"), "", "").result, 1);
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("locked.zyn"), "", "right").result, 1);
  std::string damaged = dir.Read("locked.zyn");
  damaged[50] ^= 1;  // the salt: the header's check fails
  dir.Write("damaged.zyn", damaged);
  struct Case {
    const char* file;
    const char* password;
    int valid;
  } cases[] = {
      {"open.zyn", "", 1},        {"open.zyn", "anything", 1}, {"locked.zyn", "right", 1},
      {"locked.zyn", "wrong", 0}, {"locked.zyn", "", 0},       {"locked.zyn", nullptr, 0},
      {"damaged.zyn", "right", 0}, {"mesh.stl", "", 0},        {"missing.zyn", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + (c.password ? c.password : "(null)"));
    EXPECT_EQ(IsPasswordValid(dir.Path(c.file).c_str(), c.password) != 0, c.valid != 0);
  }
}

TEST(ZynToolkitTest, ReplacedFilesKeepTheirMode) {
  ScratchDirectory dir;
  dir.Write("mesh.stl", BinaryStl(TriangleRow(2)));
  ASSERT_EQ(Convert(dir.Path("mesh.stl"), dir.Path("mesh.zyn"), "", "").result, 1);
  dir.Write("private.stl", "");
  ASSERT_EQ(::chmod(dir.Path("private.stl").c_str(), 0600), 0);
  ASSERT_EQ(Convert(dir.Path("mesh.zyn"), dir.Path("private.stl"), "", "").result, 1);
  struct stat st;
  ASSERT_EQ(::stat(dir.Path("private.stl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Read("private.stl"), BinaryStl(TriangleRow(2)));
}
