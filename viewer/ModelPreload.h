#pragma once
// CModelPreload: reads the STL file named on the command line on another thread while the program
// starts (making the windows and starting OpenGL take about as long as reading a large file), and
// builds the surface data of its meshes. The document that opens that file takes the result
// instead of reading the file itself; any other open waits for the reading and drops it first.
#include <QStringList>
#include <vtkSmartPointer.h>

#include <future>
#include <memory>
#include <vector>

#include "CString.h"
#include "WyrSTL.h"
#include "opennurbs_array.h"
#include "opennurbs_mesh.h"

class vtkPolyData;

// What opening an STL file gives: the converter's result, error text and facet counts, the meshes
// and, per mesh, its surface data (MeshToMergedPolyData; null when the mesh does not convert).
struct PreloadedModel {
  int converted = 0;
  CString error;
  WyrSTLFacetCounts counts;
  ON_ClassArray<ON_Mesh> meshes;
  std::vector<vtkSmartPointer<vtkPolyData>> surfaces;
};

class CModelPreload {
 public:
  // Starts reading the file that the command line (the arguments after the program name) opens,
  // when it is an STL file; otherwise does nothing. One instance at a time.
  explicit CModelPreload(const QStringList& arguments);
  // Waits for the reading if it still runs.
  ~CModelPreload();
  CModelPreload(const CModelPreload&) = delete;
  CModelPreload& operator=(const CModelPreload&) = delete;

  // True when no reading runs (any more).
  bool Finished() const;

  // The model read for the file at path (absolute, as documents get it), once; null when no
  // reading was started for that file or the file changed since it started. Waits for a reading
  // that still runs, whichever file it reads: the exchange library serves one thread at a time.
  static std::unique_ptr<PreloadedModel> Take(const CString& path);

  // The surface data of every mesh, as the document displays it.
  static std::vector<vtkSmartPointer<vtkPolyData>> SurfacesOf(const ON_ClassArray<ON_Mesh>& meshes);

 private:
  // What identifies the file's contents: its inode, size and modification time.
  struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = -1, seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp& other) const;
  };
  static FileStamp StampOf(const CString& path);
  static std::unique_ptr<PreloadedModel> ReadModel(const CString& path);
  std::unique_ptr<PreloadedModel> Wait();

  CString m_path;     // absolute
  FileStamp m_stamp;  // when the reading started
  std::future<std::unique_ptr<PreloadedModel>> m_reading;
};
