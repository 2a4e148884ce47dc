#pragma once
// The temporary STL file a Zyn conversion exchanges with the outside library: an unnamed file in
// memory (memfd_create), handed over as /proc/self/fd/N. It holds the mesh in the clear, so it
// never gets a name in any folder and is never forced to a disk: when the object goes, or the
// process ends in any way (a crash, kill -9), the file and its contents are gone.
#include <string>

class ZynTempFile {
 public:
  ZynTempFile() = default;
  ~ZynTempFile();
  ZynTempFile(const ZynTempFile&) = delete;
  ZynTempFile& operator=(const ZynTempFile&) = delete;

  // Makes the file; false when the system does not allow it.
  bool Create();
  // The path that reaches it (for this process only).
  const std::string& Path() const { return m_path; }
  // Its descriptor, or -1 before Create.
  int Descriptor() const { return m_fd; }

 private:
  int m_fd = -1;
  std::string m_path;
};
