#include "WyrInputFile.h"

#include <sys/stat.h>

#include <algorithm>

WyrInputFile::WyrInputFile(const char* path, const char* mode) : m_file(std::fopen(path, mode)) {}

WyrInputFile::~WyrInputFile() {
  if (m_file) std::fclose(m_file);
}

bool WyrInputFile::Rewind() {
  if (!m_file || std::fseek(m_file, 0, SEEK_SET) != 0) return false;
  std::clearerr(m_file);
  return true;
}

int64_t WyrFileSize(FILE* file) {
  struct stat st {};
  return ::fstat(fileno(file), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

int64_t WyrBytesLeft(FILE* file) {
  struct stat st {};
  const long position = std::ftell(file);
  if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || position < 0) return -1;
  return st.st_size > position ? st.st_size - position : 0;
}

size_t WyrReadBufferSize(int64_t bytesLeft, size_t smallest, size_t largest) {
  if (bytesLeft < 0) return largest;
  return std::clamp(static_cast<size_t>(bytesLeft) + 1, smallest, largest);
}
