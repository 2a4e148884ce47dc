#pragma once
// Conversion between the bytes of a binary STL file and the bytes of a Zyn file, in memory.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ZynSecret.h"
#include "ZynStatus.h"
#include "ZynStreams.h"

namespace zyn {

// Length of the binary STL in the bytes (84 + 50 n for its facet count n), or 0 when they are too
// short for the header or for the facets the count claims.
size_t BinaryStlSize(const uint8_t* data, size_t size);

// Argon2id cost of a new protected file.
struct KeyCost {
  uint32_t passes;
  uint64_t memory;  // bytes
};
// What files are written with: libsodium's interactive limits.
KeyCost InteractiveKeyCost();

// STL bytes to a Zyn file; with a non-empty password the file is protected (the cost must lie within
// the limits of ZynHeader.h, or readers refuse the file). NotZynOrStl when the bytes are no binary
// STL, OutOfMemory when compression or key derivation runs out of memory.
Status EncodeZyn(const uint8_t* stl, size_t size, std::string_view password, std::vector<uint8_t>& zyn,
                 KeyCost cost = InteractiveKeyCost());

// A Zyn file to its STL bytes, written to stl piece by piece as they are inflated. NotZyn,
// NewerVersion, Damaged, PasswordNeeded, WrongPassword, OutOfMemory, SourceUnreadable (a read
// failed), TargetUnwritable (a write to stl failed) or Ok; stl is complete only with Ok, and only
// bytes of a payload whose tag verified are ever decrypted. The key is derived at most once.
Status DecodeZynFrom(ByteSource& file, std::string_view password, ByteSink& stl);
// The same for a file in memory.
Status DecodeZyn(const uint8_t* data, size_t size, std::string_view password, SecretBytes& stl);

// Whether the password opens the file, from its header alone: Ok, or the status DecodeZyn would give
// for the header and the password.
Status CheckZynPassword(const uint8_t* data, size_t size, std::string_view password);

}  // namespace zyn
