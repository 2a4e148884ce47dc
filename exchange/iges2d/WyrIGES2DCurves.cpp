// The 2-D IGES reader: points, lines, arcs, conics, copious data and spline curves.
#include <cmath>
#include <memory>

#include "CurveFunctions.h"
#include "IGES2DValues.h"
#include "WyrIGES2D.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_curve_join.h"
#include "opennurbs_ellipse.h"
#include "opennurbs_nurbscurve.h"

namespace {

// Start and end of an arc or conic closer than this: a closed curve.
constexpr double kClosedTolerance = 0.0001;

// The plane through (0, 0, z), or through `origin`, parallel to the world XY plane.
ON_Plane PlaneParallelToXY(const ON_3dPoint& origin) {
  ON_Plane plane;
  plane.CreateFromFrame(origin, ON_3dVector(1.0, 0.0, 0.0), ON_3dVector(0.0, 1.0, 0.0));
  return plane;
}

enum class ConicKind { kNone, kEllipse, kHyperbola, kParabola };

ConicKind KindOfConic(int form, double a, double b, double c) {
  switch (form) {
    case 1: return ConicKind::kEllipse;
    case 2: return ConicKind::kHyperbola;
    case 3: return ConicKind::kParabola;
    case 0: {
      const double discriminant = b * b - 4.0 * a * c;
      if (discriminant < 0.0) return ConicKind::kEllipse;
      if (discriminant > 0.0) return ConicKind::kHyperbola;
      return ConicKind::kParabola;
    }
    default: return ConicKind::kNone;
  }
}

// The counterclockwise part of the closed curve from the point nearest p1 to the point nearest p2,
// with its ends moved onto p1 and p2; false when it cannot be made.
bool TrimClosedCurve(ON_NurbsCurve& curve, const ON_3dPoint& p1, const ON_3dPoint& p2) {
  const ON_Interval domain = curve.Domain();
  double t1 = 0.0, t2 = 0.0;
  if (!curve.GetClosestPoint(p1, &t1) || !curve.GetClosestPoint(p2, &t2)) return false;
  // On the seam the start belongs to the domain's start and the end to its end.
  if (t1 >= domain[1]) t1 = domain[0];
  if (t2 <= domain[0]) t2 = domain[1];
  std::unique_ptr<ON_Curve> trimmed(ON_TrimCurve(curve, ON_Interval(t1, t2)));
  ON_NurbsCurve nurbs;
  if (!trimmed || !trimmed->GetNurbForm(nurbs)) return false;
  nurbs.SetStartPoint(p1);
  nurbs.SetEndPoint(p2);
  curve = nurbs;
  return true;
}

}  // namespace

int WyrIGES2D::ReadPoint(long parameters, long matrix, double x, double y, double z, double scale) {
  double v[3];
  if (!ReadParameterValues(parameters, v, 3)) return 0;
  ON_3dPoint point(v[0], v[1], v[2]);
  TransformPoint(point, matrix, x, y, z, scale);
  AddPoint(point);
  return 1;
}

int WyrIGES2D::ReadLine(long parameters, long matrix, double x, double y, double z, double scale) {
  double v[6];
  if (!ReadParameterValues(parameters, v, 6)) return 0;
  ON_3dPoint from(v[0], v[1], v[2]);
  ON_3dPoint to(v[3], v[4], v[5]);
  TransformPoint(from, matrix, x, y, z, scale);
  TransformPoint(to, matrix, x, y, z, scale);
  AddLine(from, to);
  m_start_point = from;
  m_end_point = to;
  return 1;
}

int WyrIGES2D::ReadArc(long parameters, long matrix, double x, double y, double z, double scale) {
  double v[7];
  if (!ReadParameterValues(parameters, v, 7)) return 0;
  const double zt = v[0];
  const ON_3dPoint center(v[1], v[2], zt);
  ON_3dPoint start(v[3], v[4], zt);
  ON_3dPoint end(v[5], v[6], zt);
  const ON_Circle circle(PlaneParallelToXY(center), center.DistanceTo(start));
  ON_Arc arc;
  bool created;
  if (start.DistanceTo(end) <= kClosedTolerance) {
    created = arc.Create(circle, 2.0 * ON_PI);
  } else {
    // Counterclockwise from the start to the direction of the end.
    const double a0 = std::atan2(start.y - center.y, start.x - center.x);
    double a1 = std::atan2(end.y - center.y, end.x - center.x);
    while (a1 <= a0) a1 += 2.0 * ON_PI;
    created = arc.Create(circle, ON_Interval(a0, a1));
  }
  if (created && arc.IsValid()) {
    ON_ArcCurve curve(arc);
    TransformEntity(&curve, matrix, x, y, z, scale);
    AddEntity(&curve);
  }
  // Placed like the arc, as the ends of lines and splines are.
  TransformPoint(start, matrix, x, y, z, scale);
  TransformPoint(end, matrix, x, y, z, scale);
  m_start_point = start;
  m_end_point = end;
  return 1;
}

int WyrIGES2D::ReadConicArc(long parameters, long matrix, double x, double y, double z, double scale) {
  const int form = m_form;
  double v[11];
  if (!ReadParameterValues(parameters, v, 11)) return 0;
  const double a = v[0], b = v[1], c = v[2], d = v[3], f = v[5], zt = v[6];
  const ON_3dPoint p1(v[7], v[8], zt);
  const ON_3dPoint p2(v[9], v[10], zt);
  const ConicKind kind = KindOfConic(form, a, b, c);

  if (kind == ConicKind::kEllipse) {
    if (a == 0.0 || c == 0.0) return 1;
    const double a2 = -f / a, b2 = -f / c;
    if (!(a2 >= 0.0 && b2 >= 0.0)) return 1;
    const ON_Ellipse ellipse(PlaneParallelToXY(ON_3dPoint(0.0, 0.0, zt)), std::sqrt(a2), std::sqrt(b2));
    ON_NurbsCurve curve;
    if (!ellipse.GetNurbForm(curve)) return 1;
    // Finding the closest points and trimming cost about as much as reading a hundred values.
    if (p1.DistanceTo(p2) > kClosedTolerance && (!ChargeWork(100) || !TrimClosedCurve(curve, p1, p2))) return 1;
    TransformEntity(&curve, matrix, x, y, z, scale);
    AddEntity(&curve);
    return 1;
  }
  if (kind == ConicKind::kNone) return 1;

  // Hyperbola (the branch of positive x) and parabola: 20 samples along the chord's y and z, and
  // the end point.
  double a2 = 0.0, b2 = 0.0, p = 0.0;
  if (kind == ConicKind::kHyperbola) {
    if (a == 0.0 || c == 0.0 || f == 0.0) return 1;
    a2 = -f / a;
    b2 = f / c;
    if (!(a2 >= 0.0 && b2 >= 0.0)) return 1;
  } else {
    if (c == 0.0 || d == 0.0) return 1;
    p = -d / c;
  }
  ON_3dVector direction = p2 - p1;
  const double length = direction.Length();
  direction.Unitize();
  ON_3dPointArray points(21);
  for (int k = 0; k < 20; ++k) {
    const ON_3dPoint q = p1 + (0.05 * k * length) * direction;
    ON_3dPoint point = kind == ConicKind::kHyperbola ? ON_3dPoint(std::sqrt(a2 * (1.0 + q.y * q.y / b2)), q.y, q.z)
                                                     : ON_3dPoint(q.y * q.y / p, q.y, q.z);
    TransformPoint(point, matrix, x, y, z, scale);
    points.Append(point);
  }
  ON_3dPoint end = p2;
  TransformPoint(end, matrix, x, y, z, scale);
  points.Append(end);
  AddPolyline(points);
  return 1;
}

int WyrIGES2D::ReadCopiusData(long parameters, long matrix, double x, double y, double z, double scale) {
  const int form = m_form;
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  const int ip = v.Int(1);
  const long long n = v.Int(2);
  // Where the points start and how many values each takes.
  long long first = 3, stride = 0;
  if (ip == 1) first = 4, stride = 2;
  if (ip == 2) stride = 3;
  if (ip == 3) stride = 6;
  ON_3dPointArray points;
  if (stride > 0 && n > 0) {
    if (!CheckValueCount(n * stride)) return 0;
    points.Reserve(static_cast<size_t>(n));
    for (long long i = 0; i < n; ++i) {
      const long long k = first + i * stride;
      ON_3dPoint point = ip == 1 ? ON_3dPoint(v[k], v[k + 1], v[3]) : ON_3dPoint(v[k], v[k + 1], v[k + 2]);
      TransformPoint(point, matrix, x, y, z, scale);
      points.Append(point);
    }
  }
  const int count = points.Count();
  if (count == 0) return 1;
  switch (form) {
    case 1:
    case 2:
    case 3:
      for (int i = 0; i < count; ++i) AddPoint(points[i]);
      break;
    case 11:
    case 12:
    case 13:
    case 63:
      AddPolyline(points);
      break;
    case 40:
      // A witness line: its first point, then the pairs that follow it.
      AddPoint(points[0]);
      for (int i = 1; i + 1 < count; i += 2) AddLine(points[i], points[i + 1]);
      break;
    default:
      for (int i = 0; i + 1 < count; i += 2) AddLine(points[i], points[i + 1]);
      break;
  }
  return 1;
}

int WyrIGES2D::ReadParametricSplineCurve(long parameters, long matrix, double x, double y, double z,
                                         double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  const long long n = v.Int(4) > 0 ? v.Int(4) : 0;
  if (!CheckValueCount(13 * n + 17)) return 0;
  const long long breakpoints = 5;            // T(1) .. T(N + 1)
  const long long coefficients = 6 + n;       // 12 a segment
  const long long terminal = coefficients + 12 * n;
  ON_3dPointArray points(static_cast<int>(9 * n + 1));
  for (long long i = 0; i < n; ++i) {
    // Nine samples over the first 80 % of the segment, at tenths of its parameter length.
    const double h = 0.1 * (v[breakpoints + i + 1] - v[breakpoints + i]);
    const long long c = coefficients + 12 * i;
    for (int k = 0; k <= 8; ++k) {
      const double s = k * h;
      auto cubic = [&](long long at) { return v[at] + s * (v[at + 1] + s * (v[at + 2] + s * v[at + 3])); };
      ON_3dPoint point(cubic(c), cubic(c + 4), cubic(c + 8));
      TransformPoint(point, matrix, x, y, z, scale);
      points.Append(point);
    }
  }
  ON_3dPoint end(v[terminal], v[terminal + 4], v[terminal + 8]);
  TransformPoint(end, matrix, x, y, z, scale);
  points.Append(end);
  ON_NurbsCurve curve;
  if (CreateCurveFromPoints(curve, points, 3, 3)) AddEntity(&curve);
  return 1;
}

int WyrIGES2D::ReadRationalBSplineCurve(long parameters, long matrix, double x, double y, double z,
                                        double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  const long long k = v.Int(1), m = v.Int(2);
  // A curve needs at least two control points and order 2; anything else cannot be built.
  if (k < 1 || m < 1 || m > k) return 1;
  if (!CheckValueCount(5 * k + m + 14)) return 0;
  const long long knots = 7;                   // T(-M) .. T(K + 1)
  const long long weights = knots + k + m + 2;  // W(0) .. W(K)
  const long long points = weights + k + 1;     // K + 1 triples
  ON_NurbsCurve curve;
  if (!curve.Create(3, true, static_cast<int>(m + 1), static_cast<int>(k + 1))) return 1;
  // The file's knots without the first and the last.
  for (long long i = 0; i < k + m; ++i) curve.SetKnot(static_cast<int>(i), v[knots + 1 + i]);
  for (long long i = 0; i <= k; ++i) {
    ON_3dPoint point(v[points + 3 * i], v[points + 3 * i + 1], v[points + 3 * i + 2]);
    TransformPoint(point, matrix, x, y, z, scale);
    const double w = v[weights + i];
    curve.SetCV(static_cast<int>(i), ON_4dPoint(w * point.x, w * point.y, w * point.z, w));
  }
  // Decreasing knots or weights that are not positive: OpenNURBS cannot use the curve.
  if (!curve.IsValid()) return 1;
  m_start_point = curve.PointAtStart();
  m_end_point = curve.PointAtEnd();
  AddEntity(&curve);
  return 1;
}
