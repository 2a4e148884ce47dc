// Planar faces bounded by 3-D curves: NewPlanarFaceLoop and ON_BrepTrimmedPlane.
#include <cmath>

#include "opennurbs_brep.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_polylinecurve.h"
#include "opennurbs_xform.h"

namespace {

// Appends copies of the curve's pieces: polycurves by segment, polylines by line segment.
bool AddEdgeCurves(const ON_Curve* c3, ON_SimpleArray<ON_Curve*>& out) {
  if (!c3) return false;
  const int dim = c3->Dimension();
  if (dim != 2 && dim != 3) return false;
  if (const ON_PolyCurve* poly = ON_PolyCurve::Cast(c3)) {
    for (int i = 0; i < poly->Count(); i++)
      if (!AddEdgeCurves(poly->SegmentCurve(i), out)) return false;
    return true;
  }
  if (const ON_PolylineCurve* pline = ON_PolylineCurve::Cast(c3)) {
    for (int i = 1; i < pline->m_pline.Count(); i++) {
      ON_3dPoint a = pline->m_pline[i - 1], b = pline->m_pline[i];
      if (dim == 2) a.z = b.z = 0.0;
      if (a.DistanceTo(b) > 0.0) out.Append(new ON_LineCurve(ON_Line(a, b)));
    }
    return true;
  }
  ON_Curve* copy = c3->DuplicateCurve();
  if (!copy) return false;
  if (copy->Dimension() == 2 && !copy->ChangeDimension(3)) {
    delete copy;
    return false;
  }
  out.Append(copy);
  return true;
}

// Maps world points to the plane's (x, y, height) coordinates.
ON_Xform WorldToPlane(const ON_Plane& plane) {
  ON_Xform x;
  const ON_3dVector* axes[3] = {&plane.xaxis, &plane.yaxis, &plane.zaxis};
  for (int r = 0; r < 3; r++) {
    x.m_xform[r][0] = axes[r]->x;
    x.m_xform[r][1] = axes[r]->y;
    x.m_xform[r][2] = axes[r]->z;
    x.m_xform[r][3] = -(*axes[r] * ON_3dVector(plane.origin));
  }
  x.m_xform[3][0] = x.m_xform[3][1] = x.m_xform[3][2] = 0.0;
  x.m_xform[3][3] = 1.0;
  return x;
}

void DeleteAll(ON_SimpleArray<ON_Curve*>& curves) {
  for (int i = 0; i < curves.Count(); i++) delete curves[i];
  curves.Empty();
}

}  // namespace

bool ON_Brep::NewPlanarFaceLoop(int face_index, ON_BrepLoop::TYPE loop_type, ON_SimpleArray<ON_Curve*>& boundary,
                                bool bDuplicateCurves) {
  m_is_solid = 0;
  if (face_index < 0 || face_index >= m_F.Count() || boundary.Count() < 1) return false;
  const ON_PlaneSurface* plane_srf = ON_PlaneSurface::Cast(m_F[face_index].SurfaceOf());
  if (!plane_srf) return false;
  const ON_Plane plane = plane_srf->m_plane;

  // 3-D edge curves (ours from here on).
  ON_SimpleArray<ON_Curve*> C3;
  for (int i = 0; i < boundary.Count(); i++) {
    if (!AddEdgeCurves(boundary[i], C3)) {
      DeleteAll(C3);
      return false;
    }
  }
  if (C3.Count() < 1) return false;
  if (!bDuplicateCurves) {
    for (int i = 0; i < boundary.Count(); i++) delete boundary[i];
    boundary.Empty();
  }

  // 2-D trim curves: the NURBS forms mapped into plane coordinates, flattened.
  const ON_Xform to_plane = WorldToPlane(plane);
  const int count = C3.Count();
  ON_SimpleArray<ON_Curve*> C2;
  ON_SimpleArray<double> edge_tol;
  ON_BoundingBox loop_box;
  for (int i = 0; i < count; i++) {
    ON_NurbsCurve* c2 = new ON_NurbsCurve();
    ON_BoundingBox box;
    if (C3[i]->GetNurbForm(*c2) <= 0 || !c2->Transform(to_plane) || !c2->GetBoundingBox(box)) {
      delete c2;
      DeleteAll(C2);
      DeleteAll(C3);
      return false;
    }
    // Height off the plane: how far the edge is from its trim's image.
    double height = std::fmax(std::fabs(box.m_min.z), std::fabs(box.m_max.z));
    edge_tol.Append(height <= ON_ZERO_TOLERANCE ? 0.0 : height);
    c2->ChangeDimension(2);
    box.m_min.z = box.m_max.z = 0.0;
    loop_box.Union(box);
    C2.Append(c2);
  }

  // One vertex per curve start; curve i runs from vertex i to vertex i + 1.
  const int vi0 = m_V.Count();
  for (int i = 0; i < count; i++) NewVertex(C3[i]->PointAtStart());
  const int ei0 = m_E.Count();
  for (int i = 0; i < count; i++) {
    const int c3i = AddEdgeCurve(C3[i]);
    ON_BrepEdge& edge = NewEdge(m_V[vi0 + i], m_V[vi0 + (i + 1) % count], c3i);
    edge.m_tolerance = edge_tol[i];
  }

  ON_BrepLoop& loop = NewLoop(loop_type, m_F[face_index]);
  const int li = loop.m_loop_index;
  for (int i = 0; i < count; i++) {
    // Close small gaps: each 2-D curve ends exactly where the next one starts.
    ON_NurbsCurve* c2 = static_cast<ON_NurbsCurve*>(C2[i]);
    const ON_3dPoint P = c2->PointAtEnd();
    const ON_3dPoint Q = C2[(i + 1) % count]->PointAtStart();
    const int last = c2->m_cv_count - 1;
    const double w = c2->IsRational() ? c2->Weight(last) : 1.0;
    c2->SetCV(last, ON_4dPoint(w * Q.x, w * Q.y, 0.0, w));
    const int c2i = AddTrimCurve(c2);
    ON_BrepTrim& trim = NewTrim(m_E[ei0 + i], false, m_L[li], c2i);
    trim.m_type = ON_BrepTrim::boundary;
    const double dx = std::fabs(P.x - Q.x), dy = std::fabs(P.y - Q.y);
    trim.m_tolerance[0] = (dx <= ON_ZERO_TOLERANCE) ? 0.0 : 1.1 * dx;
    trim.m_tolerance[1] = (dy <= ON_ZERO_TOLERANCE) ? 0.0 : 1.1 * dy;
  }
  m_L[li].m_pbox = loop_box;

  // Outer loops run counter-clockwise, holes clockwise.
  const int dir = LoopDirection(m_L[li]);
  if ((loop_type == ON_BrepLoop::outer && dir < 0) || (loop_type == ON_BrepLoop::inner && dir > 0)) FlipLoop(m_L[li]);
  if (loop_type == ON_BrepLoop::unknown) {
    if (dir > 0) m_L[li].m_type = ON_BrepLoop::outer;
    else if (dir < 0) m_L[li].m_type = ON_BrepLoop::inner;
  }
  SetTrimIsoFlags(m_L[li]);
  for (int vi = vi0; vi < m_V.Count(); vi++) SetVertexTolerance(m_V[vi]);
  return true;
}

ON_Brep* ON_BrepTrimmedPlane(const ON_Plane& plane, ON_SimpleArray<ON_Curve*>& boundary, bool bDuplicateCurves,
                             ON_Brep* pBrep) {
  ON_Brep* brep = pBrep ? pBrep : new ON_Brep();
  brep->Destroy();
  ON_PlaneSurface* srf = new ON_PlaneSurface(plane);
  srf->SetExtents(0, ON_Interval(-100.0, 100.0), true);  // any rectangle; fitted to the loop below
  srf->SetExtents(1, ON_Interval(-100.0, 100.0), true);
  const int si = brep->AddSurface(srf);
  ON_BrepFace& face = brep->NewFace(si);
  if (!brep->NewPlanarFaceLoop(face.m_face_index, ON_BrepLoop::outer, boundary, bDuplicateCurves)) {
    if (pBrep) pBrep->Destroy();
    else delete brep;
    return nullptr;
  }
  const ON_BoundingBox& box = brep->m_L.Last()->m_pbox;
  srf->SetExtents(0, ON_Interval(box.m_min.x, box.m_max.x), true);
  srf->SetExtents(1, ON_Interval(box.m_min.y, box.m_max.y), true);
  brep->SetTrimIsoFlags(brep->m_F[0]);
  return brep;
}
