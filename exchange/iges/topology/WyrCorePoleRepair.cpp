/*
 * Overwrites the marked coordinates in place from neighbouring points, so in a run of marked
 * points each repair feeds the next.
 */
#include "WyrCorePoleRepair.h"

bool FixPoleParameters(WyrCorePointList& points, const WyrCorePoleMarks& marks) {
  if (marks.empty()) return true;
  const int count = static_cast<int>(points.size());
  if (count < 2) return false;
  for (const auto& [index, kind] : marks) {
    if (index < 0 || index >= count) continue;
    const int axis = (kind == 1) ? 0 : (kind == 2) ? 1 : -1;
    if (axis < 0) continue;
    double value;
    if (index == 0) {
      value = points[1][axis];
    } else if (index == count - 1) {
      value = points[index - 1][axis];
    } else {
      // Neighbours at 2 and 6 give 4; a marked next point still contributes its unrepaired value.
      value = 0.5 * (points[index - 1][axis] + points[index + 1][axis]);
    }
    points[index][axis] = value;
  }
  return true;
}
