#include "ModelPreload.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <vtkPolyData.h>

#include <chrono>

#include "BenchmarkProbe.h"
#include "CommandLineInfo.h"
#include "MeshToDisplayPolyData.h"
#include "WyrSTL.h"
#include "ZynViewerDoc.h"

namespace {

CModelPreload* g_preload = nullptr;

}  // namespace

std::unique_ptr<PreloadedModel> CModelPreload::ReadModel(const CString& path) {
  auto model = std::make_unique<PreloadedModel>();
  bench::MarkStage("preload-start");
  model->converted = WyrSTL::STLToMesh(path, model->meshes, model->counts);
  bench::MarkStage("preload-read");
  if (model->converted) model->surfaces = SurfacesOf(model->meshes);
  else model->error = WyrSTL::GetError();
  bench::MarkStage("preload-merged");
  return model;
}

bool CModelPreload::FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size && seconds == other.seconds &&
         nanoseconds == other.nanoseconds;
}

CModelPreload::FileStamp CModelPreload::StampOf(const CString& path) {
  FileStamp stamp;
  struct stat st;
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.seconds = st.st_mtim.tv_sec;
  stamp.nanoseconds = st.st_mtim.tv_nsec;
  return stamp;
}

CModelPreload::CModelPreload(const QStringList& arguments) {
  if (!g_preload) g_preload = this;
  CCommandLineInfo commandLine;
  commandLine.Parse(arguments);
  if (g_preload != this || commandLine.m_nShellCommand != CCommandLineInfo::FileOpen) return;
  // The path as the program's open command makes it.
  m_path = CString(QFileInfo(QString::fromUtf8(commandLine.m_strFileName)).absoluteFilePath().toUtf8().constData());
  if (FileTypeOf(m_path) != "stl") return;
  m_stamp = StampOf(m_path);
  if (m_stamp.size < 0) return;  // missing or no regular file: the open reports it
  m_reading = std::async(std::launch::async, [path = m_path] { return ReadModel(path); });
}

CModelPreload::~CModelPreload() {
  try {
    Wait();
  } catch (...) {
    // Nobody took the model: its failure concerns no one.
  }
  if (g_preload == this) g_preload = nullptr;
}

bool CModelPreload::Finished() const {
  return !m_reading.valid() || m_reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::unique_ptr<PreloadedModel> CModelPreload::Wait() {
  return m_reading.valid() ? m_reading.get() : nullptr;
}

std::unique_ptr<PreloadedModel> CModelPreload::Take(const CString& path) {
  if (!g_preload) return nullptr;
  std::unique_ptr<PreloadedModel> model = g_preload->Wait();
  if (!model || path != g_preload->m_path || !(StampOf(path) == g_preload->m_stamp)) return nullptr;
  return model;
}

std::vector<vtkSmartPointer<vtkPolyData>> CModelPreload::SurfacesOf(const ON_ClassArray<ON_Mesh>& meshes) {
  std::vector<vtkSmartPointer<vtkPolyData>> surfaces;
  for (int i = 0; i < meshes.Count(); ++i) {
    auto data = vtkSmartPointer<vtkPolyData>::New();
    // The surface over each distinct position once: the same picture as over every vertex, with
    // a sixth of the vertices for OpenGL to store and transform when the mesh is an STL file's.
    surfaces.push_back(MeshToMergedPolyData(meshes[i], data) ? data : nullptr);
  }
  return surfaces;
}
