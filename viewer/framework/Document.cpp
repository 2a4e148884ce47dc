#include "Document.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "AfxIds.h"
#include "DocTemplate.h"
#include "MdiChildWnd.h"
#include "MessageBox.h"
#include "View.h"
#include "WinApp.h"

const char* const kMailerMissingText =
    "The document could not be sent: xdg-email, which starts the mail program, is not installed.";
const char* const kNoMailProgramText = "The document could not be sent: no mail program is set up.";

namespace {

QString ToQString(const CString& text) { return QString::fromUtf8(text); }

CString OpenFailureText(const QString& path, const QFile& file) {
  const QFileInfo info(path);
  QString reason;
  if (!info.exists()) reason = QStringLiteral("The file does not exist.");
  else if (info.isDir()) reason = QStringLiteral("It is a folder, not a file.");
  else if (!info.isReadable()) reason = QStringLiteral("Access to the file was denied.");
  else reason = QStringLiteral("The file cannot be opened: %1.").arg(file.errorString());
  return CString(QStringLiteral("%1\n%2").arg(path, reason).toUtf8().constData());
}

}  // namespace

CDocument::CDocument() {
  MapCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
}

CDocument::~CDocument() {
  // Views still attached (a document deleted directly) must not point here any more.
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const CString& path) {
  const QString qpath = ToQString(path);
  QFile file(qpath);
  if (QFileInfo(qpath).isDir() || !file.open(QIODevice::ReadOnly)) {
    AfxMessageBox(OpenFailureText(qpath, file), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  file.close();
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const CString&) { return FALSE; }

std::vector<CMDIChildWnd*> CDocument::Frames() const {
  std::vector<CMDIChildWnd*> frames;
  for (CView* view : m_viewList) {
    CMDIChildWnd* frame = view->GetParentFrame();
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  return frames;
}

void CDocument::OnCloseDocument() {
  // The frames go first; the document must outlive them, whatever m_bAutoDelete says.
  const BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!m_viewList.empty()) {
    CView* view = m_viewList.front();
    if (CMDIChildWnd* frame = view->GetParentFrame()) frame->DestroyWindow();
    else delete view;
    if (!m_viewList.empty() && m_viewList.front() == view) RemoveView(view);  // a view outside its frame
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  CString prompt;
  prompt.Format("Save changes to %s?", name.GetString());
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      if (!m_strPathName.IsEmpty()) return OnSaveDocument(m_strPathName);
      OnCmdMsg(ID_FILE_SAVE_AS, nullptr);
      return !IsModified();
    case IDNO: return TRUE;
    default: return FALSE;
  }
}

BOOL CDocument::CanCloseFrame(CMDIChildWnd* frame) {
  for (CMDIChildWnd* other : Frames())
    if (other != frame) return TRUE;
  return SaveModified();
}

void CDocument::SetPathName(const CString& path, BOOL addToMRU) {
  const QString absolute = QFileInfo(ToQString(path)).absoluteFilePath();
  m_strPathName = CString(absolute.toUtf8().constData());
  SetTitle(CString(QFileInfo(absolute).fileName().toUtf8().constData()));
  if (addToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(const CString& title) {
  m_strTitle = title;
  UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, long hint, void* hintObject) {
  const std::vector<CView*> views = m_viewList;
  for (CView* view : views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

void CDocument::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
  UpdateFrameCounts();
}

void CDocument::RemoveView(CView* view) {
  const auto found = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (found == m_viewList.end()) return;
  m_viewList.erase(found);
  view->m_pDocument = nullptr;
  UpdateFrameCounts();
  if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

void CDocument::UpdateFrameCounts() {
  const std::vector<CMDIChildWnd*> frames = Frames();
  const bool numbered = frames.size() > 1;
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i]->m_nWindow = numbered ? static_cast<int>(i) + 1 : 0;
    frames[i]->OnUpdateFrameTitle();
  }
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSendMail() {
  if (m_strPathName.IsEmpty()) return;
  const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (mailer.isEmpty()) {
    AfxMessageBox(kMailerMissingText, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // xdg-email hands the mail to the desktop's mail program and ends, or runs that program until the
  // user is done with it: it is not waited for, and it may outlive the document and the viewer
  // (the process object is then never destroyed, so the mail program is not killed). It fails
  // when no mail program is set up.
  auto* process = new QProcess;
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(process, &QProcess::errorOccurred, [process](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    AfxMessageBox(kMailerMissingText, MB_OK | MB_ICONEXCLAMATION);
  });
  QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                   [process](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (status != QProcess::NormalExit || exitCode != 0)
                       AfxMessageBox(kNoMailProgramText, MB_OK | MB_ICONEXCLAMATION);
                   });
  process->start(mailer, {QStringLiteral("--attach"), ToQString(m_strPathName)}, QIODevice::ReadOnly);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* ui) {
  // Enabled even without a mail program, so that choosing it says what is missing.
  ui->Enable(!m_strPathName.IsEmpty());
}
