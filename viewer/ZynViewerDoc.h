#pragma once
// CZynViewerDoc: the meshes of one STL or Zyn file, their display objects and the document's own
// copy of the display settings. Opens and saves through the exchange library; every failure is
// reported in a message box.
#include <vtkSmartPointer.h>

#include <vector>

#include "Document.h"
#include "DisplayOptions.h"
#include "MeshActor.h"
#include "opennurbs_array.h"
#include "opennurbs_mesh.h"

class vtkPolyData;

class CZynViewerDoc : public CDocument {
 public:
  // Copies the application's display settings, its transparency (a list position 0 to 10) as
  // ten times as many percent.
  CZynViewerDoc();
  ~CZynViewerDoc() override;

  // A file that cannot be read, or an STL file without facets, is reported and gives FALSE; an STL
  // file cut short opens with a warning.
  BOOL OnOpenDocument(const CString& path) override;
  BOOL OnSaveDocument(const CString& path) override;
  // Save As (57604): asks for the path, then OnSaveDocument.
  void OnFileSaveAs();
  // A file that opened cut short does not enter the recent-file list.
  void SetPathName(const CString& path, BOOL addToMRU = TRUE) override;

  // Copies model mode, transparency and colours into every display object and applies them.
  void ApplyDisplayOptions();
  void ClearMeshActors();
  // One display object per mesh that converts; the others are skipped without a message.
  void BuildMeshActors();
  // The same on surface data built already (CModelPreload::SurfacesOf), one per mesh; other than
  // one per mesh, it is built here.
  void BuildMeshActors(std::vector<vtkSmartPointer<vtkPolyData>> surfaces);

  DisplayOptions& Options() { return m_options; }
  const DisplayOptions& Options() const { return m_options; }
  const CMeshActorList& MeshActors() const { return m_meshActors; }
  const ON_ClassArray<ON_Mesh>& Meshes() const { return m_meshes; }

 private:
  ON_ClassArray<ON_Mesh> m_meshes;
  CMeshActorList m_meshActors;
  DisplayOptions m_options;  // transparency in percent
  bool m_wholeFile = true;   // false while the meshes are those of a file cut short
};

// The text after the last "." of the path, lower-cased; the whole path when it has no ".".
CString FileTypeOf(const CString& path);

// Texts of the document.
extern const char* const kSaveFileFilter;
extern const char* const kSaveFileTitle;
