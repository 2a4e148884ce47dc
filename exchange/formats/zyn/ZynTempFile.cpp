#include "ZynTempFile.h"

#include <sys/mman.h>
#include <unistd.h>

bool ZynTempFile::Create() {
  m_fd = ::memfd_create("QelTemp.stl", MFD_CLOEXEC);
  if (m_fd < 0) return false;
  m_path = "/proc/self/fd/" + std::to_string(m_fd);
  return true;
}

ZynTempFile::~ZynTempFile() {
  if (m_fd >= 0) ::close(m_fd);
}
