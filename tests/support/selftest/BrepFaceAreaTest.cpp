// The face area measure of the IGES comparisons (BrepFaceArea.h) on faces whose areas are known:
// trimmed loops, holes, a closed surface with singular sides at its poles, a surface whose
// parameters do not run at a constant speed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BrepFaceArea.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_polylinecurve.h"
#include "opennurbs_revsurface.h"

namespace {

constexpr double kPi = 3.141592653589793;

ON_RevSurface* Revolved(ON_Curve* curve) {
  auto* surface = ON_RevSurface::New();
  surface->m_curve = curve;
  surface->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  surface->m_angle = ON_Interval(0.0, 2.0 * kPi);
  surface->m_t = surface->m_angle;
  return surface;
}

TEST(BrepFaceArea, PlanarFaceWithAHole) {
  // A 10 x 20 rectangle with a hole of radius 3: 200 - 9 pi.
  ON_Brep brep;
  ON_PlaneSurface* plane = new ON_PlaneSurface(ON_xy_plane);
  plane->SetExtents(0, ON_Interval(-5, 15), true);
  plane->SetExtents(1, ON_Interval(-5, 25), true);
  const int fi = brep.NewFace(brep.AddSurface(plane)).m_face_index;
  ON_3dPointArray corners;
  for (const ON_3dPoint& p : {ON_3dPoint(0, 0, 0), ON_3dPoint(10, 0, 0), ON_3dPoint(10, 20, 0), ON_3dPoint(0, 20, 0),
                              ON_3dPoint(0, 0, 0)})
    corners.Append(p);
  ON_PolylineCurve outer(corners);
  ON_ArcCurve hole(ON_Circle(ON_3dPoint(4, 12, 0), 3.0));
  hole.Reverse();
  ON_SimpleArray<ON_Curve*> outerCurves, holeCurves;
  outerCurves.Append(&outer);
  holeCurves.Append(&hole);
  ASSERT_TRUE(brep.NewPlanarFaceLoop(fi, ON_BrepLoop::outer, outerCurves, true));
  ASSERT_TRUE(brep.NewPlanarFaceLoop(fi, ON_BrepLoop::inner, holeCurves, true));
  EXPECT_NEAR(200.0 - 9.0 * kPi, brep_area::FaceArea(brep.m_F[fi]), 1e-6 * 200.0);
}

TEST(BrepFaceArea, WholeClosedSurfaces) {
  // A sphere of radius 2 (its sides at the poles collapse) and a cylinder of radius 3, height 5.
  ON_ArcCurve* meridian = new ON_ArcCurve(ON_Arc(ON_Plane(ON_3dPoint(0, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1)),
                                                  2.0, kPi));
  meridian->SetDomain(-0.5 * kPi, 0.5 * kPi);
  ON_Arc& arc = meridian->m_arc;
  arc.SetAngleIntervalRadians(ON_Interval(-0.5 * kPi, 0.5 * kPi));
  ON_Surface* sphere = Revolved(meridian);
  ON_Brep brep;
  ASSERT_TRUE(brep.Create(sphere));
  EXPECT_NEAR(16.0 * kPi, brep_area::FaceArea(brep.m_F[0]), 1e-6 * 16.0 * kPi);
  std::unique_ptr<ON_RevSurface> cylinder(Revolved(new ON_LineCurve(ON_3dPoint(3, 0, 0), ON_3dPoint(3, 0, 5))));
  EXPECT_NEAR(30.0 * kPi, brep_area::SurfaceArea(*cylinder), 1e-6 * 30.0 * kPi);
}

TEST(BrepFaceArea, UnevenParameters) {
  // The square [0, 10] x [0, 10] as a quadratic patch whose u runs slowly at first (middle points
  // at x = 1): the area does not depend on the parameterisation.
  ON_NurbsSurface patch(3, false, 3, 2, 3, 2);
  const double xs[3] = {0.0, 1.0, 10.0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) patch.SetCV(i, j, ON_3dPoint(xs[i], 10.0 * j, 0.0));
  const double uKnots[4] = {0, 0, 1, 1}, vKnots[2] = {0, 1};
  for (int k = 0; k < 4; ++k) patch.SetKnot(0, k, uKnots[k]);
  for (int k = 0; k < 2; ++k) patch.SetKnot(1, k, vKnots[k]);
  EXPECT_NEAR(100.0, brep_area::SurfaceArea(patch), 1e-6);
}

}  // namespace
