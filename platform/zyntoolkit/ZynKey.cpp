#include "ZynKey.h"

#include <sodium.h>

namespace zyn {
namespace {

constexpr char kCheckText[] = "Zyn password check";

}  // namespace

bool InitSodium() { return sodium_init() >= 0; }

PasswordKey::~PasswordKey() {
  sodium_memzero(m_key.data(), m_key.size());
  sodium_memzero(m_check.data(), m_check.size());
}

bool PasswordKey::Derive(std::string_view password, const Header& header) {
  static_assert(kSaltSize == crypto_pwhash_SALTBYTES, "salt size");
  static_assert(kKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES, "key size");
  uint8_t derived[2 * kKeySize];
  const int rc = crypto_pwhash(derived, sizeof derived, password.data(), password.size(), header.salt.data(),
                               header.passes, static_cast<size_t>(header.memory), crypto_pwhash_ALG_ARGON2ID13);
  if (rc != 0) {
    sodium_memzero(derived, sizeof derived);
    return false;
  }
  std::copy(derived, derived + kKeySize, m_key.begin());
  crypto_generichash(m_check.data(), m_check.size(), reinterpret_cast<const unsigned char*>(kCheckText),
                     sizeof kCheckText - 1, derived + kKeySize, kKeySize);
  sodium_memzero(derived, sizeof derived);
  return true;
}

bool PasswordKey::Matches(const Header& header) const {
  return crypto_verify_16(m_check.data(), header.check.data()) == 0;
}

void InitProtectedHeader(Header& header, uint32_t passes, uint64_t memory) {
  static_assert(kNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, "nonce size");
  header.isProtected = true;
  header.keyDerivation = KeyDerivation::Argon2id13;
  header.passes = passes;
  header.memory = memory;
  randombytes_buf(header.salt.data(), header.salt.size());
  randombytes_buf(header.nonce.data(), header.nonce.size());
}

}  // namespace zyn
