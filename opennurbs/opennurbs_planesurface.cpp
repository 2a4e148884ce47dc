#include "opennurbs_planesurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "opennurbs_nurbssurface.h"
#include "opennurbs_textlog.h"
#include "opennurbs_xform.h"

ON_OBJECT_IMPLEMENT(ON_PlaneSurface, ON_Surface, "4ED7D4DF-E947-11d3-BFE5-0010830122F0")

ON_PlaneSurface::ON_PlaneSurface(const ON_Plane& plane) : m_plane(plane) {
  m_domain[0] = m_domain[1] = ON_Interval(0.0, 1.0);
  m_extents[0] = m_extents[1] = ON_Interval(0.0, 1.0);
}

ON_PlaneSurface& ON_PlaneSurface::operator=(const ON_Plane& plane) {
  m_plane = plane;
  m_domain[0] = m_domain[1] = ON_Interval(0.0, 1.0);
  m_extents[0] = m_extents[1] = ON_Interval(0.0, 1.0);
  return *this;
}

bool ON_PlaneSurface::IsValid(ON_TextLog* text_log) const {
  if (!m_plane.IsValid()) {
    if (text_log) text_log->Print("ON_PlaneSurface.m_plane is not valid.\n");
    return false;
  }
  for (int i = 0; i < 2; i++) {
    if (!m_domain[i].IsIncreasing() || !m_extents[i].IsIncreasing()) {
      if (text_log) text_log->Print("ON_PlaneSurface.m_domain[%d] or m_extents[%d] is not increasing.\n", i, i);
      return false;
    }
  }
  return true;
}

void ON_PlaneSurface::Dump(ON_TextLog& dump) const {
  dump.Print("ON_PlaneSurface\n");
  dump.Print("origin = (%g, %g, %g)\n", m_plane.origin.x, m_plane.origin.y, m_plane.origin.z);
  dump.Print("x axis = (%g, %g, %g)\n", m_plane.xaxis.x, m_plane.xaxis.y, m_plane.xaxis.z);
  dump.Print("y axis = (%g, %g, %g)\n", m_plane.yaxis.x, m_plane.yaxis.y, m_plane.yaxis.z);
  dump.Print("domain = [%g, %g] x [%g, %g]\n", m_domain[0][0], m_domain[0][1], m_domain[1][0], m_domain[1][1]);
  dump.Print("extents = [%g, %g] x [%g, %g]\n", m_extents[0][0], m_extents[0][1], m_extents[1][0], m_extents[1][1]);
}

int ON_PlaneSurface::Dimension() const { return 3; }

bool ON_PlaneSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  if (!boxmin || !boxmax) return false;
  ON_BoundingBox box;
  if (bGrowBox) box = ON_BoundingBox(ON_3dPoint(boxmin), ON_3dPoint(boxmax));
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) box.Set(m_plane.PointAt(m_extents[0][i], m_extents[1][j]), box.IsValid());
  if (!box.IsValid()) return false;
  for (int k = 0; k < 3; k++) boxmin[k] = box.m_min[k], boxmax[k] = box.m_max[k];
  return true;
}

bool ON_PlaneSurface::Transform(const ON_Xform& xform) {
  // Only similarities keep a rectangle a rectangle; anything else needs the NURBS form.
  if (xform.IsSimilarity() == 0) return false;
  // A uniform scale changes the rectangle's size: carry its corners over.
  ON_3dPoint p = m_plane.PointAt(m_extents[0][0], m_extents[1][0]);
  ON_3dPoint q = m_plane.PointAt(m_extents[0][1], m_extents[1][1]);
  if (!m_plane.Transform(xform)) return false;
  if (std::fabs(std::fabs(xform.Determinant()) - 1.0) <= ON_SQRT_EPSILON) return true;
  p = xform * p;
  q = xform * q;
  double x0, y0, x1, y1;
  if (!m_plane.ClosestPointTo(p, &x0, &y0) || !m_plane.ClosestPointTo(q, &x1, &y1)) return false;
  if (!(x0 < x1 && y0 < y1)) return false;
  m_extents[0].Set(x0, x1);
  m_extents[1].Set(y0, y1);
  return true;
}

bool ON_PlaneSurface::SetDomain(int dir, double t0, double t1) {
  if (dir < 0 || dir > 1 || !(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1)) return false;
  m_domain[dir].Set(t0, t1);
  return true;
}

ON_Interval ON_PlaneSurface::Domain(int dir) const { return (dir == 0 || dir == 1) ? m_domain[dir] : ON_Interval(); }

bool ON_PlaneSurface::GetSurfaceSize(double* width, double* height) const {
  if (width) *width = m_extents[0].Length();
  if (height) *height = m_extents[1].Length();
  return true;
}

int ON_PlaneSurface::SpanCount(int) const { return 1; }

bool ON_PlaneSurface::GetSpanVector(int dir, double* span_vector) const {
  if (dir < 0 || dir > 1 || !span_vector) return false;
  span_vector[0] = m_domain[dir].Min();
  span_vector[1] = m_domain[dir].Max();
  return true;
}

int ON_PlaneSurface::Degree(int) const { return 1; }

bool ON_PlaneSurface::IsPlanar(ON_Plane* plane, double) const {
  if (plane) *plane = m_plane;
  return true;
}

bool ON_PlaneSurface::IsClosed(int) const { return false; }

bool ON_PlaneSurface::IsPeriodic(int) const { return false; }

bool ON_PlaneSurface::IsSingular(int) const { return false; }

bool ON_PlaneSurface::Reverse(int dir) {
  if (dir < 0 || dir > 1) return false;
  m_extents[dir].Reverse();
  m_domain[dir].Reverse();
  if (dir == 0) m_plane.xaxis = -m_plane.xaxis;
  else m_plane.yaxis = -m_plane.yaxis;
  m_plane.zaxis = -m_plane.zaxis;
  m_plane.UpdateEquation();
  return true;
}

bool ON_PlaneSurface::Transpose() {
  if (!IsValid()) return false;
  std::swap(m_plane.xaxis, m_plane.yaxis);
  m_plane.zaxis = -m_plane.zaxis;
  m_plane.UpdateEquation();
  std::swap(m_domain[0], m_domain[1]);
  std::swap(m_extents[0], m_extents[1]);
  return true;
}

bool ON_PlaneSurface::Evaluate(double s, double t, int num_der, int array_stride, double* v, int, int*) const {
  if (num_der < 0 || array_stride < 3 || !v) return false;
  double ds = 1.0, dt = 1.0;
  if (m_extents[0] != m_domain[0]) {
    s = m_extents[0].ParameterAt(m_domain[0].NormalizedParameterAt(s));
    ds = m_extents[0].Length() / m_domain[0].Length();
  }
  if (m_extents[1] != m_domain[1]) {
    t = m_extents[1].ParameterAt(m_domain[1].NormalizedParameterAt(t));
    dt = m_extents[1].Length() / m_domain[1].Length();
  }
  const ON_3dPoint P = m_plane.PointAt(s, t);
  v[0] = P.x;
  v[1] = P.y;
  v[2] = P.z;
  if (num_der >= 1) {
    double* d = v + array_stride;
    d[0] = ds * m_plane.xaxis.x;
    d[1] = ds * m_plane.xaxis.y;
    d[2] = ds * m_plane.xaxis.z;
    d += array_stride;
    d[0] = dt * m_plane.yaxis.x;
    d[1] = dt * m_plane.yaxis.y;
    d[2] = dt * m_plane.yaxis.z;
    const int count = (num_der + 1) * (num_der + 2) / 2;
    for (int k = 3; k < count; k++) std::memset(v + static_cast<size_t>(k) * array_stride, 0, 3 * sizeof(double));
  }
  return true;
}

bool ON_PlaneSurface::Trim(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1) return false;
  ON_Interval trim(domain.Min(), domain.Max());
  if (!trim.Intersection(m_domain[dir]) || !trim.IsIncreasing()) return false;
  ON_Interval extents = trim;
  if (m_domain[dir] != m_extents[dir]) {
    extents.Set(m_extents[dir].ParameterAt(m_domain[dir].NormalizedParameterAt(trim[0])),
                m_extents[dir].ParameterAt(m_domain[dir].NormalizedParameterAt(trim[1])));
  }
  if (!extents.IsIncreasing()) return false;
  m_domain[dir] = trim;
  m_extents[dir] = extents;
  return true;
}

bool ON_PlaneSurface::Extend(int dir, const ON_Interval& domain) {
  if (dir < 0 || dir > 1 || !domain.IsValid()) return false;
  ON_Interval d = m_domain[dir];
  ON_Interval x = m_extents[dir];
  bool changed = false;
  if (domain.Min() < m_domain[dir][0]) {
    d[0] = domain.Min();
    x[0] = m_extents[dir].ParameterAt(m_domain[dir].NormalizedParameterAt(d[0]));
    changed = true;
  }
  if (domain.Max() > m_domain[dir][1]) {
    d[1] = domain.Max();
    x[1] = m_extents[dir].ParameterAt(m_domain[dir].NormalizedParameterAt(d[1]));
    changed = true;
  }
  if (!changed) return false;
  m_domain[dir] = d;
  m_extents[dir] = x;
  return true;
}

bool ON_PlaneSurface::GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance,
                                      const ON_Interval* sdomain, const ON_Interval* tdomain) const {
  // Exact: project onto the plane, clamp to the rectangle, map plane coordinates to parameters.
  if (!IsValid() || !test_point.IsValid()) return false;
  double x = 0.0, y = 0.0;
  if (!m_plane.ClosestPointTo(test_point, &x, &y)) return false;
  double p[2] = {m_domain[0].ParameterAt(m_extents[0].NormalizedParameterAt(x)),
                 m_domain[1].ParameterAt(m_extents[1].NormalizedParameterAt(y))};
  const ON_Interval* sub[2] = {sdomain, tdomain};
  for (int i = 0; i < 2; i++) {
    ON_Interval d = m_domain[i];
    if (sub[i] && sub[i]->IsValid()) {
      ON_Interval r(sub[i]->Min(), sub[i]->Max());
      if (r.Intersection(d)) d = r;
    }
    p[i] = std::min(std::max(p[i], d.Min()), d.Max());
  }
  if (maximum_distance > 0.0 && PointAt(p[0], p[1]).DistanceTo(test_point) > maximum_distance) return false;
  if (s) *s = p[0];
  if (t) *t = p[1];
  return true;
}

int ON_PlaneSurface::GetNurbForm(ON_NurbsSurface& nurbs, double) const {
  if (!IsValid()) return 0;
  if (!nurbs.Create(3, false, 2, 2, 2, 2)) return 0;
  for (int dir = 0; dir < 2; dir++) {
    nurbs.m_knot[dir][0] = m_domain[dir][0];
    nurbs.m_knot[dir][1] = m_domain[dir][1];
  }
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) nurbs.SetCV(i, j, PointAt(m_domain[0][i], m_domain[1][j]));
  return 1;
}

int ON_PlaneSurface::HasNurbForm() const { return 1; }

bool ON_PlaneSurface::SetExtents(int dir, ON_Interval extents, bool bSyncDomain) {
  if (dir < 0 || dir > 1 || !extents.IsIncreasing()) return false;
  m_extents[dir] = extents;
  if (bSyncDomain) m_domain[dir] = extents;
  return true;
}

ON_Interval ON_PlaneSurface::Extents(int dir) const { return (dir == 0 || dir == 1) ? m_extents[dir] : ON_Interval(); }

bool ON_PlaneSurface::CreatePseudoInfinitePlane(const ON_Plane& plane, const ON_BoundingBox& bbox, double padding) {
  if (!plane.IsValid() || !bbox.IsValid()) return false;
  ON_3dPoint corners[8];
  bbox.GetCorners(corners);
  ON_Interval ext[2];
  for (const ON_3dPoint& c : corners) {
    double x, y;
    if (!plane.ClosestPointTo(c, &x, &y)) return false;
    ext[0].Union(x);
    ext[1].Union(y);
  }
  if (!(padding > 0.0)) padding = 0.0;
  for (int i = 0; i < 2; i++) {
    double d = ext[i].Length() * padding;
    if (!(d > 0.0)) d = 1.0;
    ext[i].Set(ext[i][0] - d, ext[i][1] + d);
  }
  m_plane = plane;
  m_domain[0] = m_extents[0] = ext[0];
  m_domain[1] = m_extents[1] = ext[1];
  return true;
}
