#include "DocTemplate.h"

#include <QPointer>
#include <algorithm>

#include "Document.h"
#include "MdiChildWnd.h"
#include "MdiFrameWnd.h"
#include "MessageBox.h"
#include "Resources.h"
#include "View.h"
#include "WaitCursor.h"
#include "WinApp.h"

namespace {

// Destroys the new window of a document that failed to open.
void DiscardFrame(CMDIChildWnd* frame, const QPointer<CMDIChildWnd>& previouslyActive) {
  frame->DestroyWindow();  // takes the document with it
  // The MDI area counts a window added to it as the most recently active one, even while hidden;
  // when it goes, the area activates the next window in creation order (the first document), so
  // the next command would act on a document the user did not pick. The one active before the
  // failed open comes back to the front instead.
  if (previouslyActive && previouslyActive->IsOpenFrame()) previouslyActive->MDIActivate();
}

}  // namespace

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                                     ViewFactory view)
    : m_nIDResource(resourceId),
      m_createDocument(std::move(document)),
      m_createFrame(std::move(frame)),
      m_createView(std::move(view)) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  while (!m_docList.empty()) {
    CDocument* document = m_docList.back();
    document->m_bAutoDelete = TRUE;
    document->OnCloseDocument();
    if (!m_docList.empty() && m_docList.back() == document) delete document;  // it had no view
  }
}

BOOL CMultiDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  const char* strings = res::FindString(m_nIDResource);
  text.Empty();
  if (!strings) return FALSE;
  const CString all(strings);
  int start = 0;
  for (int i = 0; i < index; ++i) {
    start = all.Find('\n', start);
    if (start < 0) return FALSE;
    ++start;
  }
  const int end = all.Find('\n', start);
  text = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
  return !text.IsEmpty();
}

CDocument* CMultiDocTemplate::CreateNewDocument() {
  CDocument* document = m_createDocument ? m_createDocument() : nullptr;
  if (document) AddDocument(document);
  return document;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document, CMDIChildWnd*) {
  CMDIFrameWnd* mainFrame = AfxGetMainWnd();
  if (!mainFrame || !document || !m_createView) return nullptr;
  CMDIChildWnd* frame = m_createFrame ? m_createFrame() : new CMDIChildWnd;
  CView* view = frame ? m_createView() : nullptr;
  CREATESTRUCT cs;
  if (!frame || !view || !frame->PreCreateWindow(cs) || !frame->Create(mainFrame, cs, view)) {
    delete view;
    delete frame;
    return nullptr;
  }
  frame->setWindowIcon(res::LoadIcon(m_nIDResource));
  document->AddView(view);
  return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd* frame, CDocument* document, BOOL makeVisible) {
  if (frame) frame->InitialUpdateFrame(makeVisible);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document) {
  CString name;
  if (!GetDocString(name, docName)) name = "Untitled";
  CString title;
  title.Format("%s%u", name.GetString(), m_nUntitledCount + 1);
  document->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const CString& path, BOOL makeVisible) {
  CMDIFrameWnd* mainFrame = AfxGetMainWnd();
  const QPointer<CMDIChildWnd> previouslyActive = mainFrame ? mainFrame->MDIGetActive() : nullptr;
  CDocument* document = CreateNewDocument();
  if (!document) {
    AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  // The document must survive its frame's creation even if that fails half-way.
  const BOOL autoDelete = document->m_bAutoDelete;
  document->m_bAutoDelete = FALSE;
  CMDIChildWnd* frame = CreateNewFrame(document, nullptr);
  document->m_bAutoDelete = autoDelete;
  if (!frame) {
    AfxMessageBox("Failed to create the document's window.", MB_OK | MB_ICONEXCLAMATION);
    delete document;
    return nullptr;
  }
  if (path.IsEmpty()) {
    SetDefaultTitle(document);
    if (!document->OnNewDocument()) {
      DiscardFrame(frame, previouslyActive);
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    CWaitCursor wait;
    if (!document->OnOpenDocument(path)) {
      DiscardFrame(frame, previouslyActive);
      return nullptr;
    }
    document->SetPathName(path);
  }
  InitialUpdateFrame(frame, document, makeVisible);
  return document;
}

void CMultiDocTemplate::AddDocument(CDocument* document) {
  if (std::find(m_docList.begin(), m_docList.end(), document) != m_docList.end()) return;
  m_docList.push_back(document);
  document->m_pDocTemplate = this;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document) {
  const auto found = std::find(m_docList.begin(), m_docList.end(), document);
  if (found == m_docList.end()) return;
  m_docList.erase(found);
  document->m_pDocTemplate = nullptr;
}

BOOL CMultiDocTemplate::SaveAllModified() {
  const std::vector<CDocument*> documents = m_docList;
  for (CDocument* document : documents)
    if (!document->SaveModified()) return FALSE;
  return TRUE;
}

void CMultiDocTemplate::CloseAllDocuments(BOOL) {
  while (!m_docList.empty()) {
    CDocument* document = m_docList.front();
    document->OnCloseDocument();
    if (!m_docList.empty() && m_docList.front() == document) {  // not auto-deleting
      RemoveDocument(document);
    }
  }
}
