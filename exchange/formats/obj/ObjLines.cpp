/*
 * Tells OBJ lines apart by their first two characters and converts vertex coordinates, keeping no
 * state between calls.
 */
#include "ObjLines.h"

#include <stdlib.h>

#include "opennurbs_locale.h"

ObjLineKind ClassifyObjLine(const char* line) {
  // The empty test comes first so that line[1] stays inside the string; "vn" and "vt" lines end
  // here.
  if (line[0] == 0 || (line[1] != ' ' && line[1] != '\t')) return ObjLineKind::Other;
  switch (line[0]) {
    case 'v':
      return ObjLineKind::Vertex;
    case 'f':
      return ObjLineKind::Face;
    case 'g':
      return ObjLineKind::Group;
    default:
      return ObjLineKind::Other;
  }
}

ON_3dPoint ParseObjVertex(const char* line) {
  double xyz[3] = {0.0, 0.0, 0.0};
  const char* text = line + 1;  // past the keyword
  for (double& coordinate : xyz) {
    char* end = nullptr;
    const double value = strtod_l(text, &end, ON_CLocale());
    // strtod_l sets end to text when it converts nothing, so "v 1 2" gives (1, 2, 0).
    if (end == text) break;
    coordinate = value;
    text = end;
  }
  return ON_3dPoint(xyz[0], xyz[1], xyz[2]);
}
