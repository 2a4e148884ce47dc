#pragma once
// Conversion between OpenNURBS meshes and VTK polygon data. Internal; the only part of the library,
// with WyrVTK, that includes VTK. Results: 1 success, 0 failure.
#include "opennurbs_mesh.h"

class vtkPolyData;

// Fills target with the mesh: without topology, one point per mesh vertex and one polygon per face
// (3 or 4 points); with topology, one point per topological vertex (vertices at one position
// merged) and one polygon per face over those, then run through VTK's normals filter, whose output
// (point normals, and the points and polygons it makes) replaces the polydata. 0 when the mesh is
// not valid.
int MeshToPolyData(const ON_Mesh& mesh, vtkPolyData* target, int useTopology);

// Builds a mesh from the polygons of source: one vertex per point, a triangle for a polygon of
// three points, a quad for one of four, and for a larger one the triangles that cover it (see
// TriangulatePolygon); polygons of fewer points are left out. A point that is not finite in single
// precision gives no vertex, and the polygons using it no face. With triangulate, the polydata is run through TriangulatePolyData first. 0, with mesh
// untouched, when source has no points, a polygon refers to a point that does not exist or the
// mesh is not valid.
int PolyDataToMesh(vtkPolyData* source, ON_Mesh& mesh, int triangulate);

// Replaces the points and polygons of polydata by those of VTK's triangle filter. Returns 1.
int TriangulatePolyData(vtkPolyData* polydata);
