#pragma once
// Saving a file without ever destroying the one it replaces.
//
// A WyrOutputFile hands out a stdio stream for a target path. When the target is a regular file, or
// does not exist yet, the stream writes a new, unnamed file in the target's folder; Commit flushes it,
// forces it to the disk, gives it a temporary name and only then renames it over the target, so the
// path holds either its old contents or all of the new ones. Whatever stops short of a successful
// Commit (a failed write, flush, fsync, close or rename, Discard, the object going away, or the process
// being killed) leaves the target untouched and no file behind; only the moment between naming and
// renaming can leave a hidden ".<name>.XXXXXX.part" file. A file system that cannot make unnamed files
// gets that named temporary from the start instead.
//
// - The path is resolved once: a symbolic link is followed to its final target, which is replaced (the
//   link stays a link); what happens is decided on the file that was found, held open, never on its
//   name looked up again, and the rename happens in the folder it was found in.
// - A replaced file keeps its permission bits, and its owner, group and extended attributes (its
//   access control list) where the process may give them (WyrFileOwnership.h); a new file gets 0666
//   less the umask and the folder's default access control list.
// - A file the caller may not write, or one without any write bit, is read-only: it is not replaced
//   (IsOpen is false, Refusal says so).
// - A target that exists and is not a regular file is never replaced: a character device or a FIFO
//   (a terminal, /dev/null, a pipe) is written directly, every write checked; a folder or anything
//   else is refused (IsOpen is false).
//
// The new file is seekable; a device or FIFO may not be (IsSeekable), so a writer that must seek back
// keeps its bytes in memory for those. Internal to the library.
#include <cstdio>
#include <memory>
#include <string>

class WyrSaveTarget;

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
  // True when the target is a character device or FIFO, written in place.
  bool IsDirect() const { return m_folder < 0 && m_stream; }
  // The folder of the file that is replaced or made, as resolved; empty for a device or FIFO.
  const std::string& FolderPath() const { return m_folderPath; }
  // Why the file was not opened, when that was the target's own doing: "<path> is read-only".
  const std::string& Refusal() const { return m_refusal; }

  // Writes size bytes; false when they did not all reach the stream.
  bool Write(const void* bytes, size_t size);

  // Finishes the file: true when everything written reached it (and, for a regular target, the
  // target now holds it). False when anything failed; the target is then unchanged.
  bool Commit();
  // Commits two files that belong together: both are complete on the disk before either replaces its
  // target, and when the second cannot replace its target, the first target gets its old file back
  // (where the file system can exchange two names; otherwise the first stays new). False when either
  // failed.
  static bool CommitTogether(WyrOutputFile& first, WyrOutputFile& second);
  // Gives the new contents up: the target stays as it was.
  void Discard();

  // Flushes and closes a stream the caller opened itself; true when everything written reached the
  // file and the close succeeded.
  static bool CloseStream(FILE* stream);

 private:
  bool OpenTemporary(const WyrSaveTarget& target);
  int OpenNamedTemporary(unsigned mode);
  bool OpenStream(int fd);
  // Flushes, forces to the disk and names the new file: all that is left is the rename.
  bool Finish();
  bool NameTemporary(int fd);
  bool Replace();
  // Puts the finished file in place and the old one under the temporary's name.
  bool Exchange();
  void SyncFolder() const;
  void RemoveTemporary();

  FILE* m_stream = nullptr;
  int m_folder = -1;         // the target's folder; none when the target is written directly
  std::string m_name;        // the target's name in its folder
  std::string m_folderPath;  // the folder's resolved path
  std::string m_temporary;   // the new file's name in the folder while it has one
  bool m_replacing = false;  // the target existed
  std::string m_refusal;
  std::unique_ptr<char[]> m_buffer;
};
