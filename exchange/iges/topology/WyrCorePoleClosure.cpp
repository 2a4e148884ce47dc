#include "WyrCorePoleClosure.h"

#include <algorithm>

namespace {

// The collapsed sides across the seam lines of a kind: (low side, high side), each flagged.
void CollapsedSides(const ON_Surface& surface, int kind, bool collapsed[2], double side[2]) {
  const int across = (kind == 1) ? 1 : 0;  // the direction the seam lines run along
  const ON_Interval domain = surface.Domain(across);
  side[0] = domain[0];
  side[1] = domain[1];
  // Sides 0 and 2 are v = vmin and v = vmax; 3 and 1 are u = umin and u = umax.
  collapsed[0] = surface.IsSingular(across == 1 ? 0 : 3);
  collapsed[1] = surface.IsSingular(across == 1 ? 2 : 1);
}

// The bands the crossings bound when the pole at one end (0 low, 1 high) joins them: pairs of
// consecutive values after the pole is added.
std::vector<std::pair<double, double>> Bands(const std::vector<WyrSeamCrossing>& crossings, int end, double pole) {
  std::vector<double> values;
  for (const WyrSeamCrossing& c : crossings) values.push_back(c.along);
  values.insert(end == 0 ? values.begin() : values.end(), pole);
  std::vector<std::pair<double, double>> bands;
  for (size_t i = 0; i + 1 < values.size(); i += 2) bands.emplace_back(values[i], values[i + 1]);
  return bands;
}

bool HoldsAll(const std::vector<std::pair<double, double>>& bands, const std::vector<double>& inside) {
  return std::all_of(inside.begin(), inside.end(), [&](double x) {
    return std::any_of(bands.begin(), bands.end(), [x](const std::pair<double, double>& b) {
      return x > b.first && x < b.second;
    });
  });
}

// Whether the boundary next to the pole at that end has the pole's region on its left. A boundary
// running in the increasing sense of the closed direction has its left towards the high end of
// the seam lines when they run along v (kind 1), towards the low end when they run along u.
bool FacesPole(int kind, int end, int wind) {
  if (wind == 0) return false;
  const bool left_is_high = (kind == 1) ? (wind > 0) : (wind < 0);
  return left_is_high == (end == 1);
}

}  // namespace

bool PoleSideToClose(const ON_Surface& surface, int kind, const std::vector<WyrSeamCrossing>& crossings,
                     const std::vector<double>& inside, double& pole) {
  if (crossings.empty() || crossings.size() % 2 == 0) return false;
  bool collapsed[2];
  double side[2];
  CollapsedSides(surface, kind, collapsed, side);
  if (!collapsed[0] && !collapsed[1]) return false;
  if (collapsed[0] != collapsed[1]) {
    pole = collapsed[0] ? side[0] : side[1];
    return true;
  }
  bool holds[2];
  for (int end = 0; end < 2; end++) holds[end] = !inside.empty() && HoldsAll(Bands(crossings, end, side[end]), inside);
  int end = -1;
  if (holds[0] != holds[1]) {
    end = holds[0] ? 0 : 1;
  } else {
    const bool faces[2] = {FacesPole(kind, 0, crossings.front().wind), FacesPole(kind, 1, crossings.back().wind)};
    if (faces[0] != faces[1]) {
      end = faces[0] ? 0 : 1;
    } else {
      end = (crossings.front().along - side[0] <= side[1] - crossings.back().along) ? 0 : 1;
    }
  }
  pole = side[end];
  return true;
}
