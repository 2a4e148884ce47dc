/*
 * Turns planes, curves and spline data into kernel surfaces, and a plane with a boundary into a
 * one-face brep. Inputs are checked before the kernel object is filled, and a refused step gives
 * null, with unique_ptr freeing what was half made. The NURBS builder goes through counts and
 * knots, then points and weights, and settles the parameter range last, because that range is
 * compared with the finished knots.
 */
#include "WyrIGESSurfaceBuilders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "WyrIGESSplineParts.h"
#include "opennurbs_brep.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

ON_PlaneSurface* CreatePlaneSurface(const ON_3dPoint& origin, const ON_3dVector& normal) {
  const ON_Plane plane(origin, normal);
  if (!plane.IsValid()) return nullptr;
  return new ON_PlaneSurface(plane);
}

ON_PlaneSurface* CreatePlaneSurfaceOver(const ON_Plane& plane, const ON_BoundingBox& box) {
  if (!plane.IsValid() || !box.IsValid()) return nullptr;
  ON_Plane centred(plane);
  // The origin moves within the plane to the foot of the box's centre, so the parameters stay
  // about the size of the box even when the plane's own origin is far away.
  centred.SetOrigin(plane.ClosestPointTo(box.Center()));
  // The box's centre lies over the new origin: the extents hold 0.
  ON_Interval extents[2] = {ON_Interval(0.0, 0.0), ON_Interval(0.0, 0.0)};
  for (int i = 0; i < 8; ++i) {
    double s = 0.0, t = 0.0;
    if (!centred.ClosestPointTo(box.Corner(i & 1, (i >> 1) & 1, (i >> 2) & 1), &s, &t)) return nullptr;
    extents[0].Union(s);
    extents[1].Union(t);
  }
  // The larger extent sets the margin for both directions, so a box that projects to a line still
  // gives a surface with area: extents of 10 by 0 give a margin of 1 and a surface of 12 by 2. A
  // box that projects to a single point gives null.
  const double margin = 0.1 * std::max(extents[0].Length(), extents[1].Length());
  if (!(margin > 0.0)) return nullptr;
  auto surface = std::make_unique<ON_PlaneSurface>(centred);
  for (int dir = 0; dir < 2; ++dir) {
    const ON_Interval extent(extents[dir][0] - margin, extents[dir][1] + margin);
    if (!surface->SetExtents(dir, extent, true)) return nullptr;
  }
  return surface.release();
}

ON_Brep* CreatePlanarBrep(const ON_PlaneSurface* plane, const ON_Curve* boundary) {
  if (!plane || !boundary) return nullptr;
  std::unique_ptr<ON_Brep> brep(ON_Brep::New());
  ON_BrepFace& face = brep->NewFace(brep->AddSurface(new ON_PlaneSurface(*plane)));
  const int faceIndex = face.m_face_index;
  // Whether the boundary was accepted is read from the loop count: no growth after the call below
  // means no loop.
  const int loopsBefore = brep->m_L.Count();
  ON_SimpleArray<ON_Curve*> curves;
  curves.Append(const_cast<ON_Curve*>(boundary));  // duplicated by the brep, not taken
  brep->NewPlanarFaceLoop(faceIndex, ON_BrepLoop::outer, curves, true);
  if (brep->m_L.Count() == loopsBefore) return nullptr;
  const ON_BoundingBox box = brep->m_L[brep->m_L.Count() - 1].m_pbox;
  ON_Surface* surface = brep->m_S[brep->m_F[faceIndex].m_si];
  // Domain and extents get the same intervals, so that a parameter equals a plane coordinate and
  // the trims still lie under their edges. The domain alone would stretch the surface's map.
  surface->SetDomain(0, box.m_min.x, box.m_max.x);
  surface->SetDomain(1, box.m_min.y, box.m_max.y);
  if (auto* planeSurface = ON_PlaneSurface::Cast(surface)) {
    planeSurface->SetExtents(0, ON_Interval(box.m_min.x, box.m_max.x), false);
    planeSurface->SetExtents(1, ON_Interval(box.m_min.y, box.m_max.y), false);
  }
  // The loop's sides now lie on the domain's edges: the trims' iso flags say so.
  brep->SetTrimIsoFlags();
  return brep.release();
}

namespace {

// Cuts the surface in the direction to the part of [t0, t1] strictly inside its domain, keeping
// the parameters, as a curve is cut to its parameter range; false when nothing is cut.
bool CutToParameterRange(ON_NurbsSurface& surface, int dir, double t0, double t1) {
  ON_Interval part;
  if (!ParameterPartInside(surface.Domain(dir), t0, t1, part)) return false;
  // The trim works on a copy, so a refused one leaves the caller's surface as it was.
  ON_NurbsSurface cut(surface);
  if (!cut.Trim(dir, part)) return false;
  surface = cut;
  return true;
}

// The allowance grows with the values: 1e-9 near zero, 2e-6 for two values near 1000.
bool SameParameter(double a, double b) { return std::fabs(a - b) <= 1.0e-9 * std::max(1.0, std::fabs(a) + std::fabs(b)); }

bool IsInterval(const ON_Interval& domain, double t0, double t1) {
  return SameParameter(domain[0], t0) && SameParameter(domain[1], t1);
}

// Some writers list the parameter range as u0, v0, u1, v1. Read so, the four numbers are the ends
// of the knots in both directions, where read in order they are not: the surface is used whole.
bool RangeListedCrosswise(const ON_NurbsSurface& surface, double u0, double u1, double v0, double v1) {
  // Knots over 0 to 1 and 0 to 5 with the numbers 0, 0, 1, 5 arrive as u0 = 0, u1 = 0, v0 = 1, v1
  // = 5: u0 with v0 and u1 with v1 match the domains, u0 with u1 does not.
  const ON_Interval u = surface.Domain(0), v = surface.Domain(1);
  return IsInterval(u, u0, v0) && IsInterval(v, u1, v1) && !(IsInterval(u, u0, u1) && IsInterval(v, v0, v1));
}

}  // namespace

ON_NurbsSurface* CreateNurbsSurface(int degree0, int degree1, bool, bool, bool rational, bool, bool,
                                    const std::vector<double>& knots0, const std::vector<double>& knots1, int count0,
                                    int count1, const std::vector<ON_3dPoint>& points,
                                    const std::vector<double>& weights, double u0, double u1, double v0, double v1) {
  if (degree0 < 1 || degree1 < 1 || degree0 >= count0 || degree1 >= count1) return nullptr;
  const int64_t netCount = static_cast<int64_t>(count0) * count1;
  if (static_cast<int64_t>(points.size()) != netCount) return nullptr;
  if (rational && static_cast<int64_t>(weights.size()) != netCount) return nullptr;
  if (!IsUsableKnotVector(degree0, count0, knots0) || !IsUsableKnotVector(degree1, count1, knots1)) return nullptr;
  std::unique_ptr<ON_NurbsSurface> surface(
      ON_NurbsSurface::New(3, rational, degree0 + 1, degree1 + 1, count0, count1));
  for (int i = 0; i < count0; ++i) {
    for (int j = 0; j < count1; ++j) {
      const size_t k = static_cast<size_t>(i) * static_cast<size_t>(count1) + static_cast<size_t>(j);
      // Setting a plain point also sets the weight of a rational net to 1, so the real weight has
      // to follow it.
      if (!surface->SetCV(i, j, points[k])) return nullptr;
      if (rational && !surface->SetWeight(i, j, weights[k])) return nullptr;
    }
  }
  if (!surface->ReserveKnotCapacity(0, static_cast<int>(knots0.size())) ||
      !surface->ReserveKnotCapacity(1, static_cast<int>(knots1.size())))
    return nullptr;
  for (size_t k = 0; k < knots0.size(); ++k)
    if (!surface->SetKnot(0, static_cast<int>(k), knots0[k])) return nullptr;
  for (size_t k = 0; k < knots1.size(); ++k)
    if (!surface->SetKnot(1, static_cast<int>(k), knots1[k])) return nullptr;
  if (RangeListedCrosswise(*surface, u0, u1, v0, v1)) return surface.release();
  // With knots over 0 to 10, a range of 2 to 20 cuts the surface to 2 to 10, while 0 to 20 cuts
  // nothing and stretches the domain to 0 to 20.
  if (!CutToParameterRange(*surface, 0, u0, u1)) surface->SetDomain(0, u0, u1);
  if (!CutToParameterRange(*surface, 1, v0, v1)) surface->SetDomain(1, v0, v1);
  return surface.release();
}

ON_RevSurface* CreateRevSurface(const ON_LineCurve* axis, const ON_Curve* generatrix, double t0, double t1,
                                bool transposed) {
  if (!axis || !generatrix) return nullptr;
  ON_RevSurface* surface = ON_RevSurface::New();
  surface->m_curve = generatrix->DuplicateCurve();
  surface->m_axis = ON_Line(axis->PointAtStart(), axis->PointAtEnd());
  surface->m_angle = ON_Interval(0.0, kTwoPi);
  // The full turn is spread evenly over this interval: with 0 to 1, the parameter 0.25 is a
  // quarter turn.
  surface->m_t = ON_Interval(t0, t1);
  surface->m_bTransposed = transposed;
  return surface;
}

ON_SumSurface* CreateSumSurface(const ON_Curve* curve, const ON_3dVector& vector) {
  if (!curve) return nullptr;
  std::unique_ptr<ON_SumSurface> surface(ON_SumSurface::New());
  if (!surface->Create(*curve, vector)) return nullptr;
  return surface.release();
}
