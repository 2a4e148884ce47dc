// IGES files come from anywhere: reading and converting any bytes must be safe, whatever the
// directory entries point at and whatever counts the parameters claim.
#include <cstdint>

#include "FuzzInputFile.h"
#include "WyrIGES.h"
#include "opennurbs_extensions.h"
#include "opennurbs_textlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile file(data, size);
  if (!file.Ok()) return 0;
  ON_String messages;
  ON_TextLog log(messages);
  ONX_Model model;
  WyrIGES::ConvertIGESToModel(CString(file.Path()), model, &log);
  return 0;
}
