#include "VertexMerge.h"

#include <vtkFloatArray.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "PositionTable.h"
#include "WorkerThreads.h"

static_assert(sizeof(ON_3fPoint) == sizeof(PositionBits), "mesh vertices are packed float triples");

namespace {

// Vertices per thread below which another thread does not pay.
constexpr int64_t kVerticesPerThread = 1 << 18;
constexpr uint32_t kFirst = UINT32_MAX;

PositionBits BitsOf(const ON_3fPoint& p) {
  PositionBits bits;
  std::memcpy(&bits, &p, sizeof bits);
  return bits;
}

// One consecutive part of the vertices, merged on its own first: point[i] is at first the number
// within the part, in the end the final one.
struct Part {
  size_t begin = 0, end = 0;
  std::vector<PositionBits> distinct;  // in order of first occurrence within the part
  size_t offset = 0;                   // of the part's positions in all parts' positions, one after another
  // Per distinct position: kFirst when no earlier part has it, else where it is in the earlier
  // part's list (counted over all parts' positions, one after another); later its final number.
  std::vector<uint32_t> final;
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
  part.final.assign(part.distinct.size(), kFirst);
}

// Finds, for the positions of every part, those an earlier part has already. Thread t looks only
// at the positions whose hash falls to it, so the threads' tables are small and apart.
void FindEarlierOccurrences(std::vector<Part>& parts) {
  const size_t threads = parts.size();
  size_t total = 0;
  for (Part& part : parts) {
    part.offset = total;
    total += part.distinct.size();
  }
  OnThreads(threads, [&](size_t t) {
    std::vector<PositionBits> seen;
    std::vector<uint32_t> where;  // of each seen position, over all parts' positions
    seen.reserve(total / threads + 16);
    where.reserve(total / threads + 16);
    PositionTable table(total / threads + 16);
    bool added = false;
    for (Part& part : parts)
      for (size_t k = 0; k < part.distinct.size(); ++k) {
        const PositionBits& bits = part.distinct[k];
        if (PositionTable::Hash(bits) % threads != t) continue;
        const uint32_t number = table.Insert(bits, seen.data(), added);
        if (added) {
          seen.push_back(bits);
          where.push_back(static_cast<uint32_t>(part.offset + k));
        } else {
          part.final[k] = where[number];
        }
      }
  });
}

// Numbers the positions in part order, each once: the order of first occurrence over all
// vertices, as one pass would give it. Returns the positions, three floats each.
float* NumberParts(std::vector<Part>& parts, size_t& count) {
  size_t bound = 0;
  for (const Part& part : parts) bound += part.distinct.size();
  auto* positions = static_cast<PositionBits*>(std::malloc(std::max<size_t>(bound, 1) * sizeof(PositionBits)));
  if (!positions) throw std::bad_alloc();
  if (parts.size() > 1) FindEarlierOccurrences(parts);
  count = 0;
  for (size_t p = 0; p < parts.size(); ++p) {
    Part& part = parts[p];
    for (size_t k = 0; k < part.distinct.size(); ++k) {
      uint32_t& final = part.final[k];
      if (final == kFirst) {
        positions[count] = part.distinct[k];
        final = static_cast<uint32_t>(count++);
      } else {
        // An earlier part's position, numbered already.
        const auto earlier = std::upper_bound(parts.begin(), parts.begin() + static_cast<long>(p), final,
                                              [](uint32_t at, const Part& q) { return at < q.offset; }) - 1;
        final = earlier->final[final - earlier->offset];
      }
    }
    std::vector<PositionBits>().swap(part.distinct);
  }
  // Shrinking a large block gives its tail back without moving it.
  if (void* fitted = std::realloc(positions, std::max<size_t>(count, 1) * sizeof(PositionBits)))
    positions = static_cast<PositionBits*>(fitted);
  return reinterpret_cast<float*>(positions);
}

}  // namespace

vtkSmartPointer<vtkFloatArray> MergeVertexPositions(const ON_3fPoint* vertices, size_t count, int32_t* point) {
  const size_t threads = ThreadsFor(static_cast<int64_t>(count), kVerticesPerThread);
  std::vector<Part> parts(threads);
  for (size_t p = 0; p < threads; ++p) {
    parts[p].begin = count * p / threads;
    parts[p].end = count * (p + 1) / threads;
  }
  OnThreads(threads, [&](size_t p) { MergePart(vertices, parts[p], point); });
  size_t distinct = 0;
  float* positions = NumberParts(parts, distinct);
  // With one part the numbers within it are the final ones.
  if (threads > 1)
    OnThreads(threads, [&](size_t p) {
      Part& part = parts[p];
      for (size_t i = part.begin; i < part.end; ++i) point[i] = static_cast<int32_t>(part.final[static_cast<size_t>(point[i])]);
    });

  auto merged = vtkSmartPointer<vtkFloatArray>::New();
  merged->SetNumberOfComponents(3);
  merged->SetArray(positions, static_cast<vtkIdType>(3 * distinct), 0, vtkAbstractArray::VTK_DATA_ARRAY_FREE);
  return merged;
}
