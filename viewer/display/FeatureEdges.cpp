#include "FeatureEdges.h"

#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkFeatureEdges.h>
#include <vtkFloatArray.h>
#include <vtkIdTypeArray.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTypeInt32Array.h>
#include <vtkTypeInt64Array.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "PositionTable.h"
#include "WorkerThreads.h"

namespace {

using PointPair = std::pair<int32_t, int32_t>;

// Faces and points per thread below which another thread does not pay.
constexpr int64_t kFacesPerThread = 1 << 17;
constexpr int64_t kPointsPerThread = 1 << 16;
constexpr uint32_t kUnused = UINT32_MAX;

// The bits of a coordinate that equal values share: -0 is written as +0.
uint32_t ValueBits(float f) { return FloatBits(f == 0.0f ? 0.0f : f); }

PositionBits KeyOf(const float* xyz) { return {ValueBits(xyz[0]), ValueBits(xyz[1]), ValueBits(xyz[2])}; }

// vtkPolygon::ComputeNormal's arithmetic: a triangle's own cross product, otherwise the cross
// products at every corner summed; made unit length unless zero.
void PolygonNormal(const float* xyz, const int32_t* ids, int count, double n[3]) {
  auto point = [xyz](int32_t id, double p[3]) {
    const float* f = xyz + 3 * static_cast<size_t>(id);
    p[0] = f[0];
    p[1] = f[1];
    p[2] = f[2];
  };
  double v0[3], v1[3], v2[3];
  n[0] = n[1] = n[2] = 0.0;
  if (count == 3) {
    point(ids[0], v0);
    point(ids[1], v1);
    point(ids[2], v2);
    const double ax = v2[0] - v1[0], ay = v2[1] - v1[1], az = v2[2] - v1[2];
    const double bx = v0[0] - v1[0], by = v0[1] - v1[1], bz = v0[2] - v1[2];
    n[0] = (ay * bz - az * by);
    n[1] = (az * bx - ax * bz);
    n[2] = (ax * by - ay * bx);
  } else {
    point(ids[0], v1);
    point(ids[1], v2);
    for (int i = 0; i < count; ++i) {
      std::copy(v1, v1 + 3, v0);
      std::copy(v2, v2 + 3, v1);
      point(ids[(i + 2) % count], v2);
      const double ax = v2[0] - v1[0], ay = v2[1] - v1[1], az = v2[2] - v1[2];
      const double bx = v0[0] - v1[0], by = v0[1] - v1[1], bz = v0[2] - v1[2];
      n[0] += (ay * bz - az * by);
      n[1] += (az * bx - ax * bz);
      n[2] += (ax * by - ay * bx);
    }
  }
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length != 0.0) {
    n[0] /= length;
    n[1] /= length;
    n[2] /= length;
  }
}

// vtkFeatureEdges keeps the face normals in a float array.
struct StoredNormal {
  double x, y, z;
};

StoredNormal StoredNormalOf(const float* xyz, const int32_t* ids, int count) {
  double n[3];
  PolygonNormal(xyz, ids, count, n);
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

// The edges of polygons over float points (offsets and connectivity of one index type). A point
// stands for all points at its coordinates: the one the faces use first (vtkCleanPolyData keeps
// that one's coordinates).
template <class Index>
class EdgeFinder {
 public:
  EdgeFinder(const float* xyz, int64_t pointCount, const Index* offsets, const Index* connectivity, int64_t faceCount)
      : m_xyz(xyz), m_pointCount(pointCount), m_offsets(offsets), m_connectivity(connectivity), m_faceCount(faceCount) {}

  // False when the data needs the filters (points that are not numbers, counts beyond 32 bits).
  bool Find(double featureAngle) {
    if (m_faceCount > INT32_MAX || m_pointCount > INT32_MAX || m_offsets[m_faceCount] >= int64_t{UINT32_MAX})
      return false;
    if (!MergePoints()) return false;
    BuildLinks();
    m_cosAngle = std::cos(vtkMath::RadiansFromDegrees(featureAngle));
    FindEdgesOnThreads();
    return true;
  }

  // The lines: pairs of standing points, in vtkFeatureEdges' order.
  const std::vector<PointPair>& Lines() const { return m_lines; }
  const float* Position(int32_t point) const { return m_xyz + 3 * static_cast<size_t>(point); }
  int64_t PointCount() const { return m_pointCount; }

 private:
  // Finds the point standing for each used point (m_standIn, left empty when every point stands
  // for itself, as in data whose points are all at different places). Each thread takes the
  // positions whose hash falls into its part.
  bool MergePoints() {
    const size_t pointCount = static_cast<size_t>(m_pointCount);
    std::vector<uint32_t> firstUse(pointCount, kUnused);  // the first corner using each point
    size_t used = 0;
    for (int64_t face = 0; face < m_faceCount; ++face) {
      m_maxCorners = std::max<int64_t>(m_maxCorners, m_offsets[face + 1] - m_offsets[face]);
      for (Index k = m_offsets[face]; k < m_offsets[face + 1]; ++k) {
        const Index id = m_connectivity[k];
        if (id < 0 || id >= m_pointCount) return false;
        uint32_t& first = firstUse[static_cast<size_t>(id)];
        if (first == kUnused) {
          first = static_cast<uint32_t>(k);
          ++used;
        }
      }
    }
    // The used points of each part, found in one pass; each part is then merged on its own thread.
    const size_t parts = ThreadsFor(static_cast<int64_t>(used), kPointsPerThread);
    std::vector<std::vector<int32_t>> members(parts);
    for (auto& list : members) list.reserve(used / parts + used / (8 * parts) + 16);
    for (size_t p = 0; p < pointCount; ++p) {
      if (firstUse[p] == kUnused) continue;
      const float* xyz = m_xyz + 3 * p;
      if (std::isnan(xyz[0]) || std::isnan(xyz[1]) || std::isnan(xyz[2])) return false;
      members[parts == 1 ? 0 : PositionTable::Hash(KeyOf(xyz)) % parts].push_back(static_cast<int32_t>(p));
    }
    std::vector<int32_t> position(pointCount, -1);  // number of each used point's position in its part
    std::vector<std::vector<int32_t>> standIns(parts);  // per part and position, the point standing for it
    std::vector<size_t> merges(parts, 0);
    OnThreads(parts, [&](size_t part) {
      std::vector<PositionBits> keys;
      keys.reserve(members[part].size());
      PositionTable table(members[part].size());
      bool added = false;
      for (const int32_t p : members[part]) {
        const PositionBits key = KeyOf(m_xyz + 3 * static_cast<size_t>(p));
        const uint32_t number = table.Insert(key, keys.data(), added);
        if (added) {
          keys.push_back(key);
          standIns[part].push_back(p);
        } else {
          ++merges[part];
          int32_t& standIn = standIns[part][number];
          if (firstUse[static_cast<size_t>(p)] < firstUse[static_cast<size_t>(standIn)]) standIn = p;
        }
        position[static_cast<size_t>(p)] = static_cast<int32_t>(number);
      }
    });
    if (std::all_of(merges.begin(), merges.end(), [](size_t count) { return count == 0; })) return true;
    m_standIn.assign(pointCount, -1);
    OnThreads(parts, [&](size_t part) {
      for (const int32_t p : members[part])
        m_standIn[static_cast<size_t>(p)] = standIns[part][static_cast<size_t>(position[static_cast<size_t>(p)])];
    });
    return true;
  }

  int32_t StandIn(Index id) const {
    return m_standIn.empty() ? static_cast<int32_t>(id) : m_standIn[static_cast<size_t>(id)];
  }

  // The face's corners as vtkCleanPolyData leaves them: merged points, a point repeated in a row
  // once, a last point equal to the first dropped. A polygon when more than two remain.
  int CleanFace(int64_t face, int32_t* ids) const {
    int count = 0;
    for (Index k = m_offsets[face]; k < m_offsets[face + 1]; ++k) {
      const int32_t id = StandIn(m_connectivity[k]);
      if (count == 0 || id != ids[count - 1]) ids[count++] = id;
    }
    if (count > 2 && ids[0] == ids[count - 1]) --count;
    return count;
  }

  // For every point the polygons using it, in face order, once per use (as VTK's links).
  void BuildLinks() {
    const size_t pointCount = static_cast<size_t>(m_pointCount);
    std::vector<int32_t> ids(static_cast<size_t>(m_maxCorners) + 1);
    m_linkStart.assign(pointCount + 1, 0);
    for (int64_t face = 0; face < m_faceCount; ++face) {
      const int count = CleanFace(face, ids.data());
      if (count > 2)
        for (int c = 0; c < count; ++c) ++m_linkStart[static_cast<size_t>(ids[c]) + 1];
    }
    for (size_t p = 0; p < pointCount; ++p) m_linkStart[p + 1] += m_linkStart[p];
    m_linkFaces.resize(m_linkStart[pointCount]);
    // Each point's start moves along as its faces are written, ending at the next one's start.
    for (int64_t face = 0; face < m_faceCount; ++face) {
      const int count = CleanFace(face, ids.data());
      if (count > 2)
        for (int c = 0; c < count; ++c) m_linkFaces[m_linkStart[static_cast<size_t>(ids[c])]++] = static_cast<int32_t>(face);
    }
    for (size_t p = pointCount; p > 0; --p) m_linkStart[p] = m_linkStart[p - 1];
    m_linkStart[0] = 0;
  }

  // vtkPolyData::GetCellEdgeNeighbors: the uses of p1's polygons other than face that p2's
  // polygons include. Returns their number and the first of them.
  int Neighbours(int32_t face, int32_t p1, int32_t p2, int32_t& first) const {
    // Both lists are in face order: one pass along each.
    const int32_t* faces = m_linkFaces.data();
    const int32_t* other2 = faces + m_linkStart[static_cast<size_t>(p2)];
    const int32_t* end2 = faces + m_linkStart[static_cast<size_t>(p2) + 1];
    int count = 0;
    for (uint32_t k = m_linkStart[static_cast<size_t>(p1)]; k < m_linkStart[static_cast<size_t>(p1) + 1]; ++k) {
      const int32_t other = faces[k];
      while (other2 != end2 && *other2 < other) ++other2;
      if (other == face || other2 == end2 || *other2 != other) continue;
      if (count++ == 0) first = other;
    }
    return count;
  }

  StoredNormal NormalOf(int64_t face, int32_t* ids) const { return StoredNormalOf(m_xyz, ids, CleanFace(face, ids)); }

  // vtkFeatureEdges' loop over the faces from begin to end: an edge without a neighbour is a
  // boundary edge; an edge with exactly one neighbour, taken from the lower-numbered face, is a
  // feature edge when the normals' dot product is at most the cosine of the feature angle.
  void FindEdges(int64_t begin, int64_t end, std::vector<PointPair>& lines) const {
    std::vector<int32_t> ids(static_cast<size_t>(m_maxCorners) + 1), otherIds(ids.size());
    for (int64_t face = begin; face < end; ++face) {
      const int count = CleanFace(face, ids.data());
      if (count <= 2) continue;
      bool haveNormal = false;
      StoredNormal normal{};
      for (int i = 0; i < count; ++i) {
        const int32_t p1 = ids[i], p2 = ids[(i + 1) % count];
        int32_t neighbour = -1;
        const int neighbours = Neighbours(static_cast<int32_t>(face), p1, p2, neighbour);
        bool feature = neighbours == 0;
        if (neighbours == 1 && neighbour > face) {
          if (!haveNormal) {
            normal = StoredNormalOf(m_xyz, ids.data(), count);
            haveNormal = true;
          }
          const StoredNormal other = NormalOf(neighbour, otherIds.data());
          feature = other.x * normal.x + other.y * normal.y + other.z * normal.z <= m_cosAngle;
        }
        if (feature) lines.emplace_back(p1, p2);
      }
    }
  }

  void FindEdgesOnThreads() {
    const size_t parts = ThreadsFor(m_faceCount, kFacesPerThread);
    std::vector<std::vector<PointPair>> found(parts);
    const int64_t faces = m_faceCount;
    OnThreads(parts, [&](size_t part) {
      FindEdges(faces * static_cast<int64_t>(part) / static_cast<int64_t>(parts),
                faces * static_cast<int64_t>(part + 1) / static_cast<int64_t>(parts), found[part]);
    });
    m_lines = std::move(found[0]);
    for (size_t part = 1; part < parts; ++part) m_lines.insert(m_lines.end(), found[part].begin(), found[part].end());
  }

  const float* m_xyz;
  const int64_t m_pointCount;
  const Index* m_offsets;
  const Index* m_connectivity;
  const int64_t m_faceCount;
  int64_t m_maxCorners = 0;
  double m_cosAngle = 1.0;
  std::vector<int32_t> m_standIn;      // the point standing for each point (-1: unused)
  std::vector<uint32_t> m_linkStart;  // per point, where its faces start in m_linkFaces
  std::vector<int32_t> m_linkFaces;
  std::vector<PointPair> m_lines;
};

// The lines as vtkFeatureEdges gives them: points numbered in the order the lines first use them.
template <class Index>
vtkSmartPointer<vtkPolyData> LinesPolyData(const EdgeFinder<Index>& finder) {
  const std::vector<PointPair>& lines = finder.Lines();
  std::vector<int32_t> number(static_cast<size_t>(finder.PointCount()), -1);
  vtkNew<vtkFloatArray> coordinates;
  coordinates->SetNumberOfComponents(3);
  vtkNew<vtkIdTypeArray> offsets;
  vtkNew<vtkIdTypeArray> connectivity;
  offsets->SetNumberOfValues(static_cast<vtkIdType>(lines.size()) + 1);
  connectivity->SetNumberOfValues(2 * static_cast<vtkIdType>(lines.size()));
  vtkIdType* corner = connectivity->GetPointer(0);
  vtkIdType used = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    offsets->SetValue(static_cast<vtkIdType>(i), 2 * static_cast<vtkIdType>(i));
    for (int32_t point : {lines[i].first, lines[i].second}) {
      int32_t& id = number[static_cast<size_t>(point)];
      if (id < 0) {
        id = static_cast<int32_t>(used++);
        coordinates->InsertNextTypedTuple(finder.Position(point));
      }
      *corner++ = id;
    }
  }
  offsets->SetValue(static_cast<vtkIdType>(lines.size()), 2 * static_cast<vtkIdType>(lines.size()));
  vtkNew<vtkPoints> points;
  points->SetData(coordinates);
  vtkNew<vtkCellArray> cells;
  cells->SetData(offsets, connectivity);
  auto edges = vtkSmartPointer<vtkPolyData>::New();
  edges->SetPoints(points);
  edges->SetLines(cells);
  return edges;
}

template <class Index>
vtkSmartPointer<vtkPolyData> FindOnArrays(const float* xyz, int64_t pointCount, const Index* offsets,
                                          const Index* connectivity, int64_t faceCount, double featureAngle) {
  EdgeFinder<Index> finder(xyz, pointCount, offsets, connectivity, faceCount);
  if (!finder.Find(featureAngle)) return nullptr;
  return LinesPolyData(finder);
}

// The direct way, or null when the data needs the filters.
vtkSmartPointer<vtkPolyData> FindDirectly(vtkPolyData* data, double featureAngle) {
  vtkPoints* points = data->GetPoints();
  vtkCellArray* polygons = data->GetPolys();
  if (!points || points->GetDataType() != VTK_FLOAT || !polygons || data->GetNumberOfVerts() > 0 ||
      data->GetNumberOfLines() > 0 || data->GetNumberOfStrips() > 0)
    return nullptr;
  auto* coordinates = vtkFloatArray::SafeDownCast(points->GetData());
  if (!coordinates || coordinates->GetNumberOfComponents() != 3) return nullptr;
  const int64_t faceCount = polygons->GetNumberOfCells();
  if (faceCount == 0 || points->GetNumberOfPoints() == 0) return vtkSmartPointer<vtkPolyData>::New();
  const float* xyz = coordinates->GetPointer(0);
  if (polygons->IsStorage64Bit())
    return FindOnArrays(xyz, points->GetNumberOfPoints(), polygons->GetOffsetsArray64()->GetPointer(0),
                        polygons->GetConnectivityArray64()->GetPointer(0), faceCount, featureAngle);
  return FindOnArrays(xyz, points->GetNumberOfPoints(), polygons->GetOffsetsArray32()->GetPointer(0),
                      polygons->GetConnectivityArray32()->GetPointer(0), faceCount, featureAngle);
}

}  // namespace

vtkSmartPointer<vtkPolyData> FindFeatureEdgesWithVtkFilters(vtkPolyData* data, double featureAngle) {
  // The merged copy is taken from the clean-up on its own, so that the clean-up's work storage is
  // gone before the edges are looked for.
  vtkNew<vtkPolyData> merged;
  {
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputData(data);
    clean->Update();
    merged->ShallowCopy(clean->GetOutput());
  }
  vtkNew<vtkFeatureEdges> features;
  features->SetInputData(merged);
  features->SetFeatureAngle(featureAngle);
  features->BoundaryEdgesOn();
  features->FeatureEdgesOn();
  features->NonManifoldEdgesOff();
  features->ManifoldEdgesOff();
  features->ColoringOff();
  features->Update();
  auto edges = vtkSmartPointer<vtkPolyData>::New();
  edges->ShallowCopy(features->GetOutput());
  return edges;
}

vtkSmartPointer<vtkPolyData> FindFeatureEdges(vtkPolyData* data, double featureAngle) {
  if (!data) return vtkSmartPointer<vtkPolyData>::New();
  if (vtkSmartPointer<vtkPolyData> edges = FindDirectly(data, featureAngle)) return edges;
  return FindFeatureEdgesWithVtkFilters(data, featureAngle);
}
