#pragma once
#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"

class ONX_Model;
class ON_TextLog;

// IGES import: entities of an IGES file (fixed 80-column ASCII form) become OpenNURBS objects in
// a caller's model.
class WYRLIB_API WyrIGES {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrIGES)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // Reads the file and appends its objects to the model (after the layers, groups and objects it
  // holds), with a new revision, the file's authorship in the notes, and the file's units and
  // tolerance. Messages go to log ("WARNING: " and "ERROR: " lines); log may be null. Entities
  // that cannot be converted are left out (the call still succeeds). 1 on success; 0 with the
  // reason in the error text when the file cannot be read, converted or stored (the model is then
  // left as it was when reading failed).
  static int ConvertIGESToModel(CString const& path, ONX_Model& model, ON_TextLog* log);
  // Converts an IGES file into a 3DM file (version 4) through a model of its own. 1 on success; 0
  // with the reason in the error text.
  static int ConvertIGESTo3DM(CString const& source, CString const& target);
};
