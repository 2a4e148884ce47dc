#include "ZynViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <vtkObject.h>

#include "BenchmarkProbe.h"
#include "ChildFrame.h"
#include "FileDialog.h"
#include "MainFrame.h"
#include "QelFileTypeAccess.h"
#include "QelGUIUtils.h"
#include "QelShellCommand.h"
#include "Resource.h"
#include "Resources.h"

const char* const kViewerTitle = "Zyn Viewer 1.0";
const char* const kOpenFileFilter =
    "All Supported Files (*.zyn, *.stl)|*.zyn;*.stl|"
    "Zyn Files (*.zyn)|*.zyn|"
    "Stereolithography STL Files (*.stl)|*.stl|"
    "|";
const char* const kOpenFileTitle = "Select file to open";

namespace {

const char* const kOptionsSection = "Options";

// Settings keys and their limits; a value outside them reads as the default.
struct IntSetting {
  const char* key;
  int min, max;
};
const IntSetting kProjection{"Projection", ProjectionOrthographic, ProjectionPerspective};
const IntSetting kModel{"Model", ModelSolidFeatures, ModelPoints};
const IntSetting kTransparency{"Transparency", 0, kMaxTransparencyStep};
const char* const kFrontFaceColor = "Front Face Color";
const char* const kBackFaceColor = "Back Face Color";
const char* const kEdgeColor = "Edge Color";
const char* const kLightColor = "Light Color";
const char* const kBackgroundColor = "Background Color";

CZynViewerApp* g_viewerApp = nullptr;

struct FileType {
  const char* extension;
  const char* className;
  const char* description;
};
const FileType kFileTypes[] = {
    {"STL", "ZynViewer.STLModel", "Zyn Viewer STL Document"},
    {"ZYN", "ZynViewer.ZynDocument", "Zyn Viewer Zyn Document"},
};

}  // namespace

CZynViewerApp* ZynViewerApp() { return g_viewerApp; }

CZynViewerApp::CZynViewerApp(DocumentClasses classes)
    : CWinApp(AfxLoadString(AFX_IDS_APP_TITLE)), m_classes(std::move(classes)) {
  g_viewerApp = this;
  // VTK's warnings would go to a console the user never sees.
  vtkObject::GlobalWarningDisplayOff();
  QCoreApplication::setApplicationName(QString::fromUtf8(m_pszAppName));
  QApplication::setWindowIcon(res::LoadIcon(IDR_MAINFRAME));
  MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
  MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
  MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
  MapCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
  RegisterFileTypes();
}

CZynViewerApp::~CZynViewerApp() {
  if (g_viewerApp == this) g_viewerApp = nullptr;
}

void CZynViewerApp::RegisterFileTypes() {
  const QString module = QCoreApplication::applicationFilePath();
  const QByteArray openCommand = (qel::QuoteShellArgument(module) + QStringLiteral(" \"%1\"")).toUtf8();
  const QByteArray icon = (module + QStringLiteral(",0")).toUtf8();
  QelFileTypeAccess access;
  for (const FileType& type : kFileTypes) {
    access.SetExtension(type.extension);
    access.SetShellOpenCommand(openCommand.constData());
    access.SetDocumentShellOpenCommand(openCommand.constData());
    access.SetDocumentClassName(type.className);
    access.SetDocumentDescription(type.description);
    access.SetDocumentDefaultIcon(icon.constData());
    access.RegSetAllInfo();
  }
}

BOOL CZynViewerApp::InitInstance() {
  // There is no OLE to initialise here: the automation server does not exist on Linux.
  SetRegistryKey("Varnek");
  LoadStdProfileSettings(4);
  LoadOptions();

  AddDocTemplate(new CMultiDocTemplate(
      IDR_ZYNVIEWERTYPE, m_classes.document, [] { return new CChildFrame; }, m_classes.view));

  auto* mainFrame = new CMainFrame;
  SetMainWnd(mainFrame);
  if (!mainFrame->LoadFrame(IDR_MAINFRAME)) {
    m_nExitCode = 1;
    return FALSE;
  }
  mainFrame->DragAcceptFiles();
  bench::MarkStage("main-frame");

  CCommandLineInfo commandLine;
  ParseCommandLine(commandLine);
  // Without a file the program starts with no document.
  if (commandLine.m_nShellCommand == CCommandLineInfo::FileNew)
    commandLine.m_nShellCommand = CCommandLineInfo::FileNothing;
  // A file named on the command line opens in the window as the user gets it: the window is shown
  // first, and placed by the window manager while the file is still being read (on another
  // thread), so that the view draws its first frame once, at its final size, rather than once
  // hidden and again when the window is maximized.
  const bool openingFile = commandLine.m_nShellCommand == CCommandLineInfo::FileOpen;
  if (openingFile) ShowPlaced(*mainFrame);
  // The automation switches (/Embedding, /Automation, /Register, /Unregister) are accepted and
  // change nothing: there is no automation server to start or register.
  if (!ProcessShellCommand(commandLine)) return FALSE;

  bench::MarkStage("opened");
  if (!openingFile) mainFrame->showMaximized();
  bench::MarkStage("shown");
  return TRUE;
}

void CZynViewerApp::ShowPlaced(CMainFrame& mainFrame) {
  mainFrame.showMaximized();
  // Until the window is on the screen (input waits for the document); a window manager that never
  // shows it is not waited for long.
  constexpr int kLongestWaitMs = 1000;
  QElapsedTimer waited;
  waited.start();
  while (!(mainFrame.windowHandle() && mainFrame.windowHandle()->isExposed()) && waited.elapsed() < kLongestWaitMs)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

void CZynViewerApp::LoadOptions() {
  const DisplayOptions defaults;
  auto read = [this](const IntSetting& setting, int fallback) {
    const int value = GetProfileInt(kOptionsSection, setting.key, fallback);
    return value >= setting.min && value <= setting.max ? value : fallback;
  };
  auto readColor = [this](const char* key, uint32_t fallback) {
    return static_cast<uint32_t>(GetProfileInt(kOptionsSection, key, static_cast<int>(fallback)));
  };
  m_options.projection = static_cast<ProjectionMode>(read(kProjection, defaults.projection));
  m_options.model = static_cast<ModelDisplayMode>(read(kModel, defaults.model));
  m_options.transparency = static_cast<int16_t>(read(kTransparency, defaults.transparency));
  m_options.frontFaceColor = readColor(kFrontFaceColor, defaults.frontFaceColor);
  m_options.backFaceColor = readColor(kBackFaceColor, defaults.backFaceColor);
  m_options.edgeColor = readColor(kEdgeColor, defaults.edgeColor);
  m_options.lightColor = readColor(kLightColor, defaults.lightColor);
  m_options.backgroundColor = readColor(kBackgroundColor, defaults.backgroundColor);
}

void CZynViewerApp::SaveOptions() {
  WriteProfileInt(kOptionsSection, kProjection.key, m_options.projection);
  WriteProfileInt(kOptionsSection, kModel.key, m_options.model);
  WriteProfileInt(kOptionsSection, kTransparency.key, m_options.transparency);
  WriteProfileInt(kOptionsSection, kFrontFaceColor, static_cast<int>(m_options.frontFaceColor));
  WriteProfileInt(kOptionsSection, kBackFaceColor, static_cast<int>(m_options.backFaceColor));
  WriteProfileInt(kOptionsSection, kEdgeColor, static_cast<int>(m_options.edgeColor));
  WriteProfileInt(kOptionsSection, kLightColor, static_cast<int>(m_options.lightColor));
  WriteProfileInt(kOptionsSection, kBackgroundColor, static_cast<int>(m_options.backgroundColor));
}

void CZynViewerApp::OnFileOpen() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kOpenFileFilter, GetMainWnd());
  dialog.m_ofn.lpstrTitle = kOpenFileTitle;
  if (dialog.DoModal() != IDOK) return;
  OpenDocumentFile(dialog.GetPathName());
}

void CZynViewerApp::OnAppAbout() { QelGUIUtils::About(kViewerTitle, nullptr); }
