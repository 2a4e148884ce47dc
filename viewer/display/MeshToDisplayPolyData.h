#pragma once
// Turns an OpenNURBS mesh into the VTK polygon data that a CMeshActor displays.
class ON_Mesh;
class vtkPolyData;

// Fills data with the mesh's vertices (single precision, in order) and one polygon per face, in
// order: three points for a triangle (third and fourth index equal), four for a quad. 1 when filled,
// 0 when the mesh is not valid or data is null (data is then untouched). Earlier contents of data
// are dropped.
int MeshToDisplayPolyData(const ON_Mesh& mesh, vtkPolyData* data);

// The same, except that the points read the mesh's vertex memory in place instead of a copy: for
// data that is gone before the mesh changes or goes.
int MeshToBorrowingPolyData(const ON_Mesh& mesh, vtkPolyData* data);

// The mesh's faces over its distinct vertex positions: vertices at bit-identical positions (the
// corners that neighbouring faces of an STL mesh each have their own copy of) become one point,
// numbered in the order of first occurrence. The polygons are the mesh's, in order, with the same
// corners at the same places: drawn, they give the same picture as MeshToDisplayPolyData's, with
// about a sixth of the points for an STL mesh. 1 when filled, 0 when the mesh is not valid.
int MeshToMergedPolyData(const ON_Mesh& mesh, vtkPolyData* data);
