#include "WyrOutputFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "WyrFileOwnership.h"
#include "WyrSaveTarget.h"

namespace {

constexpr size_t kBufferSize = size_t{1} << 20;
constexpr size_t kMaxBaseLength = 200;  // room for the temporary name's additions within NAME_MAX
constexpr int kNameAttempts = 100;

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

std::string TemporaryName(const std::string& target) {
  return "." + target.substr(0, kMaxBaseLength) + "." + RandomSuffix() + ".part";
}

// Gives the unnamed file open at fd the name in folder: through the process's view of its
// descriptors, or (without /proc) directly, which needs the right to read any file.
bool LinkUnnamed(int fd, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// File systems that cannot make unnamed files say so in one of these ways.
bool UnnamedFilesRefused(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

WyrOutputFile::WyrOutputFile(const char* path) {
  WyrSaveTarget target(path);
  switch (target.GetKind()) {
    case WyrSaveTarget::Kind::Direct:
      OpenStream(target.TakeDirect());
      break;
    case WyrSaveTarget::Kind::Regular:
      OpenTemporary(target);
      break;
    case WyrSaveTarget::Kind::Refused:
      if (target.ReadOnly()) m_refusal = std::string(path) + " is read-only";
      break;
  }
}

WyrOutputFile::~WyrOutputFile() { Discard(); }

bool WyrOutputFile::OpenTemporary(const WyrSaveTarget& target) {
  m_folder = ::fcntl(target.Folder(), F_DUPFD_CLOEXEC, 0);
  if (m_folder < 0) return false;
  m_name = target.Name();
  m_folderPath = target.FolderPath();
  m_replacing = target.Exists();
  // A new file is created with 0666 so that the umask (and a default ACL) apply as for any new file;
  // a replacement starts private and takes what it keeps of the old file before anything is written.
  const unsigned mode = m_replacing ? 0600 : 0666;
  int fd = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0 && UnnamedFilesRefused(errno)) fd = OpenNamedTemporary(mode);
  if (fd < 0) return false;
  if ((m_replacing && !KeepOwnership(fd, target.Existing(), target.ExistingPath())) || !OpenStream(fd)) {
    ::close(fd);
    RemoveTemporary();
    return false;
  }
  return true;
}

int WyrOutputFile::OpenNamedTemporary(unsigned mode) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName(m_name);
    const int fd = ::openat(m_folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) m_temporary = name;
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WyrOutputFile::OpenStream(int fd) {
  if (fd < 0 || !(m_stream = ::fdopen(fd, "wb"))) return false;
  m_buffer.reset(new char[kBufferSize]);
  std::setvbuf(m_stream, m_buffer.get(), _IOFBF, kBufferSize);
  return true;
}

bool WyrOutputFile::IsSeekable() const {
  if (!m_stream) return false;
  return m_folder >= 0 || ::lseek(fileno(m_stream), 0, SEEK_CUR) >= 0;
}

bool WyrOutputFile::Write(const void* bytes, size_t size) {
  return m_stream && (size == 0 || std::fwrite(bytes, 1, size, m_stream) == size);
}

bool WyrOutputFile::Commit() {
  if (!m_stream) {
    Discard();
    return false;
  }
  if (m_folder < 0) {
    FILE* stream = m_stream;
    m_stream = nullptr;
    return CloseStream(stream);
  }
  if (!Finish() || !Replace()) {
    Discard();
    return false;
  }
  return true;
}

bool WyrOutputFile::CommitTogether(WyrOutputFile& first, WyrOutputFile& second) {
  const bool regular = first.m_folder >= 0 && second.m_folder >= 0;
  if (!regular || !first.m_stream || !second.m_stream) {
    // Nothing to undo for a file written in place: each simply finishes.
    const bool firstDone = first.Commit();
    return second.Commit() && firstDone;
  }
  if (!first.Finish() || !second.Finish()) {
    first.Discard();
    second.Discard();
    return false;
  }
  const bool exchanged = first.m_replacing && first.Exchange();
  if (!exchanged && !first.Replace()) {
    first.Discard();
    second.Discard();
    return false;
  }
  if (second.Replace()) {
    first.Discard();  // the old file, when it was exchanged
    return true;
  }
  second.Discard();
  // The first target gets its old file back, or loses the new one it did not have before.
  if (exchanged) first.Exchange();
  else if (!first.m_replacing) ::unlinkat(first.m_folder, first.m_name.c_str(), 0);
  first.Discard();
  return false;
}

bool WyrOutputFile::Finish() {
  FILE* stream = m_stream;
  m_stream = nullptr;
  // The data must be on the disk before the name points at it, or a crash could leave an empty file.
  bool written = std::fflush(stream) == 0 && !std::ferror(stream) && ::fsync(fileno(stream)) == 0;
  if (written && m_temporary.empty()) written = NameTemporary(fileno(stream));
  return std::fclose(stream) == 0 && written;
}

bool WyrOutputFile::NameTemporary(int fd) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = TemporaryName(m_name);
    if (LinkUnnamed(fd, m_folder, name)) {
      m_temporary = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool WyrOutputFile::Replace() {
  if (::renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0) return false;
  m_temporary.clear();
  SyncFolder();
  return true;
}

bool WyrOutputFile::Exchange() {
  if (::renameat2(m_folder, m_temporary.c_str(), m_folder, m_name.c_str(), RENAME_EXCHANGE) != 0) return false;
  SyncFolder();
  return true;
}

void WyrOutputFile::SyncFolder() const {
  ::fsync(m_folder);  // the new name on the disk too; the rename itself is done
}

void WyrOutputFile::Discard() {
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  RemoveTemporary();
  if (m_folder >= 0) ::close(m_folder);
  m_folder = -1;
}

void WyrOutputFile::RemoveTemporary() {
  if (!m_temporary.empty() && m_folder >= 0) ::unlinkat(m_folder, m_temporary.c_str(), 0);
  m_temporary.clear();
}

bool WyrOutputFile::CloseStream(FILE* stream) {
  if (!stream) return false;
  const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
  return std::fclose(stream) == 0 && flushed;
}
