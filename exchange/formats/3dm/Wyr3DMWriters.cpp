// The one-call writers: each runs one write session around its objects.
#include "MeshFunctions.h"
#include "Wyr3DM.h"
#include "Wyr3DMText.h"
#include "WyrAllocationFailure.h"

using namespace wyr3dm;

namespace {

// Writes a kernel object made from each element of the array.
template <class Object, class Array>
bool WriteEachAs(const Array& elements) {
  // Stops at the first element that cannot be written and leaves the session open; the caller has
  // to abandon it.
  for (int i = 0; i < elements.Count(); i++) {
    // This object lives for one pass of the loop, so it goes through WriteObject, which duplicates
    // it, and not through WriteObjectAsIs.
    const Object object(elements[i]);
    if (!Wyr3DM::WriteObject(&object, nullptr)) return false;
  }
  return true;
}

}  // namespace

// Ends a write session without making a file and drops what was collected, so the next WriteStart
// is accepted.
void Wyr3DM::AbandonWrite() {
  WriteActive = 0;
  DestroyModel(WriteModel);
}

// The geometry is not copied. Since the session ends inside this call, the caller's object needs
// to live no longer than the call.
int Wyr3DM::GeometryTo3DM(const ON_Geometry* geometry, CString path, int version) try {
  if (!WriteStart()) return 0;
  if (!WriteObjectAsIs(geometry)) {
    // A file without the object would pass for the object's file.
    AbandonWrite();
    return 0;
  }
  return WriteEnd(path, version, nullptr);
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::MeshTo3DM(const ON_Mesh& mesh, CString path, int version) { return GeometryTo3DM(&mesh, path, version); }

int Wyr3DM::MeshTo3DM(const ON_ClassArray<ON_Mesh>& meshes, CString path, int join, int version) try {
  // With a single mesh there is nothing to join, so the join flag makes no difference.
  if (meshes.Count() == 1) return GeometryTo3DM(&meshes[0], path, version);
  if (join != 0 && meshes.Count() > 1) {
    // A local mesh is enough here, because GeometryTo3DM has written the file before it returns.
    ON_Mesh joined;
    AppendMeshes(meshes, joined);
    return GeometryTo3DM(&joined, path, version);
  }
  // One object per mesh; no mesh at all gives a file without objects.
  if (!WriteStart()) return 0;
  if (!WriteEachAsIs(meshes)) {
    AbandonWrite();
    return 0;
  }
  return WriteEnd(path, version, nullptr);
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }

// With point_cloud 1 the points become one cloud object, otherwise one point object each: 100
// points give 1 record or 100.
int Wyr3DM::PointsTo3DM(const ON_3dPointArray& points, CString path, int version, int point_cloud) try {
  if (!WriteStart()) return 0;
  bool written = true;
  // Declared outside the branch because the model keeps its address and not a copy; inside, it
  // would be gone before WriteEnd runs.
  ON_PointCloud cloud;  // written when the session ends
  if (point_cloud == 1) {
    // No points: no (empty, invalid) cloud either.
    if (points.Count() > 0) {
      cloud.m_P = points;
      written = WriteObjectAsIs(&cloud) != 0;
    }
  } else {
    written = WriteEachAs<ON_Point>(points);
  }
  if (!written) {
    AbandonWrite();
    return 0;
  }
  return WriteEnd(path, version, nullptr);
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::LinesTo3DM(const ON_ClassArray<ON_Line>& lines, CString path, int version) try {
  if (!WriteStart()) return 0;
  for (int i = 0; i < lines.Count(); i++) {
    // The default line curve keeps its domain [0, 1] whatever the line's length.
    ON_LineCurve curve;
    curve.m_line = lines[i];
    // The curve ends with this pass of the loop, so the model needs the duplicate that WriteObject
    // makes.
    if (!WriteObject(&curve, nullptr)) {
      AbandonWrite();
      return 0;
    }
  }
  return WriteEnd(path, version, nullptr);
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }

// Each polyline becomes one polyline curve object, in the order of the array.
int Wyr3DM::PolylinesTo3DM(const ON_ClassArray<ON_Polyline>& polylines, CString path, int version) try {
  if (!WriteStart()) return 0;
  if (!WriteEachAs<ON_PolylineCurve>(polylines)) {
    AbandonWrite();
    return 0;
  }
  return WriteEnd(path, version, nullptr);
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::ObjectsTo3DM(ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Polyline>& polylines,
                         ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs,
                         ON_ClassArray<ON_NurbsCurve>& curves, ON_ClassArray<ON_Mesh>& meshes,
                         ON_ClassArray<ON_TextEntity2>& texts, CString path, int version) try {
  if (!WriteStart()) return 0;
  // The chain sets the order of the objects in the file and stops at the first failure. Points,
  // lines, polylines, circles and arcs are turned into temporary kernel objects and duplicated;
  // curves, meshes and texts go in from the caller's arrays, which must stay unchanged until
  // WriteEnd. A circle is written as an arc curve.
  const bool written = WriteEachAs<ON_Point>(points) && WriteEachAs<ON_LineCurve>(lines) &&
                       WriteEachAs<ON_PolylineCurve>(polylines) && WriteEachAs<ON_ArcCurve>(circles) &&
                       WriteEachAs<ON_ArcCurve>(arcs) && WriteEachAsIs(curves) && WriteEachAsIs(meshes) &&
                       WriteEachAsIs(texts);
  if (!written) {
    // Objects collected before the failure are dropped too, so no partial file is made.
    AbandonWrite();
    return 0;
  }
  return WriteEnd(path, version, nullptr);
} catch (...) { AbandonWrite(); return WyrAllocationFailed<Wyr3DM>(); }
