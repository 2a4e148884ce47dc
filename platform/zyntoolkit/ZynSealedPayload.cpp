#include "ZynSealedPayload.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ZynSecret.h"

namespace zyn {
namespace {

constexpr size_t kBlockSize = 64;
constexpr size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(SealedPayload::kPieceSize % kBlockSize == 0, "pieces must start on a cipher block");

void StoreLength(uint8_t out[8], uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Poly1305 over data padded with zeros to a multiple of 16 bytes, as the IETF construction does.
void PadTo16(crypto_onetimeauth_poly1305_state& state, uint64_t length) {
  static const uint8_t zeros[16] = {};
  crypto_onetimeauth_poly1305_update(&state, zeros, (16 - length % 16) % 16);
}

}  // namespace

SealedPayload::SealedPayload(const uint8_t* key, const uint8_t* nonce) {
  static_assert(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == crypto_core_hchacha20_INPUTBYTES + 8, "nonce");
  // XChaCha20 is ChaCha20 under a subkey made from the first 16 nonce bytes, with the last 8 as
  // the nonce (after 4 zero bytes).
  crypto_core_hchacha20(m_subkey.data(), nonce, key, nullptr);
  std::memcpy(m_nonce.data() + 4, nonce + crypto_core_hchacha20_INPUTBYTES, 8);
}

SealedPayload::~SealedPayload() { sodium_memzero(m_subkey.data(), m_subkey.size()); }

bool SealedPayload::Verify(ByteSource& source, uint64_t offset, uint64_t length, const uint8_t* associated,
                           size_t associatedSize) {
  if (length < kTagSize || length - kTagSize > crypto_aead_xchacha20poly1305_ietf_MESSAGEBYTES_MAX) return false;
  const uint64_t cipherSize = length - kTagSize;
  SecretBytes block0(kBlockSize);  // the first key stream block keys Poly1305
  crypto_stream_chacha20_ietf(block0.data(), block0.size(), m_nonce.data(), m_subkey.data());
  crypto_onetimeauth_poly1305_state state;
  crypto_onetimeauth_poly1305_init(&state, block0.data());
  crypto_onetimeauth_poly1305_update(&state, associated, associatedSize);
  PadTo16(state, associatedSize);
  std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(kPieceSize, cipherSize)));
  for (uint64_t done = 0; done < cipherSize;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), cipherSize - done));
    if (!source.ReadAt(offset + done, piece.data(), n)) return false;
    crypto_onetimeauth_poly1305_update(&state, piece.data(), n);
    done += n;
  }
  PadTo16(state, cipherSize);
  uint8_t lengths[16];
  StoreLength(lengths, associatedSize);
  StoreLength(lengths + 8, cipherSize);
  crypto_onetimeauth_poly1305_update(&state, lengths, sizeof lengths);
  uint8_t computed[kTagSize], stored[kTagSize];
  crypto_onetimeauth_poly1305_final(&state, computed);
  sodium_memzero(&state, sizeof state);
  return source.ReadAt(offset + cipherSize, stored, kTagSize) && crypto_verify_16(computed, stored) == 0;
}

void SealedPayload::Decrypt(uint8_t* data, size_t size, uint64_t position) const {
  // Block 0 went to Poly1305: the message starts at block 1.
  crypto_stream_chacha20_ietf_xor_ic(data, data, size, m_nonce.data(), static_cast<uint32_t>(1 + position / kBlockSize),
                                     m_subkey.data());
}

}  // namespace zyn
