#pragma once
// The file a conversion writes, all or nothing.
//
// The target is opened once and everything is decided on that descriptor, never on a name looked
// at earlier, so a name swapped during the save cannot redirect it:
// - a character device or a FIFO is written in place, every write checked;
// - a regular file without a name (a memfd or O_TMPFILE file, reached as /proc/self/fd/N) is
//   emptied and written in place: nobody else can reach it, and it has no old contents to keep;
// - a regular file is never written in place: a new unnamed file (O_TMPFILE; a hidden named one
//   where the file system refuses that) in the folder that holds it is written, flushed to the
//   disk, given a name and renamed over it, all relative to that folder's descriptor. A symbolic
//   link is followed by the kernel (so its protected-symlinks rule holds) and stays a link;
// - anything else (a directory, a socket) is refused.
// A new file (the name, or a dangling link's target, does not exist) is made the same way. A
// replaced file keeps its permission bits; a new one gets 0666 less the umask. Whatever stops
// short of a successful Commit leaves the target as it was and no file behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZynDescriptor.h"
#include "ZynStreams.h"

namespace zyn {

class TargetFile : public ByteSink {
 public:
  TargetFile() = default;
  ~TargetFile() override;
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  // False when the target cannot be written (nothing is left behind).
  bool Open(const std::string& path);
  bool Write(const uint8_t* data, size_t size) override;
  // True when everything written reached the target; false leaves it as it was.
  bool Commit();

 private:
  bool OpenInPlace(int found, bool empty);
  bool OpenReplacement(int found, unsigned mode);
  bool OpenNew(const std::string& path);
  bool OpenTemporary(bool replacing, unsigned mode);
  bool NameTemporary();

  FileDescriptor m_fd;       // what is written
  FileDescriptor m_folder;   // the folder of a file that is replaced or made
  std::string m_name;        // its name in that folder
  std::string m_temporary;   // the temporary's name in that folder, once it has one
  bool m_inPlace = false;
};

// Writes the bytes to the target as TargetFile does. False, with the target untouched and nothing
// left behind, when any step fails.
bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size);

// For tests: called once the target's descriptor has been examined, before a byte is written; a
// test swaps names there. Null removes it.
void SetTargetExaminedHookForTesting(void (*hook)());

}  // namespace zyn
