#include "ZynReader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "ZynCodec.h"
#include "ZynKey.h"

namespace zyn {
namespace {

constexpr uint64_t kStlHeaderSize = 84;
constexpr uint64_t kStlFacetSize = 50;
constexpr uint64_t kTagSize = 16;
// Deflate cannot expand data more than about 1032 times; a larger STL size is a damaged header.
constexpr uint64_t kMaxInflateRatio = 1040;
constexpr size_t kOutputPiece = size_t{1} << 20;

// The longest zlib stream n bytes can become: zlib's bound for any of its settings (stored or
// fixed-code blocks), wrapper included.
uint64_t LongestZlibStream(uint64_t n) { return n + ((n + 7) >> 3) + ((n + 63) >> 6) + 11; }

// Whether the payload's size and the STL size fit each other and what an STL can be.
bool SizesFit(const Header& header, uint64_t payloadSize) {
  const uint64_t stl = header.stlSize;
  if (header.payloadSize != payloadSize || stl < kStlHeaderSize || (stl - kStlHeaderSize) % kStlFacetSize != 0 ||
      (stl - kStlHeaderSize) / kStlFacetSize > UINT32_MAX || stl / kMaxInflateRatio > payloadSize)
    return false;
  return payloadSize <= LongestZlibStream(stl) + (header.isProtected ? kTagSize : 0);
}

Status UnlockPayload(const Header& header, std::string_view password, PasswordKey& key) {
  if (!header.isProtected) return Status::Ok;
  if (password.empty()) return Status::PasswordNeeded;
  if (!InitSodium() || !key.Derive(password, header)) return Status::OutOfMemory;
  return key.Matches(header) ? Status::Ok : Status::WrongPassword;
}

// Inflates a zlib stream fed in pieces into the sink. The stream must give exactly the STL size,
// and its first 84 bytes must count the facets that make that size; both are checked as the bytes
// come, so a stream that breaks either is stopped there.
class StlInflater {
 public:
  StlInflater(uint64_t stlSize, ByteSink& sink) : m_stlSize(stlSize), m_sink(sink) {}
  ~StlInflater() {
    if (m_started) inflateEnd(&m_zs);
  }
  StlInflater(const StlInflater&) = delete;
  StlInflater& operator=(const StlInflater&) = delete;

  Status Start() {
    m_output.resize(kOutputPiece);
    m_started = inflateInit(&m_zs) == Z_OK;
    return m_started ? Status::Ok : Status::OutOfMemory;
  }

  // The next piece of the stream; last marks the final one.
  Status Feed(uint8_t* data, size_t size, bool last) {
    if (m_ended && size > 0) return Status::Damaged;  // bytes after the stream's end
    m_zs.next_in = data;
    m_zs.avail_in = static_cast<uInt>(size);
    for (;;) {
      m_zs.next_out = m_output.data();
      m_zs.avail_out = static_cast<uInt>(m_output.size());
      const int rc = inflate(&m_zs, Z_NO_FLUSH);
      if (rc == Z_MEM_ERROR) return Status::OutOfMemory;
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return Status::Damaged;
      const Status status = Take(m_output.size() - m_zs.avail_out);
      if (status != Status::Ok) return status;
      if (rc == Z_STREAM_END) {
        m_ended = true;
        break;
      }
      // No progress, or the piece used up with room left over: the stream wants the next piece.
      if (rc == Z_BUF_ERROR || (m_zs.avail_in == 0 && m_zs.avail_out > 0)) break;
    }
    if (m_ended && m_zs.avail_in > 0) return Status::Damaged;
    if (!last) return Status::Ok;
    return m_ended && m_produced == m_stlSize ? Status::Ok : Status::Damaged;
  }

 private:
  Status Take(size_t size) {
    if (size > m_stlSize - m_produced) return Status::Damaged;  // longer than the header says
    const uint8_t* bytes = m_output.data();
    if (m_produced < kStlHeaderSize) {
      const size_t head = static_cast<size_t>(std::min<uint64_t>(size, kStlHeaderSize - m_produced));
      std::memcpy(m_stlHeader.data() + m_produced, bytes, head);
      if (m_produced + head == kStlHeaderSize && !CountFitsSize()) return Status::Damaged;
    }
    m_produced += size;
    return size == 0 || m_sink.Write(bytes, size) ? Status::Ok : Status::TargetUnwritable;
  }

  bool CountFitsSize() const {
    uint32_t count = 0;
    for (int i = 3; i >= 0; --i) count = (count << 8) | m_stlHeader[80 + static_cast<size_t>(i)];
    return kStlHeaderSize + kStlFacetSize * count == m_stlSize;
  }

  const uint64_t m_stlSize;
  ByteSink& m_sink;
  z_stream m_zs{};
  bool m_started = false;
  bool m_ended = false;
  uint64_t m_produced = 0;
  SecretBytes m_output;  // the mesh in the clear
  std::array<uint8_t, kStlHeaderSize> m_stlHeader{};
};

// Reads the zlib stream (size bytes at offset) in pieces, decrypts them when sealed, and inflates
// them into the sink.
Status InflatePayload(ByteSource& file, uint64_t offset, uint64_t size, const SealedPayload* sealed, uint64_t stlSize,
                      ByteSink& sink) {
  StlInflater inflater(stlSize, sink);
  Status status = inflater.Start();
  SecretBytes piece(static_cast<size_t>(std::min<uint64_t>(SealedPayload::kPieceSize, size)));
  for (uint64_t done = 0; status == Status::Ok;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), size - done));
    if (!file.ReadAt(offset + done, piece.data(), n)) return Status::SourceUnreadable;
    if (sealed) sealed->Decrypt(piece.data(), n, done);
    done += n;
    status = inflater.Feed(piece.data(), n, done == size);
    if (done == size) break;
  }
  return status;
}

}  // namespace

ZynReader::ZynReader(ByteSource& file) : m_file(file) {}

ZynReader::~ZynReader() = default;

Status ZynReader::Open(std::string_view password) try {
  const size_t headSize = static_cast<size_t>(std::min<uint64_t>(m_file.Size(), kHeaderSize));
  if (!m_file.ReadAt(0, m_head.data(), headSize)) return Status::SourceUnreadable;
  Status status = DecodeHeader(m_head.data(), headSize, m_header);
  if (status != Status::Ok) return status;
  const uint64_t payloadSize = m_file.Size() - kHeaderSize;
  if (!SizesFit(m_header, payloadSize)) return Status::Damaged;
  PasswordKey key;
  status = UnlockPayload(m_header, password, key);
  if (status != Status::Ok) return status;
  m_streamSize = payloadSize;
  if (!m_header.isProtected) return Status::Ok;
  m_sealed.reset(new SealedPayload(key.EncryptionKey(), m_header.nonce.data()));
  if (!m_sealed->Verify(m_file, kHeaderSize, payloadSize, m_head.data(), kHeaderSize)) return Status::Damaged;
  m_streamSize = payloadSize - kTagSize;
  return Status::Ok;
} catch (const std::bad_alloc&) {
  return Status::OutOfMemory;
}

Status ZynReader::Inflate(ByteSink& stl) try {
  return InflatePayload(m_file, kHeaderSize, m_streamSize, m_sealed.get(), m_header.stlSize, stl);
} catch (const std::bad_alloc&) {
  return Status::OutOfMemory;
}

Status DecodeZynFrom(ByteSource& file, std::string_view password, ByteSink& stl) {
  ZynReader reader(file);
  const Status status = reader.Open(password);
  return status == Status::Ok ? reader.Inflate(stl) : status;
}

Status DecodeZyn(const uint8_t* data, size_t size, std::string_view password, SecretBytes& stl) {
  MemorySource source(data, size);
  MemorySink sink(stl);
  return DecodeZynFrom(source, password, sink);
}

Status CheckZynPassword(const uint8_t* data, size_t size, std::string_view password) {
  Header header;
  const Status status = DecodeHeader(data, size, header);
  if (status != Status::Ok) return status;
  PasswordKey key;
  return UnlockPayload(header, password, key);
}

}  // namespace zyn
