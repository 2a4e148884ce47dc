#include "ZynTargetFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace zyn {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links
constexpr int kNameAttempts = 100;

void (*g_examinedHook)() = nullptr;

void Examined() {
  if (g_examinedHook) g_examinedHook();
}

// The name that reaches the very file a descriptor holds, whatever its names are now.
std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The kernel follows a link in a sticky folder anyone may write to only for the link's owner or
// when the folder's owner owns the link (fs.protected_symlinks); a link we follow ourselves obeys
// the same rule.
bool MayFollow(const std::string& link, const struct stat& linkStat) {
  std::ifstream setting("/proc/sys/fs/protected_symlinks");
  int enforced = 1;
  if (setting >> enforced && enforced == 0) return true;
  struct stat folder;
  if (::stat(DirectoryOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

// Follows a chain of links that ends nowhere to the name the new file gets. False when the chain
// is too long, unreadable or may not be followed.
bool FollowDanglingLinks(std::string& path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return true;
    if (!MayFollow(path, st)) return false;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return false;
    const std::string next(target, static_cast<size_t>(length));
    path = next[0] == '/' ? next : DirectoryOf(path) + "/" + next;
  }
  return false;
}

// A hidden name for the new file until it is renamed over the target.
std::string TemporaryName() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes))
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(std::rand());  // O_EXCL does the rest
  std::string name = ".ZynToolkit-";
  for (unsigned char b : bytes) name += kAlphabet[b % (sizeof kAlphabet - 1)];
  return name;
}

bool TmpfileUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == ENOSYS || error == EINVAL;
}

}  // namespace

TargetFile::~TargetFile() {
  if (!m_temporary.empty()) ::unlinkat(m_folder.get(), m_temporary.c_str(), 0);
}

bool TargetFile::Open(const std::string& path) {
  if (path.empty()) return false;
  // The one look-up of the name: the kernel follows its links, and everything after works from
  // what it found.
  FileDescriptor found(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!found.valid()) return errno == ENOENT && OpenNew(path);
  struct stat st;
  if (::fstat(found.get(), &st) != 0) return false;
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return OpenInPlace(found.get(), false);
  if (!S_ISREG(st.st_mode)) return false;
  if (st.st_nlink == 0) return OpenInPlace(found.get(), true);
  return OpenReplacement(found.get(), st.st_mode & 07777);
}

bool TargetFile::OpenInPlace(int found, bool empty) {
  Examined();
  m_fd = FileDescriptor(::open(DescriptorPath(found).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  struct stat examined, opened;
  if (!m_fd.valid() || ::fstat(found, &examined) != 0 || ::fstat(m_fd.get(), &opened) != 0 ||
      !SameFile(examined, opened))
    return false;
  if (empty && ::ftruncate(m_fd.get(), 0) != 0) return false;
  m_inPlace = true;
  return true;
}

bool TargetFile::OpenReplacement(int found, unsigned mode) {
  Examined();
  // The folder and name the file has now, checked against the file itself.
  char where[PATH_MAX];
  const ssize_t length = ::readlink(DescriptorPath(found).c_str(), where, sizeof where);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof where || where[0] != '/') return false;
  const std::string path(where, static_cast<size_t>(length));
  m_folder = FileDescriptor(::open(DirectoryOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  m_name = BaseNameOf(path);
  struct stat held, named;
  if (!m_folder.valid() || ::fstat(found, &held) != 0 ||
      ::fstatat(m_folder.get(), m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(held, named))
    return false;
  return OpenTemporary(true, mode);
}

bool TargetFile::OpenNew(const std::string& path) {
  std::string target = path;
  if (!FollowDanglingLinks(target)) return false;
  m_folder = FileDescriptor(::open(DirectoryOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  m_name = BaseNameOf(target);
  if (!m_folder.valid() || m_name.empty()) return false;
  Examined();
  return OpenTemporary(false, 0);
}

bool TargetFile::OpenTemporary(bool replacing, unsigned mode) {
  // A new file is created with 0666 so that the umask (and a default ACL) apply as for any new
  // file; a replacement starts private and takes the old file's bits before anything is written.
  const mode_t createMode = replacing ? 0600 : 0666;
  m_fd = FileDescriptor(::openat(m_folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode));
  for (int attempt = 0; !m_fd.valid() && TmpfileUnsupported(errno) && attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName();
    m_fd = FileDescriptor(
        ::openat(m_folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
    if (m_fd.valid()) m_temporary = name;
    else if (errno == EEXIST) errno = EOPNOTSUPP;  // another name
  }
  return m_fd.valid() && (!replacing || ::fchmod(m_fd.get(), static_cast<mode_t>(mode)) == 0);
}

bool TargetFile::NameTemporary() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName();
    if (::linkat(AT_FDCWD, DescriptorPath(m_fd.get()).c_str(), m_folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      m_temporary = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TargetFile::Write(const uint8_t* data, size_t size) { return m_fd.valid() && WriteAll(m_fd.get(), data, size); }

bool TargetFile::Commit() {
  if (m_inPlace) return m_fd.Close();
  // The data must be on the disk before a name points at it, or a crash could leave an empty file.
  if (!m_fd.valid() || ::fsync(m_fd.get()) != 0 || (m_temporary.empty() && !NameTemporary()) || !m_fd.Close() ||
      ::renameat(m_folder.get(), m_temporary.c_str(), m_folder.get(), m_name.c_str()) != 0)
    return false;
  m_temporary.clear();
  FileDescriptor folder(::openat(m_folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());  // best effort: the rename itself is done
  return true;
}

bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size) {
  TargetFile target;
  return target.Open(path) && target.Write(data, size) && target.Commit();
}

void SetTargetExaminedHookForTesting(void (*hook)()) { g_examinedHook = hook; }

}  // namespace zyn
