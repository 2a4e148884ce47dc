#pragma once
#include "WyrErrorText.h"
#include "WyrExport.h"

// The library-wide error holder. Callers may set its text; the library sets it only for WyrUtils,
// which has no text of its own, when memory runs out ("Insufficient memory").
class WYRLIB_API WyrLib {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrLib)
  WYR_DECLARE_ERROR_TEXT()
};
