// ZynViewer's menus, accelerators and toolbar.
#include "Resource.h"
#include "Resources.h"

namespace {

const MenuEntry kSeparator{};

MenuEntry Item(UINT id, const char* text) { return MenuEntry{id, text, {}}; }
MenuEntry Popup(const char* text, std::vector<MenuEntry> entries) { return MenuEntry{0, text, std::move(entries)}; }

// Menu 128: no document open.
MenuResource MainFrameMenu() {
  return {
      Popup("&File", {Item(ID_FILE_OPEN, "&Open...\tCtrl+O"), Item(ID_FILE_PRINT_SETUP, "P&rint Setup..."), kSeparator,
                      Item(ID_FILE_MRU_FILE1, "Recent File"), kSeparator, Item(ID_APP_EXIT, "E&xit\tAlt+F4")}),
      Popup("&View", {Item(ID_VIEW_TOOLBAR, "&Toolbar"), Item(ID_VIEW_STATUS_BAR, "&Status Bar")}),
      Popup("&Tools", {Item(ID_TOOLS_OPTIONS, "&Options...")}),
      Popup("&Help", {Item(ID_HELP_CONTENTS, "Help...\tF1"), Item(ID_APP_ABOUT, "&About Zyn Viewer...")}),
  };
}

// Menu 129: a document open.
MenuResource DocumentMenu() {
  return {
      Popup("&File",
            {Item(ID_FILE_OPEN, "&Open...\tCtrl+O"), Item(ID_FILE_CLOSE, "&Close\tCtrl+F4"),
             Item(ID_FILE_SAVE_AS, "Save &As...\tCtrl+S"), kSeparator, Item(ID_FILE_PRINT, "&Print...\tCtrl+P"),
             Item(ID_FILE_PRINT_PREVIEW, "Print Pre&view"), Item(ID_FILE_PRINT_SETUP, "P&rint Setup..."), kSeparator,
             Item(ID_FILE_SEND_MAIL, "Sen&d..."), kSeparator, Item(ID_FILE_MRU_FILE1, "Recent File"), kSeparator,
             Item(ID_APP_EXIT, "E&xit\tAlt+F4")}),
      Popup("&View",
            {Item(ID_VIEW_TOOLBAR, "&Toolbar"),
             Item(ID_VIEW_STATUS_BAR, "&Status Bar"),
             kSeparator,
             Item(ID_VIEW_ORBIT, "&Orbit\tF2"),
             Item(ID_VIEW_PAN, "&Pan\tF3"),
             Item(ID_VIEW_ZOOM, "&Zoom\tF4"),
             Item(ID_VIEW_ZOOMWINDOW, "Zoom &Window\tF5"),
             Item(ID_VIEW_ZOOMEXTENTS, "Zoom &Extents\tF6"),
             kSeparator,
             Popup("Axis Views", {Item(ID_VIEW_TOP, "&Top View"), Item(ID_VIEW_BOTTOM, "&Bottom View"),
                                  Item(ID_VIEW_FRONT, "&Front View"), Item(ID_VIEW_BACK, "B&ack View"),
                                  Item(ID_VIEW_RIGHT, "&Right Side View"), Item(ID_VIEW_LEFT, "&Left Side View")}),
             Popup("Isometric Views",
                   {Item(ID_VIEW_TOPRIGHTFRONT, "&Top Right Front View"),
                    Item(ID_VIEW_TOPRIGHTBACK, "Top &Right Back View"),
                    Item(ID_VIEW_TOPLEFTFRONT, "Top &Left Front View"), Item(ID_VIEW_TOPLEFTBACK, "Top Left &Back View"),
                    kSeparator, Item(ID_VIEW_BOTTOMRIGHTFRONT, "Bottom Right &Front View"),
                    Item(ID_VIEW_BOTTOMRIGHTBACK, "B&ottom Right Back View"),
                    Item(ID_VIEW_BOTTOMLEFTFRONT, "Bottom L&eft Front View"),
                    Item(ID_VIEW_BOTTOMLEFTBACK, "Botto&m Left Back View")}),
             Popup("Model", {Item(ID_VIEW_SOLIDFEATURES, "Solid + Features Model"),
                             Item(ID_VIEW_SOLIDWIREFRAME, "Soli&d + Wireframe Model"),
                             Item(ID_VIEW_SOLID, "&Solid Model"), Item(ID_VIEW_WIREFRAME, "&Wireframe Model"),
                             Item(ID_VIEW_POINTS, "&Points Model")}),
             Popup("Projection", {Item(ID_VIEW_ORTHOGRAPHIC, "&Orthographic Projection"),
                                  Item(ID_VIEW_PERSPECTIVE, "&Perspective Projection")}),
             Popup("Transparency",
                   {Item(ID_VIEW_TRANSPARENCY0 + 0, "0% Transparent"), Item(ID_VIEW_TRANSPARENCY0 + 1, "10% Transparent"),
                    Item(ID_VIEW_TRANSPARENCY0 + 2, "20% Transparent"), Item(ID_VIEW_TRANSPARENCY0 + 3, "30% Transparent"),
                    Item(ID_VIEW_TRANSPARENCY0 + 4, "40% Transparent"), Item(ID_VIEW_TRANSPARENCY0 + 5, "50% Transparent"),
                    Item(ID_VIEW_TRANSPARENCY0 + 6, "60% Transparent"), Item(ID_VIEW_TRANSPARENCY0 + 7, "70% Transparent"),
                    Item(ID_VIEW_TRANSPARENCY0 + 8, "80% Transparent"), Item(ID_VIEW_TRANSPARENCY0 + 9, "90% Transparent"),
                    Item(ID_VIEW_TRANSPARENCY100, "100% Transparent")}),
             Popup("Color", {Item(ID_VIEW_FRONTFACECOLOR, "&Front Face Color"),
                             Item(ID_VIEW_BACKFACECOLOR, "&Back Face Color"),
                             Item(ID_VIEW_BACKGROUNDCOLOR, "B&ackground Color")}),
             kSeparator,
             Item(ID_VIEW_SNAPTOCLIPBOARD, "&Snap to Clipboard")}),
      Popup("&Tools", {Item(ID_TOOLS_OPTIONS, "&Options...")}),
      Popup("&Window", {Item(ID_WINDOW_NEW, "&New Window"), Item(ID_WINDOW_CASCADE, "&Cascade"),
                        Item(ID_WINDOW_TILE_HORZ, "&Tile"), Item(ID_WINDOW_ARRANGE, "&Arrange Icons")}),
      Popup("&Help", {Item(ID_HELP_CONTENTS, "Help...\tF1"), kSeparator, Item(ID_APP_ABOUT, "&About Zyn Viewer...")}),
  };
}

}  // namespace

namespace res {

const MenuResource* FindMenu(UINT id) {
  static const MenuResource mainFrame = MainFrameMenu();
  static const MenuResource document = DocumentMenu();
  if (id == IDR_MAINFRAME) return &mainFrame;
  if (id == IDR_ZYNVIEWERTYPE) return &document;
  return nullptr;
}

const AcceleratorTable* FindAccelerators(UINT id) {
  static const AcceleratorTable mainFrame = {
      {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},     {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
      {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE_AS},  {Qt::Key_F1, ID_HELP_CONTENTS},
      {Qt::Key_F2, ID_VIEW_ORBIT},              {Qt::Key_F3, ID_VIEW_PAN},
      {Qt::Key_F4, ID_VIEW_ZOOM},               {Qt::Key_F5, ID_VIEW_ZOOMWINDOW},
      {Qt::Key_F6, ID_VIEW_ZOOMEXTENTS},
      // The keys the menus show beside Close and Exit. Where a window manager takes Alt+F4 for
      // itself, it closes the main window, which ends the program the same way.
      {Qt::CTRL | Qt::Key_F4, ID_FILE_CLOSE},   {Qt::ALT | Qt::Key_F4, ID_APP_EXIT},
  };
  return id == IDR_MAINFRAME ? &mainFrame : nullptr;
}

const ToolBarResource* FindToolBar(UINT id) {
  static const ToolBarResource mainFrame = {
      16,
      15,
      {ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_SEPARATOR, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_SEPARATOR, ID_VIEW_ORBIT,
       ID_VIEW_PAN, ID_VIEW_ZOOM, ID_VIEW_ZOOMWINDOW, ID_VIEW_ZOOMEXTENTS, ID_SEPARATOR, ID_VIEW_SOLIDFEATURES,
       ID_VIEW_SOLIDWIREFRAME, ID_VIEW_SOLID, ID_VIEW_WIREFRAME, ID_VIEW_POINTS, ID_SEPARATOR, ID_VIEW_ORTHOGRAPHIC,
       ID_VIEW_PERSPECTIVE, ID_SEPARATOR, ID_VIEW_SNAPTOCLIPBOARD, ID_SEPARATOR, ID_HELP_CONTENTS}};
  return id == IDR_MAINFRAME ? &mainFrame : nullptr;
}

}  // namespace res
