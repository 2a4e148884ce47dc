#pragma once
// What the viewer tells the user about an STL file it has read: a file without facets does not
// open, a binary file cut short opens with what it holds and a warning naming both facet counts.
#include "CString.h"
#include "WyrSTL.h"

struct StlOpenReport {
  bool opens = true;  // the document opens
  bool whole = true;  // the file held everything it announced (only a whole file is a recent file)
  CString message;    // for the message box; empty when there is nothing to say
};

// The report on a file that STLToMesh read into meshCount meshes.
StlOpenReport ReportStlOpen(const WyrSTLFacetCounts& counts, int meshCount);
