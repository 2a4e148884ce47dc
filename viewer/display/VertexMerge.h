#pragma once
// Merging the vertices of a mesh that lie at bit-identical positions (the corners that neighbouring
// facets of an STL mesh each have their own copy of) into one point each.
#include <vtkSmartPointer.h>

#include <cstddef>
#include <cstdint>

#include "opennurbs_fpoint.h"

class vtkFloatArray;

// The distinct positions among count vertices, numbered in the order of their first occurrence;
// point[i] := the number of vertex i's position. The result holds the positions as float triples
// (three components per tuple). Large arrays are merged in parts on several threads; the result
// is the same as on one.
vtkSmartPointer<vtkFloatArray> MergeVertexPositions(const ON_3fPoint* vertices, size_t count, int32_t* point);
