// The one-call readers: the mesh readers read a model of their own, the others run one read
// session and take the objects of exactly the classes they read.
#include "CurveFunctions.h"
#include "Wyr3DM.h"
#include "Wyr3DMText.h"
#include "WyrAllocationFailure.h"

using namespace wyr3dm;

// Reads into a local model, so it works while a read session is open and leaves that session
// alone. Cast also accepts classes derived from ON_Mesh.
int Wyr3DM::_3DMToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) try {
  ONX_Model model;
  if (!model.Read(path.GetString(), nullptr)) {
    SetError("%s", kUnableToRead3dmFile);
    return 0;
  }
  // Cleared after the read has succeeded, so a file that cannot be read leaves the caller's meshes
  // in place.
  meshes.Destroy();
  for (int i = 0; i < model.m_object_table.Count(); i++)
    if (const ON_Mesh* mesh = ON_Mesh::Cast(model.m_object_table[i].m_object)) meshes.Append(*mesh);
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Gathers the meshes through the array overload and gives them back as one mesh.
int Wyr3DM::_3DMToMesh(CString path, ON_Mesh& mesh) try {
  ON_ClassArray<ON_Mesh> meshes;
  if (!_3DMToMesh(path, meshes)) return 0;
  // A single mesh is assigned as a whole. For a file without meshes the loop below does nothing:
  // mesh keeps its content and the result is still 1.
  if (meshes.Count() == 1) {
    mesh = meshes[0];
  } else {
    for (int i = 0; i < meshes.Count(); i++) mesh.Append(meshes[i]);
  }
  return 1;
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// Adds to what points already holds. A nonzero points_only skips the point clouds and takes the
// single points.
int Wyr3DM::_3DMToPoints(CString path, ON_3dPointArray& points, int points_only) try {
  ON_3dmProperties properties;
  int count = 0;
  if (!ReadStart(path, properties, count)) return 0;
  for (int i = 0; i < count; i++) {
    const CString class_name = ReadGetObjectClassName(i);
    ON_3dmObjectAttributes attributes;
    if (class_name == "ON_Point") {
      ON_Point point;
      if (ReadGetPoint(i, point, attributes)) points.Append(point.point);
    } else if (class_name == "ON_PointCloud" && points_only == 0) {
      ON_PointCloud cloud;
      // The cloud's points go in as one block, in their stored order.
      if (ReadGetPointCloud(i, cloud, attributes)) points.Append(cloud.m_P.Count(), cloud.m_P.Array());
    }
  }
  return ReadEnd();
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }

// Adds the line of each object whose class is exactly ON_LineCurve. Segments of polylines and poly
// curves are not split into lines, and curve domains and attributes are dropped.
int Wyr3DM::_3DMToLines(CString path, ON_ClassArray<ON_Line>& lines) try {
  ON_3dmProperties properties;
  int count = 0;
  if (!ReadStart(path, properties, count)) return 0;
  for (int i = 0; i < count; i++) {
    if (ReadGetObjectClassName(i) != "ON_LineCurve") continue;
    ON_LineCurve curve;
    ON_3dmObjectAttributes attributes;
    if (ReadGetLineCurve(i, curve, attributes)) lines.Append(curve.m_line);
  }
  return ReadEnd();
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::_3DMToPolylines(CString path, ON_ClassArray<ON_Polyline>& polylines) try {
  ON_3dmProperties properties;
  int count = 0;
  if (!ReadStart(path, properties, count)) return 0;
  for (int i = 0; i < count; i++) {
    const CString class_name = ReadGetObjectClassName(i);
    ON_3dmObjectAttributes attributes;
    if (class_name == "ON_PolylineCurve") {
      ON_PolylineCurve curve;
      if (ReadGetPolylineCurve(i, curve, attributes)) polylines.Append(curve.m_pline);
    } else if (class_name == "ON_NurbsCurve") {
      ON_NurbsCurve curve;
      // A NURBS curve of degree 1 runs straight from control point to control point, so its
      // control polygon describes the same path: three control points give a polyline of three
      // vertices. Curves of higher degree are skipped.
      if (!ReadGetNurbsCurve(i, curve, attributes) || curve.Degree() != 1) continue;
      ON_3dPointArray control_polygon;
      GetControlPolygon(curve, control_polygon);
      polylines.Append(ON_Polyline(control_polygon));
    }
  }
  return ReadEnd();
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }

// Appends the object at index as a NURBS curve and tells whether it did. It needs an open read
// session. Both callers ignore the result, so an object that is no curve, or cannot be converted,
// is passed over and the reading goes on.
bool Wyr3DM::AppendNurbsForm(int index, const CString& class_name, ON_ClassArray<ON_NurbsCurve>& curves) {
  ON_3dmObjectAttributes attributes;
  if (class_name == "ON_NurbsCurve") {
    ON_NurbsCurve curve;
    if (!ReadGetNurbsCurve(index, curve, attributes)) return false;
    curves.Append(curve);
    return true;
  }
  // Curves of other classes, such as ON_CurveOnSurface, are not converted.
  if (class_name != "ON_LineCurve" && class_name != "ON_ArcCurve" && class_name != "ON_PolylineCurve" &&
      class_name != "ON_PolyCurve")
    return false;
  // The curve still belongs to the model; the converted copy is what goes into the array.
  const ON_Curve* curve = ON_Curve::Cast(ReadGetObject(index));
  ON_NurbsCurve nurbs;
  // A curve without a NURBS form (a poly curve with such a segment) is left out.
  if (!curve || curve->GetNurbForm(nurbs, 0.0, nullptr) <= 0) return false;
  curves.Append(nurbs);
  return true;
}

int Wyr3DM::_3DMToCurves(CString path, ON_ClassArray<ON_NurbsCurve>& curves) try {
  ON_3dmProperties properties;
  int count = 0;
  if (!ReadStart(path, properties, count)) return 0;
  // Done after ReadStart, so a refused or failed opening leaves the caller's curves in place.
  curves.Destroy();
  for (int i = 0; i < count; i++) AppendNurbsForm(i, ReadGetObjectClassName(i), curves);
  return ReadEnd();
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }

// Sorts the objects into four arrays by their exact class. What is no point, brep or mesh goes to
// AppendNurbsForm, which leaves out what it does not convert; point clouds are therefore not read
// here.
int Wyr3DM::_3DMToObjects(CString path, ON_3dPointArray& points, ON_ClassArray<ON_NurbsCurve>& curves,
                          ON_ClassArray<ON_Brep>& breps, ON_ClassArray<ON_Mesh>& meshes) try {
  ON_3dmProperties properties;
  int count = 0;
  if (!ReadStart(path, properties, count)) return 0;
  // The old contents go once the file is open, not before.
  points.Destroy();
  curves.Destroy();
  breps.Destroy();
  meshes.Destroy();
  for (int i = 0; i < count; i++) {
    const CString class_name = ReadGetObjectClassName(i);
    ON_3dmObjectAttributes attributes;
    if (class_name == "ON_Point") {
      ON_Point point;
      if (ReadGetPoint(i, point, attributes)) points.Append(point.point);
    } else if (class_name == "ON_Brep") {
      // Copied straight into the array: breps are large.
      if (!ReadGetBrep(i, breps.AppendNew(), attributes)) breps.Remove();
    } else if (class_name == "ON_Mesh") {
      // The new element is the target of the copy. If the getter fails, the blank element is taken
      // off again, so the array holds no empty mesh.
      if (!ReadGetMesh(i, meshes.AppendNew(), attributes)) meshes.Remove();
    } else {
      AppendNurbsForm(i, class_name, curves);
    }
  }
  return ReadEnd();
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }
