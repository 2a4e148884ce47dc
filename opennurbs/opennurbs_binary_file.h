#pragma once
// Devices for ON_BinaryArchive: a stdio FILE* and buffers in memory.
#include <sys/types.h>

#include <cstdio>
#include <vector>

#include "opennurbs_archive.h"

// An archive on an open FILE* (the caller opens it with "rb" or "wb" and closes it).
//
// Reading goes through the FILE*; the file's size bounds every read.
//
// Writing: chunk lengths are only known when a chunk ends, so the archive seeks back to fill them
// in. On a regular file the bytes go to the file in pieces of about kWriteBlock bytes as they come,
// and a length whose bytes are already in the file is written there in place: memory stays small
// whatever the size of the archive. A target that cannot seek (a pipe, a device) gets each
// top-level chunk from memory when the chunk ends, so a whole table is one fwrite(). The bytes
// written are the same either way.
class ON_CLASS ON_BinaryFile : public ON_BinaryArchive {
 public:
  ON_BinaryFile(ON::archive_mode mode, FILE* fp);
  ~ON_BinaryFile() override;

  size_t CurrentPosition() const override { return m_position; }
  bool SeekFromStart(size_t offset) override;
  bool AtEnd() const override;
  size_t SizeOfArchive() const override { return m_size; }
  // Writes the bytes held in memory to the file and flushes it; false when writing failed.
  bool FlushFile();
  // True when written bytes go to the file as they come (a regular file); false when each top-level
  // chunk is held in memory until it ends.
  bool WritesInPlace() const { return m_bWriteInPlace; }

  // Bytes a regular file's writes gather in memory before they go to the file.
  static constexpr size_t kWriteBlock = size_t(1) << 20;

 protected:
  size_t Read(size_t count, void* buffer) override;
  size_t Write(size_t count, const void* buffer) override;
  bool Flush() override;

 private:
  bool WritePending();
  bool WriteToFile(size_t count, const void* buffer);
  size_t PatchFile(size_t count, const void* buffer);

  FILE* m_fp;
  size_t m_position = 0;  // archive offset of the next byte
  size_t m_size = 0;      // file size when reading; bytes written when writing
  bool m_bFileOK = true;
  // Write mode: bytes from m_pending_offset on, not yet in the file.
  std::vector<unsigned char> m_pending;
  size_t m_pending_offset = 0;
  bool m_bWriteInPlace = false;
  off_t m_file_start = 0;  // file offset of archive offset 0 when writing in place
};

// Reads an archive held in memory.
class ON_CLASS ON_Read3dmBufferArchive : public ON_BinaryArchive {
 public:
  // The bytes are copied when bCopyBuffer is true; otherwise they must outlive the archive.
  ON_Read3dmBufferArchive(size_t sizeof_buffer, const void* buffer, bool bCopyBuffer = false);
  ~ON_Read3dmBufferArchive() override = default;

  size_t CurrentPosition() const override { return m_position; }
  bool SeekFromStart(size_t offset) override;
  bool AtEnd() const override { return m_position >= m_size; }
  size_t SizeOfArchive() const override { return m_size; }
  const void* Buffer() const { return m_buffer; }
  size_t SizeOfBuffer() const { return m_size; }

 protected:
  size_t Read(size_t count, void* buffer) override;
  size_t Write(size_t, const void*) override { return 0; }
  bool Flush() override { return true; }

 private:
  std::vector<unsigned char> m_copy;
  const unsigned char* m_buffer;
  size_t m_size;
  size_t m_position = 0;
};

// Writes an archive into memory.
class ON_CLASS ON_Write3dmBufferArchive : public ON_BinaryArchive {
 public:
  explicit ON_Write3dmBufferArchive(size_t initial_capacity = 0);
  ~ON_Write3dmBufferArchive() override = default;

  size_t CurrentPosition() const override { return m_position; }
  bool SeekFromStart(size_t offset) override;
  bool AtEnd() const override { return m_position >= m_bytes.size(); }
  size_t SizeOfArchive() const override { return m_bytes.size(); }
  const void* Buffer() const { return m_bytes.data(); }
  size_t SizeOfBuffer() const { return m_bytes.size(); }
  const std::vector<unsigned char>& Bytes() const { return m_bytes; }

 protected:
  size_t Read(size_t, void*) override { return 0; }
  size_t Write(size_t count, const void* buffer) override;
  bool Flush() override { return true; }

 private:
  std::vector<unsigned char> m_bytes;
  size_t m_position = 0;
};
