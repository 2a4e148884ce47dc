#pragma once
// The points of a coarse closest-point walk (stations, numbered in walking order) grouped in tiles,
// each with the box of its points. A search measures only the points of the tiles whose box comes
// near enough, nearest tile first, and still finds the station the whole walk finds: the first, in
// walking order, of those with the smallest distance.
#include <utility>
#include <vector>

#include "WyrCoreTypes.h"

class WyrCoreStationTiles {
 public:
  // points in walking order; tiles[k] the walking numbers of tile k's points (every station in
  // exactly one tile).
  void Build(std::vector<ON_3dPoint> points, const std::vector<std::vector<int>>& tiles);

  bool Empty() const { return m_points.empty(); }
  const std::vector<ON_3dPoint>& Points() const { return m_points; }

  // The walking number of the first station with the strictly smallest distance to point (the
  // first station when none compares smaller, as with a point that is not finite); -1 without
  // stations.
  int Nearest(const ON_3dPoint& point);

 private:
  struct Tile {
    ON_BoundingBox box;
    std::vector<int> stations;
  };

  int WalkAll(const ON_3dPoint& point) const;
  int SearchTiles(const ON_3dPoint& point);

  std::vector<ON_3dPoint> m_points;
  std::vector<Tile> m_tiles;
  bool m_tiled = false;                         // every point finite: the boxes bound their points
  std::vector<std::pair<double, int>> m_order;  // per search: tile bound, tile index
};
