// Version 2 readers know breps whose trims and edges are whole, clamped NURBS curves with end
// weights 1 and whose surfaces are NURBS surfaces. MakeValidForV2 brings a copy into that form.
#include <cmath>
#include <vector>

#include "opennurbs_brep.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_nurbssurface.h"

namespace {

bool IsV2Curve(const ON_Curve* curve, int dim) {
  const ON_NurbsCurve* nc = ON_NurbsCurve::Cast(curve);
  if (!nc || nc->m_dim != dim || !nc->IsClamped(2)) return false;
  if (nc->m_is_rat && (nc->Weight(0) != 1.0 || nc->Weight(nc->m_cv_count - 1) != 1.0)) return false;
  return true;
}

// A proxy's part of its curve as a whole clamped NURBS curve with end weights 1 on the proxy's
// domain.
ON_NurbsCurve* V2CurveOf(const ON_CurveProxy& proxy, int dim) {
  ON_NurbsCurve* nc = new ON_NurbsCurve();
  const ON_Interval d = proxy.Domain();
  if (proxy.GetNurbForm(*nc) <= 0 || (nc->m_dim != dim && !nc->ChangeDimension(dim)) || !nc->ClampEnd(2) ||
      (nc->IsRational() && !nc->ChangeEndWeights(1.0, 1.0)) || !nc->SetDomain(d[0], d[1])) {
    delete nc;
    return nullptr;
  }
  return nc;
}

// Parameters of a point of the surface's parameter space in its NURBS form's parameter space.
ON_3dPoint ToNurbsParameters(const ON_Surface& srf, const ON_3dPoint& uv) {
  double s = uv.x, t = uv.y;
  srf.GetNurbFormParameterFromSurfaceParameter(uv.x, uv.y, &s, &t);
  return ON_3dPoint(s, t, 0.0);
}

// A trim curve in the parameter space of the surface's NURBS form when that is parameterised
// differently (surfaces of revolution): each parameter maps on its own, so iso lines stay
// straight; other curves become dense polylines.
ON_NurbsCurve* ReparameterisedTrim(const ON_BrepTrim& trim, const ON_Surface& srf) {
  const ON_Interval d = trim.Domain();
  const bool iso = trim.m_iso != ON_Surface::not_iso;
  const int n = iso ? 1 : std::max(64, 16 * std::max(1, trim.SpanCount()) * std::max(1, trim.Degree()));
  ON_NurbsCurve* nc = new ON_NurbsCurve(2, false, 2, n + 1);
  for (int i = 0; i <= n; i++) {
    const double t = d.ParameterAt(static_cast<double>(i) / n);
    nc->m_knot[i] = t;
    nc->SetCV(i, ToNurbsParameters(srf, trim.PointAt(t)));
  }
  return nc;
}

}  // namespace

bool ON_Brep::IsValidForV2(const ON_BrepTrim& trim) const {
  const int ti = trim.m_trim_index;
  if (ti < 0 || ti >= m_T.Count() || &trim != &m_T[ti]) return false;
  if (trim.ProxyCurveIsReversed() || trim.Domain() != trim.ProxyCurveDomain()) return false;
  const ON_Curve* curve = trim.TrimCurveOf();
  return curve && curve == trim.ProxyCurve() && IsV2Curve(curve, 2) && curve->Domain() == trim.Domain();
}

bool ON_Brep::IsValidForV2(const ON_BrepEdge& edge) const {
  const int ei = edge.m_edge_index;
  if (ei < 0 || ei >= m_E.Count() || &edge != &m_E[ei]) return false;
  if (edge.ProxyCurveIsReversed() || edge.Domain() != edge.ProxyCurveDomain()) return false;
  const ON_Curve* curve = edge.EdgeCurveOf();
  return curve && curve == edge.ProxyCurve() && IsV2Curve(curve, 3) && curve->Domain() == edge.Domain();
}

bool ON_Brep::IsValidForV2() const {
  if (!IsValidTopology()) return false;
  for (int i = 0; i < m_C2.Count(); i++)
    if (!ON_NurbsCurve::Cast(m_C2[i])) return false;
  for (int i = 0; i < m_C3.Count(); i++)
    if (!ON_NurbsCurve::Cast(m_C3[i])) return false;
  for (int i = 0; i < m_S.Count(); i++)
    if (!ON_NurbsSurface::Cast(m_S[i])) return false;
  for (int vi = 0; vi < m_V.Count(); vi++)
    if (m_V[vi].m_vertex_index != vi) return false;
  for (int fi = 0; fi < m_F.Count(); fi++)
    if (m_F[fi].m_face_index != fi) return false;
  for (int ti = 0; ti < m_T.Count(); ti++)
    if (!IsValidForV2(m_T[ti])) return false;
  for (int ei = 0; ei < m_E.Count(); ei++)
    if (!IsValidForV2(m_E[ei])) return false;
  for (int li = 0; li < m_L.Count(); li++) {
    const ON_BrepLoop& loop = m_L[li];
    if (loop.m_loop_index != li) return false;
    const int n = loop.m_ti.Count();
    for (int lti = 0; lti < n; lti++)
      if (m_T[loop.m_ti[lti]].PointAtEnd().DistanceTo(m_T[loop.m_ti[(lti + 1) % n]].PointAtStart()) > ON_ZERO_TOLERANCE)
        return false;
  }
  return true;
}

bool ON_Brep::MakeValidForV2() {
  if (!IsValidTopology()) return false;
  // Surfaces first: their NURBS forms decide the parameter space of the trims.
  std::vector<bool> reparameterised(static_cast<size_t>(m_S.Count()), false);
  ON_SurfaceArray surfaces;
  for (int si = 0; si < m_S.Count(); si++) {
    ON_Surface* srf = m_S[si];
    if (!srf || ON_NurbsSurface::Cast(srf)) {
      surfaces.Append(srf ? srf->DuplicateSurface() : nullptr);
      continue;
    }
    ON_NurbsSurface* nurbs = ON_NurbsSurface::New();
    const int rc = srf->GetNurbForm(*nurbs);
    if (rc <= 0) {
      delete nurbs;
      surfaces.Destroy();
      return false;
    }
    reparameterised[static_cast<size_t>(si)] = (rc != 1);
    surfaces.Append(nurbs);
  }

  // One whole NURBS curve per trim and per edge.
  ON_CurveArray c2, c3;
  bool ok = true;
  for (int ti = 0; ti < m_T.Count() && ok; ti++) {
    ON_BrepTrim& trim = m_T[ti];
    const int si = trim.SurfaceIndexOf();
    ON_NurbsCurve* nc = (si >= 0 && reparameterised[static_cast<size_t>(si)] && m_S[si])
                            ? ReparameterisedTrim(trim, *m_S[si])
                            : V2CurveOf(trim, 2);
    ok = nc != nullptr;
    c2.Append(nc);
  }
  for (int ei = 0; ei < m_E.Count() && ok; ei++) {
    ON_NurbsCurve* nc = V2CurveOf(m_E[ei], 3);
    ok = nc != nullptr;
    c3.Append(nc);
  }
  if (!ok) {
    c2.Destroy();
    c3.Destroy();
    surfaces.Destroy();
    return false;
  }
  m_C2.Destroy();
  m_C3.Destroy();
  m_S.Destroy();
  for (int i = 0; i < c2.Count(); i++) m_C2.Append(c2[i]);
  for (int i = 0; i < c3.Count(); i++) m_C3.Append(c3[i]);
  for (int i = 0; i < surfaces.Count(); i++) m_S.Append(surfaces[i]);
  surfaces.Empty();  // now owned by m_S
  for (int ti = 0; ti < m_T.Count(); ti++) {
    ON_BrepTrim& trim = m_T[ti];
    trim.m_c2i = ti;
    trim.SetProxyCurve(m_C2[ti]);
  }
  for (int ei = 0; ei < m_E.Count(); ei++) {
    ON_BrepEdge& edge = m_E[ei];
    edge.m_c3i = ei;
    edge.SetProxyCurve(m_C3[ei]);
  }
  Relink();
  SetTrimBoundingBoxes(false);
  return true;
}
