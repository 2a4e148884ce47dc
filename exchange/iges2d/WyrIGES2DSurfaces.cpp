// The 2-D IGES reader: surfaces. B-spline surfaces become meshes (or breps); ruled surfaces and
// tabulated cylinders are drawn as their curves and the lines that join them.
#include <cstring>
#include <memory>

#include "IGES2DSurfaceFunctions.h"
#include "IGES2DValues.h"
#include "WyrIGES2D.h"
#include "opennurbs_brep.h"

namespace {

// The layer and colour of an entry, kept while its members overwrite the current entry.
struct EntryLook {
  char layer_name[12];
  uint32_t color;
};

}  // namespace

int WyrIGES2D::ReadParametricSplineSurface(long, long, double, double, double, double) { return 1; }

int WyrIGES2D::ReadRuledSurface(long parameters, long matrix, double x, double y, double z, double scale) {
  m_child_mode = 1;
  EntryLook look;
  std::memcpy(look.layer_name, m_layer_name, sizeof look.layer_name);
  look.color = m_entity_color;
  double v[4];
  if (!ReadParameterValues(parameters, v, 4)) return 0;
  if (!ReadMember(IGES2DValueToInt(v[0]), matrix, x, y, z, scale)) return 0;
  const ON_3dPoint s1 = m_start_point, e1 = m_end_point;
  if (!ReadMember(IGES2DValueToInt(v[1]), matrix, x, y, z, scale)) return 0;
  const ON_3dPoint s2 = m_start_point, e2 = m_end_point;
  // The joining lines are the ruled surface's own objects.
  std::memcpy(m_layer_name, look.layer_name, sizeof look.layer_name);
  m_entity_color = look.color;
  if (v[2] == 0.0) {
    AddLine(s1, s2);
    AddLine(e1, e2);
  } else {
    AddLine(s1, e2);
    AddLine(e1, s2);
  }
  return 1;
}

int WyrIGES2D::ReadTabulatedCylinder(long parameters, long matrix, double x, double y, double z, double scale) {
  m_child_mode = 1;
  EntryLook look;
  std::memcpy(look.layer_name, m_layer_name, sizeof look.layer_name);
  look.color = m_entity_color;
  double v[4];
  if (!ReadParameterValues(parameters, v, 4)) return 0;
  if (!ReadMember(IGES2DValueToInt(v[0]), matrix, x, y, z, scale)) return 0;
  ON_3dPoint terminate(v[1], v[2], v[3]);
  TransformPoint(terminate, matrix, x, y, z, scale);
  std::memcpy(m_layer_name, look.layer_name, sizeof look.layer_name);
  m_entity_color = look.color;
  AddLine(m_start_point, terminate);
  return 1;
}

int WyrIGES2D::ReadRationalBSplineSurface(long parameters, long matrix, double x, double y, double z,
                                          double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  const long long k1 = v.Int(1), k2 = v.Int(2), m1 = v.Int(3), m2 = v.Int(4);
  // Counts the file cannot hold are refused before anything is sized by them.
  const long long most = MaxValuesInFile();
  if (k1 > most || k2 > most || m1 > most || m2 > most) return CheckValueCount(-1);
  const long long u_count = k1 + 1, v_count = k2 + 1;
  const long long cv_count = (u_count > 0 && v_count > 0) ? u_count * v_count : 0;
  if (u_count > 0 && v_count > 0 && cv_count / u_count != v_count) return CheckValueCount(-1);
  const long long first_knot = 10;
  const long long first_weight = first_knot + (k1 + m1 + 2) + (k2 + m2 + 2);
  const long long first_point = first_weight + cv_count;
  if (!CheckValueCount(first_point + 3 * cv_count + 4)) return 0;
  // Knots and weights of the file are not used: the surface gets uniform knots and weights 1.
  ON_3dPointArray points(static_cast<int>(cv_count));
  for (long long i = 0; i < cv_count; ++i) {
    ON_3dPoint point(v[first_point + 3 * i], v[first_point + 3 * i + 1], v[first_point + 3 * i + 2]);
    TransformPoint(point, matrix, x, y, z, scale);
    points.Append(point);
  }
  ON_NurbsSurface surface;
  CString error;
  if (!CreateSurfaceFromControlPoints(surface, static_cast<int>(u_count), static_cast<int>(v_count), points, 3, 1,
                                      static_cast<int>(m1 + 1), static_cast<int>(m2 + 1), error)) {
    SetError("%s", error.GetString());
    return 0;
  }
  if (m_mesh_surfaces == 1) {
    // Sampling costs a surface evaluation a vertex, which grows with the orders.
    const long long samples = static_cast<long long>(m_mesh_u > 0 ? m_mesh_u : 0) * (m_mesh_v > 0 ? m_mesh_v : 0);
    if (!ChargeWork(samples * (1 + (m1 + 1) * (m2 + 1) / 4))) return 0;
    ON_Mesh mesh;
    if (SurfaceToGridMesh(surface, m_mesh_u, m_mesh_v, mesh, error)) AddEntity(&mesh);
  } else {
    std::unique_ptr<ON_Brep> brep(surface.BrepForm());
    if (brep) AddEntity(brep.get());
  }
  return 1;
}
