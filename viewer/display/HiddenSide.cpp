/*
 * Decides whether polygon data consists of closed, consistently turned surfaces, and reads from
 * the sign of their volumes which side of the faces stays hidden. FindHiddenSide checks the kind
 * of data and the index width, then SurfaceCheck works in a fixed order. Half-edges are grouped by
 * start point and sorted, each is matched with its opposite while the faces on both sides are
 * joined, and signed volumes are summed per joined surface. Each step relies on what the one
 * before left in the shared arrays. The first condition that fails ends the search with None.
 */
#include "HiddenSide.h"

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTypeInt32Array.h>
#include <vtkTypeInt64Array.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// A face's way along one of its edges: from the point that lists it to the point `to`.
struct HalfEdge {
  int32_t to;
  int32_t face;
};

// Faces joined through their edges into connected surfaces.
class ConnectedFaces {
 public:
  explicit ConnectedFaces(size_t faceCount) : m_parent(faceCount) { std::iota(m_parent.begin(), m_parent.end(), 0); }

  // Climbs to the root and shortens the path on the way, so this lookup also writes. With parents
  // 3→2→1→0, asking for 3 returns 0 and leaves 3 pointing at 1.
  int32_t SurfaceOf(int32_t face) {
    while (m_parent[static_cast<size_t>(face)] != face) {
      int32_t& parent = m_parent[static_cast<size_t>(face)];
      parent = m_parent[static_cast<size_t>(parent)];
      face = parent;
    }
    return face;
  }

  void Join(int32_t a, int32_t b) {
    a = SurfaceOf(a);
    b = SurfaceOf(b);
    // The smaller root wins, so a parent is never numbered above its child and no cycle can form:
    // joining roots 5 and 2 puts 5 under 2.
    if (a != b) m_parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  }

 private:
  std::vector<int32_t> m_parent;
};

template <class Index>
class SurfaceCheck {
 public:
  SurfaceCheck(const float* xyz, int64_t pointCount, const Index* offsets, const Index* connectivity, int64_t faceCount)
      : m_xyz(xyz), m_pointCount(pointCount), m_offsets(offsets), m_connectivity(connectivity), m_faceCount(faceCount) {}

  HiddenSide Find() {
    // Faces and points are kept as int32_t and group starts as uint32_t. The last offset is the
    // corner count, which bounds the number of half-edges, so the casts further on lose nothing.
    if (m_faceCount > INT32_MAX || m_pointCount > INT32_MAX || m_offsets[m_faceCount] >= int64_t{UINT32_MAX})
      return HiddenSide::None;
    if (!CollectHalfEdges()) return HiddenSide::None;
    ConnectedFaces surfaces(static_cast<size_t>(m_faceCount));
    if (!PairHalfEdges(surfaces)) return HiddenSide::None;
    return SideOfVolumes(surfaces);
  }

 private:
  // The face's corners with no point repeated in a row, nor the first one again at the end.
  int CleanCorners(int64_t face, std::vector<int32_t>& ids) const {
    ids.clear();
    // Corners 4 4 7 9 4 become 4 7 9, while 4 7 4 shrinks to 4 7 and is then too short to count as
    // a face.
    for (Index k = m_offsets[face]; k < m_offsets[face + 1]; ++k) {
      const auto id = static_cast<int32_t>(m_connectivity[k]);
      if (ids.empty() || id != ids.back()) ids.push_back(id);
    }
    while (ids.size() > 1 && ids.front() == ids.back()) ids.pop_back();
    return static_cast<int>(ids.size());
  }

  // Every face's half-edges, listed at the points they start from (false for a point number
  // outside the points).
  bool CollectHalfEdges() {
    std::vector<int32_t> ids;
    m_start.assign(static_cast<size_t>(m_pointCount) + 1, 0);
    for (int64_t face = 0; face < m_faceCount; ++face) {
      // Checked before CleanCorners narrows the numbers and before they index m_start. The second
      // pass over the faces relies on this.
      for (Index k = m_offsets[face]; k < m_offsets[face + 1]; ++k)
        if (m_connectivity[k] < 0 || m_connectivity[k] >= m_pointCount) return false;
      if (CleanCorners(face, ids) < 3) continue;
      for (const int32_t id : ids) ++m_start[static_cast<size_t>(id) + 1];
    }
    // Counts were stored one slot late, so the running sum turns them into starts: counts 2, 0, 3
    // stand as 0 2 0 3 and become 0 2 2 5. Point 1 gets an empty range and point 2 gets entries 2
    // to 4.
    for (size_t p = 0; p < static_cast<size_t>(m_pointCount); ++p) m_start[p + 1] += m_start[p];
    m_halfEdges.resize(m_start.back());
    // A separate write position per point, because m_start must keep the group limits for the
    // later steps.
    std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
    for (int64_t face = 0; face < m_faceCount; ++face) {
      const int count = CleanCorners(face, ids);
      if (count < 3) continue;
      for (int c = 0; c < count; ++c)
        m_halfEdges[next[static_cast<size_t>(ids[c])]++] = {ids[(c + 1) % count], static_cast<int32_t>(face)};
    }
    // Sorting by target puts repeated edges side by side and allows the binary search in
    // HalfEdgeFromTo.
    for (size_t p = 0; p < static_cast<size_t>(m_pointCount); ++p)
      std::sort(m_halfEdges.begin() + m_start[p], m_halfEdges.begin() + m_start[p + 1],
                [](const HalfEdge& a, const HalfEdge& b) { return a.to < b.to; });
    return true;
  }

  // Every half-edge meets exactly one half-edge running the other way, and no other face runs
  // the same way along it; the faces on both sides are joined. False otherwise.
  bool PairHalfEdges(ConnectedFaces& surfaces) const {
    for (size_t from = 0; from < static_cast<size_t>(m_pointCount); ++from) {
      const HalfEdge* begin = m_halfEdges.data() + m_start[from];
      const HalfEdge* end = m_halfEdges.data() + m_start[from + 1];
      for (const HalfEdge* edge = begin; edge != end; ++edge) {
        // The lookup below may land on one of several opposite half-edges. That is harmless, since
        // such a repeat fails this test when its own start point has its turn.
        if (edge + 1 != end && edge[1].to == edge->to) return false;
        const HalfEdge* back = HalfEdgeFromTo(static_cast<size_t>(edge->to), static_cast<int32_t>(from));
        // Without an opposite, the edge is an open border or the neighbour runs along it the same
        // way.
        if (!back) return false;
        surfaces.Join(edge->face, back->face);
      }
    }
    return true;
  }

  const HalfEdge* HalfEdgeFromTo(size_t from, int32_t to) const {
    const HalfEdge* begin = m_halfEdges.data() + m_start[from];
    const HalfEdge* end = m_halfEdges.data() + m_start[from + 1];
    const HalfEdge* found =
        std::lower_bound(begin, end, to, [](const HalfEdge& edge, int32_t point) { return edge.to < point; });
    return found != end && found->to == to ? found : nullptr;
  }

  // Six times the volume under the face, as a fan of triangles seen from the origin point.
  double VolumeTerm(const std::vector<int32_t>& ids, const double origin[3]) const {
    // The shift is done in double before multiplying, so a small model far from zero does not lose
    // its volume to rounding. For a closed surface the choice of origin does not change the exact
    // sum.
    auto at = [this, origin](int32_t id, double p[3]) {
      const float* f = m_xyz + 3 * static_cast<size_t>(id);
      for (int i = 0; i < 3; ++i) p[i] = f[i] - origin[i];
    };
    double a[3], b[3], c[3];
    at(ids[0], a);
    double sum = 0.0;
    // A face of n corners gives n - 2 triangles: corners 0 1 2 3 give 0 1 2 and 0 2 3.
    for (size_t i = 1; i + 1 < ids.size(); ++i) {
      at(ids[i], b);
      at(ids[i + 1], c);
      sum += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return sum;
  }

  // Back when every connected surface encloses a clearly positive volume, Front when every one a
  // clearly negative one.
  HiddenSide SideOfVolumes(ConnectedFaces& surfaces) const {
    std::vector<int32_t> ids;
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (size_t p = 0; p < static_cast<size_t>(m_pointCount); ++p) {
      // Points without half-edges are skipped, so that a stray point cannot stretch the box and
      // raise the threshold.
      if (m_start[p] == m_start[p + 1]) continue;
      for (int i = 0; i < 3; ++i) {
        low[i] = std::min(low[i], static_cast<double>(m_xyz[3 * p + i]));
        high[i] = std::max(high[i], static_cast<double>(m_xyz[3 * p + i]));
      }
    }
    const double origin[3] = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    // The extent of the whole data sets the threshold for every surface. At size 10000 it is 1000,
    // so a separate unit cube, whose sixfold volume is 6, counts as having no volume and the
    // answer is None.
    const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    // Below this a volume is rounding: a surface folded flat onto itself encloses nothing.
    const double least = 1e-9 * size * size * size;

    // Indexed by face number, but only the entry of a surface's root face collects a sum.
    std::vector<double> volume(static_cast<size_t>(m_faceCount), 0.0);
    std::vector<bool> drawn(static_cast<size_t>(m_faceCount), false);
    for (int64_t face = 0; face < m_faceCount; ++face) {
      if (CleanCorners(face, ids) < 3) continue;
      drawn[static_cast<size_t>(face)] = true;
      volume[static_cast<size_t>(surfaces.SurfaceOf(static_cast<int32_t>(face)))] += VolumeTerm(ids, origin);
    }
    bool outward = false, inward = false;
    for (int32_t face = 0; face < m_faceCount; ++face) {
      // Each surface is judged once, at its root. Collapsed faces were never joined to others, and
      // their zero volume would otherwise force None.
      if (!drawn[static_cast<size_t>(face)] || surfaces.SurfaceOf(face) != face) continue;
      const double v = volume[static_cast<size_t>(face)];
      if (v > least) outward = true;
      else if (v < -least) inward = true;
      else return HiddenSide::None;  // no volume, or not a number
    }
    // Both are false when no face was drawn, and both are true when surfaces turn different ways,
    // as with a cavity inside a solid.
    if (outward == inward) return HiddenSide::None;
    return outward ? HiddenSide::Back : HiddenSide::Front;
  }

  const float* m_xyz;
  const int64_t m_pointCount;
  const Index* m_offsets;
  const Index* m_connectivity;
  const int64_t m_faceCount;
  std::vector<uint32_t> m_start;  // per point, where its half-edges start in m_halfEdges
  std::vector<HalfEdge> m_halfEdges;
};

template <class Index>
HiddenSide FindOnArrays(const float* xyz, int64_t pointCount, const Index* offsets, const Index* connectivity,
                        int64_t faceCount) {
  return SurfaceCheck<Index>(xyz, pointCount, offsets, connectivity, faceCount).Find();
}

}  // namespace

HiddenSide FindHiddenSide(vtkPolyData* data) {
  vtkPoints* points = data ? data->GetPoints() : nullptr;
  vtkCellArray* polygons = data ? data->GetPolys() : nullptr;
  if (!points || points->GetDataType() != VTK_FLOAT || !polygons || polygons->GetNumberOfCells() == 0 ||
      data->GetNumberOfVerts() > 0 || data->GetNumberOfLines() > 0 || data->GetNumberOfStrips() > 0)
    return HiddenSide::None;
  // A float array with another memory layout gives null here. The code above indexes x, y and z as
  // consecutive floats.
  auto* coordinates = vtkFloatArray::SafeDownCast(points->GetData());
  if (!coordinates || coordinates->GetNumberOfComponents() != 3) return HiddenSide::None;
  const float* xyz = coordinates->GetPointer(0);
  const int64_t pointCount = points->GetNumberOfPoints();
  const int64_t faceCount = polygons->GetNumberOfCells();
  // Only the arrays of the storage in use may be read. The offsets hold one entry more than there
  // are cells, which Find uses as the corner count.
  if (polygons->IsStorage64Bit())
    return FindOnArrays(xyz, pointCount, polygons->GetOffsetsArray64()->GetPointer(0),
                        polygons->GetConnectivityArray64()->GetPointer(0), faceCount);
  return FindOnArrays(xyz, pointCount, polygons->GetOffsetsArray32()->GetPointer(0),
                      polygons->GetConnectivityArray32()->GetPointer(0), faceCount);
}
