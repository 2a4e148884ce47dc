// Times SAT export of a wavy grid of triangles: the mesh path (planar faces from the mesh's
// topology) and the model path (the mesh as a brep, through the entity graph). The work should
// grow in proportion to the mesh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "WavyGrid.h"
#include "WyrACIS.h"
#include "WyrACISMesh.h"
#include "opennurbs_extensions.h"

namespace {

std::string OutputPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

void MeshPath(benchmark::State& state) {
  const ON_Mesh mesh = WavyGrid(static_cast<int>(state.range(0)));
  const std::string path = OutputPath("bench_sat_mesh.sat");
  for (auto _ : state)
    if (!WyrACISMesh::MeshToSAT(mesh, path.c_str(), 0)) state.SkipWithError("writing failed");
  state.SetItemsProcessed(state.iterations() * mesh.m_F.Count());
  std::remove(path.c_str());
}

void ModelPath(benchmark::State& state) {
  ONX_Model model;
  ONX_Model_Object& record = model.m_object_table.AppendNew();
  record.m_object = new ON_Mesh(WavyGrid(static_cast<int>(state.range(0))));
  record.m_bDeleteObject = true;
  model.Polish();
  const std::string path = OutputPath("bench_sat_model.sat"), log = OutputPath("bench_sat_model.log");
  for (auto _ : state)
    if (!WyrACIS::ConvertModelToSAT(model, path.c_str(), 2, log.c_str())) state.SkipWithError("conversion failed");
  state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * state.range(0));
  std::remove(path.c_str());
  std::remove(log.c_str());
}

}  // namespace

BENCHMARK(MeshPath)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelPath)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
