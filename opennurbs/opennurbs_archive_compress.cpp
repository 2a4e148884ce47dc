// ON_BinaryArchive: compressed buffers (zlib streams in anonymous chunks).
// The archive header comes first: zlib's headers bring in the system's read() and write(), which
// the archive modes of the same names (ON::read, ON::write) would otherwise shadow.
#include "opennurbs_archive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "opennurbs_crc.h"

namespace {

// deflate and inflate take 32 bit counts; larger buffers are fed in pieces of this size.
constexpr size_t kMaxZlibPiece = 0x7FFFFFF0u;
// The largest ratio a deflate stream can reach is about 1032:1; a claimed size beyond that cannot
// come from the bytes that are left.
constexpr ON__UINT64 kMaxInflateRatio = 1032;

}  // namespace

void ON_BinaryArchive::SetCompressionLevel(int level) {
  m_compression_level = (level < 1) ? 1 : (level > 9 ? 9 : level);
}

bool ON_BinaryArchive::WriteCompressedBuffer(size_t sizeof_buffer, const void* buffer) {
  if (!WriteMode() || (sizeof_buffer > 0 && !buffer)) return false;
  if (!WriteSize(sizeof_buffer)) return false;
  if (sizeof_buffer == 0) return true;
  if (!WriteInt(static_cast<unsigned int>(ON_CRC32(0, sizeof_buffer, buffer)))) return false;
  const unsigned char method = (sizeof_buffer > 128) ? 1 : 0;
  if (!WriteChar(method)) return false;
  return method ? WriteDeflate(sizeof_buffer, buffer) : WriteByte(sizeof_buffer, buffer);
}

bool ON_BinaryArchive::WriteDeflate(size_t sizeof_buffer, const void* buffer) {
  z_stream strm;
  std::memset(&strm, 0, sizeof(strm));
  if (deflateInit(&strm, m_compression_level) != Z_OK) {
    ReportError("zlib could not start compressing.");
    return false;
  }
  if (!BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0)) {
    deflateEnd(&strm);
    return false;
  }
  std::vector<unsigned char> out(1 << 18);
  const unsigned char* next_in = static_cast<const unsigned char*>(buffer);
  size_t left_in = sizeof_buffer;
  bool rc = true;
  int zrc = Z_OK;
  while (rc && zrc != Z_STREAM_END) {
    if (strm.avail_in == 0 && left_in > 0) {
      const size_t n = left_in > kMaxZlibPiece ? kMaxZlibPiece : left_in;
      strm.next_in = const_cast<unsigned char*>(next_in);
      strm.avail_in = static_cast<uInt>(n);
      next_in += n;
      left_in -= n;
    }
    strm.next_out = out.data();
    strm.avail_out = static_cast<uInt>(out.size());
    zrc = deflate(&strm, left_in == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (zrc == Z_STREAM_ERROR) {
      ReportError("zlib failed while compressing.");
      rc = false;
      break;
    }
    const size_t produced = out.size() - strm.avail_out;
    if (produced > 0) rc = WriteByte(produced, out.data());
  }
  deflateEnd(&strm);
  if (!EndWrite3dmChunk()) rc = false;
  return rc;
}

bool ON_BinaryArchive::ReadCompressedBufferSize(size_t* sizeof_buffer) {
  size_t sz = 0;
  if (!ReadSize(&sz)) return false;
  if (sz > 0 && !CompressedSizeIsPossible(sz)) {
    FailRead("A compressed buffer claims more bytes than the archive holds for it");
    return false;
  }
  if (sizeof_buffer) *sizeof_buffer = sz;
  return true;
}

// Looks ahead (CRC, method and, for zlib data, the length of its chunk) to check that the stored
// bytes can give sz bytes: callers allocate sz bytes before the data is read.
bool ON_BinaryArchive::CompressedSizeIsPossible(size_t sz) {
  const size_t start = CurrentPosition();
  const bool saved_crc = EnableCRCCalculation(false);
  unsigned int crc = 0;
  unsigned char method = 0;
  ON__UINT32 typecode = 0;
  ON__UINT32 length = 0;
  bool possible = false;
  if (BytesLeft() >= 5 && ReadInt(&crc) && ReadChar(&method)) {
    if (method == 0) {
      possible = sz <= BytesLeft();
    } else if (method == 1 && BytesLeft() >= 8 && ReadByte(4, &typecode) && ReadByte(4, &length)) {
      possible = typecode == TCODE_ANONYMOUS_CHUNK && length <= BytesLeft() &&
                 sz <= kMaxInflateRatio * static_cast<ON__UINT64>(length) + 1024;
    }
  }
  EnableCRCCalculation(saved_crc);
  if (!SeekFromStart(start)) return false;
  return possible;
}

bool ON_BinaryArchive::ReadCompressedBuffer(size_t sizeof_buffer, void* buffer, bool* bFailedCRC) {
  if (bFailedCRC) *bFailedCRC = false;
  if (!ReadMode()) return false;
  if (sizeof_buffer == 0) return true;
  if (!buffer) return false;
  unsigned int stored_crc = 0;
  unsigned char method = 0;
  if (!ReadInt(&stored_crc) || !ReadChar(&method)) return false;
  bool rc = false;
  if (method == 0) {
    rc = ReadByte(sizeof_buffer, buffer);
  } else if (method == 1) {
    rc = ReadInflate(sizeof_buffer, buffer);
  } else {
    FailRead("A compressed buffer has an unknown method");
    return false;
  }
  if (rc && ON_CRC32(0, sizeof_buffer, buffer) != stored_crc) {
    m_bad_CRC_count++;
    ReportError("Bad CRC in a compressed buffer at archive offset %zu.", CurrentPosition());
    if (bFailedCRC) *bFailedCRC = true;
  }
  return rc;
}

// The zlib stream is read from the archive in pieces of this size (the chunk's CRC follows them).
constexpr size_t kInflatePiece = size_t(1) << 18;

bool ON_BinaryArchive::ReadInflate(size_t sizeof_buffer, void* buffer) {
  ON__UINT32 typecode = 0;
  ON__INT64 length = 0;
  if (!BeginRead3dmBigChunk(&typecode, &length)) return false;
  if (typecode != TCODE_ANONYMOUS_CHUNK || length <= 4) {
    FailRead("A compressed buffer is not in its chunk");
    EndRead3dmChunk();
    return false;
  }
  size_t left_in = static_cast<size_t>(length - 4);
  z_stream strm;
  std::memset(&strm, 0, sizeof(strm));
  if (inflateInit(&strm) != Z_OK) {
    ReportError("zlib could not start decompressing.");
    EndRead3dmChunk();
    return false;
  }
  // Not zeroed: every byte is read before zlib sees it.
  std::unique_ptr<unsigned char[]> piece(new unsigned char[std::min(left_in, kInflatePiece)]);
  unsigned char* next_out = static_cast<unsigned char*>(buffer);
  size_t left_out = sizeof_buffer;
  // Once the buffer is full, the end of the stream may still have to be read; a one byte scratch
  // area then shows whether the stream holds more data than expected.
  unsigned char scratch = 0;
  bool bBufferFull = false;
  bool bReadOK = true;
  int zrc = Z_OK;
  while (zrc == Z_OK) {
    if (strm.avail_in == 0 && left_in > 0) {
      const size_t n = std::min(left_in, kInflatePiece);
      if (!ReadByte(n, piece.get())) {
        bReadOK = false;
        break;
      }
      strm.next_in = piece.get();
      strm.avail_in = static_cast<uInt>(n);
      left_in -= n;
    }
    if (strm.avail_out == 0) {
      if (bBufferFull) break;  // the stream holds more than the buffer's size
      if (left_out == 0) {
        bBufferFull = true;
        strm.next_out = &scratch;
        strm.avail_out = 1;
      } else {
        const size_t n = left_out > kMaxZlibPiece ? kMaxZlibPiece : left_out;
        strm.next_out = next_out;
        strm.avail_out = static_cast<uInt>(n);
        next_out += n;
        left_out -= n;
      }
    }
    zrc = inflate(&strm, Z_NO_FLUSH);
    if (zrc == Z_BUF_ERROR && strm.avail_in == 0 && left_in == 0) break;  // input ran out
    if (zrc == Z_BUF_ERROR) zrc = Z_OK;  // room was made above; go on
  }
  const bool complete = bReadOK && (zrc == Z_STREAM_END) && left_out == 0 &&
                        (bBufferFull ? strm.avail_out == 1 : strm.avail_out == 0);
  inflateEnd(&strm);
  // Bytes after the end of the stream are read too, so the chunk's CRC covers all of them.
  while (bReadOK && left_in > 0) {
    const size_t n = std::min(left_in, kInflatePiece);
    bReadOK = ReadByte(n, piece.get());
    left_in -= n;
  }
  if (!EndRead3dmChunk()) bReadOK = false;
  if (!bReadOK) {
    std::memset(buffer, 0, sizeof_buffer);
    return false;
  }
  if (!complete) {
    ReportError("A compressed buffer is damaged or has the wrong size.");
    std::memset(buffer, 0, sizeof_buffer);
    return false;
  }
  return true;
}
