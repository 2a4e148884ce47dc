#include "ZynTempFile.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::string ZynTempFile::Directory() {
  if (const char* temp = NonEmptyVariable("temp")) return temp;
  if (const char* tmpdir = NonEmptyVariable("TMPDIR")) return tmpdir;
  return "/tmp";
}

bool ZynTempFile::Create() {
  std::string folder = Directory() + "/QelTempXXXXXX";
  if (!::mkdtemp(&folder[0])) return false;
  m_folder = folder;
  m_path = folder + "/QelTemp.stl";
  return true;
}

ZynTempFile::~ZynTempFile() {
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}
