#pragma once
// CZynViewerApp: the ZynViewer application. Display settings, file-type registration, start-up,
// and the Open and About commands.
#include "DisplayOptions.h"
#include "DocTemplate.h"
#include "WinApp.h"

// How the document template makes the document and the view of a window.
struct DocumentClasses {
  CMultiDocTemplate::DocumentFactory document;
  CMultiDocTemplate::ViewFactory view;
};
DocumentClasses ZynViewerDocumentClasses();

class CMainFrame;

class CZynViewerApp : public CWinApp {
 public:
  // Names the application, sets its icon and registers the file types.
  explicit CZynViewerApp(DocumentClasses classes = ZynViewerDocumentClasses());
  ~CZynViewerApp() override;

  // Settings, document template, main frame, then the command line. FALSE ends the program.
  BOOL InitInstance() override;

  // Reads the eight display settings of group "Options" (defaults where missing or out of range).
  void LoadOptions();
  // Writes the eight display settings.
  void SaveOptions();
  // Registers the program as the desktop's handler of .stl and .zyn files; results are ignored.
  static void RegisterFileTypes();

  DisplayOptions& Options() { return m_options; }
  const DisplayOptions& Options() const { return m_options; }

  void OnFileOpen();
  void OnAppAbout();

 private:
  // Shows the main window maximized and waits (briefly) until it is on the screen.
  static void ShowPlaced(CMainFrame& mainFrame);

  DisplayOptions m_options;
  DocumentClasses m_classes;
};

// The application object (null before it is made and after it is gone).
CZynViewerApp* ZynViewerApp();

// Texts the application shows.
extern const char* const kViewerTitle;            // "Zyn Viewer 1.0"
extern const char* const kOpenFileFilter;
extern const char* const kOpenFileTitle;
