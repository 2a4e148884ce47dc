#pragma once
// What the fitting of a loop's edges found about the seams of the surface: parameter curves that
// run along a seam, points where edges cross a seam, and the unwrapped parameter range that the
// last fitted curve covers.
#include <cfloat>
#include <vector>

#include "WyrCoreSeamPoint.h"

class WyrCoreSeamInfo {
 public:
  // Minima DBL_MAX, maxima -DBL_MAX: an empty range.
  void ResetUnwrappedRanges();

  WyrCoreCurveList m_u_seam_curves;  // on the sides u = umin / u = umax of a surface closed in u
  WyrCoreCurveList m_v_seam_curves;
  double m_u_running = 0.0;  // scratch of the unwrapping
  double m_u_min = DBL_MAX;
  double m_u_max = -DBL_MAX;
  double m_v_running = 0.0;
  double m_v_min = DBL_MAX;
  double m_v_max = -DBL_MAX;
  std::vector<WyrCoreSeamPoint> m_seam_points;
};
