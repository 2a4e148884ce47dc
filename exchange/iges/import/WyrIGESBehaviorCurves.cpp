// The curve and point converters of the IGES import: circular arc (100), composite curve (102),
// conic arc (104), copious data (106), line (110), parametric spline curve (112), point (116),
// direction (123), rational B-spline curve (126) and offset curve (130).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "CParam_100.h"
#include "CParam_102.h"
#include "CParam_104.h"
#include "CParam_106.h"
#include "CParam_110.h"
#include "CParam_112.h"
#include "CParam_116.h"
#include "CParam_123.h"
#include "CParam_126.h"
#include "CParam_130.h"
#include "WyrCoreCurveSampling.h"
#include "WyrIGESBehavior.h"
#include "WyrIGESCurveBuilders.h"
#include "WyrIGESSplineParts.h"
#include "WyrIGESEntity.h"
#include "WyrONGroup.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_bezier.h"
#include "opennurbs_curveonsurface.h"
#include "opennurbs_curveproxy.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_polylinecurve.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The angle of a point seen from the centre of its circle (or, with coordinates divided by the
// semi-axes, its ellipse): in [0, pi] (the angle whose cosine is x / r) when y is not below
// -tolerance, otherwise 2 pi minus that. Taken from both coordinates, so that it stays exact near
// 0 and pi, where the cosine alone says little.
double AngleOf(double x, double y, double yScaled, double tolerance) {
  const double angle = std::atan2(std::fabs(yScaled), x);
  return y < -tolerance ? kTwoPi - angle : angle;
}

// How far apart, as a fraction of the radius, the start and end of an arc may lie and still be
// one point: a full circle written from computed angles ends where sin(2 pi) and cos(2 pi) put it,
// a rounding away from its start (on either side of it), not exactly on it.
constexpr double kSamePointFraction = 1.0e-9;

// The end angle after the start angle: a full turn when the start and end points are one point.
double EndAngleAfter(double start, double end, bool samePoint) {
  if (samePoint) return start + kTwoPi;
  if (end < start) end += kTwoPi;
  if (std::fabs(end - start) < DBL_MIN) end += kTwoPi;
  return end;
}

bool SamePoint(double x1, double y1, double x2, double y2, double radius) {
  return std::hypot(x2 - x1, y2 - y1) <= kSamePointFraction * radius;
}

ON_LineCurve* LineBetween(const ON_3dPoint& start, const ON_3dPoint& end) {
  return CreateLineCurve(ON_Point(start), ON_Point(end));
}

// A copy of a curve of the classes the offset converter knows, or null.
ON_Curve* CopyKnownCurve(const ON_Object* object) {
  if (const auto* arc = ON_ArcCurve::Cast(object)) return new ON_ArcCurve(*arc);
  if (const auto* onSurface = ON_CurveOnSurface::Cast(object)) return new ON_CurveOnSurface(*onSurface);
  if (const auto* proxy = ON_CurveProxy::Cast(object)) return new ON_CurveProxy(*proxy);
  if (const auto* line = ON_LineCurve::Cast(object)) return new ON_LineCurve(*line);
  if (const auto* nurbs = ON_NurbsCurve::Cast(object)) return new ON_NurbsCurve(*nurbs);
  if (const auto* polyCurve = ON_PolyCurve::Cast(object)) return new ON_PolyCurve(*polyCurve);
  if (const auto* polyline = ON_PolylineCurve::Cast(object)) return new ON_PolylineCurve(*polyline);
  return nullptr;
}

// Offset samples beyond this many are thinned out before the loft: a Bezier curve of a higher
// degree is no better a curve, and its system grows with the square of the count.
constexpr int kMaxLoftPoints = 64;

// Every point when there are few, otherwise kMaxLoftPoints of them spread evenly, ends included.
ON_3dPointArray ThinnedOut(const ON_3dPointArray& points) {
  if (points.Count() <= kMaxLoftPoints) return points;
  ON_3dPointArray thinned(kMaxLoftPoints);
  for (int i = 0; i < kMaxLoftPoints; ++i) {
    const long long k = static_cast<long long>(i) * (points.Count() - 1) / (kMaxLoftPoints - 1);
    thinned.Append(points[static_cast<int>(k)]);
  }
  return thinned;
}

// The NURBS form of the one Bezier curve through the points; null when it cannot be made.
ON_NurbsCurve* LoftThrough(const ON_3dPointArray& points, bool* lofted = nullptr) {
  ON_BezierCurve bezier;
  const bool ok = bezier.Loft(ThinnedOut(points));
  if (lofted) *lofted = ok;
  if (!ok) return nullptr;
  std::unique_ptr<ON_NurbsCurve> curve(ON_NurbsCurve::New(bezier));
  if (!curve || !curve->IsValid()) return nullptr;
  return curve.release();
}

}  // namespace

// Circular arc (100) ------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertCircularArc(CParam_100* block) {
  const double tol = Tolerance();
  const ON_3dPoint center(block->X1(), block->Y1(), block->ZT());
  const ON_3dPoint start(block->X2(), block->Y2(), block->ZT());
  const ON_3dPoint end(block->X3(), block->Y3(), block->ZT());
  const ON_3dVector u = start - center;
  const ON_3dVector w = end - center;
  const double radius = std::max(u.Length(), w.Length());
  if (radius < DBL_MIN) {
    Error("Bad parameters of Entity::100. R==0.0");
    return nullptr;
  }
  // Each angle from its own point: an end point a little off the circle does not move it.
  const double a = AngleOf(u.x, u.y, u.y, tol);
  const double b = EndAngleAfter(a, AngleOf(w.x, w.y, w.y, tol), SamePoint(u.x, u.y, w.x, w.y, radius));

  ON_3dVector xAxis = u;
  xAxis.Unitize();
  const ON_3dVector yAxis(-xAxis.y, xAxis.x, 0.0);
  const ON_Plane plane(center, xAxis, yAxis);
  ON_ArcCurve* arc = CreateArcCurve(plane, radius, 0.0, b - a);
  if (!arc) {
    Error("Can not make arc by OpenNURBS");
    return nullptr;
  }
  arc->SetDomain(0.0, b - a);  // the parameter is the angle swept from the start point
  return arc;
}

// Composite curve (102) ---------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertCompositeCurve(CParam_102* block) {
  const double tol = Tolerance();
  std::vector<ON_Curve*> curves;
  std::vector<int> usedIndices;
  for (int i = 0; i < block->N(); ++i) {
    WyrIGESEntity* entry = EntityAtPointer(block->Pointer(i));
    if (!entry) {
      Error("Can not get curve-entity for compose curve");
      return nullptr;
    }
    int childIndex = -1;
    ON_Object* object = ConvertEntity(entry, &childIndex);
    ON_Curve* curve = ON_Curve::Cast(object);
    if (!curve) {
      if (ON_Point::Cast(object)) continue;  // a point stays a model object of its own
      Error("Can not get ON_Curve or ON_Point from curve-compose");
      return nullptr;
    }
    if (!curves.empty()) {
      const double toNew = curves.back()->PointAtEnd().DistanceTo(curve->PointAtStart());
      const double toFirst = curve->PointAtEnd().DistanceTo(curves.front()->PointAtStart());
      if (toFirst < toNew) curves.insert(curves.begin(), curve);
      else curves.push_back(curve);
      if (std::min(toNew, toFirst) > 10.0 * tol)
        Warning("Entity::102. Distance more then tolerance. It could be the problem for processing in future");
    } else {
      curves.push_back(curve);
    }
    usedIndices.push_back(childIndex);
  }
  if (curves.empty()) {
    Error("Curve-compose has not sub-curves");
    return nullptr;
  }
  ON_PolyCurve* polyCurve = CreatePolyCurve(curves);
  if (!polyCurve) {
    Error("Can not make polycurve by OpenNURBS");
    return nullptr;
  }
  for (int index : usedIndices) MarkUsed(index);
  return polyCurve;
}

// Conic arc (104) ---------------------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertConicArc(CParam_104* block) {
  const double A = block->A(), B = block->B(), C = block->C(), D = block->D(), E = block->E(), F = block->F();
  const double q2 = A * C - B * B / 4.0;
  const double q1 = A * (C * F - E * E / 4.0) - B / 2.0 * (B / 2.0 * F - E / 2.0 * D / 2.0) +
                    D / 2.0 * (B / 2.0 * E / 2.0 - C * D / 2.0);
  const double q3 = A + C;
  int kind = 0;
  if (q2 > 0.0 && q1 * q3 < 0.0) kind = 1;
  if (q2 < 0.0 && std::fabs(q1) > DBL_MIN) kind = 2;
  if (std::fabs(q2) < DBL_MIN && std::fabs(q1) > DBL_MIN) kind = 3;
  if (kind == 2 || kind == 3) {
    // An arc of a hyperbola or a parabola, exactly: one rational quadratic piece.
    const double coefficients[6] = {A, B, C, D, E, F};
    ON_NurbsCurve* arc = CreateConicArcCurve(coefficients, block->ZT(), ON_2dPoint(block->X1(), block->Y1()),
                                             ON_2dPoint(block->X2(), block->Y2()));
    if (!arc) {
      Warning(kind == 2 ? "Entity::104(form 2) hyperbola does not supported"
                        : "Entity::104(form 3) parabola does not supported");
    }
    return arc;
  }
  if (kind == 0) {
    Error("Entity::104(unknown form)");
    return nullptr;
  }

  // The ellipse in standard position: centre on the z axis at ZT, axes along x and y.
  if (std::fabs(A) < DBL_MIN || std::fabs(C) < DBL_MIN) {
    Error("Bad parameters of Entity::104(form 1). A(C)==0.0");
    return nullptr;
  }
  if (-F / A < 0.0 || -F / C < 0.0) {
    Error("Bad parameters of Entity::104(form 1). fa(fc)<0.0");
    return nullptr;
  }
  const double r1 = std::sqrt(-F / A);
  const double r2 = std::sqrt(-F / C);
  if (r1 < DBL_MIN || r2 < DBL_MIN) {
    Error("Bad parameters of Entity::104(form 1). R1(R2)==0.0");
    return nullptr;
  }
  const double tol = Tolerance();
  const double a = AngleOf(block->X1() / r1, block->Y1(), block->Y1() / r2, tol);
  const double b = EndAngleAfter(a, AngleOf(block->X2() / r1, block->Y2(), block->Y2() / r2, tol),
                                 SamePoint(block->X1(), block->Y1(), block->X2(), block->Y2(), std::max(r1, r2)));
  const ON_Plane plane(ON_3dPoint(0.0, 0.0, block->ZT()), ON_3dVector(1.0, 0.0, 0.0), ON_3dVector(0.0, 1.0, 0.0));
  ON_NurbsCurve* ellipse = CreateEllipseCurve(plane, r1, r2, a, b, tol);
  if (!ellipse) Error("Can not make ellipse by OpenNURBS");
  return ellipse;
}

// Copious data (106) ------------------------------------------------------------------------------

namespace {

// A group of lines between points first + 2k and first + 2k + 1.
void AppendLinePairs(const CParam_106& block, int first, WyrONGroup& group) {
  for (int k = first; k + 1 < block.N(); k += 2) group.Append(LineBetween(block.Point(k), block.Point(k + 1)));
}

// The polyline through the points; a point that repeats the one before it starts no segment (a
// polyline of a segment of no length is not valid).
ON_PolylineCurve* PolylineThrough(const std::vector<ON_3dPoint>& points) {
  std::vector<double> coordinates;
  coordinates.reserve(points.size() * 3);
  for (size_t i = 0; i < points.size(); ++i) {
    const ON_3dPoint& p = points[i];
    if (i > 0 && p == points[i - 1]) continue;
    coordinates.push_back(p.x);
    coordinates.push_back(p.y);
    coordinates.push_back(p.z);
  }
  return CreatePolylineCurve(3, static_cast<int>(coordinates.size() / 3), coordinates.data());
}

std::vector<ON_3dPoint> PointsOf(const CParam_106& block) {
  std::vector<ON_3dPoint> points;
  for (int i = 0; i < block.N(); ++i) points.push_back(block.Point(i));
  return points;
}

}  // namespace

ON_Object* WyrIGESBehavior::ConvertCopiousData(CParam_106* block) {
  const int n = block->N();
  switch (block->FormClass()) {
    case E106_LinearPathEntity:
      if (n < 2) {
        Error("Entity::106(E106_LinearPathEntity) points number less then 2");
        return nullptr;
      }
      return PolylineThrough(PointsOf(*block));
    case E106_CenterlineEntity: {
      if (n < 2 || IsOdd(n)) {
        Error("Entity::106(E106_CenterlineEntity) points number is odd or less then 2");
        return nullptr;
      }
      auto* group = new WyrONGroup;
      group->SetName("Center Line");
      AppendLinePairs(*block, 0, *group);
      return group;
    }
    case E106_SectionEntity: {
      if (IsOdd(n)) {
        Error("Entity::106(E106_SectionEntity) points number is odd");
        return nullptr;
      }
      auto* group = new WyrONGroup;
      group->SetName("Section");
      AppendLinePairs(*block, 0, *group);
      return group;
    }
    case E106_WitnessLineEntity: {
      if (n <= 2 || !IsOdd(n)) {
        Error("Entity::106(E106_WitnessLineEntity) bad points number");
        return nullptr;
      }
      auto* group = new WyrONGroup;
      group->SetName("Witness Line");
      group->Append(CreatePoint(block->Point(0)));
      AppendLinePairs(*block, 1, *group);
      return group;
    }
    case E106_SimpleClosedPlanarCurveEntity: {
      if (n < 3) {
        Error("Entity::106(E106_SimpleClosedPlanarCurveEntity) points number < 3");
        return nullptr;
      }
      std::vector<ON_3dPoint> points = PointsOf(*block);
      if (points.front().DistanceTo(points.back()) > Tolerance()) points.push_back(points.front());
      return PolylineThrough(points);
    }
    default:
      Warning("Entity::106 unsupported form");
      return nullptr;
  }
}

// Line (110), point (116), direction (123) --------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertLine(CParam_110* block) {
  ON_LineCurve* line = LineBetween(block->Start(), block->End());
  if (!line) {
    Error("Can not make line by OpenNURBS");
    return nullptr;
  }
  line->SetDomain(0.0, 1.0);
  return line;
}

// Parametric spline curve (112) -------------------------------------------------------------------

namespace {

// The highest power of s with a coefficient other than 0 in any segment (at least 1).
int SplineDegree(const CParam_112& block) {
  int degree = 1;
  for (int i = 0; i < block.SegmentCount(); ++i)
    for (int c = 0; c < 3; ++c)
      for (int p = 3; p > degree; --p)
        if (block.Coefficient(i, c, p) != 0.0) degree = p;
  return degree;
}

// The Bezier points of one segment's polynomial, of the given degree, over its length h.
std::vector<ON_3dPoint> SegmentBezierPoints(const CParam_112& block, int segment, int degree, double h) {
  std::vector<ON_3dPoint> points(static_cast<size_t>(degree) + 1, ON_3dPoint(0.0, 0.0, 0.0));
  for (int c = 0; c < 3; ++c) {
    double power[4], bezier[4];
    for (int j = 0; j <= degree; ++j) power[j] = block.Coefficient(segment, c, j);
    PowerToBezier(power, degree, h, bezier);
    for (int i = 0; i <= degree; ++i) points[static_cast<size_t>(i)][c] = bezier[i];
  }
  return points;
}

}  // namespace

// The cubic pieces become one NURBS curve whose knots are the break points, each as often as the
// degree, so that every piece is exactly its own polynomial.
ON_Object* WyrIGESBehavior::ConvertParametricSplineCurve(CParam_112* block) {
  const int segments = block->SegmentCount();
  if (segments < 1 || block->BreakPointCount() < segments + 1) {
    Error("Can not make nurbs-curve by OpenNURBS");
    return nullptr;
  }
  const int degree = SplineDegree(*block);
  std::vector<double> knots;
  std::vector<ON_3dPoint> points;
  for (int i = 0; i < segments; ++i) {
    const double t0 = block->BreakPoint(i), t1 = block->BreakPoint(i + 1);
    if (!(t1 > t0)) {
      Error("Can not make nurbs-curve by OpenNURBS");
      return nullptr;
    }
    const std::vector<ON_3dPoint> bezier = SegmentBezierPoints(*block, i, degree, t1 - t0);
    // A piece starts where the one before it ends.
    points.insert(points.end(), bezier.begin() + (i == 0 ? 0 : 1), bezier.end());
    knots.insert(knots.end(), static_cast<size_t>(degree), t0);
  }
  knots.insert(knots.end(), static_cast<size_t>(degree), block->BreakPoint(segments));
  const std::vector<double> weights(points.size(), 1.0);
  ON_NurbsCurve* curve = CreateNurbsCurve(degree, false, false, false, knots, points, weights,
                                          block->BreakPoint(0), block->BreakPoint(segments));
  if (!curve) Error("Can not make nurbs-curve by OpenNURBS");
  return curve;
}

ON_Object* WyrIGESBehavior::ConvertPoint(CParam_116* block) {
  ON_Point* point = CreatePoint(ON_3dPoint(block->X(), block->Y(), block->Z()));
  if (!point) Error("Can not make point by OpenNURBS");
  return point;
}

ON_Object* WyrIGESBehavior::ConvertDirection(CParam_123* block) {
  ON_Point* point = CreatePoint(ON_3dPoint(block->X(), block->Y(), block->Z()));
  if (!point) Error("Can not make point by OpenNURBS");
  return point;
}

// Rational B-spline curve (126) -------------------------------------------------------------------

ON_Object* WyrIGESBehavior::ConvertRationalBSplineCurve(CParam_126* block) {
  // The kernel's knot vector leaves out the first and the last IGES knot.
  std::vector<double> knots;
  for (int i = 1; i + 1 < block->KnotCount(); ++i) knots.push_back(block->Knot(i));
  std::vector<ON_3dPoint> points;
  std::vector<double> weights;
  const bool rational = block->IsRational();
  for (int i = 0; i < block->PointCount(); ++i) {
    const double w = rational ? block->Weight(i) : 1.0;
    points.push_back(block->Point(i) * w);
    weights.push_back(w);
  }
  // Pieces given one after the other (an inner knot once too often) are joined where they meet.
  int count = static_cast<int>(points.size());
  JoinSplinePieces(block->M(), knots, count, 1, points, weights, Tolerance());
  ON_NurbsCurve* curve = CreateNurbsCurve(block->M(), block->IsClosed(), rational, block->IsPeriodic(), knots, points,
                                          weights, block->V0(), block->V1());
  if (!curve) Error("Can not make nurbs-curve by OpenNURBS");
  return curve;
}

// Offset curve (130) ------------------------------------------------------------------------------

namespace {

// The direction in which an offset curve moves the point of its base at t: V x T, V the normal
// of the offset plane and T the base's tangent there (to the left of the base seen from V).
ON_3dVector OffsetDirection(const ON_Curve& base, double t, const ON_3dVector& normal) {
  ON_3dVector direction = ON_CrossProduct(normal, base.TangentAt(t));
  direction.Unitize();
  return direction;
}

// The offset distance at the parameter t of the base curve for a linearly varying offset: of t
// itself (TT = 2) or of the arc length up to t (TT = 1); 0 for other TT. Equal TD1 and TD2 give
// D1 everywhere.
double LinearOffsetDistance(const CParam_130& block, const ON_Curve& base, double t) {
  double x = t;
  if (block.TT() == 1) {
    const ON_Interval upToT(base.Domain()[0], t);
    double length = 0.0;
    x = upToT.Length() > 0.0 && base.GetLength(&length, 1e-8, &upToT) ? length : 0.0;
  } else if (block.TT() != 2) {
    return 0.0;
  }
  const double span = block.TD2() - block.TD1();
  if (span == 0.0) return block.D1();
  return block.D1() + (x - block.TD1()) * (block.D2() - block.D1()) / span;
}

// The function curve's coordinate IDIM (1 x, 2 y, 3 z) at the parameter that lies as far into its
// domain as t lies in the base curve's.
double FunctionOffsetDistance(const ON_Curve& base, const ON_Curve* function, int coordinate, double t) {
  if (!function || coordinate < 1 || coordinate > 3) return 0.0;
  const double s = base.Domain().NormalizedParameterAt(t);
  const ON_3dPoint p = function->PointAt(function->Domain().ParameterAt(s));
  return p[coordinate - 1];
}

// The base's points at the parameters, each moved by its distance along its offset direction.
template <class Distance>
ON_3dPointArray OffsetPoints(const ON_Curve& base, const std::vector<double>& parameters, const ON_3dVector& normal,
                             Distance distance) {
  ON_3dPointArray points;
  for (double t : parameters) points.Append(base.PointAt(t) + distance(t) * OffsetDirection(base, t, normal));
  return points;
}

// An arc offset in its own plane is the concentric arc; null when the offset plane is another one
// or the radius would vanish.
ON_ArcCurve* OffsetArc(const ON_ArcCurve& arc, const ON_3dVector& normal, double distance) {
  const ON_3dVector arcNormal = arc.m_arc.plane.zaxis;
  if (ON_CrossProduct(normal, arcNormal).Length() > 1e-12 * normal.Length()) return nullptr;
  // Seen from the normal a counter-clockwise arc has its centre on its left.
  const double radius = arc.m_arc.Radius() + (normal * arcNormal > 0.0 ? -distance : distance);
  if (!(radius > 0.0)) return nullptr;
  auto* offset = new ON_ArcCurve(arc);
  offset->m_arc.radius = radius;
  return offset;
}

}  // namespace

// The offset lies in the plane whose normal the entity gives: a point of the base moves along
// V x T (see OffsetDirection).
ON_Object* WyrIGESBehavior::ConvertOffsetCurve(CParam_130* block) {
  WyrIGESEntity* baseEntry = EntityAtPointer(block->BASE());
  ON_Curve* base = ON_Curve::Cast(baseEntry ? ConvertEntity(baseEntry, nullptr) : nullptr);
  const ON_3dVector normal(block->VX(), block->VY(), block->VZ());

  switch (block->F()) {
    case 1: {  // uniform offset
      if (base) base->SetDomain(block->TT1(), block->TT2());
      std::unique_ptr<ON_Curve> known(CopyKnownCurve(base));
      if (!known) {
        Error("No one well-known curve type not detected");
        return nullptr;
      }
      const double d = block->D1();
      if (ON_LineCurve::Cast(known.get())) {
        known->Translate(d * OffsetDirection(*known, known->Domain().Mid(), normal));
        return known.release();
      }
      if (const ON_ArcCurve* arc = ON_ArcCurve::Cast(known.get())) {
        if (ON_ArcCurve* offset = OffsetArc(*arc, normal, d)) return offset;
      }
      // Any other curve: the Bezier curve through its offset samples.
      std::vector<double> parameters;
      SampleCurveParameters(base, 1.0471975511965976, parameters);
      ON_NurbsCurve* curve = LoftThrough(OffsetPoints(*base, parameters, normal, [d](double) { return d; }));
      if (!curve) Error("Can not get NURB form.");
      return curve;
    }
    case 2: {  // linearly varying offset
      if (!base) return nullptr;
      std::vector<double> parameters;
      SampleCurveParameters(base, 1.0471975511965976, parameters);
      ON_NurbsCurve* curve = LoftThrough(OffsetPoints(
          *base, parameters, normal, [&](double t) { return LinearOffsetDistance(*block, *base, t); }));
      if (!curve) Error("Can not get NURB form.");
      return curve;
    }
    case 3: {  // offset given by a coordinate of a function curve
      if (!base) return nullptr;
      WyrIGESEntity* functionEntry = EntityAtPointer(block->C());
      const ON_Curve* function = ON_Curve::Cast(functionEntry ? ConvertEntity(functionEntry, nullptr) : nullptr);
      std::vector<double> parameters;
      if (SampleCurveParameters(base, 0.09817477042468103, parameters) != 0) Error("Enable to evaluate base curve.");
      std::vector<double> functionParameters;
      if (SampleCurveParameters(function, 0.09817477042468103, functionParameters) != 0)
        Error("Enable to evaluate NDIM-th coordinate curve.");
      bool lofted = false;
      ON_NurbsCurve* curve = LoftThrough(
          OffsetPoints(*base, parameters, normal,
                       [&](double t) { return FunctionOffsetDistance(*base, function, block->IDIM(), t); }),
          &lofted);
      if (!lofted) {
        Error("Bezier Curve don't succesfully lofted");
        return nullptr;
      }
      if (!curve) Error("Can not get NURB form.");
      return curve;
    }
    default: return nullptr;
  }
}
