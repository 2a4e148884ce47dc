// The viewer's display data for the 1,000,000-triangle benchmark model, step by step: the mesh as an
// STL file gives it (three vertices per facet, faces in vertex order), its polygon data over every
// vertex and over merged points, its feature edges found directly and with VTK's filters, and the
// faces that no eye outside it sees (left out of the frames while the model is turned).
#include <benchmark/benchmark.h>

#include <vtkNew.h>
#include <vtkPolyData.h>

#include "FeatureEdges.h"
#include "FlangedHub.h"
#include "HiddenSide.h"
#include "MeshToDisplayPolyData.h"
#include "opennurbs_mesh.h"

namespace {

// Resolution 4.85 gives 1,006,512 triangles, the model of scripts/bench-viewer.
const ON_Mesh& FacetModel() {
  static const ON_Mesh mesh = [] {
    const IndexedMesh hub = MakeFlangedHub(4.85);
    ON_Mesh facets(static_cast<int>(hub.triangles.size()), static_cast<int>(3 * hub.triangles.size()), false, false);
    for (const auto& t : hub.triangles) {
      const int first = facets.VertexCount();
      for (uint32_t corner : t) {
        const auto& p = hub.points[corner];
        facets.SetVertex(facets.VertexCount(), ON_3fPoint(float(p[0]), float(p[1]), float(p[2])));
      }
      facets.SetTriangle(facets.FaceCount(), first, first + 1, first + 2);
    }
    return facets;
  }();
  return mesh;
}

void SetCounters(benchmark::State& state) {
  state.counters["facets"] = FacetModel().FaceCount();
}

void BM_MeshIsValid(benchmark::State& state) {
  const ON_Mesh& model = FacetModel();  // made here, outside the timed loop
  for (auto _ : state) benchmark::DoNotOptimize(model.IsValid());
  SetCounters(state);
}
BENCHMARK(BM_MeshIsValid)->Unit(benchmark::kMillisecond);

void BM_EveryVertexPolyData(benchmark::State& state) {
  for (auto _ : state) {
    vtkNew<vtkPolyData> data;
    benchmark::DoNotOptimize(MeshToBorrowingPolyData(FacetModel(), data));
  }
  SetCounters(state);
}
BENCHMARK(BM_EveryVertexPolyData)->Unit(benchmark::kMillisecond);

void BM_MergedPolyData(benchmark::State& state) {
  vtkIdType points = 0;
  for (auto _ : state) {
    vtkNew<vtkPolyData> data;
    benchmark::DoNotOptimize(MeshToMergedPolyData(FacetModel(), data));
    points = data->GetNumberOfPoints();
  }
  SetCounters(state);
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_MergedPolyData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FeatureEdgesOnMergedData(benchmark::State& state) {
  vtkNew<vtkPolyData> data;
  MeshToMergedPolyData(FacetModel(), data);
  vtkIdType lines = 0;
  for (auto _ : state) lines = FindFeatureEdges(data, 30.0)->GetNumberOfLines();
  SetCounters(state);
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FeatureEdgesOnMergedData)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FeatureEdgesWithVtkFilters(benchmark::State& state) {
  vtkNew<vtkPolyData> data;
  MeshToBorrowingPolyData(FacetModel(), data);
  vtkIdType lines = 0;
  for (auto _ : state) lines = FindFeatureEdgesWithVtkFilters(data, 30.0)->GetNumberOfLines();
  SetCounters(state);
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FeatureEdgesWithVtkFilters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_HiddenSideOfMergedData(benchmark::State& state) {
  vtkNew<vtkPolyData> data;
  MeshToMergedPolyData(FacetModel(), data);
  HiddenSide side = HiddenSide::None;
  for (auto _ : state) side = FindHiddenSide(data);
  SetCounters(state);
  state.counters["back faces hidden"] = side == HiddenSide::Back;
}
BENCHMARK(BM_HiddenSideOfMergedData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
