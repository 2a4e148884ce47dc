#include "WyrFileOwnership.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace {

// The names in a list of extended attributes, or none when it cannot be read.
std::vector<std::string> AttributeNames(const std::string& path) {
  std::vector<std::string> names;
  const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
  if (size <= 0) return names;
  std::vector<char> list(static_cast<size_t>(size));
  const ssize_t read = ::listxattr(path.c_str(), list.data(), list.size());
  for (ssize_t start = 0; start < read;) {
    names.emplace_back(&list[static_cast<size_t>(start)]);
    start += static_cast<ssize_t>(names.back().size()) + 1;
  }
  return names;
}

// Copies every attribute the process may read and set; one it may not (a security label the policy
// sets itself, a trusted one for a user) is left out.
void CopyAttributes(const std::string& from, int to) {
  std::vector<char> value;
  for (const std::string& name : AttributeNames(from)) {
    const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<size_t>(size));
    const ssize_t read = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
    if (read >= 0) ::fsetxattr(to, name.c_str(), value.data(), static_cast<size_t>(read), 0);
  }
}

// Gives fd the old owner and group, or the group alone, as far as the process may.
void KeepOwnerAndGroup(int fd, const struct stat& old) {
  struct stat now;
  if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid)
    ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

}  // namespace

bool KeepOwnership(int fd, const struct stat& old, const std::string& oldPath) {
  KeepOwnerAndGroup(fd, old);
  struct stat now;
  if (::fstat(fd, &now) != 0) return false;
  mode_t mode = old.st_mode & 07777;
  if (now.st_uid != old.st_uid) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  if (now.st_gid != old.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
  // The bits after the owner (a change of owner clears the set-id bits), the attributes last (an
  // access control list sets the group bits to its mask, as on the old file).
  if (::fchmod(fd, mode) != 0) return false;
  CopyAttributes(oldPath, fd);
  return true;
}
