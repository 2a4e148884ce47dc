#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <map>

#include "ModalDialogDriver.h"
#include "QelShellCommand.h"
#include "Resource.h"
#include "Resources.h"
#include "ViewerTestSupport.h"

TEST_F(ViewerTest, StartsMaximizedWithTheNoDocumentMenuAndNoDocumentWindow) {
  Start();
  ASSERT_TRUE(m_initResult);
  CMainFrame& frame = Frame();
  EXPECT_TRUE(frame.isVisible());
  EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(frame.windowTitle(), "Zyn Viewer 1.0");
  EXPECT_TRUE(frame.GetMdiClient()->subWindowList().isEmpty());

  EXPECT_EQ(frame.GetMenuResourceId(), static_cast<UINT>(IDR_MAINFRAME));
  EXPECT_EQ(MenuBarTitles(), QStringList({"&File", "&View", "&Tools", "&Help"}));
  EXPECT_EQ(EntryTexts(MenuBarPopup("&File")),
            QStringList({"&Open...\tCtrl+O", "P&rint Setup...", "", "Recent File", "", "E&xit\tAlt+F4"}));
  EXPECT_EQ(EntryTexts(MenuBarPopup("&View")), QStringList({"&Toolbar", "&Status Bar"}));
  EXPECT_EQ(EntryTexts(MenuBarPopup("&Tools")), QStringList({"&Options..."}));
  EXPECT_EQ(EntryTexts(MenuBarPopup("&Help")), QStringList({"Help...\tF1", "&About Zyn Viewer..."}));
  EXPECT_FALSE(frame.FindCommandAction(ID_FILE_MRU_FILE1)->isEnabled());  // no recent file yet

  // Toolbar and status bar: the message pane, then CAP, NUM and SCRL.
  auto* toolBar = frame.findChild<QToolBar*>("id59392");
  ASSERT_NE(toolBar, nullptr);
  EXPECT_TRUE(toolBar->isVisible());
  QStatusBar* statusBar = frame.statusBar();
  EXPECT_EQ(statusBar->objectName(), "id59393");
  EXPECT_TRUE(statusBar->isVisible());
  QList<QLabel*> panes = statusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  std::sort(panes.begin(), panes.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
  QStringList names;
  for (QLabel* pane : panes) names << pane->objectName();
  EXPECT_EQ(names, QStringList({"id0", "id59137", "id59138", "id59139"}));
  EXPECT_EQ(panes.front()->text(), "Ready");
}

TEST_F(ViewerTest, ToolbarAndStatusBarCommandsShowAndHideTheBars) {
  Start();
  CMainFrame& frame = Frame();
  struct Case {
    UINT id;
    QWidget* bar;
  } cases[] = {{ID_VIEW_TOOLBAR, frame.GetToolBar()}, {ID_VIEW_STATUS_BAR, frame.GetStatusBar()}};
  for (const Case& c : cases) {
    QAction* action = frame.FindCommandAction(c.id);
    frame.UpdateCommandUI();
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_FALSE(c.bar->isVisible());
    EXPECT_FALSE(action->isChecked());
    action->trigger();
    EXPECT_TRUE(c.bar->isVisible());
    EXPECT_TRUE(action->isChecked());
  }
}

TEST_F(ViewerTest, F1OpensTheHelpPageBesideTheProgram) {
  const QString help = QCoreApplication::applicationDirPath() + "/ZynViewer.html";
  ASSERT_TRUE(QFileInfo::exists(help)) << "the build puts the help page beside the programs";
  EXPECT_EQ(QString::fromUtf8(CMainFrame::HelpFilePath()), help);
  Start();
  Activate();
  QTextBrowser browser;  // takes the file address instead of the desktop's browser (setSource is a slot)
  QDesktopServices::setUrlHandler("file", &browser, "setSource");
  ModalDialogDriver driver;
  QTest::keyClick(&Frame(), Qt::Key_F1);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(browser.source(), QUrl::fromLocalFile(help));
  EXPECT_EQ(driver.Handled(), 0);
  EXPECT_EQ(driver.Failures(), "");
}

TEST_F(ViewerTest, AnInstalledProgramFindsItsHelpPageInItsDataFolder) {
  // An installed tree: <prefix>/<bindir>/ZynViewer and the page under <prefix>/<datadir>/ZynViewer.
  const QString bin = m_files.filePath("prefix/" WYR_INSTALL_BINDIR);
  const QString installed = m_files.filePath("prefix/" WYR_INSTALL_DATADIR "/ZynViewer/ZynViewer.html");
  ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(QFileInfo(installed).path()));
  EXPECT_EQ(QString::fromUtf8(CMainFrame::HelpFilePath(bin)), bin + "/ZynViewer.html") << "none: the page beside";
  QFile(installed).open(QIODevice::WriteOnly);
  EXPECT_EQ(QString::fromUtf8(CMainFrame::HelpFilePath(bin)), installed);
  QFile(bin + "/ZynViewer.html").open(QIODevice::WriteOnly);
  EXPECT_EQ(QString::fromUtf8(CMainFrame::HelpFilePath(bin)), bin + "/ZynViewer.html") << "the page beside first";
}

TEST_F(ViewerTest, AHelpPageThatIsMissingOrCannotBeShownGivesTheHelpError) {
  Start();
  const QString page = WriteFile("help.html", "<html><body>help</body></html>");
  QObject refusing;  // a handler without the slot: the desktop cannot show the page
  struct Case {
    const char* what;
    QString path;
    bool refused;
  } cases[] = {
      {"missing", m_files.filePath("ZynViewer.html"), false},
      {"a folder", m_files.path(), false},
      {"not shown", page, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.refused) QDesktopServices::setUrlHandler("file", &refusing, "noSuchSlot");
    ModalDialogDriver driver;
    driver.Then([this](QDialog& d) {
      auto& box = dynamic_cast<QMessageBox&>(d);
      EXPECT_EQ(box.text(), "Error displaying Zyn Viewer help file.");
      EXPECT_EQ(box.windowTitle(), "Zyn Viewer 1.0");
      EXPECT_EQ(box.icon(), QMessageBox::Warning);
      EXPECT_EQ(box.parentWidget(), &Frame());
      box.accept();
    });
    Frame().ShowHelpFile(c.path);
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(driver.Handled(), 1);
    EXPECT_EQ(driver.Failures(), "");
  }
}

namespace {

// The texts of every entry of the menu, pop-up titles included, without '&'; keys (after a tab)
// separately.
void CollectMenuTexts(const std::vector<MenuEntry>& entries, QStringList& texts, QStringList& keys) {
  for (const MenuEntry& entry : entries) {
    if (entry.IsSeparator() || entry.id == ID_FILE_MRU_FILE1) continue;
    const QStringList parts = QString::fromUtf8(entry.text).remove('&').split('\t');
    texts << parts.front();
    if (parts.size() > 1) keys << parts[1];
    CollectMenuTexts(entry.popup, texts, keys);
  }
}

}  // namespace

TEST_F(ViewerTest, TheHelpPageDescribesEveryMenuEntryAndKey) {
  QFile file(QCoreApplication::applicationDirPath() + "/ZynViewer.html");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument page;
  page.setHtml(QString::fromUtf8(file.readAll()));
  const QString text = page.toPlainText().simplified();
  QStringList texts, keys;
  for (UINT menu : {IDR_MAINFRAME, IDR_ZYNVIEWERTYPE}) CollectMenuTexts(*res::FindMenu(menu), texts, keys);
  ASSERT_GT(texts.size(), 60);
  for (const QString& entry : texts + keys) EXPECT_TRUE(text.contains(entry)) << entry.toStdString();
}

namespace {

struct FileState {
  QByteArray contents;
  QDateTime modified;
  bool operator==(const FileState& o) const { return contents == o.contents && modified == o.modified; }
};

std::map<QString, FileState> DataFiles() {
  std::map<QString, FileState> files;
  QDirIterator it(QString::fromStdString(TestXdgHome().DataHome()), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    files[path] = {file.readAll(), QFileInfo(path).lastModified()};
  }
  return files;
}

QByteArray ReadDataFile(const QString& relative) {
  QFile file(QString::fromStdString(TestXdgHome().DataHome()) + "/" + relative);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(ViewerTest, EveryStartRegistersBothFileTypesAndASecondStartChangesNothing) {
  Start();
  const QByteArray exec =
      "\nExec=" + qel::DesktopExecLine({QCoreApplication::applicationFilePath(), "%1"}).toUtf8() + "\n";
  // STL files keep the desktop's type; only Zyn files get a type, and package, of the program's.
  struct Case {
    const char* package;  // null: none
    const char* desktop;
    const char* types;
    const char* comment;
  } cases[] = {
      {nullptr, "applications/zynviewer-stlmodel.desktop", "model/stl", "Zyn Viewer STL Document"},
      {"mime/packages/zynviewer-zyndocument.xml", "applications/zynviewer-zyndocument.desktop",
       "application/x-zynviewer-zyndocument", "Zyn Viewer Zyn Document"},
  };
  int shownInMenus = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    const QByteArray entry = ReadDataFile(c.desktop);
    EXPECT_TRUE(entry.contains(exec)) << entry.constData();
    EXPECT_TRUE(entry.contains(QByteArray("\nComment=") + c.comment + "\n")) << entry.constData();
    EXPECT_TRUE(entry.contains(QByteArray("\nMimeType=") + c.types + ";\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("\nIcon=")) << "the program's icon goes with the type";
    if (!entry.contains("\nNoDisplay=true\n")) ++shownInMenus;
  }
  EXPECT_EQ(shownInMenus, 1) << "the program appears once in the menus";
  const QByteArray globs = ReadDataFile("mime/globs2");
  EXPECT_TRUE(globs.contains("application/x-zynviewer-zyndocument:*.zyn")) << globs.constData();
  EXPECT_FALSE(globs.contains(":*.stl")) << globs.constData();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(TestXdgHome().DataHome()) + "/mime/packages/zynviewer-stlmodel.xml"));
  // The Zyn package installed with the program is the one every start writes: neither hides the other.
  QFile installed(ZYNVIEWER_DESKTOP_DIR "/zynviewer-zyndocument.xml");
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  EXPECT_EQ(ReadDataFile(cases[1].package), installed.readAll());

  const auto before = DataFiles();
  m_app.reset();
  Start();
  EXPECT_TRUE(DataFiles() == before);
}
