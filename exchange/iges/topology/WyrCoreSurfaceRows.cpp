#include "WyrCoreSurfaceRows.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "opennurbs_planesurface.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"
#include "opennurbs_surface_bspline.h"

// The NURBS path repeats the arithmetic of ON_NurbsSurface::Evaluate for a point (no derivatives),
// in the same order, so that its results are bitwise those of PointAt: per control point column,
// the sum over i of N0[i] * CV(i, j) (terms with N0[i] = 0 left out), then the sum over the t span
// of N1[j] times those (no terms left out), divided by the weight on rational surfaces. Only the
// order in which the sums are formed is shared between points, never changed. The revolution path
// repeats ON_RevSurface::Evaluate for a point in the same way: the profile point split into its
// axial, radial and perpendicular parts, then axial + cos * radial + sin * perp + origin. The plane
// path repeats ON_PlaneSurface::Evaluate: each parameter taken from the domain onto the extents,
// then (origin + x * xaxis) + y * yaxis. The sum path repeats ON_SumSurface::Evaluate: per
// coordinate (first curve's + second curve's) + base point.

namespace {

// The conditions under which ON_NurbsSurface::Evaluate computes a point at all.
bool NurbsPathApplies(const ON_Surface& surface) {
  if (typeid(surface) != typeid(ON_NurbsSurface)) return false;  // a subclass may evaluate otherwise
  const auto& n = static_cast<const ON_NurbsSurface&>(surface);
  return n.m_dim == 3 && n.m_cv && n.m_knot[0] && n.m_knot[1] && n.m_order[0] >= 2 && n.m_order[1] >= 2 &&
         n.m_cv_count[0] >= n.m_order[0] && n.m_cv_count[1] >= n.m_order[1];
}

bool RevolutionPathApplies(const ON_Surface& surface) {
  if (typeid(surface) != typeid(ON_RevSurface)) return false;
  const auto& r = static_cast<const ON_RevSurface&>(surface);
  return r.m_curve != nullptr && (r.m_curve->Dimension() == 2 || r.m_curve->Dimension() == 3);
}

// The point of a curve of a sum surface, evaluated as ON_SumSurface::Evaluate evaluates it (into
// zeros, from above).
bool SumCurvePoint(const ON_Curve& curve, double c, ON_3dPoint& point) {
  double v[3] = {0.0, 0.0, 0.0};
  const bool ok = curve.Evaluate(c, 0, 3, v, 1, nullptr);
  point.Set(v[0], v[1], v[2]);
  return ok;
}

// A parameter of the plane surface taken onto its plane's coordinate in that direction, as
// ON_PlaneSurface::Evaluate takes it.
double PlaneCoordinate(const ON_PlaneSurface& plane, int dir, double c) {
  if (plane.m_extents[dir] == plane.m_domain[dir]) return c;
  return plane.m_extents[dir].ParameterAt(plane.m_domain[dir].NormalizedParameterAt(c));
}

}  // namespace

WyrCoreSurfaceRows::WyrCoreSurfaceRows(const ON_Surface& surface, const std::vector<double>& ts)
    : m_surface(surface), m_ts(ts) {
  if (typeid(surface) == typeid(ON_SumSurface) && surface.Dimension() == 3) {
    m_sum = static_cast<const ON_SumSurface*>(&surface);
    m_column_points.resize(ts.size());
    m_column_ok.resize(ts.size());
    for (size_t k = 0; k < ts.size(); k++) m_column_ok[k] = SumCurvePoint(*m_sum->m_curve[1], ts[k], m_column_points[k]);
    return;
  }
  if (typeid(surface) == typeid(ON_PlaneSurface)) {
    m_plane = static_cast<const ON_PlaneSurface*>(&surface);
    for (const double t : ts) m_column_steps.push_back(PlaneCoordinate(*m_plane, 1, t) * m_plane->m_plane.yaxis);
    return;
  }
  if (RevolutionPathApplies(surface)) {
    m_rev = static_cast<const ON_RevSurface*>(&surface);
    m_axis_direction = m_rev->m_axis.to - m_rev->m_axis.from;
    m_axis_direction.Unitize();
    for (const double t : ts) {
      if (m_rev->m_bTransposed) {
        m_column_turns.push_back(TurnAt(t));
      } else {
        m_column_profiles.push_back(ProfileAt(t));
      }
    }
    return;
  }
  if (!NurbsPathApplies(surface)) return;
  m_nurbs = static_cast<const ON_NurbsSurface*>(&surface);
  const int order = m_nurbs->m_order[1];
  m_spans.resize(ts.size());
  m_values.assign(ts.size() * order, 0.0);
  for (size_t k = 0; k < ts.size(); k++) {
    m_spans[k] = ON_SurfaceBspline::SpanIndex(order, m_nurbs->m_cv_count[1], m_nurbs->m_knot[1], ts[k], 1, 0);
    ON_SurfaceBspline::BasisDerivatives(order, m_nurbs->m_knot[1] + m_spans[k], ts[k], 0, &m_values[k * order]);
  }
  m_row_cvs.assign(static_cast<size_t>(m_nurbs->m_cv_count[1]) * m_nurbs->CVSize(), 0.0);
  m_basis.assign(m_nurbs->m_order[0], 0.0);
}

void WyrCoreSurfaceRows::Row(double s, std::vector<ON_3dPoint>& points, int count) const {
  const size_t n = (count < 0) ? m_ts.size() : std::min(m_ts.size(), static_cast<size_t>(count));
  points.resize(n);
  const bool fast = m_nurbs != nullptr || m_rev != nullptr || m_plane != nullptr || m_sum != nullptr;
  if (fast && FastRow(s, points, static_cast<int>(n))) {
    return;
  }
  for (size_t k = 0; k < n; k++) points[k] = m_surface.PointAt(s, m_ts[k]);
}

bool WyrCoreSurfaceRows::FastRow(double s, std::vector<ON_3dPoint>& points, int count) const {
  if (m_sum != nullptr) {
    SumRow(s, points, count);
  } else if (m_plane != nullptr) {
    PlaneRow(s, points, count);
  } else if (m_rev != nullptr) {
    RevolvedRow(s, points, count);
  } else if (m_nurbs->m_is_rat) {
    CombineRow<4>(s, points, count);
  } else {
    CombineRow<3>(s, points, count);
  }
  return true;
}

template <int CVSIZE>
void WyrCoreSurfaceRows::CombineRow(double s, std::vector<ON_3dPoint>& points, int count) const {
  const ON_NurbsSurface& n = *m_nurbs;
  const int o0 = n.m_order[0], o1 = n.m_order[1], columns = n.m_cv_count[1];
  const int span0 = ON_SurfaceBspline::SpanIndex(o0, n.m_cv_count[0], n.m_knot[0], s, 1, 0);
  ON_SurfaceBspline::BasisDerivatives(o0, n.m_knot[0] + span0, s, 0, m_basis.data());

  // The row's control points: per column j, the sum over i of N0[i] * CV(span0 + i, j).
  double* row_cvs = m_row_cvs.data();
  std::fill(m_row_cvs.begin(), m_row_cvs.end(), 0.0);
  for (int i = 0; i < o0; i++) {
    const double b = m_basis[i];
    if (b == 0.0) continue;
    const double* cvs = n.m_cv + static_cast<size_t>(span0 + i) * n.m_cv_stride[0];
    for (int j = 0; j < columns; j++) {
      const double* cv = cvs + static_cast<size_t>(j) * n.m_cv_stride[1];
      double* out = row_cvs + static_cast<size_t>(j) * CVSIZE;
      for (int c = 0; c < CVSIZE; c++) out[c] += b * cv[c];
    }
  }

  for (int k = 0; k < count; k++) {
    const double* N = &m_values[static_cast<size_t>(k) * o1];
    const double* rows = row_cvs + static_cast<size_t>(m_spans[k]) * CVSIZE;
    double a[CVSIZE] = {};
    for (int j = 0; j < o1; j++) {
      const double b = N[j];
      const double* row = rows + static_cast<size_t>(j) * CVSIZE;
      for (int c = 0; c < CVSIZE; c++) a[c] += b * row[c];
    }
    ON_3dPoint& p = points[k];
    if (CVSIZE == 3) {
      p.Set(a[0], a[1], a[2]);
    } else if (a[CVSIZE - 1] == 0.0) {
      p.Set(0.0, 0.0, 0.0);  // PointAt's value where the evaluation fails
    } else {
      const double w = a[CVSIZE - 1];
      p.Set(a[0] / w, a[1] / w, a[2] / w);
    }
  }
}

WyrCoreSurfaceRows::ProfilePoint WyrCoreSurfaceRows::ProfileAt(double curve_param) const {
  ProfilePoint profile;
  double cv[3] = {0.0, 0.0, 0.0};
  if (!m_rev->m_curve->Evaluate(curve_param, 0, 3, cv, 1, nullptr)) return profile;
  if (m_rev->m_curve->Dimension() == 2) cv[2] = 0.0;
  const ON_3dVector V = ON_3dVector(cv[0], cv[1], cv[2]) - ON_3dVector(m_rev->m_axis.from);
  const ON_3dVector& A = m_axis_direction;
  profile.axial = (V * A) * A;
  profile.radial = V - profile.axial;
  profile.perp = ON_CrossProduct(A, V);
  profile.ok = true;
  return profile;
}

WyrCoreSurfaceRows::Turn WyrCoreSurfaceRows::TurnAt(double angle_param) const {
  double a = angle_param;
  if (m_rev->m_t != m_rev->m_angle && m_rev->m_t[1] != m_rev->m_t[0]) {
    a = m_rev->m_angle.ParameterAt(m_rev->m_t.NormalizedParameterAt(angle_param));
  }
  Turn turn;
  turn.c = std::cos(a);
  turn.s = std::sin(a);
  return turn;
}

ON_3dPoint WyrCoreSurfaceRows::Revolve(const ProfilePoint& profile, const Turn& turn) const {
  if (!profile.ok) return ON_3dPoint(0.0, 0.0, 0.0);  // PointAt's value where the evaluation fails
  // (axial + c * radial + s * perp) + origin, coordinate by coordinate in the vector operators' order.
  const ON_3dVector& a = profile.axial;
  const ON_3dVector& r = profile.radial;
  const ON_3dVector& p = profile.perp;
  const ON_3dPoint& o = m_rev->m_axis.from;
  return ON_3dPoint(((a.x + r.x * turn.c) + p.x * turn.s) + o.x, ((a.y + r.y * turn.c) + p.y * turn.s) + o.y,
                    ((a.z + r.z * turn.c) + p.z * turn.s) + o.z);
}

void WyrCoreSurfaceRows::RevolvedRow(double s, std::vector<ON_3dPoint>& points, int count) const {
  if (m_rev->m_bTransposed) {
    const ProfilePoint profile = ProfileAt(s);
    for (int k = 0; k < count; k++) points[k] = Revolve(profile, m_column_turns[k]);
  } else {
    const Turn turn = TurnAt(s);
    for (int k = 0; k < count; k++) points[k] = Revolve(m_column_profiles[k], turn);
  }
}

void WyrCoreSurfaceRows::PlaneRow(double s, std::vector<ON_3dPoint>& points, int count) const {
  const ON_3dPoint start = m_plane->m_plane.origin + PlaneCoordinate(*m_plane, 0, s) * m_plane->m_plane.xaxis;
  for (int k = 0; k < count; k++) points[k] = start + m_column_steps[k];
}

void WyrCoreSurfaceRows::SumRow(double s, std::vector<ON_3dPoint>& points, int count) const {
  ON_3dPoint a;
  const bool row_ok = SumCurvePoint(*m_sum->m_curve[0], s, a);
  const ON_3dVector& base = m_sum->m_basepoint;
  for (int k = 0; k < count; k++) {
    const ON_3dPoint& b = m_column_points[k];
    if (!row_ok || !m_column_ok[k]) {
      points[k].Set(0.0, 0.0, 0.0);  // PointAt's value where the evaluation fails
    } else {
      points[k].Set(a.x + b.x + base.x, a.y + b.y + base.y, a.z + b.z + base.z);
    }
  }
}
