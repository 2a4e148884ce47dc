#pragma once
// A folder whose filesystem is full after a few kilobytes, for tests of saving on a full disk: a small
// tmpfs mounted on it when the process may mount one (root, outside a locked-down container), else a
// plain folder with the process's file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored) in force while a
// SmallFilesystem::Full object lives. Either way a write that grows a file past the size fails.
//
// Also makes the special files a test needs in its own folder, never on the machine's /dev.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ScratchDirectory.h"

class SmallFilesystem {
 public:
  explicit SmallFilesystem(size_t bytes) : m_bytes(bytes), m_folder(m_scratch.Path("small")) {
    ::mkdir(m_folder.c_str(), 0700);
    // WYR_TEST_NO_MOUNT=1 tries the file-size limit where mounting works too.
    const char* noMount = std::getenv("WYR_TEST_NO_MOUNT");
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    m_mounted = !(noMount && *noMount == '1') &&
                ::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str()) == 0;
  }
  ~SmallFilesystem() {
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
  }
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  bool Mounted() const { return m_mounted; }
  const std::string& Path() const { return m_folder; }
  std::string Path(const std::string& name) const { return m_folder + "/" + name; }

  // While it lives, files cannot grow past the size (a mounted filesystem is full by itself).
  class Full {
   public:
    explicit Full(const SmallFilesystem& fs) : m_limited(!fs.m_mounted) {
      if (!m_limited) return;
      ::getrlimit(RLIMIT_FSIZE, &m_saved);
      m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = m_saved;
      limit.rlim_cur = static_cast<rlim_t>(fs.m_bytes);
      EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~Full() {
      if (!m_limited) return;
      ::setrlimit(RLIMIT_FSIZE, &m_saved);
      ::signal(SIGXFSZ, m_oldHandler);
    }
    Full(const Full&) = delete;
    Full& operator=(const Full&) = delete;

   private:
    bool m_limited;
    struct rlimit m_saved = {};
    sighandler_t m_oldHandler = SIG_DFL;
  };

 private:
  ScratchDirectory m_scratch;
  size_t m_bytes;
  std::string m_folder;
  bool m_mounted = false;
};

namespace special_files {

// A character device node like the machine's /dev/null (1, 3) or /dev/full (1, 7), made at path.
// Tests run as root in CI; elsewhere the node cannot be made and the caller skips.
inline bool MakeCharacterDevice(const std::string& path, unsigned minor) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}
inline bool MakeNullDevice(const std::string& path) { return MakeCharacterDevice(path, 3); }
inline bool MakeFullDevice(const std::string& path) { return MakeCharacterDevice(path, 7); }

inline bool IsCharacterDevice(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A full device in the folder (made on the first call), for tests that a device taking no bytes fails
// a write. Tests run as root in CI; where no node can be made the test fails saying so.
inline std::string FullDeviceIn(const std::string& folder) {
  const std::string path = folder + "/full";
  if (!IsCharacterDevice(path) && !MakeFullDevice(path))
    ADD_FAILURE() << "cannot make a device node in " << folder << ": tests run as root";
  return path;
}

}  // namespace special_files
