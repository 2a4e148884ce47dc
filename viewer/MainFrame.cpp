#include "MainFrame.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "MessageBox.h"
#include "OptionsDlg.h"
#include "Resource.h"
#include "ZynViewer.h"

const char* const kHelpErrorText = "Error displaying Zyn Viewer help file.";

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

CMainFrame::CMainFrame() {
  MapCommand(ID_TOOLS_OPTIONS, [this] { OnToolsOptions(); });
  MapCommand(ID_HELP_CONTENTS, [this] { OnHelp(); });
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.style = WS_MAXIMIZE | FWS_ADDTOTITLE;
  return TRUE;
}

int CMainFrame::OnCreate() {
  if (CMDIFrameWnd::OnCreate() == -1) return -1;
  m_wndToolBar = new CToolBar(this, AFX_IDW_TOOLBAR);
  if (!m_wndToolBar->LoadToolBar(IDR_MAINFRAME)) return -1;
  addToolBar(Qt::TopToolBarArea, m_wndToolBar);
  m_wndStatusBar = new CStatusBar(this, AFX_IDW_STATUS_BAR);
  if (!m_wndStatusBar->SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) return -1;
  setStatusBar(m_wndStatusBar);
  return 0;
}

void CMainFrame::OnToolsOptions() {
  COptionsDlg dialog;
  dialog.DoModal();
}

CString CMainFrame::HelpFilePath() { return HelpFilePath(QCoreApplication::applicationDirPath()); }

CString CMainFrame::HelpFilePath(const QString& programDir) {
  const QString beside = programDir + QStringLiteral("/ZynViewer.html");
  const QString installed =
      QDir::cleanPath(programDir + QStringLiteral("/" ZYNVIEWER_INSTALLED_HELP_DIR "/ZynViewer.html"));
  const QString path = !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
  return CString(path.toUtf8().constData());
}

void CMainFrame::OnHelp() { ShowHelpFile(QString::fromUtf8(HelpFilePath())); }

void CMainFrame::ShowHelpFile(const QString& path) {
  const QFileInfo help(path);
  if (!help.isFile() || !help.isReadable() || !QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath())))
    mfc::MessageBox(this, kHelpErrorText, kViewerTitle, MB_OK | MB_ICONWARNING);
}
