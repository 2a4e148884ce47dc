// The output-file helper when the name it was given changes while it works: a symbolic link swapped
// right after the helper first looked the path up. The swap is made from inside the helper's own
// lookup (this program puts itself in front of the C library's stat, lstat and open), so the race is
// lost every time, not once in a while.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <functional>
#include <string>

#include "FifoReader.h"
#include "ScratchDirectory.h"
#include "WyrOutputFile.h"

namespace {

std::string g_watched;
std::function<void()> g_afterFirstLookup;

// Runs the armed action once, right after the first lookup of the watched path.
void LookedUp(const char* path) {
  if (!g_afterFirstLookup || !path || g_watched != path) return;
  const std::function<void()> action = std::move(g_afterFirstLookup);
  g_afterFirstLookup = nullptr;
  action();
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int stat(const char* path, struct stat* status) {
  static const auto next = Next<int (*)(const char*, struct stat*)>("stat");
  const int result = next(path, status);
  LookedUp(path);
  return result;
}

extern "C" int lstat(const char* path, struct stat* status) {
  static const auto next = Next<int (*)(const char*, struct stat*)>("lstat");
  const int result = next(path, status);
  LookedUp(path);
  return result;
}

extern "C" int open(const char* path, int flags, ...) {
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const int result = next(path, flags, mode);
  LookedUp(path);
  return result;
}

namespace {

// Points the link at path to target, replacing it.
void Relink(const std::string& target, const std::string& path) {
  const std::string fresh = path + ".new";
  ASSERT_EQ(::symlink(target.c_str(), fresh.c_str()), 0);
  ASSERT_EQ(::rename(fresh.c_str(), path.c_str()), 0);
}

// Saves text to path while the link at path is swapped to swappedTo after the first lookup.
bool SaveWhileSwapping(const std::string& path, const std::string& swappedTo, const std::string& text) {
  g_watched = path;
  g_afterFirstLookup = [&] { Relink(swappedTo, path); };
  WyrOutputFile out(path);
  g_afterFirstLookup = nullptr;
  return out.IsOpen() && out.Write(text.data(), text.size()) && out.Commit();
}

}  // namespace

TEST(SaveRaceTest, ALinkToAPipeSwappedToARegularFileNeverWritesIntoIt) {
  ScratchDirectory dir;
  dir.Write("notes.txt", "the victim's own notes, every line of them");
  FifoReader reader(dir.Path("pipe"));
  ASSERT_TRUE(reader.Made());
  ASSERT_EQ(::symlink(dir.Path("pipe").c_str(), dir.Path("out").c_str()), 0);

  EXPECT_TRUE(SaveWhileSwapping(dir.Path("out"), dir.Path("notes.txt"), "MODEL"));
  EXPECT_EQ(reader.Bytes(), "MODEL");  // where the link pointed when the save began
  EXPECT_EQ(dir.Read("notes.txt"), "the victim's own notes, every line of them");
}

TEST(SaveRaceTest, ALinkSwappedToAnotherFolderDoesNotMoveTheSave) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir(dir.Path("mine").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.Path("theirs").c_str(), 0700), 0);
  dir.Write("mine/model.txt", "old");
  dir.Write("theirs/model.txt", "not to be touched");
  ASSERT_EQ(::symlink("mine/model.txt", dir.Path("out").c_str()), 0);

  EXPECT_TRUE(SaveWhileSwapping(dir.Path("out"), "theirs/model.txt", "new"));
  EXPECT_EQ(dir.Read("mine/model.txt"), "new");
  EXPECT_EQ(dir.Read("theirs/model.txt"), "not to be touched");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"mine", "out", "theirs"}));
}
