#pragma once
// CDocument: the data of one open file, shown by one or more views (each in its own child frame).
// It lives from its template's OpenDocumentFile to the removal of its last view, when it deletes
// itself (m_bAutoDelete).
#include <vector>

#include "CString.h"
#include "CmdTarget.h"

class CMDIChildWnd;
class CMultiDocTemplate;
class CView;

// Texts of the Send command's failures.
extern const char* const kMailerMissingText;
extern const char* const kNoMailProgramText;

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  // An empty document: DeleteContents, no path, not modified.
  virtual BOOL OnNewDocument();
  // Opens the file for reading to check that it can be read (nothing is read); a file that cannot
  // be opened is reported in a message box and gives FALSE. Then DeleteContents, not modified.
  virtual BOOL OnOpenDocument(const CString& path);
  // Saving is the derived document's; this one cannot save and gives FALSE.
  virtual BOOL OnSaveDocument(const CString& path);
  // Closes every window of the document, then deletes it (when m_bAutoDelete).
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // Asks whether to save a modified document: TRUE to go on closing, FALSE to stay.
  virtual BOOL SaveModified();
  // TRUE when the frame may close: asks SaveModified when it is the document's last frame.
  virtual BOOL CanCloseFrame(CMDIChildWnd* frame);

  // The full path; the title becomes the file name and, when addToMRU, the path enters the
  // application's recent-file list.
  virtual void SetPathName(const CString& path, BOOL addToMRU = TRUE);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetTitle(const CString& title);
  const CString& GetTitle() const { return m_strTitle; }
  BOOL IsModified() const { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  // Calls OnUpdate of every view but sender.
  void UpdateAllViews(CView* sender, long hint = 0, void* hintObject = nullptr);
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  // Numbers the frames of a document shown in several windows (title "name:1", "name:2").
  void UpdateFrameCounts();

  // Commands of the framework's document.
  void OnFileClose();
  // Mails the document's file unchanged from disk (xdg-email, started without a shell); says so in
  // a message box when xdg-email is missing or fails (no mail program set up).
  void OnFileSendMail();
  void OnUpdateFileSendMail(CCmdUI* ui);

  BOOL m_bAutoDelete = TRUE;

 private:
  friend class CMultiDocTemplate;
  std::vector<CMDIChildWnd*> Frames() const;

  CMultiDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_viewList;
  CString m_strPathName;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
};
