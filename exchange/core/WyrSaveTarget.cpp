#include "WyrSaveTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The path the kernel knows for an open descriptor; empty when it cannot tell.
std::string PathOf(int fd) {
  char path[PATH_MAX];
  const ssize_t length = ::readlink(DescriptorPath(fd).c_str(), path, sizeof path);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path || path[0] != '/') return std::string();
  return std::string(path, static_cast<size_t>(length));
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The kernel's protected-symlinks setting; on when it cannot be read.
bool SymlinksProtected() {
  std::FILE* setting = std::fopen("/proc/sys/fs/protected_symlinks", "re");
  if (!setting) return true;
  const int value = std::fgetc(setting);
  std::fclose(setting);
  return value != '0';
}

// The kernel's rule for following a link by hand: in a sticky folder anyone may write to, only a link
// of the follower's own or of the folder's owner is followed.
bool MayFollow(int folder, const std::string& name) {
  if (!SymlinksProtected()) return true;
  struct stat directory, link;
  if (::fstat(folder, &directory) != 0 || ::fstatat(folder, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const bool shared = (directory.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  if (!shared || link.st_uid == ::geteuid() || link.st_uid == directory.st_uid) return true;
  errno = EACCES;
  return false;
}

void CloseDescriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

WyrSaveTarget::WyrSaveTarget(const char* path, bool openDirect) : m_openDirect(openDirect) {
  if (path && *path && Resolve(path)) return;
  m_kind = Kind::Refused;
}

WyrSaveTarget::~WyrSaveTarget() {
  CloseDescriptor(m_direct);
  CloseDescriptor(m_folder);
  CloseDescriptor(m_existing);
}

std::string WyrSaveTarget::FolderBeside(const char* path, bool& direct) {
  const WyrSaveTarget target(path, false);
  direct = target.m_kind == Kind::Direct;
  return direct ? std::string() : target.m_folderPath;
}

int WyrSaveTarget::TakeDirect() {
  const int fd = m_direct;
  m_direct = -1;
  return fd;
}

std::string WyrSaveTarget::ExistingPath() const { return m_existing >= 0 ? DescriptorPath(m_existing) : std::string(); }

bool WyrSaveTarget::Resolve(const std::string& start) {
  std::string path = start;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    // The kernel follows every link on the way, under its own rules, and the name is not looked
    // up again: what happens next is decided on this descriptor.
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd >= 0) return TakeExisting(fd);
    if (errno != ENOENT) return false;
    // Nothing at the end of the chain: a new file, or a dangling link to follow by hand.
    const std::string name = BaseNameOf(path);
    if (name.empty() || name == "." || name == ".." || !OpenFolder(DirectoryOf(path))) return false;
    char link[PATH_MAX];
    const ssize_t length = ::readlinkat(m_folder, name.c_str(), link, sizeof link);
    if (length < 0) {
      if (errno != ENOENT) return false;  // something appeared there meanwhile
      m_name = name;
      m_kind = Kind::Regular;
      return true;
    }
    if (length == 0 || static_cast<size_t>(length) >= sizeof link || !MayFollow(m_folder, name)) return false;
    CloseDescriptor(m_folder);
    m_folderPath.clear();
    const std::string next(link, static_cast<size_t>(length));
    path = next[0] == '/' ? next : DirectoryOf(path) + "/" + next;
  }
  errno = ELOOP;
  return false;
}

bool WyrSaveTarget::TakeExisting(int fd) {
  m_existing = fd;
  if (::fstat(fd, &m_status) != 0) return false;
  if (S_ISCHR(m_status.st_mode) || S_ISFIFO(m_status.st_mode)) {
    if (m_openDirect) return OpenDirect(fd);
    m_kind = Kind::Direct;
    return true;
  }
  // The rename happens in the folder the file was found in, under the name it has there; both are
  // checked to still be that file.
  const std::string found = PathOf(fd);
  struct stat named;
  if (found.empty() || !OpenFolder(DirectoryOf(found))) return false;
  if (!S_ISREG(m_status.st_mode)) {
    errno = EISDIR;  // a folder, a socket, a block device: never replaced
    return false;
  }
  m_name = BaseNameOf(found);
  if (::fstatat(m_folder, m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(named, m_status)) {
    errno = EAGAIN;
    return false;
  }
  m_readOnly = IsReadOnly();
  if (m_readOnly) {
    errno = EACCES;
    return false;
  }
  m_kind = Kind::Regular;
  return true;
}

bool WyrSaveTarget::OpenDirect(int fd) {
  // Reopened through the descriptor, never through the name: this is the file that was looked at.
  m_direct = ::open(DescriptorPath(fd).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  CloseDescriptor(m_existing);
  struct stat opened;
  if (m_direct < 0 || ::fstat(m_direct, &opened) != 0 || !SameFile(opened, m_status) ||
      !(S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
    CloseDescriptor(m_direct);
    return false;
  }
  m_kind = Kind::Direct;
  return true;
}

bool WyrSaveTarget::OpenFolder(const std::string& folder) {
  m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not listed is still a place to save in.
  if (m_folder < 0 && errno == EACCES) m_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (m_folder < 0) return false;
  m_folderPath = PathOf(m_folder);
  if (m_folderPath.empty()) m_folderPath = folder;
  return true;
}

bool WyrSaveTarget::IsReadOnly() const {
  // Like careful editors: no write bit at all means read-only, also for a user (root) whom the
  // permission check would let through.
  if ((m_status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(AT_FDCWD, ExistingPath().c_str(), W_OK, AT_EACCESS) != 0;
}
