#include "WyrZyn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "MeshFunctions.h"
#include "ParentWindow.h"
#include "StlStreamWriter.h"
#include "WyrAllocationFailure.h"
#include "WyrSTL.h"
#include "WyrUtils.h"
#include "ZynTempFile.h"
#include "ZynToolkit.h"
#include "ZynToolkitLoader.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrZyn)
WYR_IMPLEMENT_ERROR_TEXT(WyrZyn)

namespace {

constexpr char kNoWindowError[] = "A password is needed, but no window can be shown to ask for it.";
constexpr char kTempError[] = "Unable to create a temporary file";
constexpr char kStlWriteError[] = "Unable to write to STL file";

// A copy of a password that is wiped when it goes.
class PasswordCopy {
 public:
  explicit PasswordCopy(const CString& password) : m_text(password) {}
  ~PasswordCopy() { m_text.Wipe(); }
  PasswordCopy(const PasswordCopy&) = delete;
  PasswordCopy& operator=(const PasswordCopy&) = delete;
  CString& Text() { return m_text; }

 private:
  CString m_text;
};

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
int ConvertToStl(const CString& path, const ZynTempFile& temp, const char* password, char reason[kZynReasonSize]) {
  return ZynToolkitConvertFile(path, temp.Path().c_str(), password, nullptr, reason);
}

// Writes the mesh as binary STL into the temporary file, through a descriptor of its own.
bool WriteTemporaryStl(const ON_Mesh& mesh, const ZynTempFile& temp) {
  const int fd = ::fcntl(temp.Descriptor(), F_DUPFD_CLOEXEC, 0);
  FILE* stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!stream) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  const bool written = WriteStlStream(stream, mesh, 1) && !std::ferror(stream);
  return std::fclose(stream) == 0 && written;
}

}  // namespace

int WyrZyn::ZynToMesh(CString path, ON_Mesh& mesh, const CString& password, int ask, HWND* parent) try {
  if (!IsReadableFile(path)) {
    SetError("Unable to open file %s", path.GetString());
    return 0;
  }
  ZynTempFile temp;
  if (!temp.Create()) {
    SetError("%s", kTempError);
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
  int converted = ConvertToStl(path, temp, opensWithout ? "" : password.GetString(), reason);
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
    PasswordCopy entered(password);
    if (!WyrUtils::Password("Zyn Password", prompt, entered.Text(), parent)) {
      SetError("Operation cancelled");
      return 0;
    }
    // The entered password is not tried again: a wrong one fails here with the library's reason.
    converted = ConvertToStl(path, temp, entered.Text(), reason);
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
} catch (...) { return WyrAllocationFailed<WyrZyn>(); }

int WyrZyn::ZynToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, const CString& password, int ask,
                      HWND* parent) try {
  ON_Mesh mesh;
  if (!ZynToMesh(path, mesh, password, ask, parent)) return 0;
  return SetSingleMesh(mesh, meshes);
} catch (...) { return WyrAllocationFailed<WyrZyn>(); }

int WyrZyn::MeshToZyn(const ON_Mesh& mesh, CString path, const CString& password) try {
  ZynTempFile temp;
  if (!temp.Create()) {
    SetError("%s", kTempError);
    return 0;
  }
  if (!WriteTemporaryStl(mesh, temp)) {
    SetError("%s", kStlWriteError);
    return 0;
  }
  char reason[kZynReasonSize] = {};
  if (!ZynToolkitConvertFile(temp.Path().c_str(), path, "", password, reason)) {
    SetError("%s", reason);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrZyn>(); }

int WyrZyn::MeshToZyn(const ON_ClassArray<ON_Mesh>& meshes, CString path, const CString& password) try {
  if (meshes.Count() == 1) return MeshToZyn(meshes[0], path, password);
  ON_Mesh joined;
  for (int i = 0; i < meshes.Count(); ++i) joined.Append(meshes[i]);
  return MeshToZyn(joined, path, password);
} catch (...) { return WyrAllocationFailed<WyrZyn>(); }
