// The reads of bench_3dm done by OpenNURBS itself (the public library, built apart; see
// CMakeLists.txt), so that bench_3dm --paired can run both in turn on the same file.
//   --make=FILE   writes the benchmark's mesh (GridMesh.h) as a version 4 archive to FILE
//   --read=FILE   ONX_Model::Read of FILE, one line per run, as bench_3dm --read prints them
//   --runs=N      timed reads (default 5)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "opennurbs_public.h"
#include "GridMesh.h"
#include "RunMeasure.h"

namespace {

bool ReadBack(const std::string& path) {
  ONX_Model model;
  if (!model.Read(path.c_str(), nullptr)) return false;
  ONX_ModelComponentIterator it(model, ON_ModelComponent::Type::ModelGeometry);
  const ON_ModelGeometryComponent* geometry = ON_ModelGeometryComponent::Cast(it.FirstComponent());
  const ON_Mesh* mesh = geometry ? ON_Mesh::Cast(geometry->Geometry(nullptr)) : nullptr;
  return mesh && mesh->FaceCount() == kGrid * kGrid;
}

bool Make(const std::string& path) {
  ONX_Model model;
  model.AddManagedModelGeometryComponent(MakeGridMesh(), nullptr);
  return model.Write(path.c_str(), 4, nullptr);
}

const char* OptionValue(const char* arg, const char* name) {
  const size_t n = std::strlen(name);
  return std::strncmp(arg, name, n) == 0 ? arg + n : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  ON::Begin();
  int runs = 5;
  std::string make_path, read_path;
  for (int i = 1; i < argc; i++) {
    if (const char* v = OptionValue(argv[i], "--runs=")) runs = std::max(1, std::atoi(v));
    if (const char* v = OptionValue(argv[i], "--make=")) make_path = v;
    if (const char* v = OptionValue(argv[i], "--read=")) read_path = v;
  }
  if (make_path.empty() && read_path.empty()) {
    std::printf("usage: %s [--make=FILE] [--read=FILE [--runs=N]] (bench_3dm --paired runs it)\n", argv[0]);
    return 0;
  }
  if (!make_path.empty() && !Make(make_path)) {
    std::fprintf(stderr, "%s: not written\n", make_path.c_str());
    return 1;
  }
  if (!read_path.empty() && !RunStep("native", "read", false, runs, [&] { return ReadBack(read_path); })) return 1;
  ON::End();
  return 0;
}
