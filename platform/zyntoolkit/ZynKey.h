#pragma once
// Keys derived from a Zyn password: the encryption key and the check value that tells a wrong
// password from a damaged file (see ZYN-FORMAT.md).
#include <array>
#include <cstdint>
#include <string_view>

#include "ZynHeader.h"

namespace zyn {

constexpr size_t kKeySize = 32;

class PasswordKey {
 public:
  PasswordKey() = default;
  ~PasswordKey();
  PasswordKey(const PasswordKey&) = delete;
  PasswordKey& operator=(const PasswordKey&) = delete;

  // Runs Argon2id with the header's salt, passes and memory. False when it cannot (out of memory).
  bool Derive(std::string_view password, const Header& header);

  const uint8_t* EncryptionKey() const { return m_key.data(); }
  const std::array<uint8_t, kCheckSize>& CheckValue() const { return m_check; }
  // Compares with the stored check value in constant time.
  bool Matches(const Header& header) const;

 private:
  std::array<uint8_t, kKeySize> m_key{};
  std::array<uint8_t, kCheckSize> m_check{};
};

// Prepares a header for a new protected file: random salt and nonce, the given Argon2id cost.
void InitProtectedHeader(Header& header, uint32_t passes, uint64_t memory);

// libsodium set up once per process; false when it cannot be.
bool InitSodium();

}  // namespace zyn
