#pragma once
#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_array.h"
#include "opennurbs_pointarray.h"
#include "opennurbs_polyline.h"

// ESRI shapefiles: the main file (".shp") with its index file (".shx"), read through shapelib.
class WYRLIB_API WyrESRI {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrESRI)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Replaces the three outputs with the file's shapes: the vertices of point and multipoint
  // shapes, one polyline per part of an arc shape and one ring per part of a polygon or multipatch
  // shape (rings keep their closing point), except that a multipatch's triangle strips and fans
  // give one closed ring per triangle. Measures are not read; shapes without z have z = 0.
  // The outputs stay unchanged when the file does not open; when a shape's first part does not
  // start at its first vertex, the call fails with the shapes before it read.
  static int ESRIToObjects(CString path, ON_3dPointArray& points, ON_ClassArray<ON_Polyline>& polylines,
                           ON_ClassArray<ON_Polyline>& rings);
};
