#pragma once
// The closest-point searches on one surface, prepared once for the many points that fitting the
// edges of one face pulls back onto its surface:
// - the coarse walk over 51 x 51 stations: their points evaluated once and grouped in tiles, each
//   with the box of its points, so that a search measures only the points of tiles whose box comes
//   near enough; it still finds the station the whole walk finds (the first, in walking order, of
//   those with the smallest distance);
// - the kernel's own closest-point search, whose sample grid is evaluated once.
#include <vector>

#include "WyrCoreTypes.h"
#include "opennurbs_surface_closest_point.h"

class WyrCoreSurfaceSearch {
 public:
  // surface is not owned; it must outlive the object and not change while the object is used.
  explicit WyrCoreSurfaceSearch(const ON_Surface& surface);

  const ON_Surface& Surface() const { return m_surface; }

  // (u, v) = what CoarseClosestSurfaceParameters gives for point on the surface.
  void CoarseNearest(const ON_3dPoint& point, double& u, double& v);

  // As ON_Surface::GetClosestPoint (point, s, t, maximum_distance) of the surface's own class.
  bool ClosestPoint(const ON_3dPoint& point, double* s, double* t, double maximum_distance);

 private:
  struct Tile {
    ON_BoundingBox box;
    int first_row = 0, rows = 0, first_column = 0, columns = 0;
  };

  void EvaluateStations();
  int WalkAll(const ON_3dPoint& point) const;
  int SearchTiles(const ON_3dPoint& point);
  double StationU(int row) const;
  double StationV(int column) const;

  const ON_Surface& m_surface;
  bool m_evaluated = false;
  bool m_tiled = false;             // every point finite: tile boxes bound their points
  std::vector<ON_3dPoint> m_points;  // row (u station) by row, column (v station) inside a row
  std::vector<Tile> m_tiles;
  std::vector<std::pair<double, int>> m_order;  // per search: tile bound, tile index
  ON_SurfaceClosestPointSearch m_closest;
};
