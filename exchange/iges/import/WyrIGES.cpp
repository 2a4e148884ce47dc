#include "WyrIGES.h"

#include <cstdarg>

#include "Wyr3dmModelFile.h"
#include "WyrAllocationFailure.h"
#include "WyrDriver.h"
#include "WyrIGESBehavior.h"
#include "WyrIGESReader.h"
#include "WyrONWriter.h"
#include "opennurbs_extensions.h"
#include "opennurbs_locale.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrIGES)
WYR_IMPLEMENT_ERROR_TEXT(WyrIGES)

namespace {

// The text of a file that is not whole; the model still receives what could be read from it.
constexpr const char* kFileHasErrors = "IGES file has errors";

// The three stages; the error text of the one that failed, or null. Between converting and
// storing, the intermediate objects no entity consumed are made objects a model can hold.
const char* RunImport(WyrDriver& driver, WyrIGESReader& reader, WyrONWriter& writer) {
  if (driver.Read() < 0) return "Unable to read IGES file";
  if (driver.Convert() < 0) return "Unable to convert data from IGES file";
  if (auto* behavior = dynamic_cast<WyrIGESBehavior*>(reader.GetBehavior())) behavior->ResolveLoneObjects();
  if (driver.Store(&writer) < 0) return "Unable to store data from IGES file in ONX_Model";
  if (reader.HasFileErrors()) return kFileHasErrors;
  return nullptr;
}

}  // namespace

int WyrIGES::ConvertIGESToModel(CString const& path, ONX_Model& model, ON_TextLog* log) try {
  ON_CLocaleScope locale;
  WyrIGESReader reader(path.GetString(), log);
  WyrONWriter writer(&model);
  WyrDriver driver(&reader);
  const char* failure = RunImport(driver, reader, writer);
  // The model holds duplicates: what the conversion made goes with the run.
  driver.ReleaseObjects();
  if (failure) {
    SetError("%s", failure);
    return 0;
  }
  return 1;
} catch (...) { return WyrAllocationFailed<WyrIGES>(); }

// A file that is not whole is written with what could be read from it, and fails with its text.
int WyrIGES::ConvertIGESTo3DM(CString const& source, CString const& target) try {
  ONX_Model model;
  const int imported = ConvertIGESToModel(source, model, nullptr);
  if (!imported && GetError() != kFileHasErrors) return 0;
  model.Polish();
  if (!WriteModelFile(model, target.GetString(), 4, nullptr, nullptr)) {
    SetError("Unable to write 3DM file %s", target.GetString());
    return 0;
  }
  return imported;
} catch (...) { return WyrAllocationFailed<WyrIGES>(); }
