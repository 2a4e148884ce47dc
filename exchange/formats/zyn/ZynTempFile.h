#pragma once
// The temporary STL file a Zyn conversion exchanges with the outside library: QelTemp.stl in a new
// private folder (mode 0700, named QelTemp<random>) for each conversion, made in the folder named by
// the environment variable "temp", else TMPDIR, else /tmp. The folder and everything in it are
// removed when the object goes, on every way out.
//
// The file holds the mesh in the clear and is handed to the outside library by name: in a folder
// that only this user can enter, no one else can plant a link or a file under that name, and the
// file itself is only ever created new (exclusively, never through a link) by the writers.
#include <string>

class ZynTempFile {
 public:
  ZynTempFile() = default;
  ~ZynTempFile();
  ZynTempFile(const ZynTempFile&) = delete;
  ZynTempFile& operator=(const ZynTempFile&) = delete;

  // Makes the private folder; false when the directory does not allow it.
  bool Create();
  // The STL file's path (it does not exist until a writer makes it).
  const std::string& Path() const { return m_path; }

  // The directory the folders go to.
  static std::string Directory();

 private:
  std::string m_folder;
  std::string m_path;
};
