// Zyn files come from anywhere: reading any bytes must be safe. The header's CRC is recomputed (and
// the key derivation made cheap) so that the fuzzer gets past the header into the payload.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ZynCodec.h"
#include "ZynHeader.h"

namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Makes the header's CRC right and, for protected files, the Argon2id cost the cheapest allowed
// (seeds are written with that cost, so their tags still verify).
void FixHeader(std::vector<uint8_t>& bytes) {
  if (bytes.size() < zyn::kHeaderSize || !zyn::HasZynMagic(bytes.data(), bytes.size())) return;
  if (bytes[10] & 1) {
    Put32(bytes.data() + 36, 1);
    std::memset(bytes.data() + 40, 0, 8);
    bytes[41] = 0x20;  // 8192 bytes
  }
  Put32(bytes.data() + 108, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), 108)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  zyn::SecretBytes stl;
  zyn::DecodeZyn(bytes.data(), bytes.size(), "fuzz", stl);
  zyn::CheckZynPassword(bytes.data(), bytes.size(), "fuzz");
  FixHeader(bytes);
  zyn::DecodeZyn(bytes.data(), bytes.size(), "fuzz", stl);
  zyn::DecodeZyn(bytes.data(), bytes.size(), "", stl);
  return 0;
}
