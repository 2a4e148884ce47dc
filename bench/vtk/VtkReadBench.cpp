// Reads one legacy VTK file with our converter or with VTK's vtkPolyDataReader, in a process of its
// own, so that each one's time and peak memory can be set side by side (scripts/bench-vtk pairs
// the runs and takes the medians).
//   vtk_read_bench make <triangles> <file> [binary|ascii] [5.1|4.2]
//                                              a sphere of about that many triangles, written by
//                                              VTK's own writer (binary, current format unless said)
//   vtk_read_bench read wyr|vtk|none <file>    one read; "none" only starts (the process floor)
// A read prints one line: what, faces or cells read, milliseconds, peak resident kilobytes.
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>
#include <vtkSphereSource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../ProcessFigures.h"
#include "WyrVTK.h"

namespace {

// A UV sphere of 2 x resolution x resolution triangles, without normals (points and polygons
// only).
int Make(long triangles, const char* path, bool binary, bool countedCells) {
  const int resolution = static_cast<int>(std::lround(std::sqrt(triangles / 2.0)));
  vtkNew<vtkSphereSource> sphere;
  sphere->SetThetaResolution(resolution);
  sphere->SetPhiResolution(resolution + 2);
  sphere->SetGenerateNormals(false);
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetInputConnection(sphere->GetOutputPort());
  writer->SetFileName(path);
  if (binary) writer->SetFileTypeToBinary();
  if (countedCells) writer->SetFileVersion(42);
  if (writer->Write() != 1) return 1;
  std::printf("%s: %lld triangles\n", path, static_cast<long long>(sphere->GetOutput()->GetNumberOfPolys()));
  return 0;
}

long ReadWyr(const char* path) {
  ON_ClassArray<ON_Mesh> meshes;
  if (!WyrVTK::VTKToMesh(path, meshes)) return -1;
  long faces = 0;
  for (int i = 0; i < meshes.Count(); ++i) faces += meshes[i].FaceCount();
  return faces;
}

long ReadVtk(const char* path) {
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(path);
  reader->Update();
  vtkPolyData* data = reader->GetOutput();
  return data && data->GetPoints() ? static_cast<long>(data->GetNumberOfPolys()) : -1;
}

int Read(const std::string& what, const char* path) {
  const auto start = std::chrono::steady_clock::now();
  long count = 0;
  if (what == "wyr")
    count = ReadWyr(path);
  else if (what == "vtk")
    count = ReadVtk(path);
  else if (what != "none")
    return 2;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (count < 0) {
    std::fprintf(stderr, "%s: reading %s failed\n", what.c_str(), path);
    return 1;
  }
  std::printf("%s %ld %.2f %ld\n", what.c_str(), count, ms, PeakKilobytes());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && argc <= 6 && std::strcmp(argv[1], "make") == 0) {
    const bool ascii = argc >= 5 && std::strcmp(argv[4], "ascii") == 0;
    const bool counted = argc == 6 && std::strcmp(argv[5], "4.2") == 0;
    return Make(std::atol(argv[2]), argv[3], !ascii, counted);
  }
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) {
    const int rc = Read(argv[2], argv[3]);
    if (rc != 2) return rc;
  }
  std::fprintf(stderr, "usage: %s make <triangles> <file> [binary|ascii] [5.1|4.2]\n       %s read wyr|vtk|none <file>\n", argv[0], argv[0]);
  return 2;
}
