#pragma once
// How the shapes of a shapefile become points, polylines and rings. Internal to the library.
#include <shapefil.h>

#include <vector>

#include "opennurbs_array.h"
#include "opennurbs_pointarray.h"
#include "opennurbs_polyline.h"

// Splits the vertices of shape into its parts, in order, appending one polyline per part to parts.
// The first part starts at vertex 0; the current part ends before the vertex whose index is the start of
// the next part (so after a repeated start the later starts are not recognised); the last part
// ends with the last vertex. A shape without vertices gives one empty part. Vertices without z
// have z = 0. With partNumbers, the number of each part appended (its index in the shape's part
// lists) is appended to it.
void SplitShapeParts(const SHPObject& shape, ON_ClassArray<ON_Polyline>& parts,
                     std::vector<int>* partNumbers = nullptr);

// Adds the vertices of shape by its type: points and multipoints (plain, Z and M) to points, arcs
// to polylines (one per part), polygons to rings (one per part), multipatches to rings (one per
// ring part, one closed three-sided ring per triangle of a triangle strip or fan part); other
// types, the null shape among them, add nothing. A point that is not finite is left out, and so is
// a polyline or ring (a multipatch triangle among them) that holds one.
void AddShapeToObjects(const SHPObject& shape, ON_3dPointArray& points, ON_ClassArray<ON_Polyline>& polylines,
                       ON_ClassArray<ON_Polyline>& rings);
