#pragma once
// SAT export of OpenNURBS models, breps and 3DM files. Results: 1 success, 0 failure (the
// reason in GetError; "Insufficient memory" when memory runs out, which no function lets out as
// an exception; a SAT file cut short is never left behind). Objects that cannot be converted are
// left out of the file and named in the log, which is saved to logPath (standard error when it
// is empty or cannot be made). colorMode 1 gives colour-index attributes, any other value RGB
// colour attributes.
#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"

class ON_Brep;
class ONX_Model;

class WYRLIB_API WyrACIS {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrACIS)
  WYR_DECLARE_ERROR_TEXT()

 public:
  static int Convert3DMToSAT(const CString& path3DM, const CString& pathSAT, int colorMode, const CString& logPath);
  static int ConvertModelToSAT(const ONX_Model& model, const CString& pathSAT, int colorMode, const CString& logPath);
  static int ConvertBrepToSAT(const ON_Brep& brep, const CString& pathSAT, int colorMode, const CString& logPath);
};
