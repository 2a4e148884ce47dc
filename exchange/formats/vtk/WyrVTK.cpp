#include "WyrVTK.h"

#include <sys/stat.h>
#include <vtkCharArray.h>
#include <vtkNew.h>
#include <vtkObject.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "LegacyPolyDataCheck.h"
#include "MeshFunctions.h"
#include "VtkPolyData.h"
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

// The whole of a regular file; false when it cannot be read.
bool ReadWholeFile(const char* path, std::string& bytes) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  struct stat st;
  bool read = ::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
  if (read) {
    try {
      bytes.resize(static_cast<size_t>(st.st_size));
      read = std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
    } catch (const std::exception&) {
      read = false;
    }
  }
  std::fclose(file);
  return read;
}

bool WriteWholeFile(const char* path, const char* bytes, size_t size) {
  WyrOutputFile file(path);
  return file.Write(bytes, size) && file.Commit();
}

}  // namespace

int WyrVTK::VTKToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) {
  vtkObject::SetGlobalWarningDisplay(0);
  ON_CLocaleScope cLocale;
  meshes.Destroy();
  std::string reduced;
  {
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || !ReduceLegacyPolyData(bytes, reduced)) {
      SetError("%s", kNoMeshes);
      return 0;
    }
  }
  // The reader is given the checked part of the file, in place.
  vtkNew<vtkCharArray> input;
  input->SetArray(reduced.data(), static_cast<vtkIdType>(reduced.size()), 1);
  vtkNew<vtkPolyDataReader> reader;
  reader->ReadFromInputStringOn();
  reader->SetInputArray(input);
  try {
    reader->Update();
    for (int port = 0; port < reader->GetNumberOfOutputPorts(); ++port) {
      ON_Mesh mesh;
      if (PolyDataToMesh(reader->GetOutput(port), mesh, 0) && mesh.IsValid()) meshes.AppendNew() = std::move(mesh);
    }
  } catch (const std::exception&) {
    meshes.Destroy();  // out of memory inside VTK
  }
  if (meshes.Count() == 0) {
    SetError("%s", kNoMeshes);
    return 0;
  }
  return 1;
}

int WyrVTK::VTKToMesh(CString path, ON_Mesh& mesh) {
  ON_ClassArray<ON_Mesh> meshes;
  if (!VTKToMesh(path, meshes)) return 0;
  mesh.Destroy();
  for (int i = 0; i < meshes.Count(); ++i) mesh.Append(meshes[i]);
  return 1;
}

int WyrVTK::MeshToVTK(const ON_Mesh& mesh, CString path, int fileType, int useTopology) {
  vtkObject::SetGlobalWarningDisplay(0);
  ON_CLocaleScope cLocale;
  vtkNew<vtkPolyData> polydata;
  if (!MeshToPolyData(mesh, polydata, useTopology)) {
    SetError("%s", kInvalidMesh);
    return 0;
  }
  // The writer writes into memory; the file is written here, so that every failure (a full disk
  // among them) is seen.
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetHeader(kHeader);
  writer->SetFileVersion(kLegacyFileVersion);
  if (fileType == 1)
    writer->SetFileTypeToBinary();
  else
    writer->SetFileTypeToASCII();
  writer->WriteToOutputStringOn();
  writer->SetInputData(polydata);
  bool written = false;
  try {
    written = writer->Write() == 1 &&
              WriteWholeFile(path, writer->GetOutputString(), static_cast<size_t>(writer->GetOutputStringLength()));
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    SetError("%s", kWriteError);
    return 0;
  }
  return 1;
}

int WyrVTK::MeshToVTK(const ON_ClassArray<ON_Mesh>& meshes, CString path, int fileType, int useTopology) {
  ON_Mesh joined;
  AppendMeshes(meshes, joined);
  return MeshToVTK(joined, path, fileType, useTopology);
}

int WyrVTK::GetVTKExportOptions(int& fileType, HWND const* parent) {
  vtkObject::SetGlobalWarningDisplay(0);
  return WyrRunOptionsDialog<WyrVTKExportOptionsDlg>(
      parent, &SetError, kNoWindowError, [&](WyrVTKExportOptionsDlg& d) { d.m_fileType = fileType; },
      [&](const WyrVTKExportOptionsDlg& d) { fileType = d.m_fileType; });
}
