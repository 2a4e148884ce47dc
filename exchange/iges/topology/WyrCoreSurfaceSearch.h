#pragma once
// The closest-point searches on one surface, prepared once for the many points that fitting the
// edges of one face pulls back onto its surface:
// - the coarse walk over 51 x 51 stations: their points evaluated once and searched in square
//   tiles (WyrCoreStationTiles), with the result of the whole walk;
// - the kernel's own closest-point search, whose sample grid is evaluated once.
#include <vector>

#include "WyrCoreStationTiles.h"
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
  void EvaluateStations();
  double StationU(int row) const;
  double StationV(int column) const;

  const ON_Surface& m_surface;
  bool m_evaluated = false;
  WyrCoreStationTiles m_stations;  // row (u station) by row, column (v station) inside a row
  ON_SurfaceClosestPointSearch m_closest;
};
