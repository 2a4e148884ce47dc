// Curves and surfaces together: iso tests of parameter-space curves, iso curves, pullbacks of
// 3-D curves into parameter space, and the one-face brep of a surface.
#include <cmath>
#include <vector>

#include "opennurbs_brep.h"
#include "opennurbs_curve.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_surface.h"
#include "opennurbs_xform.h"

ON_Surface::ISO ON_Surface::IsIsoparametric(const ON_Curve& curve, const ON_Interval* subdomain) const {
  if (subdomain) {
    // Only a proper part of the curve is judged on its own.
    const ON_Interval cdom = curve.Domain();
    const double t0 = cdom.NormalizedParameterAt(subdomain->Min());
    const double t1 = cdom.NormalizedParameterAt(subdomain->Max());
    const bool inner0 = t0 > ON_SQRT_EPSILON && t0 < 1.0 - ON_SQRT_EPSILON;
    const bool inner1 = t1 > ON_SQRT_EPSILON && t1 < 1.0 - ON_SQRT_EPSILON;
    if (t0 < t1 - ON_SQRT_EPSILON && (inner0 || inner1)) {
      ON_Interval part(cdom.Min(), cdom.Max());
      if (part.Intersection(ON_Interval(subdomain->Min(), subdomain->Max())) && part.IsIncreasing()) {
        ON_NurbsCurve nurbs;
        if (curve.GetNurbForm(nurbs, 0.0, &part) > 0) return IsIsoparametric(nurbs, nullptr);
      }
    }
  }
  const int dim = curve.Dimension();
  ON_BoundingBox bbox;
  if ((dim != 2 && dim != 3) || !curve.GetBoundingBox(bbox)) return not_iso;
  ISO iso = IsIsoparametric(bbox);
  // A thin box is not enough: the curve must be (nearly) a straight line along the iso direction.
  const bool vertical = (iso == x_iso || iso == W_iso || iso == E_iso);
  const bool horizontal = (iso == y_iso || iso == S_iso || iso == N_iso);
  if (vertical || horizontal) {
    const double width = vertical ? bbox.m_max.x - bbox.m_min.x : bbox.m_max.y - bbox.m_min.y;
    const double length = vertical ? bbox.m_max.y - bbox.m_min.y : bbox.m_max.x - bbox.m_min.x;
    double tolerance = width;
    if (tolerance < ON_ZERO_TOLERANCE && ON_ZERO_TOLERANCE * 1024.0 <= length) tolerance = ON_ZERO_TOLERANCE;
    if (!curve.IsLinear(tolerance)) iso = not_iso;
  }
  return iso;
}

ON_Curve* ON_Surface::IsoCurve(int, double) const { return nullptr; }

namespace {

struct PullbackSample {
  double t;
  ON_3dPoint uv;
  double distance;
};

// Parameters of the surface point nearest to P, starting from a neighbour's when there is one.
bool PullPoint(const ON_Surface& srf, const ON_3dPoint& P, const ON_3dPoint* seed, ON_3dPoint& uv, double& distance) {
  double s = 0.0, t = 0.0;
  bool ok = false;
  if (seed && srf.GetLocalClosestPoint(P, seed->x, seed->y, &s, &t)) {
    uv.Set(s, t, 0.0);
    distance = srf.PointAt(s, t).DistanceTo(P);
    ok = true;
  }
  double gs = 0.0, gt = 0.0;
  if (srf.GetClosestPoint(P, &gs, &gt)) {
    const double gd = srf.PointAt(gs, gt).DistanceTo(P);
    // The continuation wins unless it is clearly worse (seams and poles have several answers).
    if (!ok || gd < 0.5 * distance) {
      uv.Set(gs, gt, 0.0);
      distance = gd;
      ok = true;
    }
  }
  return ok;
}

}  // namespace

ON_Curve* ON_Surface::Pullback(const ON_Curve& curve_3d, double tolerance, const ON_Interval* curve_3d_subdomain,
                               ON_3dPoint start_uv, ON_3dPoint end_uv) const {
  ON_Interval dom = curve_3d.Domain();
  if (curve_3d_subdomain) {
    ON_Interval sub(curve_3d_subdomain->Min(), curve_3d_subdomain->Max());
    if (!sub.Intersection(dom)) return nullptr;
    dom = sub;
  }
  if (!dom.IsIncreasing()) return nullptr;
  if (!(tolerance > 0.0)) tolerance = ON_ZERO_TOLERANCE;
  const ON_Interval sd = Domain(0), td = Domain(1);
  const int first = 4 * std::max(1, curve_3d.SpanCount()) * (std::max(1, curve_3d.Degree()) + 1);

  std::vector<PullbackSample> samples;
  for (int i = 0; i <= first; i++) {
    PullbackSample s;
    s.t = dom.ParameterAt(static_cast<double>(i) / first);
    const ON_3dPoint P = curve_3d.PointAt(s.t);
    const bool fixed_start = (i == 0 && start_uv.IsValid());
    const bool fixed_end = (i == first && end_uv.IsValid());
    if (fixed_start || fixed_end) {
      s.uv = fixed_start ? start_uv : end_uv;
      s.uv.z = 0.0;
      s.distance = PointAt(s.uv.x, s.uv.y).DistanceTo(P);
    } else if (!PullPoint(*this, P, samples.empty() ? nullptr : &samples.back().uv, s.uv, s.distance)) {
      return nullptr;
    }
    samples.push_back(s);
  }
  // Refine where the straight parameter segment strays from the curve.
  const size_t max_samples = 4096;
  for (size_t i = 0; i + 1 < samples.size() && samples.size() < max_samples;) {
    const PullbackSample& a = samples[i];
    const PullbackSample& b = samples[i + 1];
    // A jump across most of a domain means the curve crosses a seam: no single trim curve.
    if (std::fabs(b.uv.x - a.uv.x) > 0.5 * sd.Length() || std::fabs(b.uv.y - a.uv.y) > 0.5 * td.Length()) return nullptr;
    const double tm = 0.5 * (a.t + b.t);
    const ON_3dPoint mid_uv = 0.5 * (a.uv + b.uv);
    const ON_3dPoint P = curve_3d.PointAt(tm);
    if (PointAt(mid_uv.x, mid_uv.y).DistanceTo(P) <= tolerance || (b.t - a.t) <= 1.0e-9 * dom.Length()) {
      i++;
      continue;
    }
    PullbackSample m;
    m.t = tm;
    if (!PullPoint(*this, P, &a.uv, m.uv, m.distance)) return nullptr;
    samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(i) + 1, m);
  }
  for (const PullbackSample& s : samples)
    if (s.distance > tolerance) return nullptr;  // the curve is not on the surface

  // A polyline in parameter space with the 3-D curve's parameters as knots.
  const int n = static_cast<int>(samples.size());
  ON_NurbsCurve* c2 = new ON_NurbsCurve(2, false, 2, n);
  for (int i = 0; i < n; i++) {
    c2->m_knot[i] = samples[static_cast<size_t>(i)].t;
    c2->SetCV(i, samples[static_cast<size_t>(i)].uv);
  }
  return c2;
}

bool ON_Surface::HasBrepForm() const { return true; }

ON_Brep* ON_Surface::BrepForm(ON_Brep* brep) const {
  ON_Surface* copy = DuplicateSurface();
  if (!copy) return nullptr;
  ON_Brep* result = brep ? brep : new ON_Brep();
  if (!result->Create(copy)) {
    delete copy;
    if (!brep) delete result;
    return nullptr;
  }
  return result;
}

// Plane surface ------------------------------------------------------------------------------

ON_Curve* ON_PlaneSurface::IsoCurve(int dir, double c) const {
  if ((dir != 0 && dir != 1) || !IsValid()) return nullptr;
  const ON_Interval d = Domain(dir);
  const ON_Line line = (dir == 0) ? ON_Line(PointAt(d[0], c), PointAt(d[1], c)) : ON_Line(PointAt(c, d[0]), PointAt(c, d[1]));
  ON_LineCurve* curve = new ON_LineCurve(line);
  curve->SetDomain(d[0], d[1]);
  return curve;
}

ON_Curve* ON_PlaneSurface::Pullback(const ON_Curve& curve_3d, double tolerance, const ON_Interval* curve_3d_subdomain,
                                    ON_3dPoint, ON_3dPoint) const {
  if (!IsValid()) return nullptr;
  ON_NurbsCurve* c2 = new ON_NurbsCurve();
  if (curve_3d.GetNurbForm(*c2, 0.0, curve_3d_subdomain) <= 0) {
    delete c2;
    return nullptr;
  }
  // World -> plane coordinates -> surface parameters (a linear map per direction).
  ON_Xform x;
  const ON_3dVector* axes[3] = {&m_plane.xaxis, &m_plane.yaxis, &m_plane.zaxis};
  for (int r = 0; r < 3; r++) {
    for (int k = 0; k < 3; k++) x.m_xform[r][k] = (*axes[r])[k];
    x.m_xform[r][3] = -(*axes[r] * ON_3dVector(m_plane.origin));
  }
  for (int r = 0; r < 2; r++) {
    const double scale = m_domain[r].Length() / m_extents[r].Length();
    for (int k = 0; k < 4; k++) x.m_xform[r][k] *= scale;
    x.m_xform[r][3] += m_domain[r][0] - scale * m_extents[r][0];
  }
  x.m_xform[3][0] = x.m_xform[3][1] = x.m_xform[3][2] = 0.0;
  x.m_xform[3][3] = 1.0;
  ON_BoundingBox box;
  if (!c2->Transform(x) || !c2->GetBoundingBox(box) ||
      std::fmax(std::fabs(box.m_min.z), std::fabs(box.m_max.z)) > std::fmax(tolerance, ON_ZERO_TOLERANCE) ||
      !c2->ChangeDimension(2)) {
    delete c2;
    return nullptr;
  }
  return c2;
}
