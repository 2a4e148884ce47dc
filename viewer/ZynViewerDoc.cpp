/*
 * Reads an STL or Zyn file into meshes, makes a display object for each mesh that has surface
 * data, and writes the meshes back in either format. Opening picks the reader by extension or
 * takes over a model read beforehand, judges the result, then builds the display objects and tells
 * the views. The display objects refer to the document's meshes, so they are cleared before a
 * rebuild and again when the document goes.
 */
#include "ZynViewerDoc.h"

#include <vtkPolyData.h>

#include "AfxIds.h"
#include "BenchmarkProbe.h"
#include "FileDialog.h"
#include "MdiFrameWnd.h"
#include "ModelPreload.h"
#include "MessageBox.h"
#include "QelGUIUtils.h"
#include "StlOpenReport.h"
#include "WaitCursor.h"
#include "WyrSTL.h"
#include "WyrZyn.h"
#include "ZynViewer.h"

const char* const kSaveFileFilter =
    "All Supported Files (*.zyn, *.stl)|*.zyn;*.stl|"
    "Zyn Files (*.zyn)|*.zyn|"
    "Stereolithography Files (*.stl)|*.stl|"
    "|";
const char* const kSaveFileTitle = "Select file to save";

namespace {

const char* const kUnsupportedExtension = "Unsupported file extension: %s";
const char* const kPasswordCaption = "Zyn Password";
const char* const kPasswordPrompt = "Password for %s";
constexpr int kBinaryStl = 1;

// The document's message box: owned by the main window, warning icon, OK.
void ShowMessage(const CString& text) {
  mfc::MessageBox(AfxGetMainWnd(), text, kViewerTitle, MB_OK | MB_ICONWARNING);
}

void ShowUnsupported(const CString& type) {
  CString text;
  text.Format(kUnsupportedExtension, type.GetString());
  ShowMessage(text);
}

}  // namespace

// Decides which reader or writer is used: "part.v2.STL" gives "stl". A name without a dot comes
// back whole, so a file called just "stl" counts as STL.
CString FileTypeOf(const CString& path) {
  const int dot = path.ReverseFind('.');
  CString type = dot < 0 ? path : path.Mid(dot + 1);
  return type.MakeLower();
}

CZynViewerDoc::CZynViewerDoc() {
  if (const CZynViewerApp* app = ZynViewerApp()) m_options = app->Options();
  // Step 3 becomes 30, the unit the view's transparency commands write and compare with. The
  // application's copy stays in steps, which is what its SaveOptions stores.
  m_options.transparency = static_cast<int16_t>(m_options.transparency * 10);
  MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
  MapCommand(ID_FILE_SEND_MAIL, [this] { OnFileSendMail(); });
  MapUpdate(ID_FILE_SEND_MAIL, [this](CCmdUI* ui) { OnUpdateFileSendMail(ui); });
}

CZynViewerDoc::~CZynViewerDoc() { ClearMeshActors(); }

BOOL CZynViewerDoc::OnOpenDocument(const CString& path) {
  // The file named on the command line may have been read while the program started.
  std::unique_ptr<PreloadedModel> preloaded = CModelPreload::Take(path);
  if (!CDocument::OnOpenDocument(path)) return FALSE;
  CWaitCursor wait;
  bench::MarkStage("open");
  const CString type = FileTypeOf(path);
  int converted = 0;
  CString error;
  WyrSTLFacetCounts counts;
  std::vector<vtkSmartPointer<vtkPolyData>> surfaces;
  // Preloaded data serves STL files alone; for another type it is dropped on return and the file
  // is read here.
  if (type == "stl" && preloaded) {
    converted = preloaded->converted;
    error = preloaded->error;
    counts = preloaded->counts;
    m_meshes = std::move(preloaded->meshes);
    surfaces = std::move(preloaded->surfaces);
  } else if (type == "stl") {
    converted = WyrSTL::STLToMesh(path, m_meshes, counts);
    if (!converted) error = WyrSTL::GetError();
  } else if (type == "zyn") {
    // The library asks for the password itself when the file needs one.
    converted = WyrZyn::ZynToMesh(path, m_meshes, "", 1, nullptr);
    if (!converted) error = WyrZyn::GetError();
  } else {
    ShowUnsupported(type);
    return FALSE;
  }
  if (!converted) {
    ShowMessage(error);
    return FALSE;
  }
  if (type == "stl") {
    // Message and verdict are separate: a report may warn and still let the file open, so the
    // message is shown before the verdict is looked at.
    const StlOpenReport report = ReportStlOpen(counts, m_meshes.Count());
    if (!report.message.IsEmpty()) ShowMessage(report.message);
    if (!report.opens) return FALSE;
    m_wholeFile = report.whole;
  }
  bench::MarkStage("read");
  BuildMeshActors(std::move(surfaces));
  bench::MarkStage("display-objects");
  UpdateAllViews(nullptr);
  return TRUE;
}

BOOL CZynViewerDoc::OnSaveDocument(const CString& path) {
  const CString type = FileTypeOf(path);
  int saved = 0;
  CString error;
  if (type == "stl") {
    int stlType = kBinaryStl;
    // A false answer here, as from the password prompt below, ends the save without a message and
    // before anything is written.
    if (!WyrSTL::GetSTLExportOptions(stlType, nullptr)) return FALSE;
    CWaitCursor wait;
    saved = WyrSTL::MeshToSTL(m_meshes, path, stlType);
    if (!saved) error = WyrSTL::GetError();
  } else if (type == "zyn") {
    CString prompt;
    prompt.Format(kPasswordPrompt, path.GetString());
    CString password;
    if (!QelGUIUtils::Password(kPasswordCaption, prompt, password, nullptr)) return FALSE;
    CWaitCursor wait;
    saved = WyrZyn::MeshToZyn(m_meshes, path, password);
    if (!saved) error = WyrZyn::GetError();
  } else {
    ShowUnsupported(type);
    return FALSE;
  }
  if (!saved) {
    ShowMessage(error);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  m_wholeFile = true;  // the file written holds every mesh
  // Has to follow the line above: SetPathName masks its recent-list flag with m_wholeFile, so the
  // saved file would otherwise be kept out of the list.
  SetPathName(path);
  return TRUE;
}

void CZynViewerDoc::OnFileSaveAs() {
  const CString& current = GetPathName();
  const int dot = current.ReverseFind('.');
  // The dialog is offered the path without its extension, "/tmp/part.stl" as "/tmp/part", and an
  // empty name when the path has no dot.
  const CString initialName = dot < 0 ? CString() : current.Left(dot);
  CFileDialog dialog(FALSE, "zyn", initialName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSaveFileFilter,
                     AfxGetMainWnd());
  dialog.m_ofn.lpstrTitle = kSaveFileTitle;
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  if (OnSaveDocument(path)) SetPathName(path);
}

void CZynViewerDoc::SetPathName(const CString& path, BOOL addToMRU) {
  CDocument::SetPathName(path, addToMRU && m_wholeFile);
}

// Projection and background colour are left out because they belong to the camera and the
// renderer; the view sets those itself.
void CZynViewerDoc::ApplyDisplayOptions() {
  for (const auto& actor : m_meshActors) {
    actor->m_modelMode = m_options.model;
    actor->m_transparency = m_options.transparency;
    actor->m_frontFaceColor = m_options.frontFaceColor;
    actor->m_backFaceColor = m_options.backFaceColor;
    actor->m_edgeColor = m_options.edgeColor;
    actor->m_lightColor = m_options.lightColor;
    actor->ApplyProperties();
  }
}

void CZynViewerDoc::ClearMeshActors() { m_meshActors.clear(); }

void CZynViewerDoc::BuildMeshActors() { BuildMeshActors({}); }

void CZynViewerDoc::BuildMeshActors(std::vector<vtkSmartPointer<vtkPolyData>> surfaces) {
  ClearMeshActors();
  // Also the normal way in for files that were not preloaded: their list is empty and does not
  // match the mesh count.
  if (surfaces.size() != static_cast<size_t>(m_meshes.Count())) surfaces = CModelPreload::SurfacesOf(m_meshes);
  for (int i = 0; i < m_meshes.Count(); ++i) {
    vtkPolyData* data = surfaces[static_cast<size_t>(i)];
    // Skipping shifts the positions: if the second of three meshes has no surface, display object
    // 1 belongs to mesh 2. Do not use one index for both lists.
    if (!data) continue;
    auto actor = std::make_unique<CMeshActor>(data);
    // All edges stay every facet's own. The meshes stay unchanged for the document's life and
    // outlive the display objects.
    actor->DrawAllEdgesOf(m_meshes[i]);
    if (m_options.model == ModelSolidFeatures) actor->StartFeatureEdges();
    m_meshActors.push_back(std::move(actor));
  }
  ApplyDisplayOptions();
}
