#pragma once
// Lines of OBJ files: telling their kind, parsing vertex lines. Internal.
#include "opennurbs_point.h"

// The lines the readers interpret: the first character is the keyword's letter, the second a blank
// or a tab.
enum class ObjLineKind { Other, Vertex, Face, Group };
ObjLineKind ClassifyObjLine(const char* line);

// The point of a vertex line "v x y z" (numbers as the C library reads doubles, in the "C" locale
// whatever the process's locale). Reading stops at the first text that is no number; the
// coordinates not read are 0.
ON_3dPoint ParseObjVertex(const char* line);
