#include "opennurbs_surfaceproxy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "opennurbs_nurbssurface.h"
#include "opennurbs_textlog.h"

ON_OBJECT_IMPLEMENT(ON_SurfaceProxy, ON_Surface, "4ED7D4E2-E947-11d3-BFE5-0010830122F0")

ON_SurfaceProxy::ON_SurfaceProxy(const ON_Surface* surface) : m_surface(surface) {}

void ON_SurfaceProxy::SetProxySurface(const ON_Surface* surface) {
  m_surface = (surface == this) ? nullptr : surface;
  m_bTransposed = false;
}

ON_Surface* ON_SurfaceProxy::DuplicateSurface() const {
  if (!m_surface) return nullptr;
  ON_Surface* copy = m_surface->DuplicateSurface();
  if (copy && m_bTransposed) copy->Transpose();
  return copy;
}

bool ON_SurfaceProxy::IsValid(ON_TextLog* text_log) const {
  if (!m_surface) {
    if (text_log) text_log->Print("ON_SurfaceProxy has no surface.\n");
    return false;
  }
  return m_surface->IsValid(text_log);
}

void ON_SurfaceProxy::Dump(ON_TextLog& dump) const {
  dump.Print("ON_SurfaceProxy uses %p (transposed = %d)\n", static_cast<const void*>(m_surface), m_bTransposed ? 1 : 0);
  if (m_surface) m_surface->Dump(dump);
}

int ON_SurfaceProxy::Dimension() const { return m_surface ? m_surface->Dimension() : 0; }

bool ON_SurfaceProxy::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const {
  return m_surface && m_surface->GetBBox(boxmin, boxmax, bGrowBox);
}

bool ON_SurfaceProxy::Transform(const ON_Xform&) { return false; }

ON_Interval ON_SurfaceProxy::Domain(int dir) const {
  if (!m_surface || dir < 0 || dir > 1) return ON_Interval();
  return m_surface->Domain(m_bTransposed ? 1 - dir : dir);
}

bool ON_SurfaceProxy::GetSurfaceSize(double* width, double* height) const {
  if (!m_surface) return false;
  return m_bTransposed ? m_surface->GetSurfaceSize(height, width) : m_surface->GetSurfaceSize(width, height);
}

int ON_SurfaceProxy::SpanCount(int dir) const {
  return (m_surface && (dir == 0 || dir == 1)) ? m_surface->SpanCount(m_bTransposed ? 1 - dir : dir) : 0;
}

bool ON_SurfaceProxy::GetSpanVector(int dir, double* span_vector) const {
  return m_surface && (dir == 0 || dir == 1) && m_surface->GetSpanVector(m_bTransposed ? 1 - dir : dir, span_vector);
}

int ON_SurfaceProxy::Degree(int dir) const {
  return (m_surface && (dir == 0 || dir == 1)) ? m_surface->Degree(m_bTransposed ? 1 - dir : dir) : 0;
}

bool ON_SurfaceProxy::GetParameterTolerance(int dir, double t, double* tminus, double* tplus) const {
  return m_surface && (dir == 0 || dir == 1) &&
         m_surface->GetParameterTolerance(m_bTransposed ? 1 - dir : dir, t, tminus, tplus);
}

bool ON_SurfaceProxy::IsPlanar(ON_Plane* plane, double tolerance) const {
  if (!m_surface || !m_surface->IsPlanar(plane, tolerance)) return false;
  if (plane && m_bTransposed) {
    std::swap(plane->xaxis, plane->yaxis);
    plane->zaxis = -plane->zaxis;
    plane->UpdateEquation();
  }
  return true;
}

bool ON_SurfaceProxy::IsClosed(int dir) const {
  return m_surface && (dir == 0 || dir == 1) && m_surface->IsClosed(m_bTransposed ? 1 - dir : dir);
}

bool ON_SurfaceProxy::IsPeriodic(int dir) const {
  return m_surface && (dir == 0 || dir == 1) && m_surface->IsPeriodic(m_bTransposed ? 1 - dir : dir);
}

bool ON_SurfaceProxy::IsSingular(int side) const {
  if (!m_surface || side < 0 || side > 3) return false;
  // Transposing exchanges south with west and east with north.
  static const int transposed_side[4] = {3, 2, 1, 0};
  return m_surface->IsSingular(m_bTransposed ? transposed_side[side] : side);
}

bool ON_SurfaceProxy::Reverse(int) { return false; }

bool ON_SurfaceProxy::Transpose() {
  m_bTransposed = !m_bTransposed;
  return true;
}

bool ON_SurfaceProxy::Evaluate(double s, double t, int num_der, int array_stride, double* v, int quadrant,
                               int* hint) const {
  if (!m_surface) return false;
  if (!m_bTransposed) return m_surface->Evaluate(s, t, num_der, array_stride, v, quadrant, hint);
  if (quadrant == 2) quadrant = 4;
  else if (quadrant == 4) quadrant = 2;
  if (!m_surface->Evaluate(t, s, num_der, array_stride, v, quadrant, hint)) return false;
  // Within each order the partials come with the second parameter's count rising; reverse them.
  const int dim = Dimension();
  std::vector<double> tmp(static_cast<size_t>(dim));
  for (int n = 1; n <= num_der; n++) {
    double* block = v + static_cast<size_t>(n * (n + 1) / 2) * array_stride;
    for (int i = 0, j = n; i < j; i++, j--) {
      double* a = block + static_cast<size_t>(i) * array_stride;
      double* b = block + static_cast<size_t>(j) * array_stride;
      std::memcpy(tmp.data(), a, dim * sizeof(double));
      std::memcpy(a, b, dim * sizeof(double));
      std::memcpy(b, tmp.data(), dim * sizeof(double));
    }
  }
  return true;
}

bool ON_SurfaceProxy::GetClosestPoint(const ON_3dPoint& test_point, double* s, double* t, double maximum_distance,
                                      const ON_Interval* sdomain, const ON_Interval* tdomain) const {
  if (!m_surface) return false;
  if (!m_bTransposed) return m_surface->GetClosestPoint(test_point, s, t, maximum_distance, sdomain, tdomain);
  return m_surface->GetClosestPoint(test_point, t, s, maximum_distance, tdomain, sdomain);
}

int ON_SurfaceProxy::GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance) const {
  if (!m_surface) return 0;
  const int rc = m_surface->GetNurbForm(nurbs_surface, tolerance);
  if (rc > 0 && m_bTransposed) nurbs_surface.Transpose();
  return rc;
}

int ON_SurfaceProxy::HasNurbForm() const { return m_surface ? m_surface->HasNurbForm() : 0; }

bool ON_SurfaceProxy::GetSurfaceParameterFromNurbFormParameter(double nurbs_s, double nurbs_t, double* surface_s,
                                                               double* surface_t) const {
  if (!m_surface) return false;
  if (!m_bTransposed) return m_surface->GetSurfaceParameterFromNurbFormParameter(nurbs_s, nurbs_t, surface_s, surface_t);
  return m_surface->GetSurfaceParameterFromNurbFormParameter(nurbs_t, nurbs_s, surface_t, surface_s);
}

bool ON_SurfaceProxy::GetNurbFormParameterFromSurfaceParameter(double surface_s, double surface_t, double* nurbs_s,
                                                               double* nurbs_t) const {
  if (!m_surface) return false;
  if (!m_bTransposed) return m_surface->GetNurbFormParameterFromSurfaceParameter(surface_s, surface_t, nurbs_s, nurbs_t);
  return m_surface->GetNurbFormParameterFromSurfaceParameter(surface_t, surface_s, nurbs_t, nurbs_s);
}

ON_Surface::ISO ON_SurfaceProxy::IsIsoparametric(const ON_BoundingBox& bbox) const {
  if (!m_surface) return not_iso;
  if (!m_bTransposed) return m_surface->IsIsoparametric(bbox);
  ON_BoundingBox swapped = bbox;
  std::swap(swapped.m_min.x, swapped.m_min.y);
  std::swap(swapped.m_max.x, swapped.m_max.y);
  // Transposing exchanges the two parameters: x with y, west with south, east with north.
  switch (m_surface->IsIsoparametric(swapped)) {
    case x_iso: return y_iso;
    case y_iso: return x_iso;
    case W_iso: return S_iso;
    case S_iso: return W_iso;
    case E_iso: return N_iso;
    case N_iso: return E_iso;
    default: return not_iso;
  }
}

ON_Curve* ON_SurfaceProxy::IsoCurve(int dir, double c) const {
  if (!m_surface || dir < 0 || dir > 1) return nullptr;
  return m_surface->IsoCurve(m_bTransposed ? 1 - dir : dir, c);
}
