#include "WyrCoreCurveSampling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const double kLengthSampleAngle = ON_PI / 64.0;

// A NURBS curve with few control points cannot turn faster than about pi/(2n) per sample.
double SamplingAngleFor(const ON_Curve& curve, double angle) {
  const ON_NurbsCurve* nurbs = ON_NurbsCurve::Cast(&curve);
  if (nurbs == nullptr || nurbs->CVCount() <= 0) return angle;
  const double cap = std::max(ON_PI / (2.0 * nurbs->CVCount()), kLengthSampleAngle);
  return std::min(angle, cap);
}

// The first span boundary of the curve after t, or t1 when there is none.
double NextSpanBoundary(const std::vector<double>& spans, double t, double t1) {
  const auto it = std::upper_bound(spans.begin(), spans.end(), t);
  return (it == spans.end()) ? t1 : std::min(*it, t1);
}

}  // namespace

int SampleCurveParameters(const ON_Curve* curve, double angle, WyrCoreParameterList& parameters) {
  if (curve == nullptr || !(angle >= DBL_MIN)) return -1;
  angle = SamplingAngleFor(*curve, angle);
  const ON_Interval domain = curve->Domain();
  const double t0 = domain[0], t1 = domain[1];
  if (!std::isfinite(t0) || !std::isfinite(t1)) return -1;
  const double min_step = std::fabs(t1 - t0) * 1.0e-6;
  std::vector<double> spans(std::max(curve->SpanCount(), 0) + 1);
  if (!curve->GetSpanVector(spans.data())) spans.assign(1, t1);
  parameters.push_back(t0);
  double t = t0;
  while (t < t1) {
    ON_3dPoint point;
    ON_3dVector d1, d2;
    if (!curve->Ev2Der(t, point, d1, d2)) return -1;
    const double k = ON_CrossProduct(d1, d2).Length();
    if (std::isnan(k)) return -1;
    if (k == 0.0) {
      // Straight here: the curve can only turn again at a span boundary (a polyline's corner).
      const double boundary = NextSpanBoundary(spans, t, t1);
      if (!(boundary < t1)) break;
      parameters.push_back(boundary);
      t = boundary;
      continue;
    }
    const double inverse = (k >= DBL_MIN) ? 1.0 / k : DBL_MAX;
    const double step = std::fabs((d1 * d1) * angle * inverse);
    double next;
    if (!(step >= min_step)) {
      next = t + min_step;
    } else {
      next = t + step;
      if (t + (4.0 / 3.0) * step < t1) parameters.push_back(next);
    }
    // Parameters so large that the minimum step vanishes in rounding end the walk.
    if (!(next > t)) break;
    t = next;
  }
  parameters.push_back(t1);
  return 0;
}

double ApproximateCurveLength(const ON_Curve* curve) {
  if (curve == nullptr) return 0.0;
  WyrCoreParameterList t;
  if (SampleCurveParameters(curve, kLengthSampleAngle, t) != 0) return 0.0;
  double length = 0.0;
  ON_3dPoint previous = curve->PointAt(t[0]);
  for (size_t i = 1; i < t.size(); i++) {
    const ON_3dPoint point = curve->PointAt(t[i]);
    length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

double ShortestCurveLength(const WyrCoreCurveList& curves) {
  double shortest = DBL_MAX;
  for (const ON_Curve* curve : curves) {
    if (curve != nullptr) shortest = std::min(shortest, ApproximateCurveLength(curve));
  }
  return shortest;
}

double ShortestCurveLengthOfList(WyrCoreCurveList curves) { return ShortestCurveLength(curves); }
