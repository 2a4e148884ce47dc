#include "WyrESRI.h"

#include <cstdarg>

#include "ShapeFileOpen.h"
#include "ShapeParts.h"
#include "ShapeReaderHooks.h"
#include "WyrAllocationFailure.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrESRI)
WYR_IMPLEMENT_ERROR_TEXT(WyrESRI)

int WyrESRI::ESRIToObjects(CString path, ON_3dPointArray& points, ON_ClassArray<ON_Polyline>& polylines,
                           ON_ClassArray<ON_Polyline>& rings) try {
  SAHooks hooks;
  SetupShapeReaderHooks(&hooks);
  ClearShapeReaderMessage();
  SHPHandle file = OpenShapeFile(path, "rb", &hooks);
  if (!file) {
    // A missing file has our own text; anything else shapelib's.
    char reason[kShapeOpenErrorSize];
    GetLastShapeOpenError(reason);
    SetError("%s", reason[0] ? reason : LastShapeReaderMessage());
    return 0;
  }
  // One shape object, reused for every record.
  SHPSetFastModeReadObject(file, TRUE);
  points.Empty();
  polylines.Empty();
  rings.Empty();
  int shapeCount = 0;
  SHPGetInfo(file, &shapeCount, nullptr, nullptr, nullptr);
  for (int i = 0; i < shapeCount; ++i) {
    SHPObject* shape = SHPReadObject(file, i);
    if (!shape) continue;  // shapelib has reported why
    if (shape->nParts > 0 && shape->panPartStart[0] != 0) {
      SetError("panPartStart[0] = %d, not zero as expected", shape->panPartStart[0]);
      SHPDestroyObject(shape);
      SHPClose(file);
      return 0;
    }
    AddShapeToObjects(*shape, points, polylines, rings);
    SHPDestroyObject(shape);
  }
  SHPClose(file);
  return 1;
} catch (...) { return WyrAllocationFailed<WyrESRI>(); }
