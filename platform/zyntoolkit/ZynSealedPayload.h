#pragma once
// Opening a protected payload piece by piece: XChaCha20-Poly1305 (IETF) as libsodium's one-shot
// functions seal it, split into a pass that checks the tag and a pass that decrypts, so that no
// byte of an unverified payload is ever decrypted and no pass holds more than a piece in memory.
#include <array>
#include <cstddef>
#include <cstdint>

#include "ZynStreams.h"

namespace zyn {

class SealedPayload {
 public:
  // Bytes per piece; a multiple of the cipher's 64-byte block, so pieces decrypt independently.
  static constexpr size_t kPieceSize = size_t{1} << 20;

  SealedPayload(const uint8_t* key, const uint8_t* nonce);
  ~SealedPayload();
  SealedPayload(const SealedPayload&) = delete;
  SealedPayload& operator=(const SealedPayload&) = delete;

  // Whether the tag that ends the payload (at offset, length bytes with the tag) verifies over the
  // associated data and the ciphertext. False also when the source cannot be read.
  bool Verify(ByteSource& source, uint64_t offset, uint64_t length, const uint8_t* associated, size_t associatedSize);
  // Decrypts in place a piece of ciphertext that starts position bytes into it (a multiple of
  // kPieceSize, or 0).
  void Decrypt(uint8_t* data, size_t size, uint64_t position) const;

 private:
  std::array<uint8_t, 32> m_subkey{};
  std::array<uint8_t, 12> m_nonce{};
};

}  // namespace zyn
