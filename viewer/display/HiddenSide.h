#pragma once
// Which faces of a surface no eye outside it can see. The surface of a solid, closed and with all
// its faces turned outward, shows only the front of its faces to a camera outside: every line of
// sight meets a front face before any back face. Those back faces may then be left out of a frame
// without changing the picture (only on the outline, where a face turned away meets one turned
// towards the eye at the same depth, rounding may have let the one turned away cover a pixel).
class vtkPolyData;

enum class HiddenSide { None, Back, Front };

// The faces hidden from every eye outside the solids that data bounds: Back when data is made of
// closed surfaces whose faces are all turned outward (each edge joins exactly two faces, which run
// along it in opposite directions, and every connected surface encloses a positive volume), Front
// when they are all turned inward, None for anything else: an open or non-manifold surface, faces
// turned against their neighbours, surfaces turned different ways, a surface enclosing no volume,
// cells other than polygons, points other than single-precision ones. Faces whose corners collapse
// to fewer than three distinct points (they draw nothing) are left aside. Work and storage grow
// with the number of corners.
HiddenSide FindHiddenSide(vtkPolyData* data);
