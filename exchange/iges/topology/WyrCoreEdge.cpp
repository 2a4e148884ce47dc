/*
 * Fills an edge with matching 3-D and parameter curves, taken as given or fitted on the loop's
 * surface; fitting also updates the loop's seam record and the face's tolerances.
 */
#include "WyrCoreEdge.h"

#include "WyrCoreCurveSampling.h"
#include "WyrCoreEdgeFitting.h"
#include "WyrCoreFace.h"
#include "WyrCoreLoop.h"

namespace {

const double kEdgeFitAngle = ON_PI / 32.0;

}  // namespace

int WyrCoreEdge::SetCurves(WyrCoreLoop* loop, ON_Curve* curve3d, double tolerance, ON_Curve* pcurve) {
  if (loop == nullptr || (curve3d == nullptr && pcurve == nullptr)) return -1;
  m_curves3d.clear();
  m_pcurves.clear();
  int rc = 0;
  if (curve3d != nullptr && pcurve != nullptr) {
    m_pcurves.push_back(pcurve);
    m_curves3d.push_back(curve3d);
  } else if (curve3d != nullptr) {
    rc = ComputeParameterCurves(loop, curve3d, tolerance);
  } else {
    m_pcurves.push_back(pcurve);
    // The null entry keeps both lists equally long, as index pairing requires.
    m_curves3d.push_back(nullptr);
  }
  if (m_pcurves.size() != m_curves3d.size()) return -1;
  return rc;
}

int WyrCoreEdge::ComputeParameterCurves(WyrCoreLoop* loop, ON_Curve* curve3d, double tolerance) {
  if (loop == nullptr || curve3d == nullptr) return -1;
  WyrCoreFace* face = loop->GetFace();
  if (face == nullptr) return -1;
  // Results gather in locals, so a failed fit leaves the members untouched.
  WyrCoreCurveList pieces3d, pcurves;
  double deviation = 0.0;
  const int rc = ComputeEdgeParameterCurves(loop->GetSurface(), curve3d, pieces3d, pcurves, loop->GetSeamInfo(),
                                            kEdgeFitAngle, tolerance, deviation, face->GetParameterTolerance(),
                                            face->GetCurveStore(), face->GetSurfaceSearch());
  if (rc != 0) return -1;
  m_pcurves = pcurves;
  // An unsplit curve3d, or a poly-curve's unsplit segments, are stored here directly, so curve3d
  // must outlive their use; split pieces belong to the face's store.
  m_curves3d = pieces3d;
  loop->UpdateParameterRanges();
  face->UpdateTolerance(deviation, ShortestCurveLength(m_curves3d), ShortestCurveLengthOfList(m_pcurves));
  return 0;
}
