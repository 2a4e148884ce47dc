#include "opennurbs_binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

// Copies count bytes into a byte vector at offset, growing it as needed.
void PutBytes(std::vector<unsigned char>& bytes, size_t offset, size_t count, const void* buffer) {
  if (offset + count > bytes.capacity()) bytes.reserve(std::max(offset + count, 2 * bytes.capacity()));
  const unsigned char* p = static_cast<const unsigned char*>(buffer);
  if (offset == bytes.size()) {
    bytes.insert(bytes.end(), p, p + count);  // appending: the bytes are copied once
    return;
  }
  if (offset + count > bytes.size()) bytes.resize(offset + count);
  std::memcpy(bytes.data() + offset, p, count);
}

}  // namespace

// File -------------------------------------------------------------------------------------------

namespace {

// Writing in place needs a regular file that seeks, and writes that land where the file position
// is: a file opened for appending puts every write at its end.
bool CanWriteInPlace(FILE* fp, off_t* start) {
  struct stat st;
  const int fd = fileno(fp);
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_APPEND) != 0) return false;
  *start = ftello(fp);
  return *start >= 0;
}

}  // namespace

ON_BinaryFile::ON_BinaryFile(ON::archive_mode mode, FILE* fp) : ON_BinaryArchive(mode), m_fp(fp) {
  if (m_fp && ReadMode()) {
    struct stat st;
    if (fstat(fileno(m_fp), &st) == 0 && st.st_size > 0) m_size = static_cast<size_t>(st.st_size);
    const long start = std::ftell(m_fp);
    m_position = start > 0 ? static_cast<size_t>(start) : 0;
  } else if (m_fp && WriteMode()) {
    m_bWriteInPlace = CanWriteInPlace(m_fp, &m_file_start);
  }
}

ON_BinaryFile::~ON_BinaryFile() {
  if (WriteMode()) FlushFile();
}

bool ON_BinaryFile::AtEnd() const { return m_position >= m_size; }

size_t ON_BinaryFile::Read(size_t count, void* buffer) {
  if (!m_fp || !m_bFileOK) return 0;
  const size_t n = std::fread(buffer, 1, count, m_fp);
  m_position += n;
  return n;
}

size_t ON_BinaryFile::Write(size_t count, const void* buffer) {
  if (!m_fp || !m_bFileOK) return 0;
  if (m_position < m_pending_offset) return m_bWriteInPlace ? PatchFile(count, buffer) : 0;
  if (m_bWriteInPlace && m_position == m_size && count >= kWriteBlock) {
    // A large block at the end goes to the file as it is, without a copy in memory.
    if (!WritePending() || !WriteToFile(count, buffer)) return 0;
    m_pending_offset += count;
    m_position = m_size = m_pending_offset;
    return count;
  }
  PutBytes(m_pending, m_position - m_pending_offset, count, buffer);
  m_position += count;
  if (m_position > m_size) m_size = m_position;
  if (m_bWriteInPlace && m_pending.size() >= kWriteBlock && !WritePending()) return 0;
  return count;
}

// Bytes that are already in the file (chunk lengths filled in when a chunk ends) are written there;
// the file position goes back to the end of what the file holds.
size_t ON_BinaryFile::PatchFile(size_t count, const void* buffer) {
  const size_t in_file = std::min(count, m_pending_offset - m_position);
  const off_t at = m_file_start + static_cast<off_t>(m_position);
  const off_t end = m_file_start + static_cast<off_t>(m_pending_offset);
  if (fseeko(m_fp, at, SEEK_SET) != 0 || std::fwrite(buffer, 1, in_file, m_fp) != in_file ||
      fseeko(m_fp, end, SEEK_SET) != 0) {
    m_bFileOK = false;
    return 0;
  }
  m_position += in_file;
  if (in_file == count) return count;
  const size_t rest = Write(count - in_file, static_cast<const unsigned char*>(buffer) + in_file);
  return rest == count - in_file ? count : 0;
}

bool ON_BinaryFile::WriteToFile(size_t count, const void* buffer) {
  if (count > 0 && std::fwrite(buffer, 1, count, m_fp) != count) m_bFileOK = false;
  return m_bFileOK;
}

bool ON_BinaryFile::WritePending() {
  if (m_pending.empty()) return m_bFileOK;
  const bool rc = WriteToFile(m_pending.size(), m_pending.data());
  m_pending_offset += m_pending.size();
  m_pending.clear();
  return rc;
}

bool ON_BinaryFile::SeekFromStart(size_t offset) {
  if (!m_fp) return false;
  if (WriteMode()) {
    // Without writing in place only bytes still in memory can be revisited (chunk lengths).
    if (offset > m_size || (offset < m_pending_offset && !m_bWriteInPlace)) return false;
    m_position = offset;
    return true;
  }
  if (offset > m_size) return false;
  if (offset == m_position) return true;
  if (fseeko(m_fp, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  m_position = offset;
  return true;
}

bool ON_BinaryFile::Flush() {
  if (!WriteMode()) return true;
  if (!m_fp || !m_bFileOK) return false;
  WritePending();
  // Keep the capacity for the next table, but not a huge one.
  if (m_pending.capacity() > (64u << 20)) m_pending.shrink_to_fit();
  return m_bFileOK;
}

bool ON_BinaryFile::FlushFile() {
  if (!WriteMode()) return true;
  const bool rc = Flush();
  if (!m_fp) return false;
  if (std::fflush(m_fp) != 0) m_bFileOK = false;
  return rc && m_bFileOK;
}

// Memory -----------------------------------------------------------------------------------------

ON_Read3dmBufferArchive::ON_Read3dmBufferArchive(size_t sizeof_buffer, const void* buffer, bool bCopyBuffer)
    : ON_BinaryArchive(ON::read3dm), m_buffer(static_cast<const unsigned char*>(buffer)), m_size(buffer ? sizeof_buffer : 0) {
  if (bCopyBuffer && buffer && sizeof_buffer > 0) {
    m_copy.assign(m_buffer, m_buffer + sizeof_buffer);
    m_buffer = m_copy.data();
  }
}

bool ON_Read3dmBufferArchive::SeekFromStart(size_t offset) {
  if (offset > m_size) return false;
  m_position = offset;
  return true;
}

size_t ON_Read3dmBufferArchive::Read(size_t count, void* buffer) {
  const size_t n = std::min(count, m_size - std::min(m_position, m_size));
  if (n > 0) std::memcpy(buffer, m_buffer + m_position, n);
  m_position += n;
  return n;
}

ON_Write3dmBufferArchive::ON_Write3dmBufferArchive(size_t initial_capacity) : ON_BinaryArchive(ON::write3dm) {
  m_bytes.reserve(initial_capacity);
}

bool ON_Write3dmBufferArchive::SeekFromStart(size_t offset) {
  if (offset > m_bytes.size()) return false;
  m_position = offset;
  return true;
}

size_t ON_Write3dmBufferArchive::Write(size_t count, const void* buffer) {
  PutBytes(m_bytes, m_position, count, buffer);
  m_position += count;
  return count;
}
