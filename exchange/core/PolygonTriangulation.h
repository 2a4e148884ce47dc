#pragma once
// Splitting polygons of any number of corners into triangles. Internal to the library.
#include <array>
#include <vector>

#include "opennurbs_point.h"

using CornerTriangle = std::array<int, 3>;

// Appends to triangles the triangles that cover the polygon whose corners are points[0], ...,
// points[count - 1] in order (the last joined to the first): each is three indices into points,
// in the polygon's own winding. The corners are clipped off as ears in the plane that fits them
// best, so concave and slightly warped polygons are covered without overlap. A corner at the
// position of the corner before it adds nothing; n other corners give n - 2 triangles (none for
// fewer than three). The work grows about linearly with count for the polygons of real models and
// is bounded for any polygon: a tangled one (crossing itself, or crafted) that cannot be clipped
// within that bound has its remaining corners joined as a fan.
void TriangulatePolygon(const ON_3dPoint* points, int count, std::vector<CornerTriangle>& triangles);
