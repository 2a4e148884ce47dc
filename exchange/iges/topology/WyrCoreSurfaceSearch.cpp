/*
 * Answers nearest-point queries on one surface in two ways: a coarse one that picks the nearest of
 * a fixed grid of stations, and one passed on to the kernel's search object. The grid is evaluated
 * at the first coarse query and then kept, so later changes to the surface would not reach it.
 * Stations are numbered row by row, and the same numbering turns a found index back into
 * parameters.
 */
#include "WyrCoreSurfaceSearch.h"

#include <algorithm>

#include "WyrCoreSurfaceRows.h"

namespace {

// Tied to the 0.02 step in StationU and StationV: stations 0 to 50 span the whole domain, so
// neither may change alone.
const int kStations = 51;  // per direction, as the coarse walk of the closest-point search
const int kTileSide = 5;   // stations per tile side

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
  std::vector<ON_3dPoint> points, row;
  points.reserve(static_cast<size_t>(kStations) * kStations);
  for (int i = 0; i < kStations; i++) {
    rows.Row(StationU(i), row);
    points.insert(points.end(), row.begin(), row.end());
  }
  // Square tiles of kTileSide x kTileSide stations (smaller along the last row and column).
  std::vector<std::vector<int>> tiles;
  for (int i = 0; i < kStations; i += kTileSide) {
    for (int j = 0; j < kStations; j += kTileSide) {
      std::vector<int>& tile = tiles.emplace_back();
      for (int r = i; r < std::min(i + kTileSide, kStations); r++) {
        for (int c = j; c < std::min(j + kTileSide, kStations); c++) tile.push_back(r * kStations + c);
      }
    }
  }
  m_stations.Build(std::move(points), tiles);
}

void WyrCoreSurfaceSearch::CoarseNearest(const ON_3dPoint& point, double& u, double& v) {
  if (!m_evaluated) EvaluateStations();
  const int k = m_stations.Nearest(point);
  // With no station found, u and v keep the values the caller gave them.
  if (k < 0) return;
  // Undoes r * kStations + c: index 160 is row 3, column 7.
  u = StationU(k / kStations);
  v = StationV(k % kStations);
}

bool WyrCoreSurfaceSearch::ClosestPoint(const ON_3dPoint& point, double* s, double* t, double maximum_distance) {
  return m_closest.GetClosestPoint(point, s, t, maximum_distance);
}
