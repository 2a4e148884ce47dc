#pragma once
// A polyline that stays within a distance of a curve, for formats that have no free-form curves.
// Internal to the library.
#include "opennurbs_curve.h"
#include "opennurbs_pointarray.h"

// Fills points with a polyline from the curve's start to its end that lies within tolerance of
// the curve: every span end is a vertex (so kinks are kept), and each span gets as many vertices
// as its bending needs, more where it bends more. A closed curve gives a polyline that ends
// exactly at its first point. A curve that would need more than about a million vertices gets
// about a million. False (points empty) when the curve cannot be evaluated.
bool ApproximateCurveByPolyline(const ON_Curve& curve, double tolerance, ON_3dPointArray& points);
