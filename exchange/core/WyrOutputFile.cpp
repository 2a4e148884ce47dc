#include "WyrOutputFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

constexpr size_t kBufferSize = size_t{1} << 20;
constexpr int kMaxLinks = 40;         // as the kernel's own limit on a chain of links
constexpr size_t kMaxBaseLength = 200;  // room for the temporary name's additions within NAME_MAX
constexpr int kNameAttempts = 100;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links from path to the name that is no link: an existing file, or the
// name a new one gets (a dangling link's target). False when the chain is too long or unreadable.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return true;
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return false;
    const std::string next(target, static_cast<size_t>(length));
    path = next[0] == '/' ? next : DirectoryOf(path) + "/" + next;
  }
  errno = ELOOP;
  return false;
}

// Six random characters for a temporary name.
std::string RandomSuffix() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy yet: the name need only be unlikely to exist, O_EXCL does the rest.
    unsigned long seed = static_cast<unsigned long>(std::time(nullptr)) ^ (static_cast<unsigned long>(::getpid()) << 16) ^
                         reinterpret_cast<uintptr_t>(&seed);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(seed = seed * 6364136223846793005ul + 1442695040888963407ul);
  }
  std::string suffix;
  for (unsigned char b : bytes) suffix += kAlphabet[b % (sizeof kAlphabet - 1)];
  return suffix;
}

}  // namespace

WyrOutputFile::WyrOutputFile(const char* path) {
  if (!path || !*path) return;
  struct stat st;
  if (::stat(path, &st) == 0) {
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
      OpenDirect(path);
      return;
    }
    if (!S_ISREG(st.st_mode)) return;  // a directory, a socket, a block device: never replaced
  } else if (errno != ENOENT) {
    return;
  }
  std::string target = path;
  if (!FollowLinks(target)) return;
  struct stat found;
  const bool exists = ::lstat(target.c_str(), &found) == 0;
  if (exists && !S_ISREG(found.st_mode)) return;  // changed under us
  OpenTemporary(target, exists, exists ? found.st_mode & 07777 : 0666);
}

WyrOutputFile::~WyrOutputFile() { Discard(); }

bool WyrOutputFile::OpenTemporary(const std::string& target, bool replacing, unsigned mode) {
  const std::string prefix = DirectoryOf(target) + "/." + BaseNameOf(target).substr(0, kMaxBaseLength) + ".";
  // A new file is created with 0666 so that the umask (and a default ACL) apply as for any new file;
  // a replacement starts private and takes the old file's bits before anything is written.
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    m_temporary = prefix + RandomSuffix() + ".part";
    fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    m_temporary.clear();
    return false;
  }
  if ((replacing && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) || !(m_stream = ::fdopen(fd, "wb"))) {
    ::close(fd);
    RemoveTemporary();
    return false;
  }
  m_target = target;
  m_buffer.reset(new char[kBufferSize]);
  std::setvbuf(m_stream, m_buffer.get(), _IOFBF, kBufferSize);
  return true;
}

bool WyrOutputFile::OpenDirect(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    ::close(fd);
    return false;
  }
  m_buffer.reset(new char[kBufferSize]);
  std::setvbuf(m_stream, m_buffer.get(), _IOFBF, kBufferSize);
  return true;
}

bool WyrOutputFile::IsSeekable() const {
  if (!m_stream) return false;
  return !m_temporary.empty() || ::lseek(fileno(m_stream), 0, SEEK_CUR) >= 0;
}

bool WyrOutputFile::Write(const void* bytes, size_t size) {
  return m_stream && (size == 0 || std::fwrite(bytes, 1, size, m_stream) == size);
}

bool WyrOutputFile::Commit() {
  FILE* stream = m_stream;
  m_stream = nullptr;
  if (!stream) {
    RemoveTemporary();
    return false;
  }
  if (m_temporary.empty()) return CloseStream(stream);
  // The data must be on the disk before the name points at it, or a crash could leave an empty file.
  bool written = std::fflush(stream) == 0 && !std::ferror(stream) && ::fsync(fileno(stream)) == 0;
  written = std::fclose(stream) == 0 && written;
  if (!written || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    RemoveTemporary();
    return false;
  }
  m_temporary.clear();
  const int directory = ::open(DirectoryOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);  // the new name on the disk too; the rename itself is done
    ::close(directory);
  }
  return true;
}

void WyrOutputFile::Discard() {
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  RemoveTemporary();
}

void WyrOutputFile::RemoveTemporary() {
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
}

bool WyrOutputFile::CloseStream(FILE* stream) {
  if (!stream) return false;
  const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
  return std::fclose(stream) == 0 && flushed;
}
