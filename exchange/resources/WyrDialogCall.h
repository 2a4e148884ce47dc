#pragma once
// The steps every exported function that shows one of the library's dialogs takes: without a
// running QApplication nothing is shown; otherwise the dialog gets its owner window, the caller's
// values, runs modally and, on OK only, hands its values back.
#include "Dialog.h"
#include "ParentWindow.h"

enum class WyrDialogResult { Accepted, Cancelled, NoWindow };

// fill(dialog) sets the dialog's members before it is shown; accept(dialog) copies them back after
// OK. Cancel leaves the caller's values as they were.
template <class Dialog, class Fill, class Accept>
WyrDialogResult WyrRunDialog(const HWND* parent, mfc::ParentFallback fallback, Fill fill, Accept accept) {
  if (!mfc::GuiAvailable()) return WyrDialogResult::NoWindow;
  Dialog dialog(mfc::ResolveParentWindow(parent, fallback));
  fill(dialog);
  if (dialog.DoModal() != IDOK) return WyrDialogResult::Cancelled;
  accept(dialog);
  return WyrDialogResult::Accepted;
}

// The common outcome of an options dialog: 1 after OK; 0 after Cancel, or when no window can be
// shown, after storing noWindowText through the class's SetError.
template <class Dialog, class Fill, class Accept>
int WyrRunOptionsDialog(const HWND* parent, void (*setError)(const char*, ...), const char* noWindowText, Fill fill,
                        Accept accept) {
  const WyrDialogResult result =
      WyrRunDialog<Dialog>(parent, mfc::ParentFallback::ActiveWindow, fill, accept);
  if (result == WyrDialogResult::NoWindow) setError("%s", noWindowText);
  return result == WyrDialogResult::Accepted ? 1 : 0;
}
