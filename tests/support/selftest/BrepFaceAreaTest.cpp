// The face area measure of the IGES comparisons (BrepFaceArea.h) on faces whose areas are known:
// trimmed loops, holes, a closed surface with singular sides at its poles, a surface whose
// parameters do not run at a constant speed, a surface with knot spans of next to no width.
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

// A surface whose evaluations it counts, refusing those past a budget (the area then comes out
// short): an integration that chases noise shows in its figure, without waiting for it.
class EvaluationBudgetSurface : public ON_NurbsSurface {
 public:
  explicit EvaluationBudgetSurface(long budget) : m_budget(budget) {}
  bool Evaluate(double s, double t, int der_count, int v_stride, double* v, int side, int* hint) const override {
    return ++m_calls <= m_budget && ON_NurbsSurface::Evaluate(s, t, der_count, v_stride, v, side, hint);
  }
  long Calls() const { return m_calls; }

 private:
  long m_budget;
  mutable long m_calls = 0;
};

TEST(BrepFaceArea, DegenerateKnotSpansCostLittle) {
  // A rational quarter-round patch as a real file gives it: a span of 1e-14 in u, and one of 2e-16
  // in v over three coincident control points, where the derivatives are rounding noise. Open
  // CASCADE finds 4674221.64.
  const double u[6] = {-1.0200963169999999, -1.0200963169999999,     -2.220446e-15,
                       -2.220446e-15,       7.1666427010000007e-15, 7.1666427010000007e-15};
  const double v[8] = {-2.1496437229999999e-16, -2.1496437229999999e-16, 0, 0, 1.570796327, 1.570796327,
                       3.1415926540000001,      3.1415926540000001};
  const double cvs[35][4] = {
      {-3677.6908728882754, 16733.114792525419, -11885.150405543127, 0.86663071558557125},
      {-3677.6908728882759, 16733.114792525423, -11885.150405543127, 0.86663071558557125},
      {-3677.6908728882763, 16733.114792525426, -11885.150405543127, 0.86663071558557125},
      {-2600.5201535281985, 10810.674033238769, -8404.0704413660242, 0.61280045535102312},
      {-5122.2038108418046, 15288.601846780304, -11885.150405543127, 0.86663071558557125},
      {-4643.3699406031456, 10810.674033238769, -8404.0704413660242, 0.61280045535102312},
      {-6566.7167496619613, 16733.114792525426, -11885.150405543127, 0.86663071558557125},
      {-3138.5571072079983, 15635.643616441528, -10927.422523212395, 0.80979119452467552},
      {-3138.5571072079983, 15635.643616441528, -10927.422523212397, 0.80979119452467563},
      {-3138.5571072079983, 15635.643616441528, -10927.422523212399, 0.80979119452467574},
      {-2219.29501064856, 9890.9713019661885, -7726.8545566101766, 0.5726088442196533},
      {-4786.2549387921672, 13987.945779188822, -10927.422523212399, 0.80979119452467574},
      {-4549.4916281909036, 9890.9713019661885, -7726.8545566101766, 0.5726088442196533},
      {-6433.9527711861283, 15635.643616441528, -10927.422523212399, 0.80979119452467574},
      {-3875.7609719999991, 19308.24109, -13065.417359999996, 1},
      {-3875.7609719999996, 19308.24109, -13065.417359999998, 1},
      {-3875.760972, 19308.24109, -13065.417359999999, 1},
      {-2740.5768648363514, 12214.224332891716, -9238.6452118511188, 0.70710678100000002},
      {-5910.4803449999999, 17273.521710000001, -13065.417359999999, 1},
      {-5618.1045977041949, 12214.224332891716, -9238.6452118511188, 0.70710678100000002},
      {-7945.1997190000002, 19308.24109, -13065.417359999999, 1},
      {-3875.7609719999923, 19308.241089999967, -13065.417359999969, 0.99999999999999822},
      {-3875.7609719999928, 19308.241089999967, -13065.41735999997, 0.99999999999999822},
      {-3875.7609719999932, 19308.241089999967, -13065.417359999972, 0.99999999999999822},
      {-2740.5768648363464, 12214.224332891694, -9238.6452118510988, 0.7071067809999988},
      {-5910.480344999989, 17273.521709999968, -13065.417359999972, 0.99999999999999822},
      {-5618.1045977041849, 12214.224332891694, -9238.6452118510988, 0.7071067809999988},
      {-7945.1997189999865, 19308.241089999967, -13065.417359999972, 0.99999999999999822},
      {-3875.7609719999855, 19308.241089999934, -13065.417359999941, 0.99999999999999645},
      {-3875.7609719999859, 19308.241089999934, -13065.417359999943, 0.99999999999999645},
      {-3875.7609719999864, 19308.241089999934, -13065.417359999945, 0.99999999999999645},
      {-2740.5768648363414, 12214.224332891672, -9238.6452118510788, 0.70710678099999758},
      {-5910.4803449999781, 17273.521709999935, -13065.417359999945, 0.99999999999999645},
      {-5618.1045977041749, 12214.224332891672, -9238.6452118510788, 0.70710678099999758},
      {-7945.1997189999729, 19308.241089999934, -13065.417359999945, 0.99999999999999645}};
  EvaluationBudgetSurface patch(200000);
  ASSERT_TRUE(patch.Create(3, true, 3, 3, 5, 7));
  for (int k = 0; k < 6; ++k) patch.SetKnot(0, k, u[k]);
  for (int k = 0; k < 8; ++k) patch.SetKnot(1, k, v[k]);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 7; ++j) {
      const double* cv = cvs[i * 7 + j];
      patch.SetCV(i, j, ON_4dPoint(cv[0], cv[1], cv[2], cv[3]));
    }
  EXPECT_NEAR(4674221.64, brep_area::SurfaceArea(patch), 1e-6 * 4674221.64);
  EXPECT_LT(patch.Calls(), 200000);
}

}  // namespace
