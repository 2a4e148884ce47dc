#pragma once
// Source files for the toolkit: opened once and read by position, never looked up by name again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZynDescriptor.h"
#include "ZynSecret.h"
#include "ZynStreams.h"

namespace zyn {

class SourceFile : public ByteSource {
 public:
  // False when the file cannot be opened or is no regular file.
  bool Open(const std::string& path);
  uint64_t Size() const override { return m_size; }
  bool ReadAt(uint64_t offset, uint8_t* out, size_t size) override;
  // Reads at most limit bytes from the start (all of them by default); false when a read fails.
  bool ReadStart(SecretBytes& bytes, size_t limit = SIZE_MAX);

 private:
  FileDescriptor m_fd;
  uint64_t m_size = 0;
};

// Reads at most limit bytes from the start of the file (all of it by default). False when it cannot
// be opened or read, or is no regular file.
bool ReadFileBytes(const std::string& path, SecretBytes& bytes, size_t limit = SIZE_MAX);

}  // namespace zyn
