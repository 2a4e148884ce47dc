#pragma once
// CMainFrame: ZynViewer's main window: toolbar, status bar, and the Options and Help commands.
#include "ControlBars.h"
#include "MdiFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
 public:
  CMainFrame();

  // Runs the Options dialog (no parent).
  void OnToolsOptions();
  // Opens the help file with the desktop's web browser.
  void OnHelp();
  // Opens the page with the desktop's web browser; when it is missing or cannot be shown, says so
  // in a message box.
  void ShowHelpFile(const QString& path);
  // The help file: ZynViewer.html in the program's folder, else where it is installed (the
  // program's data folder, share/ZynViewer, found from the program's folder).
  static CString HelpFilePath();
  // The same for a program in the folder.
  static CString HelpFilePath(const QString& programDir);

  CToolBar* GetToolBar() const { return m_wndToolBar; }
  CStatusBar* GetStatusBar() const { return m_wndStatusBar; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate() override;

 private:
  CToolBar* m_wndToolBar = nullptr;
  CStatusBar* m_wndStatusBar = nullptr;
};

extern const char* const kHelpErrorText;  // "Error displaying Zyn Viewer help file."
