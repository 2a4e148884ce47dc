#pragma once
// Analytic surfaces and curves for the trimmed-face topology tests. Surfaces of revolution run the
// angle s over [0, 2 pi] about the z axis and their profile parameter t as given.
#include <cmath>
#include <memory>

#include "opennurbs.h"

namespace topology_test {

inline std::unique_ptr<ON_RevSurface> Revolve(ON_Curve* profile) {
  auto surface = std::make_unique<ON_RevSurface>();
  surface->m_curve = profile;
  surface->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
  surface->SetAngleRadians(0.0, 2.0 * ON_PI);
  return surface;
}

// Cylinder of the given radius about the z axis, t = height in [0, height].
inline std::unique_ptr<ON_RevSurface> MakeCylinder(double radius, double height) {
  auto* line = new ON_LineCurve(ON_3dPoint(radius, 0, 0), ON_3dPoint(radius, 0, height));
  line->SetDomain(0.0, height);
  return Revolve(line);
}

// Sphere about the origin; t is the latitude from -pi/2 (south pole, side 0) to pi/2 (north pole).
inline std::unique_ptr<ON_RevSurface> MakeSphere(double radius) {
  const ON_Plane xz(ON_3dPoint(0, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1));
  const ON_Arc arc(ON_Circle(xz, radius), ON_Interval(-0.5 * ON_PI, 0.5 * ON_PI));
  return Revolve(new ON_ArcCurve(arc, -0.5 * ON_PI, 0.5 * ON_PI));
}

// Cone with its apex at the origin (t = 0, side 0) opening upwards to a rim of radius at height.
inline std::unique_ptr<ON_RevSurface> MakeCone(double radius, double height) {
  auto* line = new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(radius, 0, height));
  return Revolve(line);
}

// Torus about the z axis: tube centre radius R, tube radius r; t is the tube angle in [0, 2 pi].
inline std::unique_ptr<ON_RevSurface> MakeTorus(double R, double r) {
  const ON_Plane xz(ON_3dPoint(R, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 0, 1));
  return Revolve(new ON_ArcCurve(ON_Circle(xz, r), 0.0, 2.0 * ON_PI));
}

// Plane z = 0 over [x0, x1] x [y0, y1] with the parameters equal to x and y.
inline std::unique_ptr<ON_PlaneSurface> MakePlane(double x0, double x1, double y0, double y1) {
  auto plane = std::make_unique<ON_PlaneSurface>(ON_Plane::World_xy);
  plane->SetExtents(0, ON_Interval(x0, x1), true);
  plane->SetExtents(1, ON_Interval(y0, y1), true);
  return plane;
}

// A bicubic NURBS hill over [0, 3] x [0, 3] (not closed, no singular side).
inline std::unique_ptr<ON_NurbsSurface> MakeHill() {
  auto s = std::make_unique<ON_NurbsSurface>(3, false, 4, 4, 5, 5);
  const double knots[] = {0, 0, 0, 1.5, 3, 3, 3};
  for (int i = 0; i < 7; i++) {
    s->m_knot[0][i] = knots[i];
    s->m_knot[1][i] = knots[i];
  }
  for (int i = 0; i < 5; i++)
    for (int j = 0; j < 5; j++) s->SetCV(i, j, ON_3dPoint(i, j, std::sin(0.7 * i) * std::cos(0.5 * j)));
  return s;
}

// Circle of radius r in the plane z = height about the z axis, starting at angle a0.
inline std::unique_ptr<ON_ArcCurve> MakeHorizontalCircle(double r, double height, double a0 = 0.0) {
  ON_Plane plane(ON_3dPoint(0, 0, height), ON_3dVector(std::cos(a0), std::sin(a0), 0),
                 ON_3dVector(-std::sin(a0), std::cos(a0), 0));
  return std::make_unique<ON_ArcCurve>(ON_Circle(plane, r));
}

}  // namespace topology_test
