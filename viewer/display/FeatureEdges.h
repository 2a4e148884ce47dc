#pragma once
// The boundary and sharp edges of polygon data, found directly on its arrays.
#include <vtkSmartPointer.h>

class vtkPolyData;

// The lines that vtkCleanPolyData (coincident points merged exactly) followed by vtkFeatureEdges
// (feature angle in degrees; boundary and feature edges on, non-manifold and manifold edges off,
// no colouring) make of data: the same points in the same order and the same lines in the same
// order. Data with single-precision points and nothing but polygons is handled here with a small
// fraction of the filters' time and work storage (an edge is looked up through the faces around
// its points); other data goes through the two filters.
vtkSmartPointer<vtkPolyData> FindFeatureEdges(vtkPolyData* data, double featureAngle);

// The same, always through vtkCleanPolyData and vtkFeatureEdges.
vtkSmartPointer<vtkPolyData> FindFeatureEdgesWithVtkFilters(vtkPolyData* data, double featureAngle);
