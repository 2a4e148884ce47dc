// ON::Begin(): references the class registration of every kernel object class, so linking this
// file links (and registers) them all.
#include "opennurbs.h"

void ON::Begin() {
  static const ON_ClassId* const registered[] = {
      &ON_Object::m_ON_Object_class_id, &ON_Geometry::m_ON_Geometry_class_id, &ON_Mesh::m_ON_Mesh_class_id,
      &ON_Curve::m_ON_Curve_class_id,   &ON_NurbsCurve::m_ON_NurbsCurve_class_id,
      // curve classes
      &ON_LineCurve::m_ON_LineCurve_class_id, &ON_ArcCurve::m_ON_ArcCurve_class_id,
      &ON_PolylineCurve::m_ON_PolylineCurve_class_id, &ON_PolyCurve::m_ON_PolyCurve_class_id,
      &ON_CurveProxy::m_ON_CurveProxy_class_id, &ON_CurveOnSurface::m_ON_CurveOnSurface_class_id,
      // surface and brep classes
      &ON_Surface::m_ON_Surface_class_id, &ON_NurbsSurface::m_ON_NurbsSurface_class_id,
      &ON_PlaneSurface::m_ON_PlaneSurface_class_id, &ON_RevSurface::m_ON_RevSurface_class_id,
      &ON_SumSurface::m_ON_SumSurface_class_id, &ON_SurfaceProxy::m_ON_SurfaceProxy_class_id,
      &ON_BrepVertex::m_ON_BrepVertex_class_id, &ON_BrepEdge::m_ON_BrepEdge_class_id,
      &ON_BrepTrim::m_ON_BrepTrim_class_id, &ON_BrepLoop::m_ON_BrepLoop_class_id,
      &ON_BrepFace::m_ON_BrepFace_class_id, &ON_Brep::m_ON_Brep_class_id,
  };
  // Stores the compiler cannot drop keep the references (and so the registrations) in the program.
  static const ON_ClassId* volatile sink = nullptr;
  for (const ON_ClassId* id : registered) sink = id;
  (void)sink;
  ON_Begin3dmClasses();
}

void ON::End() {}
