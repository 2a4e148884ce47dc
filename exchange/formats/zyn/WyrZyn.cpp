#include "WyrZyn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include "MeshFunctions.h"
#include "ParentWindow.h"
#include "WyrSTL.h"
#include "WyrUtils.h"
#include "ZynTempFile.h"
#include "ZynToolkit.h"
#include "ZynToolkitLoader.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrZyn)
WYR_IMPLEMENT_ERROR_TEXT(WyrZyn)

namespace {

constexpr char kNoWindowError[] = "A password is needed, but no window can be shown to ask for it.";

// A file the outside library can read: it exists, may be read and is a regular file.
bool IsReadableFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

// True when the library's reason says the password keeps the file closed: asking may help.
bool IsPasswordReason(const char* reason) {
  return std::strcmp(reason, ZYN_REASON_PASSWORD_NEEDED) == 0 || std::strcmp(reason, ZYN_REASON_WRONG_PASSWORD) == 0;
}

// Converts the Zyn file into the temporary STL file (a null target password: the source must be a
// Zyn file); the reason is set on failure.
int ConvertToStl(const CString& path, const ZynTempFile& temp, const CString& password, char reason[kZynReasonSize]) {
  return ZynToolkitConvertFile(path, temp.Path().c_str(), password, nullptr, reason);
}

}  // namespace

int WyrZyn::ZynToMesh(CString path, ON_Mesh& mesh, CString password, int ask, HWND* parent) {
  if (!IsReadableFile(path)) {
    SetError("Unable to open file %s", path.GetString());
    return 0;
  }
  ZynTempFile temp;
  if (!temp.Create()) {
    SetError("Unable to create a temporary file in %s", ZynTempFile::Directory().c_str());
    return 0;
  }
  char reason[kZynReasonSize] = {};
  int opensWithout = 0;
  if (!ZynToolkitIsPasswordValid(path, "", &opensWithout, reason)) {
    SetError("%s", reason);
    return 0;
  }
  // The password is checked by the conversion itself, so a protected file costs one key derivation;
  // the check above needs none. A damaged or foreign file fails with the library's reason.
  int converted = ConvertToStl(path, temp, opensWithout ? CString() : password, reason);
  if (!converted && IsPasswordReason(reason)) {
    if (!ask) {
      SetError("Invalid password");
      return 0;
    }
    if (!mfc::GuiAvailable()) {
      SetError("%s", kNoWindowError);
      return 0;
    }
    CString prompt;
    prompt.Format("Password for %s", path.GetString());
    if (!WyrUtils::Password("Zyn Password", prompt, password, parent)) {
      SetError("Operation cancelled");
      return 0;
    }
    // The entered password is not tried again: a wrong one fails here with the library's reason.
    converted = ConvertToStl(path, temp, password, reason);
  }
  if (!converted) {
    SetError("%s", reason);
    return 0;
  }
  if (!WyrSTL::STLToMesh(temp.Path(), mesh)) {
    SetError("%s", WyrSTL::GetError().GetString());
    return 0;
  }
  return 1;
}

int WyrZyn::ZynToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, CString password, int ask, HWND* parent) {
  ON_Mesh mesh;
  if (!ZynToMesh(path, mesh, password, ask, parent)) return 0;
  return SetSingleMesh(mesh, meshes);
}

int WyrZyn::MeshToZyn(const ON_Mesh& mesh, CString path, CString password) {
  ZynTempFile temp;
  if (!temp.Create()) {
    SetError("Unable to create a temporary file in %s", ZynTempFile::Directory().c_str());
    return 0;
  }
  if (!WyrSTL::MeshToSTL(mesh, temp.Path(), 1)) {
    SetError("%s", WyrSTL::GetError().GetString());
    return 0;
  }
  char reason[kZynReasonSize] = {};
  if (!ZynToolkitConvertFile(temp.Path().c_str(), path, "", password, reason)) {
    SetError("%s", reason);
    return 0;
  }
  return 1;
}

int WyrZyn::MeshToZyn(const ON_ClassArray<ON_Mesh>& meshes, CString path, CString password) {
  if (meshes.Count() == 1) return MeshToZyn(meshes[0], path, password);
  ON_Mesh joined;
  for (int i = 0; i < meshes.Count(); ++i) joined.Append(meshes[i]);
  return MeshToZyn(joined, path, password);
}
