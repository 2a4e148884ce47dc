#include "ShapeFileOpen.h"

#include <cstring>
#include <string>

thread_local char LastShapeOpenError[kShapeOpenErrorSize] = "";

namespace {

constexpr char kNoMainFile[] = "Unable to open .shp file";
constexpr char kNoIndexFile[] =
    "Unable to open associated .shx file. An ESRI Shape file (.shp) requires an Index file (.shx) with the same "
    "name in the same folder.";
static_assert(sizeof kNoIndexFile <= kShapeOpenErrorSize, "LastShapeOpenError holds the longer text");

void SetLastShapeOpenError(const char* text) {
  std::strncpy(LastShapeOpenError, text, kShapeOpenErrorSize - 1);
  LastShapeOpenError[kShapeOpenErrorSize - 1] = '\0';
}

// The path without its extension: the text from the last "." after the last "/" or "\" is cut.
std::string BaseName(const char* path) {
  std::string base(path);
  const size_t separator = base.find_last_of("/\\");
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) base.erase(dot);
  return base;
}

// True when base + one of the two extensions opens.
bool Opens(const std::string& base, const char* lower, const char* upper, const char* access, SAHooks& hooks) {
  for (const char* extension : {lower, upper}) {
    if (SAFile file = hooks.FOpen((base + extension).c_str(), access)) {
      hooks.FClose(file);
      return true;
    }
  }
  return false;
}

}  // namespace

SHPHandle OpenShapeFile(const char* path, const char* access, SAHooks* hooks) {
  LastShapeOpenError[0] = '\0';
  if (!path) {
    SetLastShapeOpenError(kNoMainFile);
    return nullptr;
  }
  SAHooks defaultHooks;
  if (!hooks) {
    SASetupDefaultHooks(&defaultHooks);
    hooks = &defaultHooks;
  }
  const bool update = access && (!std::strcmp(access, "rb+") || !std::strcmp(access, "r+b") || !std::strcmp(access, "r+"));
  const char* mode = update ? "r+b" : "rb";
  const std::string base = BaseName(path);
  if (!Opens(base, ".shp", ".SHP", mode, *hooks)) {
    SetLastShapeOpenError(kNoMainFile);
    return nullptr;
  }
  if (!Opens(base, ".shx", ".SHX", mode, *hooks)) {
    SetLastShapeOpenError(kNoIndexFile);
    return nullptr;
  }
  // Both files are there: the rest (headers, record index) is shapelib's own open.
  return SHPOpenLL(path, mode, hooks);
}

int GetLastShapeOpenError(char* target) {
  if (!target) return 0;
  const size_t length = std::strlen(LastShapeOpenError) + 1;
  std::memcpy(target, LastShapeOpenError, length);
  return static_cast<int>(length);
}
