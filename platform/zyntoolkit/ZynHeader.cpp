#include "ZynHeader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace zyn {
namespace {

constexpr uint8_t kMagic[kMagicSize] = {0x89, 'Z', 'Y', 'N', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint16_t kProtectedFlag = 0x1;
constexpr size_t kCrcOffset = 108;

void Put16(uint8_t* p, uint16_t v) {
  for (int i = 0; i < 2; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
uint64_t Get64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

uint32_t HeaderCrc(const uint8_t* data) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(kCrcOffset)));
}

bool AllZero(const uint8_t* p, size_t n) {
  return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

bool KeyFieldsConsistent(const uint8_t* data, const Header& h) {
  if (!h.isProtected) return h.keyDerivation == KeyDerivation::None && AllZero(data + 32, 72);
  return h.keyDerivation == KeyDerivation::Argon2id13 && h.passes >= kMinPasses && h.passes <= kMaxPasses &&
         h.memory >= kMinMemory && h.memory <= kMaxMemory;
}

}  // namespace

bool HasZynMagic(const uint8_t* data, size_t size) {
  return size >= kMagicSize && std::memcmp(data, kMagic, kMagicSize) == 0;
}

std::array<uint8_t, kHeaderSize> EncodeHeader(const Header& h) {
  std::array<uint8_t, kHeaderSize> out{};
  uint8_t* p = out.data();
  std::memcpy(p, kMagic, kMagicSize);
  Put16(p + 8, h.version);
  Put16(p + 10, h.isProtected ? kProtectedFlag : 0);
  Put64(p + 16, h.stlSize);
  Put64(p + 24, h.payloadSize);
  Put32(p + 32, static_cast<uint32_t>(h.keyDerivation));
  Put32(p + 36, h.passes);
  Put64(p + 40, h.memory);
  std::memcpy(p + 48, h.salt.data(), kSaltSize);
  std::memcpy(p + 64, h.nonce.data(), kNonceSize);
  std::memcpy(p + 88, h.check.data(), kCheckSize);
  Put32(p + kCrcOffset, HeaderCrc(p));
  return out;
}

Status DecodeHeader(const uint8_t* data, size_t size, Header& h) {
  if (!HasZynMagic(data, size)) return Status::NotZyn;
  if (size < kMagicSize + 2) return Status::Damaged;
  h.version = Get16(data + 8);
  // A newer writer keeps the magic and the version in front; what follows may be laid out anew.
  if (h.version > kFormatVersion) return Status::NewerVersion;
  if (size < kHeaderSize || h.version == 0 || Get32(data + kCrcOffset) != HeaderCrc(data)) return Status::Damaged;
  const uint16_t flags = Get16(data + 10);
  if ((flags & ~kProtectedFlag) != 0 || Get32(data + 12) != 0 || Get32(data + 104) != 0) return Status::Damaged;
  h.isProtected = (flags & kProtectedFlag) != 0;
  h.stlSize = Get64(data + 16);
  h.payloadSize = Get64(data + 24);
  h.keyDerivation = static_cast<KeyDerivation>(Get32(data + 32));
  h.passes = Get32(data + 36);
  h.memory = Get64(data + 40);
  std::memcpy(h.salt.data(), data + 48, kSaltSize);
  std::memcpy(h.nonce.data(), data + 64, kNonceSize);
  std::memcpy(h.check.data(), data + 88, kCheckSize);
  return KeyFieldsConsistent(data, h) ? Status::Ok : Status::Damaged;
}

}  // namespace zyn
