#pragma once
// Where a save goes: the caller's path resolved once into the file it names, held by descriptors so
// that nothing decided here rests on a name looked up again later.
//
// Symbolic links are followed by the kernel (so its protected-symlinks rule holds); a dangling link
// is followed by hand under the same rule, to the name a new file gets. The outcome is one of:
// - Direct: an existing character device or FIFO, open for writing (the only targets written in place);
// - Regular: a folder descriptor and a name in it, with the existing regular file there (if any) held
//   open by a path descriptor and checked to be the very file that name holds;
// - Refused: anything else (a folder, a socket, a block device, a read-only file, a missing folder).
// Internal to the library.
#include <sys/stat.h>

#include <string>

class WyrSaveTarget {
 public:
  enum class Kind { Refused, Direct, Regular };

  explicit WyrSaveTarget(const char* path) : WyrSaveTarget(path, true) {}
  ~WyrSaveTarget();
  WyrSaveTarget(const WyrSaveTarget&) = delete;
  WyrSaveTarget& operator=(const WyrSaveTarget&) = delete;

  // The resolved folder of the file path names in the end (whatever it is), where a file that
  // belongs beside it goes: empty when its folder cannot be found, and when it is a device or FIFO
  // (direct then says so: nothing is beside it). Nothing is opened for writing.
  static std::string FolderBeside(const char* path, bool& direct);

  Kind GetKind() const { return m_kind; }
  // Direct: the descriptor open for writing; the caller takes it over.
  int TakeDirect();
  // Regular: the target's folder and its name there.
  int Folder() const { return m_folder; }
  const std::string& Name() const { return m_name; }
  // The folder's path as resolved (for files that belong beside the target).
  const std::string& FolderPath() const { return m_folderPath; }
  // Regular: whether a file exists there, its status, and a path naming that very file.
  bool Exists() const { return m_existing >= 0; }
  const struct stat& Existing() const { return m_status; }
  std::string ExistingPath() const;
  // Refused because the caller may not write the existing file.
  bool ReadOnly() const { return m_readOnly; }

 private:
  WyrSaveTarget(const char* path, bool openDirect);
  bool Resolve(const std::string& path);
  bool TakeExisting(int fd);
  bool OpenDirect(int fd);
  bool OpenFolder(const std::string& folder);
  bool IsReadOnly() const;

  Kind m_kind = Kind::Refused;
  int m_direct = -1;
  int m_folder = -1;
  int m_existing = -1;  // a path descriptor (O_PATH) of the existing regular file
  struct stat m_status = {};
  std::string m_name;
  std::string m_folderPath;
  bool m_readOnly = false;
  bool m_openDirect;
};
