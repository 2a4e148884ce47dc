// Any bytes through the 3DM read session and the one-call readers: every getter on whatever a
// damaged file leaves must be safe. The input is handed over as a file in memory.
#include <cstdint>
#include <string>

#include "FuzzInputFile.h"
#include "Wyr3DM.h"

namespace {

// Asks every typed getter for the object; those of other classes must refuse it.
void CopyWithEveryGetter(int index) {
  ON_3dmObjectAttributes a;
  ON_Point point;
  Wyr3DM::ReadGetPoint(index, point, a);
  ON_PointCloud cloud;
  Wyr3DM::ReadGetPointCloud(index, cloud, a);
  ON_LineCurve line;
  Wyr3DM::ReadGetLineCurve(index, line, a);
  ON_PolylineCurve polyline;
  Wyr3DM::ReadGetPolylineCurve(index, polyline, a);
  ON_ArcCurve arc;
  Wyr3DM::ReadGetArcCurve(index, arc, a);
  Wyr3DM::ReadGetNurbsCurve(index);
  Wyr3DM::ReadGetCurveOnSurface(index);
  Wyr3DM::ReadGetPolyCurve(index);
  Wyr3DM::ReadGetPlaneSurface(index);
  Wyr3DM::ReadGetNurbsSurface(index);
  Wyr3DM::ReadGetRevSurface(index);
  Wyr3DM::ReadGetSumSurface(index);
  Wyr3DM::ReadGetBrep(index);
  Wyr3DM::ReadGetMesh(index);
  Wyr3DM::ReadGetTextEntity(index);
  Wyr3DM::ReadGetLeader(index);
  Wyr3DM::ReadGetRadialDimension(index);
  Wyr3DM::ReadGetLinearDimension(index);
  Wyr3DM::ReadGetAngularDimension(index);
  Wyr3DM::ReadGetTextEntity2(index);
  Wyr3DM::ReadGetLeader2(index);
  Wyr3DM::ReadGetRadialDimension2(index);
  Wyr3DM::ReadGetLinearDimension2(index);
  Wyr3DM::ReadGetAngularDimension2(index);
  Wyr3DM::ReadGetTextDot(index);
  Wyr3DM::ReadGetAnnotationTextDot(index);
  Wyr3DM::ReadGetAnnotationArrow(index);
  ON_InstanceDefinition idef;
  Wyr3DM::ReadGetInstanceDefinition(index, idef, a);
  Wyr3DM::ReadGetInstanceRef(index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size);
  if (!file.Ok()) return 0;
  ON_3dmProperties properties;
  int count = 0;
  if (Wyr3DM::ReadStart(file.Path(), properties, count)) {
    for (int i = -1; i <= count; i++) {
      Wyr3DM::ReadGetObjectClassName(i);
      CopyWithEveryGetter(i);
    }
    ON_ClassArray<ON_Layer> layers;
    Wyr3DM::ReadGetLayerTable(layers);
    ON_ClassArray<ON_InstanceDefinition> idefs;
    Wyr3DM::ReadGetInstanceDefinitionTable(idefs);
    Wyr3DM::ReadGetInstanceDefinitionIndex(L"Block");
  }
  Wyr3DM::ReadEnd();

  ON_3dPointArray points;
  Wyr3DM::_3DMToPoints(file.Path(), points, 0);
  ON_ClassArray<ON_Line> lines;
  Wyr3DM::_3DMToLines(file.Path(), lines);
  ON_ClassArray<ON_Polyline> polylines;
  Wyr3DM::_3DMToPolylines(file.Path(), polylines);
  ON_ClassArray<ON_NurbsCurve> curves;
  Wyr3DM::_3DMToCurves(file.Path(), curves);
  ON_Mesh mesh;
  Wyr3DM::_3DMToMesh(file.Path(), mesh);
  ON_ClassArray<ON_Brep> breps;
  ON_ClassArray<ON_Mesh> meshes;
  Wyr3DM::_3DMToObjects(file.Path(), points, curves, breps, meshes);
  return 0;
}
