// One SAT export of a wavy grid of 2 x n x n triangles in a process of its own, so that its time
// and peak memory can be measured for each size (scripts/bench-sat runs three sizes).
//   sat_export_bench mesh|model <n> <output.sat>
// Prints one line: path, triangles, milliseconds of the export, peak resident kilobytes of the
// process, and the bytes written.
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "WavyGrid.h"
#include "WyrACIS.h"
#include "WyrACISMesh.h"
#include "opennurbs_extensions.h"

namespace {

long PeakKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long long FileBytes(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "mesh") != 0 && std::strcmp(argv[1], "model") != 0)) {
    std::fprintf(stderr, "usage: %s mesh|model <n> <output.sat>\n", argv[0]);
    return 2;
  }
  const bool meshPath = std::strcmp(argv[1], "mesh") == 0;
  const int n = std::atoi(argv[2]);
  const char* output = argv[3];
  ONX_Model model;
  ON_Mesh* mesh = new ON_Mesh(WavyGrid(n));
  ONX_Model_Object& record = model.m_object_table.AppendNew();
  record.m_object = mesh;
  record.m_bDeleteObject = true;
  model.Polish();
  const std::string log = std::string(output) + ".log";

  const auto start = std::chrono::steady_clock::now();
  const int ok = meshPath ? WyrACISMesh::MeshToSAT(*mesh, output, 0)
                          : WyrACIS::ConvertModelToSAT(model, output, 2, log.c_str());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!ok) {
    std::fprintf(stderr, "%s export failed\n", argv[1]);
    return 1;
  }
  std::printf("%s %d %.1f %ld %lld\n", argv[1], mesh->FaceCount(), ms, PeakKilobytes(), FileBytes(output));
  std::remove(log.c_str());
  return 0;
}
