#include "WyrVTK.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPolyData.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "CheckedPolyDataReader.h"
#include "FilePolyDataWriter.h"
#include "LegacyMeshWriter.h"
#include "LegacyPieceStream.h"
#include "LegacyPolyDataCheck.h"
#include "MeshFunctions.h"
#include "VtkPolyData.h"
#include "WyrAllocationFailure.h"
#include "WyrDialogCall.h"
#include "WyrOutputFile.h"
#include "WyrVTKExportOptionsDlg.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrVTK)
WYR_IMPLEMENT_ERROR_TEXT(WyrVTK)

namespace {

constexpr char kNoMeshes[] = "VTK file does not contain any mesh objects";
constexpr char kInvalidMesh[] = "Invalid mesh";
constexpr char kWriteError[] = "Unable to write VTK file";
constexpr char kNoWindowError[] = "The VTK export options cannot be asked: no window can be shown.";
constexpr char kHeader[] = "VTK File written by Pelorin";
constexpr int kLegacyFileVersion = 42;  // the format of VTK 4.2 to 8: cells as counted point lists

// A regular file open for reading; closed with the object.
class InputFile {
 public:
  explicit InputFile(const char* path) : m_fd(path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1) {
    struct stat st;
    if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) m_size = static_cast<uint64_t>(st.st_size);
    else Close();
  }
  ~InputFile() { Close(); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  int Descriptor() const { return m_fd; }
  uint64_t Size() const { return m_size; }

 private:
  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  int m_fd;
  uint64_t m_size = 0;
};

// The checked parts of the file read by VTK's reader into polydata; false when the file does not
// pass the checks or VTK cannot read it.
bool ReadCheckedPolyData(const char* path, vtkPolyData* polydata) {
  const InputFile file(path);
  LegacyStreamPlan plan;
  if (!file.IsOpen() || !PlanLegacyPolyData(file.Descriptor(), file.Size(), plan)) return false;
  vtkNew<CheckedPolyDataReader> reader;
  return reader->ReadPlanned(std::make_unique<LegacyPieceStream>(file.Descriptor(), std::move(plan)), polydata);
}

// The mesh written as VTK's writer writes the polydata MeshToPolyData makes of it, without building
// that polydata: the file is written straight from the mesh.
bool WriteWithoutTopology(const ON_Mesh& mesh, const char* path, bool binary) {
  WyrOutputFile file(path);
  return file.IsOpen() && WriteLegacyMesh(mesh, kHeader, binary, file) && file.Commit();
}

// The polydata of the mesh's topology, with VTK's normals, written by VTK's writer into the file.
bool WriteWithTopology(const ON_Mesh& mesh, const char* path, bool binary) {
  vtkNew<vtkPolyData> polydata;
  if (!MeshToPolyData(mesh, polydata, 1)) return false;
  vtkNew<FilePolyDataWriter> writer;
  writer->SetHeader(kHeader);
  writer->SetFileVersion(kLegacyFileVersion);
  if (binary)
    writer->SetFileTypeToBinary();
  else
    writer->SetFileTypeToASCII();
  writer->SetInputData(polydata);
  WyrOutputFile file(path);
  return file.IsOpen() && writer->WriteTo(file) && file.Commit();
}

}  // namespace

int WyrVTK::VTKToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) try {
  vtkObject::SetGlobalWarningDisplay(0);
  ON_CLocaleScope cLocale;
  meshes.Destroy();
  // The file is read once, in place: VTK's reader is given its checked parts through a stream.
  try {
    vtkNew<vtkPolyData> polydata;
    ON_Mesh mesh;
    if (ReadCheckedPolyData(path, polydata) && PolyDataToMesh(polydata, mesh, 0)) meshes.AppendNew() = std::move(mesh);
  } catch (const std::bad_alloc&) {
    meshes.Destroy();
    return WyrAllocationFailed<WyrVTK>();
  } catch (const std::exception&) {
    meshes.Destroy();  // out of memory inside VTK
  }
  if (meshes.Count() == 0) {
    SetError("%s", kNoMeshes);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrVTK>(); }

int WyrVTK::VTKToMesh(CString path, ON_Mesh& mesh) try {
  ON_ClassArray<ON_Mesh> meshes;
  if (!VTKToMesh(path, meshes)) return 0;
  mesh.Destroy();
  for (int i = 0; i < meshes.Count(); ++i) mesh.Append(meshes[i]);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrVTK>(); }

int WyrVTK::MeshToVTK(const ON_Mesh& mesh, CString path, int fileType, int useTopology) try {
  vtkObject::SetGlobalWarningDisplay(0);
  ON_CLocaleScope cLocale;
  if (!mesh.IsValid()) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  const bool binary = fileType == 1;
  bool written = false;
  try {
    written = useTopology ? WriteWithTopology(mesh, path, binary) : WriteWithoutTopology(mesh, path, binary);
  } catch (const std::bad_alloc&) {
    return WyrAllocationFailed<WyrVTK>();
  } catch (const std::exception&) {
    written = false;  // out of memory
  }
  if (!written) {
    SetError("%s", kWriteError);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrVTK>(); }

int WyrVTK::MeshToVTK(const ON_ClassArray<ON_Mesh>& meshes, CString path, int fileType, int useTopology) try {
  ON_Mesh joined;
  AppendMeshes(meshes, joined);
  return MeshToVTK(joined, path, fileType, useTopology);
} catch (...) { return WyrAllocationFailed<WyrVTK>(); }

int WyrVTK::GetVTKExportOptions(int& fileType, HWND const* parent) try {
  vtkObject::SetGlobalWarningDisplay(0);
  return WyrRunOptionsDialog<WyrVTKExportOptionsDlg>(
      parent, &SetError, kNoWindowError, [&](WyrVTKExportOptionsDlg& d) { d.m_fileType = fileType; },
      [&](const WyrVTKExportOptionsDlg& d) { fileType = d.m_fileType; });
} catch (...) { return WyrAllocationFailed<WyrVTK>(); }
