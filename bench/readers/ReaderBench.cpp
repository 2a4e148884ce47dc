// Times the mesh readers on input that used to cost them most: OBJ faces and VTK polygons of many
// corners (split into triangles), and an OBJ file whose group line names thousands of groups
// before thousands of faces (refused at once). Each input is written once into a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "WyrOBJ.h"
#include "WyrVTK.h"

namespace {

std::string Folder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/reader-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

std::string Write(const std::string& name, const std::string& text) {
  const std::string path = Folder() + "/" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  return path;
}

// Corners of a polygon whose radius wanders between 0.2 and 1 (a coastline), or jumps anywhere in
// that range at every corner (tangled: the corners are shuffled, so the polygon crosses itself).
std::vector<std::pair<double, double>> Corners(int count, bool tangled) {
  std::vector<std::pair<double, double>> corners;
  unsigned state = 12345;
  double r = 0.6;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    const double random = ((state >> 8) % 10000) / 10000.0;
    r = std::fmin(1.0, std::fmax(0.2, r + 0.01 * (random - 0.5)));
    const double angle = 2 * M_PI * (tangled ? (state >> 4) % count : i) / count;
    corners.emplace_back(r * std::cos(angle), r * std::sin(angle));
  }
  return corners;
}

std::string ObjPolygon(int count, bool tangled) {
  std::string text, face = "f";
  int k = 0;
  for (const auto& c : Corners(count, tangled)) {
    text += "v " + std::to_string(c.first) + " " + std::to_string(c.second) + " 0\n";
    face += " " + std::to_string(++k);
  }
  return text + face + "\n";
}

void ObjPolygonOfCorners(benchmark::State& state, bool tangled) {
  const int corners = static_cast<int>(state.range(0));
  const std::string path =
      Write("polygon-" + std::to_string(corners) + (tangled ? "-tangled" : "") + ".obj", ObjPolygon(corners, tangled));
  for (auto _ : state) {
    ON_Mesh mesh;
    if (!WyrOBJ::OBJToMesh(path.c_str(), mesh)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(mesh.FaceCount());
  }
  state.SetItemsProcessed(state.iterations() * corners);
}

void BM_ObjCoastlinePolygon(benchmark::State& state) { ObjPolygonOfCorners(state, false); }
BENCHMARK(BM_ObjCoastlinePolygon)->Arg(64)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ObjTangledPolygon(benchmark::State& state) { ObjPolygonOfCorners(state, true); }
BENCHMARK(BM_ObjTangledPolygon)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

// 10000 polygons of 64 corners in one legacy VTK file, like the states of a map.
void BM_VtkPolygons(benchmark::State& state) {
  std::string points, cells;
  const int polygons = 10000, corners = 64;
  for (int p = 0; p < polygons; ++p) {
    cells += std::to_string(corners);
    for (int k = 0; k < corners; ++k) {
      const double angle = 2 * M_PI * k / corners, r = (k % 2) ? 0.5 : 1.0;
      points += std::to_string(3.0 * p + r * std::cos(angle)) + " " + std::to_string(r * std::sin(angle)) + " 0\n";
      cells += " " + std::to_string(p * corners + k);
    }
    cells += "\n";
  }
  const std::string path =
      Write("polygons.vtk", "# vtk DataFile Version 4.2\nstars\nASCII\nDATASET POLYDATA\nPOINTS " +
                                std::to_string(polygons * corners) + " double\n" + points + "POLYGONS " +
                                std::to_string(polygons) + " " + std::to_string(polygons * (corners + 1)) + "\n" + cells);
  for (auto _ : state) {
    ON_Mesh mesh;
    if (!WyrVTK::VTKToMesh(path.c_str(), mesh)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(mesh.FaceCount());
  }
}
BENCHMARK(BM_VtkPolygons)->Unit(benchmark::kMillisecond);

// The first group line names 5000 groups; 5000 faces follow (a file of 69 KB).
void BM_ObjManyGroupsRefused(benchmark::State& state) {
  std::string text = "v 1 1 0\nv 2 4 0\nv 3 9 0\ng";
  for (int i = 0; i < 5000; ++i) text += " g" + std::to_string(i);
  text += "\n";
  for (int i = 0; i < 5000; ++i) text += "f 1 2 3\n";
  const std::string path = Write("groups.obj", text);
  for (auto _ : state) {
    ON_ClassArray<ON_Mesh> meshes;
    if (WyrOBJ::OBJToMesh(path.c_str(), meshes)) state.SkipWithError("read, not refused");
  }
}
BENCHMARK(BM_ObjManyGroupsRefused)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
