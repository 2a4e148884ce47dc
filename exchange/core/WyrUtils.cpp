#include "WyrUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "MessageBox.h"
#include "WyrAllocationFailure.h"
#include "WyrDialogCall.h"
#include "WyrLib.h"
#include "WyrPasswordDlg.h"
#include "opennurbs_uuid.h"

WYR_IMPLEMENT_TRIVIAL_MEMBERS(WyrUtils)

void WyrUtils::Message(const char* format, ...) try {
  CString text;
  va_list args;
  va_start(args, format);
  try {
    text.FormatV(format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  AfxMessageBox(text, MB_OK);
} catch (...) { WyrAllocationFailed<WyrLib>(); }

int WyrUtils::Contains(const CStringArray& array, CString text) {
  for (int i = 0; i < array.GetSize(); ++i)
    if (array[i] == text) return i;
  return -1;
}

void WyrUtils::CreateUUID(GUID& id) {
  static_assert(sizeof(GUID) == sizeof(ON_UUID), "GUID and ON_UUID share one layout");
  ON_UUID uuid;
  ON_CreateUuid(uuid);
  std::memcpy(&id, &uuid, sizeof id);
}

int WyrUtils::Password(const CString& caption, const CString& prompt, CString& password, HWND* parent) try {
  const WyrDialogResult result = WyrRunDialog<WyrPasswordDlg>(
      parent, mfc::ParentFallback::None,
      [&](WyrPasswordDlg& d) {
        d.m_caption = caption;
        d.m_prompt = prompt;
        d.m_password = password;
      },
      [&](const WyrPasswordDlg& d) { password = d.m_password; });
  if (result == WyrDialogResult::NoWindow)
    std::fprintf(stderr, "%s\n", "A password is needed, but no window can be shown to ask for it.");
  return result == WyrDialogResult::Accepted ? 1 : 0;
} catch (...) { return WyrAllocationFailed<WyrLib>(); }
