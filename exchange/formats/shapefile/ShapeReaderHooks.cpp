#include "ShapeReaderHooks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBufferBytes = size_t{1} << 18;

thread_local std::string LastMessage;

// An open file read through a buffer; position is where the next read starts.
struct BufferedFile {
  int fd = -1;
  uint64_t position = 0;
  std::vector<char> buffer;
  uint64_t bufferStart = 0;
  size_t bufferLength = 0;  // bytes of the file in buffer, from bufferStart on
};

BufferedFile* FileOf(SAFile file) { return reinterpret_cast<BufferedFile*>(file); }

// Reads up to size bytes from offset into target, as many as the file holds; -1 on an error.
ssize_t ReadAt(int fd, char* target, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, target + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// Copies what the buffer holds from the read position on, up to size bytes; returns the count.
size_t CopyBuffered(BufferedFile& f, char* target, size_t size) {
  if (f.position < f.bufferStart || f.position >= f.bufferStart + f.bufferLength) return 0;
  const size_t inside = static_cast<size_t>(f.position - f.bufferStart);
  const size_t count = std::min(size, f.bufferLength - inside);
  std::memcpy(target, f.buffer.data() + inside, count);
  f.position += count;
  return count;
}

SAFile Open(const char* name, const char* access) {
  if (!name || !access || std::strpbrk(access, "wa+")) return nullptr;
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  auto* file = new BufferedFile;
  file->fd = fd;
  return reinterpret_cast<SAFile>(file);
}

SAOffset Read(void* target, SAOffset size, SAOffset count, SAFile handle) {
  BufferedFile& f = *FileOf(handle);
  if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
  char* out = static_cast<char*>(target);
  const size_t wanted = static_cast<size_t>(size * count);
  size_t done = CopyBuffered(f, out, wanted);
  while (done < wanted) {
    const size_t rest = wanted - done;
    if (rest >= kBufferBytes) {  // a large read goes straight to the caller
      const ssize_t got = ReadAt(f.fd, out + done, rest, f.position);
      if (got > 0) f.position += static_cast<uint64_t>(got), done += static_cast<size_t>(got);
      break;
    }
    f.buffer.resize(kBufferBytes);
    const ssize_t got = ReadAt(f.fd, f.buffer.data(), kBufferBytes, f.position);
    f.bufferStart = f.position;
    f.bufferLength = got > 0 ? static_cast<size_t>(got) : 0;
    const size_t copied = CopyBuffered(f, out + done, rest);
    if (copied == 0) break;  // the end of the file, or an error
    done += copied;
  }
  return done / size;
}

SAOffset Write(void*, SAOffset, SAOffset, SAFile) { return 0; }

SAOffset Seek(SAFile handle, SAOffset offset, int whence) {
  BufferedFile& f = *FileOf(handle);
  if (whence == SEEK_SET) {
    f.position = offset;
  } else if (whence == SEEK_CUR) {
    f.position += offset;  // shapelib's offsets are unsigned: a step back wraps round as stdio's would
  } else if (whence == SEEK_END) {
    struct stat st;
    if (::fstat(f.fd, &st) != 0) return static_cast<SAOffset>(-1);
    f.position = static_cast<uint64_t>(st.st_size) + offset;
  } else {
    return static_cast<SAOffset>(-1);
  }
  return 0;
}

SAOffset Tell(SAFile handle) { return FileOf(handle)->position; }

int Flush(SAFile) { return 0; }

int Close(SAFile handle) {
  BufferedFile* file = FileOf(handle);
  const int result = ::close(file->fd);
  delete file;
  return result;
}

void KeepMessage(const char* message) {
  LastMessage = message ? message : "";
  std::fprintf(stderr, "%s\n", LastMessage.c_str());
}

}  // namespace

void SetupShapeReaderHooks(SAHooks* hooks) {
  SASetupDefaultHooks(hooks);
  hooks->FOpen = Open;
  hooks->FRead = Read;
  hooks->FWrite = Write;
  hooks->FSeek = Seek;
  hooks->FTell = Tell;
  hooks->FFlush = Flush;
  hooks->FClose = Close;
  hooks->Error = KeepMessage;
}

const char* LastShapeReaderMessage() { return LastMessage.c_str(); }

void ClearShapeReaderMessage() { LastMessage.clear(); }
