#pragma once
#include "CString.h"
#include "MfcTypes.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_mesh.h"

// Zyn files to and from OpenNURBS meshes, through the outside Zyn library (libZynToolkit.so) and a
// temporary binary STL file that has no name. Results: 1 success, 0 failure (the reason in
// GetError). Passwords are never copied, except the one typed into the prompt, which is wiped
// once used.
class WYRLIB_API WyrZyn {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrZyn)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Reads a Zyn file into mesh (its contents replaced; untouched on failure). When the password does
  // not open the file and ask is non-zero, asks the user once ("Zyn Password"), owned by *parent.
  static int ZynToMesh(CString path, ON_Mesh& mesh, const CString& password, int ask, HWND* parent);
  // The same; on success the array holds exactly the one mesh read, on failure it is unchanged.
  static int ZynToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes, const CString& password, int ask,
                       HWND* parent);
  // Writes a Zyn file; a non-empty password protects it.
  static int MeshToZyn(const ON_Mesh& mesh, CString path, const CString& password);
  // Writes the meshes, joined in order into one, as a Zyn file.
  static int MeshToZyn(const ON_ClassArray<ON_Mesh>& meshes, CString path, const CString& password);
};
