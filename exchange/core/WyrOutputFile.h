#pragma once
// Saving a file without ever destroying the one it replaces.
//
// A WyrOutputFile hands out a stdio stream for a target path. When the target is a regular file, or
// does not exist yet, the stream writes a private temporary file in the target's directory; Commit
// flushes it, forces it to the disk, closes it and only then renames it over the target, so the path
// holds either its old contents or all of the new ones. Whatever stops short of a successful Commit
// (a failed write, flush, fsync, close or rename, Discard, or the object going away) removes the
// temporary file and leaves the target untouched.
//
// - A symbolic link is followed to its final target, which is replaced; the link stays a link.
// - A replaced file keeps its permission bits; a new file gets 0666 less the umask.
// - A target that exists and is not a regular file is never replaced: a character device or a FIFO
//   (a terminal, /dev/null, a pipe) is written directly, every write checked; a directory or anything
//   else is refused (IsOpen is false).
//
// The temporary file is seekable; a device or FIFO may not be (IsSeekable), so a writer that must
// seek back keeps its bytes in memory for those. Internal to the library.
#include <cstdio>
#include <memory>
#include <string>

class WyrOutputFile {
 public:
  // Opens the stream for path; IsOpen tells whether that worked.
  explicit WyrOutputFile(const char* path);
  explicit WyrOutputFile(const std::string& path) : WyrOutputFile(path.c_str()) {}
  // Discards what was written unless it was committed.
  ~WyrOutputFile();
  WyrOutputFile(const WyrOutputFile&) = delete;
  WyrOutputFile& operator=(const WyrOutputFile&) = delete;

  bool IsOpen() const { return m_stream != nullptr; }
  // The stream to write to; null when the file is not open (or no longer, after Commit or Discard).
  FILE* Stream() const { return m_stream; }
  // True when the stream can move back to rewrite earlier bytes.
  bool IsSeekable() const;

  // Writes size bytes; false when they did not all reach the stream.
  bool Write(const void* bytes, size_t size);

  // Finishes the file: true when everything written reached it (and, for a regular target, the
  // target now holds it). False when anything failed; the target is then unchanged.
  bool Commit();
  // Gives the new contents up: the target stays as it was.
  void Discard();

  // Flushes and closes a stream the caller opened itself; true when everything written reached the
  // file and the close succeeded.
  static bool CloseStream(FILE* stream);

 private:
  bool OpenTemporary(const std::string& target, bool replacing, unsigned mode);
  bool OpenDirect(const char* path);
  void RemoveTemporary();

  FILE* m_stream = nullptr;
  std::string m_target;     // the final target a temporary file is renamed to
  std::string m_temporary;  // empty when the target is written directly
  std::unique_ptr<char[]> m_buffer;
};
