#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>
#include <string>
#include <vector>

#include "Resource.h"
#include "Resources.h"
#include "ViewerTestSupport.h"

namespace {

struct CommandRow {
  UINT id;
  std::string menu;      // pop-up path in the document menu
  std::string text;      // menu text
  std::string prompt;    // status-bar prompt ("" when the string table has none)
  std::string tooltip;   // "" when the string table has none
  std::string shortcut;  // accelerator, "" for none
};

std::vector<CommandRow> CommandTable() {
  std::vector<CommandRow> rows = {
      {57601, "&File", "&Open...\tCtrl+O", "Open an existing document", "Open", "Ctrl+O"},
      {57602, "&File", "&Close\tCtrl+F4", "Close the active document", "Close", "Ctrl+F4"},
      {57604, "&File", "Save &As...\tCtrl+S", "Save the active document with a new name", "Save As", "Ctrl+S"},
      {57607, "&File", "&Print...\tCtrl+P", "Print the active document", "Print", "Ctrl+P"},
      {57609, "&File", "Print Pre&view", "Display full pages", "Print Preview", ""},
      {57606, "&File", "P&rint Setup...", "Change the printer and printing options", "Print Setup", ""},
      {57612, "&File", "Sen&d...", "Send the active document through electronic mail", "Send Mail", ""},
      {57665, "&File", "E&xit\tAlt+F4", "Exit Zyn Viewer", "Exit", "Alt+F4"},
      {32771, "&View", "&Orbit\tF2", "Set navigation mode to orbit", "Orbit (F2)", "F2"},
      {32772, "&View", "&Pan\tF3", "Set navigation mode to pan", "Pan (F3)", "F3"},
      {32773, "&View", "&Zoom\tF4", "Set navigation mode to zoom", "Zoom (F4)", "F4"},
      {32774, "&View", "Zoom &Window\tF5", "Zoom into a part of the drawing", "Zoom Window (F5)", "F5"},
      {32775, "&View", "Zoom &Extents\tF6", "Zoom to the extents of the drawing", "Zoom Extents (F6)", "F6"},
      {32776, "&View/Axis Views", "&Top View", "Display the top view of the drawing", "Top View", ""},
      {32777, "&View/Axis Views", "&Bottom View", "Display the bottom view of the drawing", "Bottom View", ""},
      {32778, "&View/Axis Views", "&Front View", "Display the front view of the drawing", "Front View", ""},
      {32779, "&View/Axis Views", "B&ack View", "", "", ""},
      {32780, "&View/Axis Views", "&Right Side View", "Display the right side view of the drawing", "Right Side View", ""},
      {32781, "&View/Axis Views", "&Left Side View", "Display the left side view of the drawing", "Left Side View", ""},
      {32782, "&View/Isometric Views", "&Top Right Front View",
       "Display the top right front isometric view of the drawing", "Top Right Front View", ""},
      {32783, "&View/Isometric Views", "Top &Right Back View",
       "Display the top right back isometric view of the drawing", "Top Right Back View", ""},
      {32784, "&View/Isometric Views", "Top &Left Front View",
       "Display the top left front isometric view of the drawing", "Top Left Front View", ""},
      {32785, "&View/Isometric Views", "Top Left &Back View",
       "Display the top left back isometric view of the drawing", "Top Left Back View", ""},
      {32786, "&View/Isometric Views", "Bottom Right &Front View",
       "Display the bottom right front isometric view of the drawing", "Bottom Right Front View", ""},
      {32787, "&View/Isometric Views", "B&ottom Right Back View",
       "Display the bottom right back isometric view of the drawing", "Bottom Right Back View", ""},
      {32788, "&View/Isometric Views", "Bottom L&eft Front View",
       "Display the bottom left front isometric view of the drawing", "Bottom Left Front View", ""},
      {32789, "&View/Isometric Views", "Botto&m Left Back View",
       "Display the bottom left back isometric view of the drawing", "Bottom Left Back View", ""},
      {32814, "&View/Model", "Solid + Features Model", "View the drawing as solid + features", "Solid + Features Model", ""},
      {32790, "&View/Model", "Soli&d + Wireframe Model", "View the drawing as solid + wireframe",
       "Solid + Wireframe Model", ""},
      {32791, "&View/Model", "&Solid Model", "View the drawing as solid", "Solid Model", ""},
      {32792, "&View/Model", "&Wireframe Model", "View the drawing as wireframe", "Wireframe Model", ""},
      {32793, "&View/Model", "&Points Model", "View the drawing as points", "Points Model", ""},
      {32794, "&View/Projection", "&Orthographic Projection", "View the drawing in orthographic projection",
       "Orthographic Projection", ""},
      {32795, "&View/Projection", "&Perspective Projection", "View the drawing in perspective projection",
       "Perspective Projection", ""},
      {32808, "&View/Color", "&Front Face Color", "Set front face color", "Front Face Color", ""},
      {32809, "&View/Color", "&Back Face Color", "Set the back face color", "Back Face Color", ""},
      {32810, "&View/Color", "B&ackground Color", "Set background color", "Background Color", ""},
      {32811, "&View", "&Snap to Clipboard", "", "", ""},
      {32812, "&Tools", "&Options...", "Configure Zyn Viewer", "Options", ""},
      {32813, "&Help", "Help...\tF1", "Display program help", "Help (F1)", "F1"},
      {57664, "&Help", "&About Zyn Viewer...", "Display information about Zyn Viewer", "About", ""},
  };
  for (int step = 0; step <= 10; ++step) {
    const std::string percent = std::to_string(step * 10) + "%";
    rows.push_back({static_cast<UINT>(32797 + step), "&View/Transparency", percent + " Transparent",
                    "Set object transparency to " + percent, percent + " Transparent", ""});
  }
  return rows;
}

// The pop-up at a path such as "&View/Axis Views" in the menu bar.
QMenu* PopupAt(QMenuBar* bar, const QString& path) {
  QList<QAction*> actions = bar->actions();
  QMenu* menu = nullptr;
  for (const QString& title : path.split('/')) {
    menu = nullptr;
    for (QAction* action : actions)
      if (action->menu() && action->text() == title) menu = action->menu();
    if (!menu) return nullptr;
    actions = menu->actions();
  }
  return menu;
}

}  // namespace

TEST_F(ViewerTest, CommandsAndToolbarMatchTheResourceTables) {
  Start();
  m_app->OpenDocumentFile(CString(WriteFile("cube.stl").toUtf8().constData()));
  CMainFrame& frame = Frame();
  ASSERT_EQ(frame.GetMenuResourceId(), static_cast<UINT>(IDR_ZYNVIEWERTYPE));
  EXPECT_EQ(MenuBarTitles(), QStringList({"&File", "&View", "&Tools", "&Window", "&Help"}));

  for (const CommandRow& row : CommandTable()) {
    SCOPED_TRACE(row.id);
    QAction* action = frame.FindCommandAction(row.id);
    ASSERT_NE(action, nullptr);
    QMenu* popup = PopupAt(frame.menuBar(), QString::fromStdString(row.menu));
    ASSERT_NE(popup, nullptr) << row.menu;
    EXPECT_TRUE(popup->actions().contains(action)) << "not in " << row.menu;
    EXPECT_EQ(action->text().toStdString(), row.text);
    EXPECT_EQ(action->statusTip().toStdString(), row.prompt);
    if (!row.tooltip.empty()) {
      EXPECT_EQ(action->toolTip().toStdString(), row.tooltip);
    }
    EXPECT_EQ(action->shortcut().toString().toStdString(), row.shortcut);
  }

  // The toolbar: its buttons in order, 0 for a separator, each with its 16 x 15 image.
  const std::vector<UINT> expected = {57601, 57604, 0,     57607, 57609, 0,     32771, 32772, 32773,
                                      32774, 32775, 0,     32814, 32790, 32791, 32792, 32793, 0,
                                      32794, 32795, 0,     32811, 0,     32813};
  std::vector<UINT> buttons;
  for (QAction* action : frame.GetToolBar()->actions()) {
    buttons.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
      EXPECT_EQ(action->icon().actualSize(QSize(16, 15)), QSize(16, 15)) << action->objectName().toStdString();
    }
  }
  EXPECT_EQ(buttons, expected);
  EXPECT_EQ(frame.GetToolBar()->iconSize(), QSize(16, 15));
}

namespace {

// Every command entry of a menu and its pop-ups.
void CollectCommands(const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& commands) {
  for (const MenuEntry& entry : entries) {
    if (entry.IsPopup()) CollectCommands(entry.popup, commands);
    else if (!entry.IsSeparator()) commands.push_back(&entry);
  }
}

}  // namespace

TEST_F(ViewerTest, EveryKeyAMenuShowsIsAnAcceleratorOfItsCommand) {
  Start();
  const AcceleratorTable* accelerators = res::FindAccelerators(IDR_MAINFRAME);
  ASSERT_NE(accelerators, nullptr);
  int shown = 0;
  for (UINT menuId : {static_cast<UINT>(IDR_MAINFRAME), static_cast<UINT>(IDR_ZYNVIEWERTYPE)}) {
    const MenuResource* menu = res::FindMenu(menuId);
    ASSERT_NE(menu, nullptr);
    std::vector<const MenuEntry*> commands;
    CollectCommands(*menu, commands);
    for (const MenuEntry* entry : commands) {
      const QString text = QString::fromUtf8(entry->text);
      const int tab = text.indexOf('\t');
      if (tab < 0) continue;
      ++shown;
      SCOPED_TRACE(text.toStdString());
      const QKeySequence key(text.mid(tab + 1));
      ASSERT_FALSE(key.isEmpty());
      const bool inTable = std::any_of(accelerators->begin(), accelerators->end(), [&](const AcceleratorEntry& a) {
        return QKeySequence(a.key) == key && a.id == entry->id;
      });
      EXPECT_TRUE(inTable);
      QAction* action = Frame().FindCommandAction(entry->id);
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->shortcut().toString().toStdString(), key.toString().toStdString());
    }
  }
  EXPECT_EQ(shown, 14);  // 3 in the menu without a document, 11 in the document's
}
