#include "WyrCoreStationTiles.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A tile is passed over only when its box is farther than the best distance by more than this
// share: the distances of its points, rounded, can then not reach the best one either.
const double kBoundMargin = 1e-12;

bool IsFinite(const ON_3dPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void WyrCoreStationTiles::Build(std::vector<ON_3dPoint> points, const std::vector<std::vector<int>>& tiles) {
  m_points = std::move(points);
  m_tiles.clear();
  m_tiled = std::all_of(m_points.begin(), m_points.end(), IsFinite);
  if (!m_tiled) return;
  for (const std::vector<int>& stations : tiles) {
    if (stations.empty()) continue;
    Tile tile;
    tile.stations = stations;
    tile.box.m_min = tile.box.m_max = m_points[stations.front()];
    for (const int k : stations) {
      for (int c = 0; c < 3; c++) {
        tile.box.m_min[c] = std::min(tile.box.m_min[c], m_points[k][c]);
        tile.box.m_max[c] = std::max(tile.box.m_max[c], m_points[k][c]);
      }
    }
    m_tiles.push_back(std::move(tile));
  }
}

// The walk itself: the first station with the strictly smallest distance.
int WyrCoreStationTiles::WalkAll(const ON_3dPoint& point) const {
  double best = DBL_MAX;
  int found = 0;
  for (int k = 0; k < static_cast<int>(m_points.size()); k++) {
    const double d = point.DistanceTo(m_points[k]);
    if (d < best || k == 0) {
      best = d;
      found = k;
    }
  }
  return found;
}

// The tiles nearest first; of the points with the smallest distance the first in walking order.
int WyrCoreStationTiles::SearchTiles(const ON_3dPoint& point) {
  m_order.clear();
  for (int k = 0; k < static_cast<int>(m_tiles.size()); k++) {
    m_order.emplace_back(point.DistanceTo(m_tiles[k].box.ClosestPoint(point)), k);
  }
  std::sort(m_order.begin(), m_order.end());
  double best = DBL_MAX;
  int found = -1;
  for (const auto& [bound, index] : m_order) {
    if (found >= 0 && bound * (1.0 - kBoundMargin) > best) break;
    for (const int k : m_tiles[index].stations) {
      const double d = point.DistanceTo(m_points[k]);
      if (found < 0 || d < best || (d == best && k < found)) {
        best = d;
        found = k;
      }
    }
  }
  return found;
}

int WyrCoreStationTiles::Nearest(const ON_3dPoint& point) {
  if (m_points.empty()) return -1;
  return (m_tiled && IsFinite(point)) ? SearchTiles(point) : WalkAll(point);
}
