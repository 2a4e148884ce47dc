#include "WyrACIS_ONFaceBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ACISNurbsData.h"
#include "WyrACISBuilder.h"
#include "WyrACISGeometry.h"
#include "WyrACISSurface.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"

namespace {
constexpr size_t kFewKnots = 32;
}  // namespace

WyrACIS_ONFaceBehaviour::~WyrACIS_ONFaceBehaviour() = default;

void WyrACIS_ONFaceBehaviour::MapUV(double&, double&) const {}

bool WyrACIS_ONFaceBehaviour::AddSegment(WyrACISCurve3d*, const ON_Interval&, const SACISPoint3d&,
                                         const SACISPoint3d&) {
  return true;
}

WyrACIS_ONFaceBehaviour* WyrACIS_ONFaceBehaviour::CreateForSurface(const ON_Object* surface) {
  if (dynamic_cast<const ON_NurbsSurface*>(surface) || dynamic_cast<const ON_PlaneSurface*>(surface))
    return new WyrACIS_ONFaceBehaviour_BSpline;
  if (dynamic_cast<const ON_RevSurface*>(surface)) return new WyrACIS_ONFaceBehaviour_Revolution;
  if (dynamic_cast<const ON_SumSurface*>(surface)) return new WyrACIS_ONFaceBehaviour_SumSur;
  return nullptr;
}

bool WyrACIS_ONFaceBehaviour::ReparametrizeKnots(ON_NurbsCurve* curve, bool reversed, const ON_Interval& target) {
  if (!curve || curve->KnotCount() < 1 || !curve->Knot()) return false;
  // The knots of a trim are few: a copy on the stack, not on the heap, for each of the many trims.
  const size_t count = static_cast<size_t>(curve->KnotCount());
  double few[kFewKnots];
  std::vector<double> many;
  double* knots = few;
  if (count > kFewKnots) {
    many.resize(count);
    knots = many.data();
  }
  std::copy(curve->Knot(), curve->Knot() + count, knots);
  if (reversed)
    for (size_t k = 0; k < count; ++k) knots[k] = -knots[k];
  std::sort(knots, knots + count);
  const double first = knots[0], last = knots[count - 1];
  // All knots equal span no interval to scale onto the target.
  if (!(last > first)) return false;
  const double d0 = target[0], scale = std::fabs(target[1] - target[0]) / (last - first);
  for (size_t k = 0; k < count; ++k) curve->SetKnot(static_cast<int>(k), d0 + scale * (knots[k] - first));
  return true;
}

void WyrACIS_ONFaceBehaviour::ReversePCurveKnots(WyrACISCurve2d& pcurve) {
  for (double& knot : pcurve.m_knots) knot = -knot;
  std::sort(pcurve.m_knots.begin(), pcurve.m_knots.end());
  std::reverse(pcurve.m_multiplicities.begin(), pcurve.m_multiplicities.end());
}

bool WyrACIS_ONFaceBehaviour::ConvertPCurve(ON_NurbsCurve& curve, bool reversed, const ON_Interval& target,
                                            WyrACISCurve2d*& pcurve, double tolerance) {
  pcurve = CreateACISCurve2d();
  if (!ReparametrizeKnots(&curve, reversed, target)) return false;
  const int count = curve.CVCount();
  std::vector<SACISPoint2d> points(static_cast<size_t>(std::max(count, 0)));
  std::vector<double> weights(points.size(), 1.0);
  for (int i = 0; i < count; ++i) {
    double p[3], weight;
    if (!ACISReadControlPoint(curve, i, p, weight)) return false;
    MapUV(p[0], p[1]);
    const size_t at = static_cast<size_t>(reversed ? count - 1 - i : i);
    points[at] = SACISPoint2d(p[0], p[1]);
    weights[at] = weight;
  }
  ACISDistinctKnots(curve.Knot(), curve.KnotCount(), pcurve->m_knots, pcurve->m_multiplicities);
  pcurve->m_points = std::move(points);
  pcurve->m_weights = std::move(weights);
  pcurve->m_degree = curve.Degree();
  pcurve->m_closed = curve.IsClosed();
  pcurve->m_periodic = curve.IsPeriodic();
  pcurve->m_rational = curve.IsRational();
  pcurve->m_tolerance = tolerance;
  pcurve->m_rangeStart = pcurve->m_knots.front();
  pcurve->m_rangeEnd = pcurve->m_knots.back();
  return true;
}

bool WyrACIS_ONFaceBehaviour::SetSingularSides(const ON_Surface* surface, WyrACISSurface* entity) {
  if (!surface || !entity) return false;
  if (const auto* nurbs = dynamic_cast<const ON_NurbsSurface*>(surface)) {
    // Sides: 0 south (v low), 1 east (u high), 2 north (v high), 3 west (u low).
    entity->m_singularULow = nurbs->IsSingular(3);
    entity->m_singularUHigh = nurbs->IsSingular(1);
    entity->m_singularVLow = nurbs->IsSingular(0);
    entity->m_singularVHigh = nurbs->IsSingular(2);
  }
  return true;
}

// BSpline ----------------------------------------------------------------------------------------

bool WyrACIS_ONFaceBehaviour_BSpline::CreateSurface(const ON_Surface* surface, WyrACISSurface*& entity,
                                                     double tolerance) {
  if (!surface || !surface->Domain(0).IsIncreasing() || !surface->Domain(1).IsIncreasing()) return false;
  ON_NurbsSurface form;
  const ON_NurbsSurface* nurbs = dynamic_cast<const ON_NurbsSurface*>(surface);
  if (!nurbs) {
    if (surface->GetNurbForm(form, tolerance) != 1) return false;  // only exact forms
    nurbs = &form;
  }
  const int uCount = nurbs->CVCount(0), vCount = nurbs->CVCount(1);
  if (uCount < 1 || vCount < 1) return false;
  std::vector<std::vector<SACISPoint3d>> net(static_cast<size_t>(uCount), std::vector<SACISPoint3d>(static_cast<size_t>(vCount)));
  std::vector<std::vector<double>> weights(static_cast<size_t>(uCount), std::vector<double>(static_cast<size_t>(vCount), 1.0));
  for (int j = 0; j < vCount; ++j) {
    for (int i = 0; i < uCount; ++i) {
      double p[3], weight;
      if (!ACISReadControlPoint(*nurbs, i, j, p, weight)) return false;
      net[static_cast<size_t>(i)][static_cast<size_t>(j)] = SACISPoint3d(p[0], p[1], p[2]);
      weights[static_cast<size_t>(i)][static_cast<size_t>(j)] = weight;
    }
  }
  WyrACISSurface_NURBS* result = CreateACISNurbsSurface();
  result->m_closedU = nurbs->IsClosed(0);
  result->m_closedV = nurbs->IsClosed(1);
  result->m_periodicU = nurbs->IsPeriodic(0);
  result->m_periodicV = nurbs->IsPeriodic(1);
  result->m_rationalU = result->m_rationalV = nurbs->IsRational();
  result->m_degreeU = nurbs->Order(0) - 1;
  result->m_degreeV = nurbs->Order(1) - 1;
  result->m_net = std::move(net);
  result->m_weights = std::move(weights);
  ACISDistinctKnots(nurbs->m_knot[0], nurbs->KnotCount(0), result->m_knotsU, result->m_multiplicitiesU);
  ACISDistinctKnots(nurbs->m_knot[1], nurbs->KnotCount(1), result->m_knotsV, result->m_multiplicitiesV);
  result->m_tolerance = tolerance;
  entity = result;
  return true;
}

// Curves -----------------------------------------------------------------------------------------

bool WyrACIS_ONFaceBehaviour_Curves::AddSegment(WyrACISCurve3d* curve, const ON_Interval& range,
                                                const SACISPoint3d& start, const SACISPoint3d& end) {
  SACISCurveSegment segment;
  segment.curve = curve;
  segment.rangeStart = range[0];
  segment.rangeEnd = range[1];
  segment.start = start;
  segment.end = end;
  m_segments.push_back(segment);
  return true;
}
