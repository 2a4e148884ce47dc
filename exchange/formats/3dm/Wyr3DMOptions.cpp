// Properties of a file, the audit of a model and the export options dialog.
#include "MessageBox.h"
#include "Wyr3DM.h"
#include "Wyr3DMExportOptionsDlg.h"
#include "Wyr3DMText.h"
#include "WyrAllocationFailure.h"
#include "WyrDialogCall.h"

using namespace wyr3dm;

// Runs a whole read session for the properties alone. ReadStart copies them out before ReadEnd
// empties the model, so they outlive the session. If another session is open, this returns 0 and
// leaves that one alone.
int Wyr3DM::Get3DMProperties(const CString& path, ON_3dmProperties& properties) try {
  int count = 0;
  if (!ReadStart(path, properties, count)) return 0;
  return ReadEnd();
} catch (...) { ReadEnd(); return WyrAllocationFailed<Wyr3DM>(); }

void Wyr3DM::ShowAuditErrors(ONX_Model& model) try {
  ON_wString audit_text;
  {
    // The inner block ends the log's life before the text it fills is read.
    ON_TextLog log(audit_text);
    model.Audit(false, nullptr, &log, nullptr);
  }
  const CString text = ToCString(audit_text);
  AfxMessageBox(text.IsEmpty() ? CString(kNoAuditErrors) : text, MB_OK);
} catch (...) { WyrAllocationFailed<Wyr3DM>(); }

int Wyr3DM::Get3DMExportOptions(int& version, const HWND* parent) try {
  // Versions 2, 3, 4 are the items 0, 1, 2; anything else preselects 4.
  return WyrRunOptionsDialog<Wyr3DMExportOptionsDlg>(
      parent, &SetError, kNoWindow,
      [&](Wyr3DMExportOptionsDlg& d) { d.m_version = (version >= 2 && version <= 4) ? version - 2 : 2; },
      [&](const Wyr3DMExportOptionsDlg& d) {
        // Item 1 gives version 3. An item outside 0 to 2 leaves the caller's version as it was.
        if (d.m_version >= 0 && d.m_version <= 2) version = d.m_version + 2;
      });
} catch (...) { return WyrAllocationFailed<Wyr3DM>(); }
