#pragma once
// The program's resources as data: menus, accelerators, toolbars, strings, icons and cursors. The
// framework declares the look-up functions; the program defines them (its resource files).
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <vector>

#include "CString.h"
#include "MfcTypes.h"

// One menu entry: a command (id and text), a separator (id 0, no text) or a pop-up (text and
// entries). An entry ID_FILE_MRU_FILE1 stands for the recent-file list.
struct MenuEntry {
  UINT id = 0;
  const char* text = nullptr;
  std::vector<MenuEntry> popup;

  bool IsSeparator() const { return !text; }
  bool IsPopup() const { return !popup.empty(); }
};
using MenuResource = std::vector<MenuEntry>;  // the pop-ups of the menu bar

struct AcceleratorEntry {
  int key;  // Qt key combination, e.g. Qt::CTRL | Qt::Key_O
  UINT id;
};
using AcceleratorTable = std::vector<AcceleratorEntry>;

struct ToolBarResource {
  int buttonWidth, buttonHeight;
  std::vector<UINT> buttons;  // command ids; ID_SEPARATOR for a separator
};

namespace res {

// Null or empty when the program has no such resource.
const MenuResource* FindMenu(UINT id);
const AcceleratorTable* FindAccelerators(UINT id);
const ToolBarResource* FindToolBar(UINT id);
const char* FindString(UINT id);
QIcon LoadIcon(UINT id);
// The icon drawn as a square image of the size (for sizes the icon does not carry); null when none.
QImage RenderIcon(UINT id, int size);
QIcon LoadToolBarButton(UINT toolBarId, UINT commandId);
QCursor LoadCursor(UINT id);

}  // namespace res

// The program's string, else the framework's standard one; empty when neither exists.
CString AfxLoadString(UINT id);
// Part of a command string "prompt\ntip": 0 the status-bar prompt, 1 the tooltip.
CString AfxCommandStringPart(UINT id, int part);
