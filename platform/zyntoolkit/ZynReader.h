#pragma once
// Reading a Zyn file piece by piece (see ZYN-FORMAT.md). Open checks every size against the header
// before a payload byte is read, unlocks a protected file and verifies its tag before anything is
// decrypted; Inflate then writes the STL into a sink piece by piece, checked as it comes. Memory
// stays the same whatever the file's size.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ZynHeader.h"
#include "ZynSealedPayload.h"
#include "ZynStatus.h"
#include "ZynStreams.h"

namespace zyn {

class ZynReader {
 public:
  explicit ZynReader(ByteSource& file);
  ~ZynReader();
  ZynReader(const ZynReader&) = delete;
  ZynReader& operator=(const ZynReader&) = delete;

  // Ok when the password opens the file and its STL can be inflated; otherwise NotZyn,
  // NewerVersion, Damaged, PasswordNeeded, WrongPassword, OutOfMemory or SourceUnreadable.
  Status Open(std::string_view password);
  // Writes the STL bytes into the sink (after Open gave Ok): Ok, Damaged, OutOfMemory,
  // SourceUnreadable, or TargetUnwritable when the sink refused bytes. Only Ok means it got them all.
  Status Inflate(ByteSink& stl);

 private:
  ByteSource& m_file;
  std::array<uint8_t, kHeaderSize> m_head{};
  Header m_header;
  uint64_t m_streamSize = 0;  // the zlib stream's bytes after the header
  std::unique_ptr<SealedPayload> m_sealed;
};

}  // namespace zyn
