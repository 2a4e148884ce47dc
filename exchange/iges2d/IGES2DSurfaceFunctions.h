#pragma once
// Surfaces of the 2-D IGES reader: a NURBS surface on a grid of control points, and a surface
// sampled into a quad mesh. Internal to the library; they keep no state: a failure's text is
// handed back for the caller to keep where it wants it.
#include "CString.h"
#include "opennurbs_mesh.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_pointarray.h"

// Makes `surface` a NURBS surface with u_count x v_count control points (point j * u_count + i is
// control point (i, j); weights 1 when rational) and clamped uniform knots 1.0 apart. 1 when it is
// valid; 0 with "Incorrect number of control points" or "Invalid Nurbs Surface" in `error`.
int CreateSurfaceFromControlPoints(ON_NurbsSurface& surface, int u_count, int v_count, const ON_3dPointArray& points,
                                   int dimension, int rational, int u_order, int v_order, CString& error);

// Samples the surface at u_samples x v_samples parameters spread evenly over its domain (vertex
// i * v_samples + j at the i-th u and j-th v) and joins them by quads, then flips the mesh. 1 with
// the mesh in `mesh`; 0 with "Invalid mesh" in `error` (mesh unchanged).
int SurfaceToGridMesh(const ON_Surface& surface, int u_samples, int v_samples, ON_Mesh& mesh, CString& error);
