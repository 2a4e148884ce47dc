#include "ZynCodec.h"

#include <sodium.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "ZynHeader.h"
#include "ZynKey.h"

namespace zyn {
namespace {

constexpr size_t kStlHeaderSize = 84;
constexpr size_t kStlFacetSize = 50;
constexpr size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Mesh coordinates gain almost nothing from harder work: the fastest level is within 0.1% of the
// default one in size, at half the time.
constexpr int kCompressionLevel = Z_BEST_SPEED;

uInt Chunk(size_t remaining) { return static_cast<uInt>(std::min<size_t>(remaining, UINT_MAX)); }

bool Deflate(const uint8_t* data, size_t size, SecretBytes& out) {
  z_stream zs{};
  if (deflateInit(&zs, kCompressionLevel) != Z_OK) return false;
  out.resize(deflateBound(&zs, static_cast<uLong>(size)));
  size_t in = 0, produced = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_in = const_cast<Bytef*>(data + in);
    zs.avail_in = Chunk(size - in);
    zs.next_out = out.data() + produced;
    zs.avail_out = Chunk(out.size() - produced);
    const uInt availIn = zs.avail_in, availOut = zs.avail_out;
    rc = deflate(&zs, zs.avail_in == size - in ? Z_FINISH : Z_NO_FLUSH);
    in += availIn - zs.avail_in;
    produced += availOut - zs.avail_out;
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) break;  // cannot happen within deflateBound
  }
  deflateEnd(&zs);
  out.resize(produced);
  return rc == Z_STREAM_END;
}

}  // namespace

size_t BinaryStlSize(const uint8_t* data, size_t size) {
  if (size < kStlHeaderSize) return 0;
  uint32_t count = 0;
  for (int i = 3; i >= 0; --i) count = (count << 8) | data[80 + i];
  const uint64_t needed = kStlHeaderSize + uint64_t{kStlFacetSize} * count;
  return needed <= size ? static_cast<size_t>(needed) : 0;
}

KeyCost InteractiveKeyCost() {
  static_assert(crypto_pwhash_OPSLIMIT_INTERACTIVE >= kMinPasses && crypto_pwhash_OPSLIMIT_INTERACTIVE <= kMaxPasses &&
                    crypto_pwhash_MEMLIMIT_INTERACTIVE >= kMinMemory && crypto_pwhash_MEMLIMIT_INTERACTIVE <= kMaxMemory,
                "the files we write must be readable");
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

Status EncodeZyn(const uint8_t* stl, size_t size, std::string_view password, std::vector<uint8_t>& zyn,
                 KeyCost cost) try {
  const size_t stlSize = BinaryStlSize(stl, size);
  if (stlSize == 0) return Status::NotZynOrStl;
  SecretBytes compressed;
  if (!Deflate(stl, stlSize, compressed)) return Status::OutOfMemory;

  Header header;
  header.stlSize = stlSize;
  header.payloadSize = compressed.size();
  PasswordKey key;
  if (!password.empty()) {
    if (!InitSodium()) return Status::OutOfMemory;
    InitProtectedHeader(header, cost.passes, cost.memory);
    if (!key.Derive(password, header)) return Status::OutOfMemory;
    header.check = key.CheckValue();
    header.payloadSize += kTagSize;
  }
  const auto headerBytes = EncodeHeader(header);
  zyn.resize(kHeaderSize + static_cast<size_t>(header.payloadSize));
  std::memcpy(zyn.data(), headerBytes.data(), kHeaderSize);
  if (!header.isProtected) {
    std::memcpy(zyn.data() + kHeaderSize, compressed.data(), compressed.size());
    return Status::Ok;
  }
  unsigned long long sealedSize = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(zyn.data() + kHeaderSize, &sealedSize, compressed.data(),
                                             compressed.size(), headerBytes.data(), kHeaderSize, nullptr,
                                             header.nonce.data(), key.EncryptionKey());
  return Status::Ok;
} catch (const std::bad_alloc&) {
  return Status::OutOfMemory;
}

}  // namespace zyn
