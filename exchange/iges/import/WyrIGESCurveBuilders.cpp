#include "WyrIGESCurveBuilders.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "WyrIGESSplineParts.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_curve_join.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_pointarray.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_polylinecurve.h"
#include "opennurbs_xform.h"

ON_Point* CreatePoint(const ON_3dPoint& point) { return new ON_Point(point); }

ON_LineCurve* CreateLineCurve(const ON_Point& start, const ON_Point& end) {
  return new ON_LineCurve(start.point, end.point);
}

ON_PolylineCurve* CreatePolylineCurve(int dimension, int count, const double* points) {
  if (!points || count < 2) return nullptr;
  ON_3dPointArray array;
  if (!array.Create(dimension, false, count, 3, points)) return nullptr;
  return new ON_PolylineCurve(array);
}

ON_ArcCurve* CreateArcCurve(const ON_Plane& plane, double radius, double t0, double t1) {
  const ON_Circle circle(plane, radius);
  ON_Arc arc;
  if (!arc.Create(circle, ON_Interval(t0, t1)) || !arc.IsValid()) return nullptr;
  return new ON_ArcCurve(arc, t0, t1);
}

ON_NurbsCurve* CreateEllipseCurve(const ON_Plane& plane, double r1, double r2, double t0, double t1, double) {
  std::unique_ptr<ON_ArcCurve> arc(CreateArcCurve(plane, r1, t0, t1));
  if (!arc) return nullptr;
  auto ellipse = std::make_unique<ON_NurbsCurve>();
  if (arc->GetNurbForm(*ellipse, 0.0, nullptr) != 2) return nullptr;
  ON_Xform scale;
  scale.Identity();
  scale.Scale(1.0, r2 / r1, 1.0);
  if (!ellipse->Transform(scale)) return nullptr;
  return ellipse.release();
}

namespace {

struct Conic {
  double A, B, C, D, E, F;

  double At(const ON_2dPoint& p) const { return A * p.x * p.x + B * p.x * p.y + C * p.y * p.y + D * p.x + E * p.y + F; }
  ON_2dVector Gradient(const ON_2dPoint& p) const {
    return ON_2dVector(2.0 * A * p.x + B * p.y + D, B * p.x + 2.0 * C * p.y + E);
  }
};

double Cross(const ON_2dVector& a, const ON_2dVector& b) { return a.x * b.y - a.y * b.x; }

// The fraction s in (0, 1) at which from + s (to - from) lies on the conic, nearest to from; -1 when
// none does.
double ConicCrossing(const Conic& conic, const ON_2dPoint& from, const ON_2dPoint& to) {
  const ON_2dVector d = to - from;
  const double a = conic.A * d.x * d.x + conic.B * d.x * d.y + conic.C * d.y * d.y;
  const double b = conic.Gradient(from) * d;
  const double c = conic.At(from);
  std::vector<double> roots;
  if (std::fabs(a) <= 1.0e-14 * (std::fabs(b) + std::fabs(c))) {
    if (b != 0.0) roots.push_back(-c / b);
  } else {
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant >= 0.0) {
      const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
      if (q != 0.0) roots.push_back(c / q);
      roots.push_back(q / a);
    }
  }
  double nearest = -1.0;
  for (const double s : roots)
    if (s > 0.0 && s < 1.0 && (nearest < 0.0 || s < nearest)) nearest = s;
  return nearest;
}

}  // namespace

ON_NurbsCurve* CreateConicArcCurve(const double coefficients[6], double z, const ON_2dPoint& start,
                                   const ON_2dPoint& end) {
  const Conic conic{coefficients[0], coefficients[1], coefficients[2], coefficients[3], coefficients[4], coefficients[5]};
  const ON_2dVector chord = end - start;
  if (!(chord.Length() > 0.0)) return nullptr;
  const ON_2dVector g0 = conic.Gradient(start), g1 = conic.Gradient(end);
  const ON_2dVector t0(-g0.y, g0.x), t1(-g1.y, g1.x);  // tangent directions at the ends
  const double across = Cross(t0, t1);
  if (!(std::fabs(across) > 1.0e-12 * t0.Length() * t1.Length())) return nullptr;
  // Where the tangents meet (start + s t0 = end + r t1), off the chord. The arc lies in the triangle
  // of the ends and that point (a tangent meets the conic nowhere else), so the conic crosses the
  // way from the chord's middle to the point only when the ends lie on one arc.
  const ON_2dPoint corner = start + (Cross(chord, t1) / across) * t0;
  if (!(std::fabs(Cross(chord, corner - start)) > 0.0)) return nullptr;
  const ON_2dPoint middle = 0.5 * (start + end);
  const double f = ConicCrossing(conic, middle, corner);
  if (!(f > 0.0 && f < 1.0)) return nullptr;
  const double weight = f / (1.0 - f);  // the point at the middle parameter is (middle + w corner) / (1 + w)

  std::unique_ptr<ON_NurbsCurve> arc(ON_NurbsCurve::New(3, true, 3, 3));
  if (!arc) return nullptr;
  const double knots[4] = {0.0, 0.0, 1.0, 1.0};
  for (int k = 0; k < 4; ++k) arc->SetKnot(k, knots[k]);
  arc->SetCV(0, ON_4dPoint(start.x, start.y, z, 1.0));
  arc->SetCV(1, ON_4dPoint(weight * corner.x, weight * corner.y, weight * z, weight));
  arc->SetCV(2, ON_4dPoint(end.x, end.y, z, 1.0));
  if (!arc->IsValid()) return nullptr;
  return arc.release();
}

namespace {

// Cuts the curve to the part of [v0, v1] strictly inside its domain, keeping the parameters (so
// that other curves given in the same parameters, such as the parameter-space curves of a
// boundary, still match it). False when nothing is cut.
bool CutToParameterRange(ON_NurbsCurve& curve, double v0, double v1) {
  ON_Interval part;
  if (!ParameterPartInside(curve.Domain(), v0, v1, part)) return false;
  ON_NurbsCurve cut(curve);
  if (!cut.Trim(part)) return false;
  curve = cut;
  return true;
}

}  // namespace

ON_NurbsCurve* CreateNurbsCurve(int degree, bool, bool rational, bool, const std::vector<double>& knots,
                                const std::vector<ON_3dPoint>& points, const std::vector<double>& weights, double v0,
                                double v1) {
  const int64_t pointCount = static_cast<int64_t>(points.size());
  if (degree >= pointCount || !IsUsableKnotVector(degree, pointCount, knots)) return nullptr;
  if (rational && weights.size() < points.size()) return nullptr;
  std::unique_ptr<ON_NurbsCurve> curve(ON_NurbsCurve::New(3, rational, degree + 1, static_cast<int>(pointCount)));
  for (int i = 0; i < pointCount; ++i) {
    if (!curve->SetCV(i, points[static_cast<size_t>(i)])) return nullptr;
    if (rational && !curve->SetWeight(i, weights[static_cast<size_t>(i)])) return nullptr;
  }
  if (!curve->ReserveKnotCapacity(static_cast<int>(knots.size()))) return nullptr;
  for (size_t k = 0; k < knots.size(); ++k)
    if (!curve->SetKnot(static_cast<int>(k), knots[k])) return nullptr;
  if (!CutToParameterRange(*curve, v0, v1)) curve->SetDomain(v0, v1);
  return curve.release();
}

ON_PolyCurve* CreatePolyCurve(std::vector<ON_Curve*>& curves) {
  if (curves.empty()) return nullptr;
  for (const ON_Curve* curve : curves)
    if (!curve) return nullptr;
  const int count = static_cast<int>(curves.size());
  std::vector<int> order(curves.size());
  std::unique_ptr<bool[]> reverse(new bool[curves.size()]);
  if (ON_SortCurves(count, curves.data(), order.data(), reverse.get())) {
    std::vector<ON_Curve*> sorted;
    sorted.reserve(curves.size());
    for (int i = 0; i < count; ++i) {
      ON_Curve* curve = curves[static_cast<size_t>(order[static_cast<size_t>(i)])];
      if (reverse[static_cast<size_t>(i)]) curve->Reverse();
      sorted.push_back(curve);
    }
    curves = sorted;
  }
  auto polyCurve = std::make_unique<ON_PolyCurve>(count);
  for (ON_Curve* curve : curves) {
    if (!polyCurve->Append(curve)) {
      // Give the segments taken so far back: they belong to the caller.
      for (int i = polyCurve->Count() - 1; i >= 0; --i) polyCurve->HarvestSegment(i);
      return nullptr;
    }
  }
  return polyCurve.release();
}
