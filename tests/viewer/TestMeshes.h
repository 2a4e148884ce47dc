#pragma once
// Meshes for the display tests: facet meshes as STL files give them, meshes over shared vertices
// as Zyn files may hold them, and the shapes that the feature edges are hard on.
#include <array>
#include <vector>

#include "opennurbs_mesh.h"

using Corner = std::array<float, 3>;
using Triangle = std::array<Corner, 3>;

// Every triangle with its own three vertices, in order: what an STL file gives.
ON_Mesh FacetMesh(const std::vector<Triangle>& triangles);
// The same faces with every face's own vertices (three or four), in face order.
ON_Mesh ToFacets(const ON_Mesh& shared);
// A unit cube of twelve facets.
ON_Mesh FacetCube();
// Faces over shared vertices, in an order that meets each case of the feature edges: folds at
// angles around 30 degrees either way of the face order, an edge of three faces, faces whose
// corners coincide (a triangle that is a line, a quad that is a triangle, a quad that passes a
// point twice), a triangle on a line, a bent quad, corners at -0 and +0, an unused vertex.
ON_Mesh AwkwardMesh();
// An n by n grid over shared vertices with pseudo-random heights (seeded): triangles and quads
// mixed, many folds near any angle.
ON_Mesh BumpyGrid(int n, unsigned seed);
// Pairs of facets meeting at an edge, folded by the angle (degrees) give or take a few ten-millionths
// of a radian, each pair turned and placed at random (seeded): folds on both sides of the feature
// angle by less than the rounding of the face normals.
ON_Mesh FoldsNear(double angle, int pairs, unsigned seed);
// The viewer's sample model (an STL file); empty when it cannot be read.
ON_Mesh SampleModel();
