#pragma once
#include <cstdio>

#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_pointarray.h"

// Elevation grids in the ESRI ASCII grid format: a header of keyword-value pairs in any order
// (ncols, nrows, xllcorner or xllcenter, yllcorner or yllcenter, cellsize or GDAL's dx and dy when
// they are equal, and the optional NODATA_value; keywords in any case, any other ones passed over)
// followed by nrows rows of ncols cell values, the northernmost row first. Reading only.
class WYRLIB_API WyrDEM {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrDEM)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Reads the grid into rows x columns points, column by column from the west and each column
  // from the south: the point of column i and row j is (xll + i cellsize, yll + j cellsize, value),
  // the south-west corner of its cell (xll, yll: the grid's south-west corner; an origin given as
  // the centre of the south-west cell is moved half a cell). NODATA cells keep their value; a file
  // with fewer than nrows x ncols values, a header without one of its keywords, a count below 1
  // and cells that are not square are refused. rows and columns receive nrows and ncols. A refused
  // file changes none of the outputs.
  static int DEMToPointMatrix(CString path, int& rows, int& columns, ON_3dPointArray& points);

 protected:
  // Reads the next token (a run of letters, digits, "+", "-", "_" and "."; every other character
  // separates tokens). Returns 1 when a separator ended it (the separator is consumed), 0 when the
  // end of the file came first; the token is empty when there was none.
  static int GetValue(FILE* file, CString& token);
  static CString GetValue(FILE* file);
};
