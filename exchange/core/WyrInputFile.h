#pragma once
// Files that readers open by name: closed on every way out, with the size facts that counts read
// from a file are checked against before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <cstdio>

class WyrInputFile {
 public:
  explicit WyrInputFile(const char* path, const char* mode = "rb");
  ~WyrInputFile();
  WyrInputFile(const WyrInputFile&) = delete;
  WyrInputFile& operator=(const WyrInputFile&) = delete;

  FILE* get() const { return m_file; }
  // Back to the start for another pass; false when the file cannot be rewound (a pipe).
  bool Rewind();

 private:
  FILE* m_file;
};

// The file's size in bytes, whatever kind of file it is, or -1 when it cannot be told.
int64_t WyrFileSize(FILE* file);
// Bytes from the file's position to its end, or -1 when it is no regular file.
int64_t WyrBytesLeft(FILE* file);
// A read buffer no larger than the rest of the file needs: the bytes left plus one, kept within
// [smallest, largest]; largest when the file is no regular file.
size_t WyrReadBufferSize(int64_t bytesLeft, size_t smallest, size_t largest);
