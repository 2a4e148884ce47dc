#include "VertexMerge.h"

#include <vtkFloatArray.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "PositionTable.h"

static_assert(sizeof(ON_3fPoint) == sizeof(PositionBits), "mesh vertices are packed float triples");

namespace {

// Vertices per thread below which another thread does not pay.
constexpr size_t kVerticesPerThread = 1 << 18;

PositionBits BitsOf(const ON_3fPoint& p) {
  PositionBits bits;
  std::memcpy(&bits, &p, sizeof bits);
  return bits;
}

// One consecutive part of the vertices, merged on its own: point[i] is first the number within
// the part, later the final one.
struct Part {
  size_t begin = 0, end = 0;
  std::vector<PositionBits> distinct;  // in order of first occurrence within the part
  std::vector<uint32_t> final;         // final number of each distinct position
};

void MergePart(const ON_3fPoint* vertices, Part& part, int32_t* point) {
  // A facet mesh has about six vertices per position: a table sized for a quarter seldom grows.
  PositionTable table((part.end - part.begin) / 4 + 16);
  part.distinct.reserve((part.end - part.begin) / 4 + 16);
  bool added = false;
  for (size_t i = part.begin; i < part.end; ++i) {
    const PositionBits bits = BitsOf(vertices[i]);
    const uint32_t number = table.Insert(bits, part.distinct.data(), added);
    if (added) part.distinct.push_back(bits);
    point[i] = static_cast<int32_t>(number);
  }
  part.distinct.shrink_to_fit();
}

// The parts' positions in part order, each numbered once: the order of first occurrence over all
// vertices, as one pass would give it. Returns the positions, three floats each.
float* NumberParts(std::vector<Part>& parts, size_t& count) {
  size_t bound = 0;
  for (const Part& part : parts) bound += part.distinct.size();
  auto* positions = static_cast<PositionBits*>(std::malloc(std::max<size_t>(bound, 1) * sizeof(PositionBits)));
  if (!positions) throw std::bad_alloc();
  PositionTable table(bound);
  bool added = false;
  for (Part& part : parts) {
    part.final.resize(part.distinct.size());
    for (size_t k = 0; k < part.distinct.size(); ++k) {
      const uint32_t number = table.Insert(part.distinct[k], positions, added);
      if (added) positions[number] = part.distinct[k];
      part.final[k] = number;
    }
    std::vector<PositionBits>().swap(part.distinct);
  }
  count = table.Count();
  // Shrinking a large block gives its tail back without moving it.
  if (void* fitted = std::realloc(positions, std::max<size_t>(count, 1) * sizeof(PositionBits)))
    positions = static_cast<PositionBits*>(fitted);
  return reinterpret_cast<float*>(positions);
}

template <class Work>
void OnThreads(std::vector<Part>& parts, Work work) {
  std::vector<std::thread> threads;
  for (size_t p = 1; p < parts.size(); ++p) threads.emplace_back([&, p] { work(parts[p]); });
  work(parts[0]);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

vtkSmartPointer<vtkFloatArray> MergeVertexPositions(const ON_3fPoint* vertices, size_t count, int32_t* point) {
  const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
  const size_t threads = std::max<size_t>(1, std::min({count / kVerticesPerThread, hardware, size_t{8}}));
  std::vector<Part> parts(threads);
  for (size_t p = 0; p < threads; ++p) {
    parts[p].begin = count * p / threads;
    parts[p].end = count * (p + 1) / threads;
  }
  OnThreads(parts, [&](Part& part) { MergePart(vertices, part, point); });
  size_t distinct = 0;
  float* positions = NumberParts(parts, distinct);
  // With one part the numbers within it are the final ones.
  if (threads > 1)
    OnThreads(parts, [&](Part& part) {
      for (size_t i = part.begin; i < part.end; ++i) point[i] = static_cast<int32_t>(part.final[static_cast<size_t>(point[i])]);
    });

  auto merged = vtkSmartPointer<vtkFloatArray>::New();
  merged->SetNumberOfComponents(3);
  merged->SetArray(positions, static_cast<vtkIdType>(3 * distinct), 0, vtkAbstractArray::VTK_DATA_ARRAY_FREE);
  return merged;
}
