#pragma once
// The 112-byte header of a Zyn file (see ZYN-FORMAT.md): layout, checks, and byte order.
#include <array>
#include <cstddef>
#include <cstdint>

#include "ZynStatus.h"

namespace zyn {

constexpr size_t kHeaderSize = 112;
constexpr size_t kMagicSize = 8;
constexpr uint16_t kFormatVersion = 1;
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 24;
constexpr size_t kCheckSize = 16;

enum class KeyDerivation : uint32_t { None = 0, Argon2id13 = 1 };

// The Argon2id cost a header may ask for. A header comes from outside: a crafted one must not make a
// reader spend seconds and gigabytes, so the limits are our writer's cost (libsodium's interactive
// limits, 2 passes over 64 MiB) with one pass to spare.
constexpr uint32_t kMinPasses = 1;
constexpr uint32_t kMaxPasses = 3;
constexpr uint64_t kMinMemory = 8192;
constexpr uint64_t kMaxMemory = uint64_t{64} << 20;

struct Header {
  uint16_t version = kFormatVersion;
  bool isProtected = false;
  uint64_t stlSize = 0;
  uint64_t payloadSize = 0;
  KeyDerivation keyDerivation = KeyDerivation::None;
  uint32_t passes = 0;   // Argon2id opslimit
  uint64_t memory = 0;   // Argon2id memlimit in bytes
  std::array<uint8_t, kSaltSize> salt{};
  std::array<uint8_t, kNonceSize> nonce{};
  std::array<uint8_t, kCheckSize> check{};
};

// True when the bytes begin with the Zyn magic.
bool HasZynMagic(const uint8_t* data, size_t size);

// The header's bytes, CRC included.
std::array<uint8_t, kHeaderSize> EncodeHeader(const Header& header);

// Reads and checks a header from the first bytes of a file: NotZyn (no magic), NewerVersion, Damaged
// (short, CRC, reserved or inconsistent fields, limits out of range) or Ok.
Status DecodeHeader(const uint8_t* data, size_t size, Header& header);

}  // namespace zyn
