#include "WyrIGESCurveBuilders.h"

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
  if (degree < 1 || degree >= pointCount || static_cast<int64_t>(knots.size()) != degree + pointCount - 1) return nullptr;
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
