#include "WyrCoreSurfaceSearch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "WyrCoreSurfaceRows.h"

namespace {

const int kStations = 51;  // per direction, as the coarse walk of the closest-point search
const int kTileSide = 5;   // stations per tile side
// A tile is passed over only when its box is farther than the best distance by more than this
// share: the distances of its points, rounded, can then not reach the best one either.
const double kBoundMargin = 1e-12;

bool IsFinite(const ON_3dPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

WyrCoreSurfaceSearch::WyrCoreSurfaceSearch(const ON_Surface& surface) : m_surface(surface), m_closest(surface) {}

double WyrCoreSurfaceSearch::StationU(int row) const {
  const ON_Interval ud = m_surface.Domain(0);
  return ud[0] + row * (0.02 * ud.Length());
}

double WyrCoreSurfaceSearch::StationV(int column) const {
  const ON_Interval vd = m_surface.Domain(1);
  return vd[0] + column * (0.02 * vd.Length());
}

void WyrCoreSurfaceSearch::EvaluateStations() {
  m_evaluated = true;
  std::vector<double> ts(kStations);
  for (int j = 0; j < kStations; j++) ts[j] = StationV(j);
  const WyrCoreSurfaceRows rows(m_surface, ts);
  m_points.reserve(static_cast<size_t>(kStations) * kStations);
  std::vector<ON_3dPoint> row;
  for (int i = 0; i < kStations; i++) {
    rows.Row(StationU(i), row);
    m_points.insert(m_points.end(), row.begin(), row.end());
  }
  m_tiled = std::all_of(m_points.begin(), m_points.end(), IsFinite);
  if (!m_tiled) return;
  for (int i = 0; i < kStations; i += kTileSide) {
    for (int j = 0; j < kStations; j += kTileSide) {
      Tile tile;
      tile.first_row = i;
      tile.rows = std::min(kTileSide, kStations - i);
      tile.first_column = j;
      tile.columns = std::min(kTileSide, kStations - j);
      tile.box.m_min = tile.box.m_max = m_points[static_cast<size_t>(i) * kStations + j];
      for (int r = i; r < i + tile.rows; r++) {
        for (int c = j; c < j + tile.columns; c++) {
          const ON_3dPoint& p = m_points[static_cast<size_t>(r) * kStations + c];
          for (int k = 0; k < 3; k++) {
            tile.box.m_min[k] = std::min(tile.box.m_min[k], p[k]);
            tile.box.m_max[k] = std::max(tile.box.m_max[k], p[k]);
          }
        }
      }
      m_tiles.push_back(tile);
    }
  }
}

// The coarse walk itself over the stored points: the first station with the strictly smallest
// distance (the first station when no distance compares smaller).
int WyrCoreSurfaceSearch::WalkAll(const ON_3dPoint& point) const {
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
int WyrCoreSurfaceSearch::SearchTiles(const ON_3dPoint& point) {
  m_order.clear();
  for (int k = 0; k < static_cast<int>(m_tiles.size()); k++) {
    m_order.emplace_back(point.DistanceTo(m_tiles[k].box.ClosestPoint(point)), k);
  }
  std::sort(m_order.begin(), m_order.end());
  double best = DBL_MAX;
  int found = -1;
  for (const auto& [bound, index] : m_order) {
    if (found >= 0 && bound * (1.0 - kBoundMargin) > best) break;
    const Tile& tile = m_tiles[index];
    for (int r = tile.first_row; r < tile.first_row + tile.rows; r++) {
      for (int c = tile.first_column; c < tile.first_column + tile.columns; c++) {
        const int k = r * kStations + c;
        const double d = point.DistanceTo(m_points[k]);
        if (found < 0 || d < best || (d == best && k < found)) {
          best = d;
          found = k;
        }
      }
    }
  }
  return found;
}

void WyrCoreSurfaceSearch::CoarseNearest(const ON_3dPoint& point, double& u, double& v) {
  if (!m_evaluated) EvaluateStations();
  if (m_points.empty()) return;
  const int k = (m_tiled && IsFinite(point)) ? SearchTiles(point) : WalkAll(point);
  u = StationU(k / kStations);
  v = StationV(k % kStations);
}

bool WyrCoreSurfaceSearch::ClosestPoint(const ON_3dPoint& point, double* s, double* t, double maximum_distance) {
  return m_closest.GetClosestPoint(point, s, t, maximum_distance);
}
