#include "ZynFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zyn {

bool SourceFile::Open(const std::string& path) {
  m_fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (!m_fd.valid() || ::fstat(m_fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  m_size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool SourceFile::ReadAt(uint64_t offset, uint8_t* out, size_t size) {
  while (size > 0) {
    const ssize_t n = ::pread(m_fd.get(), out, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // an error, or the file became shorter
    out += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SourceFile::ReadStart(SecretBytes& bytes, size_t limit) {
  bytes.clear();
  bytes.resize(static_cast<size_t>(std::min<uint64_t>(m_size, limit)));
  return ReadAt(0, bytes.data(), bytes.size());
}

bool ReadFileBytes(const std::string& path, SecretBytes& bytes, size_t limit) {
  SourceFile file;
  return file.Open(path) && file.ReadStart(bytes, limit);
}

}  // namespace zyn
