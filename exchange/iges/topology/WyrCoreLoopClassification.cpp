/*
 * Judges closed loops of parameter curves through sampled points: a signed area sum gives the
 * turning sense, and a ray from the start of one loop counts its crossings with another loop's
 * polygon. PointInLoopTest samples loop a and passes the polygon to PointInPolygonTest, so a
 * caller with many loops to test against one can build it once. Sum and polygon use the same
 * sampling angle, and null curves are skipped.
 */
#include "WyrCoreLoopClassification.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "WyrCoreCurveSampling.h"

namespace {

const double kClassificationAngle = ON_PI / 64.0;
const double kRayLength = 1.0e6;

const ON_Curve* FirstCurve(const WyrCoreCurveList& loop) {
  const auto first = std::find_if(loop.begin(), loop.end(), [](const ON_Curve* c) { return c != nullptr; });
  return (first == loop.end()) ? nullptr : *first;
}

// A ray direction from x that passes between the polygon's vertices where they leave the widest
// angular gap; false when x lies on a vertex.
bool RayAngle(const WyrCorePointList& polygon, const ON_3dPoint& x, double& angle) {
  std::vector<double> angles;
  for (const ON_3dPoint& vertex : polygon) {
    ON_3dVector d = vertex - x;
    d.z = 0.0;
    const double length = d.Length();
    if (length < DBL_MIN) return false;
    double a = std::acos(std::max(-1.0, std::min(1.0, d.x / length)));
    if (d.y < 0.0) a = 2.0 * ON_PI - a;
    angles.push_back(a);
  }
  angle = 0.0;
  if (angles.empty()) return true;
  std::sort(angles.begin(), angles.end());
  // Vertices at angles 0.1, 0.2 and 6.0 leave gaps of 0.1 and 5.8, and 0.38 across zero, so the
  // ray takes 3.1.
  double widest = -1.0;
  for (size_t i = 1; i < angles.size(); i++) {
    const double gap = angles[i] - angles[i - 1];
    if (gap > widest) {
      widest = gap;
      angle = 0.5 * (angles[i] + angles[i - 1]);
    }
  }
  // The gap across angle zero; for a single vertex it is the full circle, and the ray points
  // directly away from it.
  const double wrap = angles.front() + 2.0 * ON_PI - angles.back();
  if (wrap > widest) angle = 0.5 * (angles.back() + angles.front() + 2.0 * ON_PI);
  return true;
}

}  // namespace

double LoopWindingSum(const WyrCoreCurveList& loop) {
  double sum = 0.0;
  for (const ON_Curve* curve : loop) {
    if (curve == nullptr) continue;
    WyrCoreParameterList t;
    if (SampleCurveParameters(curve, kClassificationAngle, t) != 0) return 0.0;
    ON_3dPoint previous = curve->PointAt(t[0]);
    for (size_t j = 1; j < t.size(); j++) {
      const ON_3dPoint p = curve->PointAt(t[j]);
      // Going anticlockwise from (1, 0) to (0, 1) adds 0 * 0 - 1 * 1 = -1. A jump between two
      // curves adds nothing.
      sum += p.x * previous.y - p.y * previous.x;
      previous = p;
    }
  }
  return sum;
}

bool LoopPolygon(const WyrCoreCurveList& loop, WyrCorePointList& polygon) {
  for (const ON_Curve* curve : loop) {
    if (curve == nullptr) continue;
    WyrCoreParameterList t;
    if (SampleCurveParameters(curve, kClassificationAngle, t) != 0) return false;
    // The next curve's start stands for the dropped end, which avoids a doubled vertex. Points are
    // appended, so the list must come in empty.
    for (size_t j = 0; j + 1 < t.size(); j++) polygon.push_back(curve->PointAt(t[j]));
  }
  return true;
}

int PointInLoopTest(const WyrCoreCurveList& a, const WyrCoreCurveList& b) {
  if (FirstCurve(b) == nullptr) return -1;
  WyrCorePointList polygon;
  if (!LoopPolygon(a, polygon)) return -1;
  return PointInPolygonTest(polygon, b);
}

int PointInPolygonTest(const WyrCorePointList& polygon, const WyrCoreCurveList& b) {
  const ON_Curve* first = FirstCurve(b);
  if (first == nullptr) return -1;
  const ON_3dPoint x = first->PointAtStart();
  double angle = 0.0;
  if (!RayAngle(polygon, x, angle)) return -1;
  const ON_Line ray(x, x + kRayLength * ON_3dVector(std::cos(angle), std::sin(angle), 0.0));
  int crossings = 0;
  for (size_t i = 0; i < polygon.size(); i++) {
    const ON_Line edge(polygon[i], polygon[(i + 1) % polygon.size()]);
    double s = 0.0, t = 0.0;
    if (ON_Intersect(ray, edge, &s, &t) && s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0) crossings++;
  }
  return (crossings % 2 == 1) ? 0 : 1;
}

void ReverseLoop(WyrCoreCurveList& list3d, WyrCoreCurveList& plist) {
  for (ON_Curve* curve : plist) {
    if (curve != nullptr) curve->Reverse();
  }
  // The first curve keeps its place: A, B, C becomes A, C, B, which runs head to tail once each is
  // reversed.
  if (plist.size() >= 3) std::reverse(plist.begin() + 1, plist.end());
  if (list3d.size() >= 3) std::reverse(list3d.begin() + 1, list3d.end());
}
