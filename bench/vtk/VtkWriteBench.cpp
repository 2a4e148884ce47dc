// Writes one mesh as a legacy VTK file with our converter, or as a VTK program would (the mesh's
// points and faces put into a vtkPolyData, written by vtkPolyDataWriter), in a process of its own,
// so that each one's time and peak memory can be set side by side (scripts/bench-vtk pairs the
// runs and takes the medians). The mesh is a torus built before the clock starts.
//   vtk_write_bench wyr|vtk|none <triangles> <file> binary|ascii
// A write prints one line: what, faces written, milliseconds, peak resident kilobytes, bytes.
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../ProcessFigures.h"
#include "WyrVTK.h"

namespace {

// A torus of 2 x n x n triangles over n x n vertices.
ON_Mesh Torus(long triangles) {
  const int n = static_cast<int>(std::lround(std::sqrt(triangles / 2.0)));
  ON_Mesh mesh(2 * n * n, n * n, false, false);
  for (int i = 0; i < n; ++i) {
    const double u = 2 * M_PI * i / n;
    for (int j = 0; j < n; ++j) {
      const double v = 2 * M_PI * j / n;
      mesh.m_V.Append(ON_3fPoint(static_cast<float>((3 + std::cos(v)) * std::cos(u)),
                                 static_cast<float>((3 + std::cos(v)) * std::sin(u)), static_cast<float>(std::sin(v))));
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const int a = i * n + j, b = ((i + 1) % n) * n + j, c = ((i + 1) % n) * n + (j + 1) % n, d = i * n + (j + 1) % n;
      mesh.m_F.Append(ON_MeshFace{{a, b, c, c}});
      mesh.m_F.Append(ON_MeshFace{{a, c, d, d}});
    }
  }
  return mesh;
}

bool WriteWyr(const ON_Mesh& mesh, const char* path, bool binary) {
  return WyrVTK::MeshToVTK(mesh, path, binary ? 1 : 0, 0) == 1;
}

// What a VTK program does: the points and faces into a vtkPolyData, then VTK's writer.
bool WriteVtk(const ON_Mesh& mesh, const char* path, bool binary) {
  vtkNew<vtkPoints> points;
  points->SetNumberOfPoints(mesh.VertexCount());
  for (int i = 0; i < mesh.VertexCount(); ++i) points->SetPoint(i, mesh.m_V[i].x, mesh.m_V[i].y, mesh.m_V[i].z);
  vtkNew<vtkCellArray> polygons;
  polygons->AllocateEstimate(mesh.FaceCount(), 4);
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const int* vi = mesh.m_F[f].vi;
    const vtkIdType ids[4] = {vi[0], vi[1], vi[2], vi[3]};
    polygons->InsertNextCell(vi[2] == vi[3] ? 3 : 4, ids);
  }
  vtkNew<vtkPolyData> polydata;
  polydata->SetPoints(points);
  polydata->SetPolys(polygons);
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetInputData(polydata);
  writer->SetHeader("VTK File written by Pelorin");
  writer->SetFileVersion(42);
  if (binary) writer->SetFileTypeToBinary();
  writer->SetFileName(path);
  return writer->Write() == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[4], "binary") != 0 && std::strcmp(argv[4], "ascii") != 0)) {
    std::fprintf(stderr, "usage: %s wyr|vtk|none <triangles> <file> binary|ascii\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  const char* path = argv[3];
  const bool binary = std::strcmp(argv[4], "binary") == 0;
  const ON_Mesh mesh = Torus(std::atol(argv[2]));
  const auto start = std::chrono::steady_clock::now();
  bool written = true;
  if (what == "wyr")
    written = WriteWyr(mesh, path, binary);
  else if (what == "vtk")
    written = WriteVtk(mesh, path, binary);
  else if (what != "none")
    return 2;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!written) {
    std::fprintf(stderr, "%s: writing %s failed\n", what.c_str(), path);
    return 1;
  }
  std::printf("%s %d %.2f %ld %lld\n", what.c_str(), mesh.FaceCount(), ms, PeakKilobytes(), FileBytes(path));
  return 0;
}
