#pragma once
// One boundary edge of a face: its 3-D curves and their images in the surface's parameter space,
// index for index. When only the 3-D curve is known the edge fits the parameter curves itself,
// splitting the 3-D curve where it crosses a seam.
#include "WyrCoreTypes.h"

class WyrCoreLoop;

class WyrCoreEdge {
 public:
  WyrCoreEdge() = default;
  WyrCoreEdge(const WyrCoreEdge&) = default;
  WyrCoreEdge& operator=(const WyrCoreEdge&) = default;
  virtual ~WyrCoreEdge() = default;

  // Empties the edge, then: both curves given, takes them unchanged; only the 3-D curve, fits the
  // parameter curves (ComputeParameterCurves); only the parameter curve, takes it with no 3-D
  // curve. 0, or -1 without a loop, without any curve or when the fitting fails.
  int SetCurves(WyrCoreLoop* loop, ON_Curve* curve3d, double tolerance, ON_Curve* pcurve);
  // Fits the parameter curves of curve3d on the loop's surface (angle pi/32, the face's parameter
  // tolerance as fit tolerance), records seams in the loop's seam record and raises the face's
  // tolerances to what the fit found. 0 or -1 (the edge then stays as it was).
  int ComputeParameterCurves(WyrCoreLoop* loop, ON_Curve* curve3d, double tolerance);

  int ParameterCurveCount() const { return static_cast<int>(m_pcurves.size()); }
  ON_Curve* Curve3d(int index) const { return m_curves3d[index]; }
  ON_Curve* ParameterCurve(int index) const { return m_pcurves[index]; }

 private:
  WyrCoreCurveList m_curves3d;  // entries may be null (an edge known only in parameter space)
  WyrCoreCurveList m_pcurves;
};
