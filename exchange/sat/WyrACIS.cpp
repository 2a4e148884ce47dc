#include "WyrACIS.h"

#include <cstdarg>

#include "WyrAllocationGuard.h"
#include "WyrONToSAT.h"
#include "WyrSATWriter.h"
#include "opennurbs_brep.h"
#include "opennurbs_extensions.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrACIS)
WYR_IMPLEMENT_ERROR_TEXT(WyrACIS)

namespace {

constexpr char k3DMError[] = "Unable to convert 3DM to SAT";
constexpr char kBrepError[] = "Unable to convert Brep to SAT";
constexpr double kTolerance = 1e-06;

int ConverterColorMode(int colorMode) { return colorMode == 1 ? 0 : -1; }

// Writes what the converter holds; false when the file cannot be made or written completely (the
// target then stays as it was, also when memory runs out while writing).
bool WriteConversion(WyrONToSAT& converter, const CString& pathSAT) {
  WyrSATWriter writer(pathSAT);
  try {
    if (converter.WriteSAT(&writer) < 0) {
      writer.Discard();
      return false;
    }
  } catch (...) {
    writer.Discard();
    throw;
  }
  return writer.Close();
}

// Converts with a new converter (convert is the step that fills it) and writes the result; 0 with
// the conversion's failure text when either fails.
template <class Convert>
int ConvertAndWrite(const CString& pathSAT, int colorMode, const CString& logPath, Convert convert) {
  return WyrGuardAllocations<WyrACIS>([&] {
    const double tolerance = kTolerance;
    WyrONToSAT converter(logPath, ConverterColorMode(colorMode), &tolerance);
    if (convert(converter) < 0 || !WriteConversion(converter, pathSAT)) {
      WyrACIS::SetError("%s", k3DMError);
      return 0;
    }
    return 1;
  });
}

}  // namespace

int WyrACIS::Convert3DMToSAT(const CString& path3DM, const CString& pathSAT, int colorMode, const CString& logPath) {
  return ConvertAndWrite(pathSAT, colorMode, logPath,
                         [&](WyrONToSAT& converter) { return converter.ConvertFile(path3DM); });
}

int WyrACIS::ConvertModelToSAT(const ONX_Model& model, const CString& pathSAT, int colorMode, const CString& logPath) {
  return ConvertAndWrite(pathSAT, colorMode, logPath,
                         [&](WyrONToSAT& converter) { return converter.ConvertModel(model); });
}

int WyrACIS::ConvertBrepToSAT(const ON_Brep& brep, const CString& pathSAT, int colorMode, const CString& logPath) {
  return WyrGuardAllocations<WyrACIS>([&] {
    ONX_Model model;
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = brep.Duplicate();
    if (!record.m_object) {
      SetError("%s", kBrepError);
      return 0;
    }
    record.m_bDeleteObject = true;
    model.Polish();
    return ConvertModelToSAT(model, pathSAT, colorMode, logPath);
  });
}
