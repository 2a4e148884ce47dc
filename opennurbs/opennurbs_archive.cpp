// ON_BinaryArchive: raw bytes, CRCs and chunks.
#include "opennurbs_archive.h"

#include <cstdarg>
#include <cstring>

#include "opennurbs_crc.h"
#include "opennurbs_textlog.h"

ON_BinaryArchive::ON_BinaryArchive(ON::archive_mode mode) : m_mode(mode) { m_chunk.Reserve(64); }

ON_BinaryArchive::~ON_BinaryArchive() = default;

bool ON_BinaryArchive::ReadMode() const { return m_mode == ON::read || m_mode == ON::read3dm || m_mode == ON::readwrite; }

bool ON_BinaryArchive::WriteMode() const {
  return m_mode == ON::write || m_mode == ON::write3dm || m_mode == ON::readwrite;
}

bool ON_BinaryArchive::SeekFromCurrentPosition(ON__INT64 offset) {
  const ON__INT64 target = static_cast<ON__INT64>(CurrentPosition()) + offset;
  return target >= 0 && SeekFromStart(static_cast<size_t>(target));
}

int ON_BinaryArchive::WriterOpenNURBSVersion() { return ON::Version(); }

bool ON_BinaryArchive::EnableSave3dmRenderMeshes(bool bEnable) {
  const bool was = m_bSaveRenderMeshes;
  m_bSaveRenderMeshes = bEnable;
  return was;
}

bool ON_BinaryArchive::EnableSave3dmAnalysisMeshes(bool bEnable) {
  const bool was = m_bSaveAnalysisMeshes;
  m_bSaveAnalysisMeshes = bEnable;
  return was;
}

// Problems ---------------------------------------------------------------------------------------

void ON_BinaryArchive::ReportError(const char* format, ...) {
  m_error_count++;
  if (!m_error_log || !format) return;
  ON_String text;
  va_list args;
  va_start(args, format);
  text.FormatVargs(format, args);
  va_end(args);
  m_error_log->Print("ERROR: %s\n", text.Array());
}

void ON_BinaryArchive::FailRead(const char* reason) {
  if (!m_bReadFailed) ReportError("%s (archive offset %zu).", reason, CurrentPosition());
  m_bReadFailed = true;
}

// Raw bytes --------------------------------------------------------------------------------------

ON__UINT64 ON_BinaryArchive::BytesLeft() const {
  const ON__UINT64 pos = CurrentPosition();
  ON__UINT64 end = SizeOfArchive();
  for (int i = m_chunk.Count() - 1; i >= 0; i--) {
    if (m_chunk[i].m_bLongChunk) {
      if (m_chunk[i].End() < end) end = m_chunk[i].End();
      break;
    }
  }
  return end > pos ? end - pos : 0;
}

bool ON_BinaryArchive::CheckCount(ON__UINT64 count, ON__UINT64 element_size) {
  if (m_bReadFailed) return false;
  if (element_size > 0 && count > BytesLeft() / element_size) {
    FailRead("A count in the archive exceeds the bytes that are left");
    return false;
  }
  return true;
}

void ON_BinaryArchive::UpdateCRC(size_t count, const void* p) {
  if (!m_bDoChunkCRC || count == 0) return;
  ON_3DM_BIG_CHUNK* c = m_chunk.Last();
  if (c && c->m_do_crc32) c->m_crc32 = ON_CRC32(c->m_crc32, count, p);
}

bool ON_BinaryArchive::ReadByte(size_t count, void* buffer) {
  if (count == 0) return true;
  if (!ReadMode() || !buffer || m_bReadFailed) return false;
  if (count > BytesLeft()) {
    FailRead("The archive ends inside a record (truncated or damaged)");
    return false;
  }
  if (Read(count, buffer) != count) {
    FailRead("Reading from the archive failed");
    return false;
  }
  UpdateCRC(count, buffer);
  return true;
}

bool ON_BinaryArchive::WriteByte(size_t count, const void* buffer) {
  if (count == 0) return true;
  if (!WriteMode() || !buffer) return false;
  if (Write(count, buffer) != count) {
    ReportError("Writing to the archive failed.");
    return false;
  }
  UpdateCRC(count, buffer);
  return true;
}

bool ON_BinaryArchive::EnableCRCCalculation(bool bEnable) {
  const bool was = m_bDoChunkCRC;
  m_bDoChunkCRC = bEnable;
  return was;
}

// Chunk headers ----------------------------------------------------------------------------------

bool ON_BinaryArchive::ReadChunkTypecode(ON__UINT32* typecode) {
  ON__UINT32 t = 0;
  const bool rc = ReadByte(4, &t);
  if (rc && typecode) *typecode = t;
  return rc;
}

bool ON_BinaryArchive::ReadChunkValue(ON__UINT32 typecode, ON__INT64* value) {
  ON__UINT32 u = 0;
  if (!ReadByte(4, &u)) return false;
  if (ON_IsUnsignedChunkTypecode(typecode))
    *value = static_cast<ON__INT64>(u);
  else
    *value = static_cast<ON__INT32>(u);
  return true;
}

bool ON_BinaryArchive::WriteChunkValue(ON__UINT32 typecode, ON__INT64 value) {
  ON__UINT32 u = 0;
  if (ON_IsUnsignedChunkTypecode(typecode)) {
    if (value < 0 || value > 0xFFFFFFFFLL) {
      ReportError("Chunk value %lld does not fit in 32 bits.", static_cast<long long>(value));
      return false;
    }
    u = static_cast<ON__UINT32>(value);
  } else {
    if (value < INT32_MIN || value > INT32_MAX) {
      ReportError("Chunk value %lld does not fit in 32 bits.", static_cast<long long>(value));
      return false;
    }
    u = static_cast<ON__UINT32>(static_cast<ON__INT32>(value));
  }
  return WriteByte(4, &u);
}

bool ON_BinaryArchive::PushChunk(ON__UINT32 typecode, ON__INT64 value) {
  ON_3DM_BIG_CHUNK c;
  c.m_typecode = typecode;
  c.m_big_value = value;
  c.m_bLongChunk = ON_IsLongChunkTypecode(typecode);
  c.m_do_crc32 = c.m_bLongChunk && 0 != (typecode & TCODE_CRC);
  c.m_big_offset = CurrentPosition();
  m_chunk.Append(c);
  m_bDoChunkCRC = c.m_do_crc32;
  return true;
}

// Writing chunks ---------------------------------------------------------------------------------

bool ON_BinaryArchive::BeginWrite3dmChunk(unsigned int typecode, int value) {
  ON__INT64 value64 = value;
  if (ON_IsUnsignedChunkTypecode(typecode)) value64 = static_cast<ON__UINT32>(value);
  return BeginWrite3dmBigChunk(typecode, value64);
}

bool ON_BinaryArchive::BeginWrite3dmBigChunk(ON__UINT32 typecode, ON__INT64 value) {
  if (!WriteMode()) return false;
  // Chunk headers are not part of any CRC: the enclosing chunk's CRC resumes after this chunk.
  m_bDoChunkCRC = false;
  const bool bLong = ON_IsLongChunkTypecode(typecode);
  bool rc = WriteByte(4, &typecode);
  if (rc) rc = WriteChunkValue(typecode, bLong ? 0 : value);
  if (rc) rc = PushChunk(typecode, bLong ? 0 : value);
  if (!rc) {
    const ON_3DM_BIG_CHUNK* c = m_chunk.Last();
    m_bDoChunkCRC = c && c->m_do_crc32;
  }
  return rc;
}

bool ON_BinaryArchive::BeginWrite3dmChunk(unsigned int typecode, int major_version, int minor_version) {
  if (0 == typecode || !ON_IsLongChunkTypecode(typecode) || major_version <= 0 || minor_version < 0) {
    ReportError("Bad versioned chunk 0x%08X %d.%d.", typecode, major_version, minor_version);
    return false;
  }
  if (!BeginWrite3dmChunk(typecode, 0)) return false;
  if (WriteInt(major_version) && WriteInt(minor_version)) return true;
  EndWrite3dmChunk();
  return false;
}

bool ON_BinaryArchive::EndWrite3dmChunk() {
  ON_3DM_BIG_CHUNK* c = m_chunk.Last();
  if (!c) return false;
  bool rc = true;
  if (c->m_bLongChunk) {
    if (c->m_do_crc32) {
      const ON__UINT32 crc = c->m_crc32;
      m_bDoChunkCRC = false;
      rc = WriteByte(4, &crc);
    }
    m_bDoChunkCRC = false;
    const size_t end = CurrentPosition();
    const ON__UINT64 length = end - c->m_big_offset;
    if (end < c->m_big_offset || length > 0xFFFFFFFFull) {
      ReportError("Chunk 0x%08X is too long for a version 2-4 archive.", c->m_typecode);
      rc = false;
    } else {
      const ON__UINT32 u = static_cast<ON__UINT32>(length);
      if (!SeekFromStart(c->m_big_offset - 4) || Write(4, &u) != 4 || !SeekFromStart(end)) {
        ReportError("Writing a chunk length failed.");
        rc = false;
      }
    }
  }
  m_chunk.Remove();
  c = m_chunk.Last();
  m_bDoChunkCRC = c && c->m_do_crc32;
  if (!c && !Flush()) {
    ReportError("Writing to the archive failed.");
    rc = false;
  }
  return rc;
}

bool ON_BinaryArchive::Write3dmChunkVersion(int major_version, int minor_version) {
  const unsigned char v = static_cast<unsigned char>(major_version * 16 + minor_version);
  return WriteChar(v);
}

bool ON_BinaryArchive::Read3dmChunkVersion(int* major_version, int* minor_version) {
  unsigned char v = 0;
  const bool rc = ReadChar(&v);
  if (major_version) *major_version = v >> 4;
  if (minor_version) *minor_version = v & 0x0F;
  return rc;
}

// Reading chunks ---------------------------------------------------------------------------------

bool ON_BinaryArchive::BeginRead3dmBigChunk(ON__UINT32* typecode, ON__INT64* value) {
  if (!ReadMode() || m_bReadFailed) return false;
  m_bDoChunkCRC = false;
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  bool rc = ReadChunkTypecode(&t) && ReadChunkValue(t, &v);
  if (rc && ON_IsLongChunkTypecode(t)) {
    // The chunk must lie inside its parent and inside the archive.
    if (v < 0 || static_cast<ON__UINT64>(v) > BytesLeft()) {
      FailRead("A chunk length exceeds the bytes that are left (truncated or damaged archive)");
      rc = false;
    } else if (0 != (t & TCODE_CRC) && v < 4) {
      FailRead("A chunk is too short to hold its CRC");
      rc = false;
    }
  }
  if (rc) rc = PushChunk(t, v);
  if (!rc) {
    const ON_3DM_BIG_CHUNK* c = m_chunk.Last();
    m_bDoChunkCRC = c && c->m_do_crc32;
  }
  if (typecode) *typecode = t;
  if (value) *value = v;
  return rc;
}

bool ON_BinaryArchive::BeginRead3dmChunk(unsigned int* typecode, int* value) {
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  const bool rc = BeginRead3dmBigChunk(&t, &v);
  if (typecode) *typecode = t;
  if (value) *value = static_cast<int>(v);
  return rc;
}

bool ON_BinaryArchive::BeginRead3dmChunk(unsigned int expected_typecode, int* major_version, int* minor_version) {
  if (!major_version || !minor_version) return false;
  *major_version = *minor_version = 0;
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  if (!PeekAt3dmBigChunkType(&t, &v)) return false;
  if (t != expected_typecode || v < 8) {
    FailRead("An expected chunk is missing or too short");
    return false;
  }
  if (!BeginRead3dmBigChunk(&t, &v)) return false;
  bool rc = ReadInt(major_version) && ReadInt(minor_version);
  if (rc && (*major_version < 1 || *minor_version < 0)) {
    FailRead("A chunk has an invalid version");
    rc = false;
  }
  if (!rc) EndRead3dmChunk();
  return rc;
}

bool ON_BinaryArchive::EndRead3dmChunk() {
  ON_3DM_BIG_CHUNK* c = m_chunk.Last();
  if (!c) return false;
  bool rc = !m_bReadFailed;
  if (c->m_bLongChunk && !m_bReadFailed) {
    const ON__UINT64 end = c->End();
    const ON__UINT64 pos = CurrentPosition();
    if (c->m_do_crc32 && pos + 4 == end) {
      // All of the chunk's data was read: check its CRC.
      const ON__UINT32 crc_computed = c->m_crc32;
      ON__UINT32 crc_stored = 0;
      m_bDoChunkCRC = false;
      if (ReadByte(4, &crc_stored) && crc_stored != crc_computed) {
        m_bad_CRC_count++;
        ReportError("Bad CRC in chunk 0x%08X at archive offset %llu.", c->m_typecode,
                    static_cast<unsigned long long>(c->m_big_offset));
      }
    } else if (pos > end || pos < c->m_big_offset) {
      FailRead("A record was read past the end of its chunk");
      rc = false;
    } else if (pos != end && !SeekFromStart(static_cast<size_t>(end))) {
      FailRead("Skipping the rest of a chunk failed");
      rc = false;
    }
  }
  m_chunk.Remove();
  c = m_chunk.Last();
  m_bDoChunkCRC = c && c->m_do_crc32;
  return rc;
}

bool ON_BinaryArchive::PeekAt3dmBigChunkType(ON__UINT32* typecode, ON__INT64* value) {
  if (!ReadMode() || m_bReadFailed) return false;
  if (BytesLeft() < 8) return false;
  const bool saved_crc = m_bDoChunkCRC;
  m_bDoChunkCRC = false;
  const size_t pos = CurrentPosition();
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  bool rc = ReadChunkTypecode(&t) && ReadChunkValue(t, &v);
  if (!SeekFromStart(pos)) {
    FailRead("Seeking in the archive failed");
    rc = false;
  }
  m_bDoChunkCRC = saved_crc;
  if (typecode) *typecode = t;
  if (value) *value = v;
  return rc;
}

bool ON_BinaryArchive::PeekAt3dmChunkType(unsigned int* typecode, int* value) {
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  const bool rc = PeekAt3dmBigChunkType(&t, &v);
  if (typecode) *typecode = t;
  if (value) *value = static_cast<int>(v);
  return rc;
}

bool ON_BinaryArchive::SkipChunk(ON__UINT32* typecode) {
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  if (!BeginRead3dmBigChunk(&t, &v)) return false;
  if (typecode) *typecode = t;
  // Skipped data is not checked; a partly read chunk's CRC cannot be verified.
  return EndRead3dmChunk();
}

// Raw copies of chunks ---------------------------------------------------------------------------

bool ON_BinaryArchive::ReadRawChunk(ON_SimpleArray<unsigned char>& chunk_bytes) {
  chunk_bytes.Empty();
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  if (!PeekAt3dmBigChunkType(&t, &v)) return false;
  const ON__UINT64 size = 8 + (ON_IsLongChunkTypecode(t) ? static_cast<ON__UINT64>(v) : 0);
  if (!CheckCount(size, 1)) return false;
  chunk_bytes.SetCapacity(static_cast<size_t>(size));
  const bool saved_crc = EnableCRCCalculation(false);
  const bool rc = ReadByte(static_cast<size_t>(size), chunk_bytes.Array());
  EnableCRCCalculation(saved_crc);
  if (rc) chunk_bytes.SetCount(static_cast<int>(size));
  return rc;
}

bool ON_BinaryArchive::WriteRawChunk(const ON_SimpleArray<unsigned char>& chunk_bytes) {
  const bool saved_crc = EnableCRCCalculation(false);
  const bool rc = WriteByte(chunk_bytes.UnsignedCount(), chunk_bytes.Array());
  EnableCRCCalculation(saved_crc);
  return rc;
}

bool ON_BinaryArchive::ReadRestOfChunk(ON_SimpleArray<unsigned char>& bytes) {
  bytes.Empty();
  ON_3DM_BIG_CHUNK* c = m_chunk.Last();
  if (!c || !c->m_bLongChunk) return false;
  const ON__UINT64 left = BytesLeft();
  if (left > 0x7FFFFFF0u) {
    FailRead("An opaque record is too large");
    return false;
  }
  bytes.SetCapacity(static_cast<size_t>(left));
  m_bDoChunkCRC = false;
  const bool rc = ReadByte(static_cast<size_t>(left), bytes.Array());
  // The stored CRC is among the bytes; nothing is left to check.
  c->m_do_crc32 = false;
  if (rc) bytes.SetCount(static_cast<int>(left));
  return rc;
}

bool ON_BinaryArchive::WriteRestOfChunk(const ON_SimpleArray<unsigned char>& bytes) {
  ON_3DM_BIG_CHUNK* c = m_chunk.Last();
  if (!c || !c->m_bLongChunk) return false;
  // The bytes end with the CRC they were read with.
  m_bDoChunkCRC = false;
  c->m_do_crc32 = false;
  return WriteByte(bytes.UnsignedCount(), bytes.Array());
}

// V2 forms ---------------------------------------------------------------------------------------

ON_V2FormRegistration* ON_BinaryArchive::s_v2_forms = nullptr;

ON_V2FormRegistration::ON_V2FormRegistration(ON_V2FormFunction function) : m_function(function) {
  m_next = ON_BinaryArchive::s_v2_forms;
  ON_BinaryArchive::s_v2_forms = this;
}

ON_V2FormRegistration::~ON_V2FormRegistration() {
  for (ON_V2FormRegistration** link = &ON_BinaryArchive::s_v2_forms; *link; link = &(*link)->m_next) {
    if (*link == this) {
      *link = m_next;
      break;
    }
  }
}
