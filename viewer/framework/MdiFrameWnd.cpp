#include "MdiFrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "AfxIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MdiCascade.h"
#include "MessageBox.h"
#include "RecentFileList.h"
#include "View.h"
#include "WinApp.h"

namespace {

constexpr int kIdleUpdateMs = 250;
constexpr int kMaxWindowListEntries = 9;
const char* const kWindowMenuProperty = "zynWindowMenu";

QString MenuText(const char* text) { return QString::fromUtf8(text ? text : ""); }

bool HasLocalFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this)) {
  setCentralWidget(m_mdiArea);
  m_mdiArea->setObjectName(QStringLiteral("mdiClient"));
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { OnChildFramesChanged(); });

  MapCommand(ID_WINDOW_NEW, [this] { OnWindowNew(); });
  MapCommand(ID_WINDOW_ARRANGE, [this] { OnWindowArrange(); });
  MapCommand(ID_WINDOW_CASCADE, [this] { OnWindowCascade(); });
  MapCommand(ID_WINDOW_TILE_HORZ, [this] { m_mdiArea->tileSubWindows(); });
  MapUpdateRange(ID_WINDOW_NEW, ID_WINDOW_TILE_HORZ, [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
  MapCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kMaxWindowListEntries - 1, [this](UINT id) {
    const std::vector<CMDIChildWnd*> frames = GetChildFrames();
    const size_t index = id - AFX_IDM_FIRST_MDICHILD;
    if (index >= frames.size()) return;
    if (frames[index]->isMinimized()) frames[index]->showNormal();
    frames[index]->MDIActivate();
  });
  MapUpdateRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kMaxWindowListEntries - 1, [this](CCmdUI* ui) {
    const std::vector<CMDIChildWnd*> frames = GetChildFrames();
    const size_t index = ui->m_nID - AFX_IDM_FIRST_MDICHILD;
    ui->Show(index < frames.size());
    if (index >= frames.size()) return;
    CString text;
    text.Format("&%d %s", static_cast<int>(index) + 1, frames[index]->windowTitle().replace('&', "&&").toUtf8().constData());
    ui->SetText(text);
    ui->SetCheck(frames[index] == MDIGetActive());
    ui->Enable(TRUE);
  });
  MapCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](UINT id) { OnBarCheck(id); });
  MapUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { OnUpdateControlBarMenu(ui); });

  m_idleTimer.setInterval(kIdleUpdateMs);
  connect(&m_idleTimer, &QTimer::timeout, this, [this] { UpdateCommandUI(); });
}

CMDIFrameWnd::~CMDIFrameWnd() {
  m_bDestroying = true;
  m_idleTimer.stop();
  // Document windows go while this frame is whole: their views take the documents with them.
  for (QMdiSubWindow* window : m_mdiArea->subWindowList()) delete window;
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId) {
  m_nIDResource = resourceId;
  CREATESTRUCT cs;
  cs.style = FWS_ADDTOTITLE;
  if (!PreCreateWindow(cs)) return FALSE;
  m_bAddToTitle = (cs.style & FWS_ADDTOTITLE) != 0;
  m_strTitle = AfxCommandStringPart(resourceId, 0);
  setWindowIcon(res::LoadIcon(resourceId));
  if (const AcceleratorTable* accelerators = res::FindAccelerators(resourceId))
    for (const AcceleratorEntry& entry : *accelerators) CommandAction(entry.id)->setShortcut(QKeySequence(entry.key));
  ShowMenu(resourceId);
  if (OnCreate() == -1) return FALSE;
  if (cs.cx > 0 && cs.cy > 0) resize(cs.cx, cs.cy);
  if (cs.style & WS_MAXIMIZE) setWindowState(windowState() | Qt::WindowMaximized);
  OnUpdateFrameTitle();
  UpdateCommandUI();
  m_idleTimer.start();
  return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
  if (auto* current = dynamic_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow()); current && current->IsOpenFrame())
    return current;
  const QList<QMdiSubWindow*> history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(*it); frame && frame->IsOpenFrame()) return frame;
  return nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
  std::vector<CMDIChildWnd*> frames;
  for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(window); frame && frame->IsOpenFrame()) frames.push_back(frame);
  return frames;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
  if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, ui)) return TRUE;
  if (CCmdTarget::OnCmdMsg(id, ui)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, ui);
}

BOOL CMDIFrameWnd::SendCommand(UINT id) {
  CCmdUI probe(id);
  if (!OnCmdMsg(id, &probe) || !probe.m_bEnabled) return FALSE;
  QPointer<QMainWindow> self(this);
  const BOOL handled = OnCmdMsg(id, nullptr);
  if (self && !m_bDestroying) UpdateCommandUI();
  return handled;
}

void CMDIFrameWnd::UpdateAction(UINT id, QAction* action) {
  CCmdUI ui(id, action);
  if (!OnCmdMsg(id, &ui)) ui.Enable(FALSE);
  else if (!ui.m_bEnableChanged) ui.Enable(TRUE);
}

void CMDIFrameWnd::UpdateCommandUI() {
  if (m_bDestroying) return;
  const std::map<UINT, QAction*> actions = m_actions;  // handlers may add actions
  for (const auto& [id, action] : actions) UpdateAction(id, action);
}

QAction* CMDIFrameWnd::FindCommandAction(UINT id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

QAction* CMDIFrameWnd::CommandAction(UINT id) {
  if (QAction* existing = FindCommandAction(id)) return existing;
  auto* action = new QAction(this);
  action->setObjectName(QStringLiteral("id%1").arg(id));
  action->setData(id);
  action->setStatusTip(QString::fromUtf8(AfxCommandStringPart(id, 0)));
  const CString tip = AfxCommandStringPart(id, 1);
  if (!tip.IsEmpty()) action->setToolTip(QString::fromUtf8(tip));
  action->setEnabled(false);
  // Accelerators work whichever menu is on the bar: every command action belongs to the window.
  addAction(action);
  connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
  m_actions[id] = action;
  return action;
}

void CMDIFrameWnd::ShowMenu(UINT menuId) {
  if (menuId == m_currentMenu) return;
  auto built = m_menus.find(menuId);
  if (built == m_menus.end()) {
    const MenuResource* menu = res::FindMenu(menuId);
    if (!menu) return;
    built = m_menus.emplace(menuId, BuildMenu(*menu)).first;
  }
  menuBar()->clear();
  for (QMenu* popup : built->second) menuBar()->addMenu(popup);
  m_currentMenu = menuId;
}

std::vector<QMenu*> CMDIFrameWnd::BuildMenu(const MenuResource& menu) {
  std::vector<QMenu*> popups;
  for (const MenuEntry& entry : menu) popups.push_back(BuildPopup(entry, this));
  return popups;
}

QMenu* CMDIFrameWnd::BuildPopup(const MenuEntry& entry, QWidget* parent) {
  auto* menu = new QMenu(MenuText(entry.text), parent);
  bool windowMenu = false;
  for (const MenuEntry& item : entry.popup) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (item.IsPopup()) {
      menu->addMenu(BuildPopup(item, menu));
    } else if (item.id == ID_FILE_MRU_FILE1) {
      AddRecentFileEntries(menu);
    } else {
      QAction* action = CommandAction(item.id);
      if (action->text().isEmpty()) action->setText(MenuText(item.text));
      menu->addAction(action);
      windowMenu = windowMenu || item.id == ID_WINDOW_NEW;
    }
  }
  if (windowMenu) {
    // The open document windows follow the window commands.
    menu->setProperty(kWindowMenuProperty, true);
    menu->addSeparator()->setObjectName(QStringLiteral("windowListSeparator"));
    for (int i = 0; i < kMaxWindowListEntries; ++i) menu->addAction(CommandAction(AFX_IDM_FIRST_MDICHILD + i));
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdatePopup(menu); });
  return menu;
}

void CMDIFrameWnd::AddRecentFileEntries(QMenu* menu) {
  CWinApp* app = AfxGetApp();
  const int count = app && app->GetRecentFileList() ? app->GetRecentFileList()->GetSize() : 1;
  for (int i = 0; i < std::max(count, 1); ++i) {
    QAction* action = CommandAction(ID_FILE_MRU_FILE1 + i);
    if (action->text().isEmpty()) action->setText(QStringLiteral("Recent File"));
    menu->addAction(action);
  }
}

void CMDIFrameWnd::UpdatePopup(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->menu()) continue;
    if (action->isSeparator()) {
      if (action->objectName() == QLatin1String("windowListSeparator")) action->setVisible(!GetChildFrames().empty());
      continue;
    }
    bool isCommand = false;
    const UINT id = action->data().toUInt(&isCommand);
    if (isCommand) UpdateAction(id, action);
  }
}

void CMDIFrameWnd::OnChildFramesChanged() {
  if (m_bDestroying) return;
  CMDIChildWnd* active = MDIGetActive();
  CDocument* document = active ? active->GetActiveDocument() : nullptr;
  UINT menuId = m_nIDResource;
  if (document && document->GetDocTemplate() && res::FindMenu(document->GetDocTemplate()->GetResourceId()))
    menuId = document->GetDocTemplate()->GetResourceId();
  ShowMenu(menuId);

  CView* view = active ? active->GetActiveView() : nullptr;
  if (view != m_activeView.data()) {
    CView* previous = dynamic_cast<CView*>(m_activeView.data());
    m_activeView = view;
    if (previous) previous->OnActivateView(FALSE, view, previous);
    if (view) view->OnActivateView(TRUE, view, previous);
  }
  OnUpdateFrameTitle();
  UpdateCommandUI();
}

void CMDIFrameWnd::OnUpdateFrameTitle() {
  QString title = QString::fromUtf8(m_strTitle);
  CMDIChildWnd* active = MDIGetActive();
  if (m_bAddToTitle && active && active->GetActiveDocument()) title += QStringLiteral(" - ") + active->windowTitle();
  if (windowTitle() != title) setWindowTitle(title);
}

void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* active = MDIGetActive();
  CDocument* document = active ? active->GetActiveDocument() : nullptr;
  CMultiDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
  if (!docTemplate) return;
  CMDIChildWnd* frame = docTemplate->CreateNewFrame(document, active);
  if (!frame) {
    AfxMessageBox("Failed to create the document's window.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  docTemplate->InitialUpdateFrame(frame, document);
}

void CMDIFrameWnd::OnWindowCascade() {
  // The windows that are not minimized, the active one last: it ends on top and stays active.
  std::vector<CMDIChildWnd*> frames;
  for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder))
    if (auto* frame = dynamic_cast<CMDIChildWnd*>(window); frame && frame->IsOpenFrame() && !frame->isMinimized())
      frames.push_back(frame);
  if (frames.empty()) return;
  CMDIChildWnd* active = MDIGetActive();
  QStyle* style = frames.front()->style();
  const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frames.front()) +
                   style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frames.front());
  const std::vector<QRect> places =
      CascadeLayout(m_mdiArea->viewport()->size(), static_cast<int>(frames.size()), step);
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i]->isMaximized()) frames[i]->showNormal();
    frames[i]->setGeometry(places[i]);
    frames[i]->raise();
  }
  if (active) active->MDIActivate();
}

void CMDIFrameWnd::OnWindowArrange() {
  // Minimized windows in a row along the bottom of the area.
  int x = 0;
  const int bottom = m_mdiArea->viewport()->height();
  for (CMDIChildWnd* frame : GetChildFrames()) {
    if (!frame->isMinimized()) continue;
    frame->move(x, bottom - frame->height());
    x += frame->width();
  }
}

void CMDIFrameWnd::OnBarCheck(UINT id) {
  if (QWidget* bar = findChild<QWidget*>(QStringLiteral("id%1").arg(id))) bar->setVisible(!bar->isVisible());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  QWidget* bar = findChild<QWidget*>(QStringLiteral("id%1").arg(ui->m_nID));
  ui->Enable(bar != nullptr);
  ui->SetCheck(bar && bar->isVisibleTo(this) ? 1 : 0);
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
  CWinApp* app = AfxGetApp();
  if (!app || AfxGetMainWnd() != this) {
    QMainWindow::closeEvent(event);
    return;
  }
  if (!app->SaveAllModified()) {
    event->ignore();
    return;
  }
  app->CloseAllDocuments(FALSE);
  event->accept();
  app->OnMainFrameClosed();
}

void CMDIFrameWnd::dragEnterEvent(QDragEnterEvent* event) {
  if (HasLocalFile(event->mimeData())) event->acceptProposedAction();
}

void CMDIFrameWnd::dropEvent(QDropEvent* event) {
  CWinApp* app = AfxGetApp();
  if (!app || !HasLocalFile(event->mimeData())) return;
  event->acceptProposedAction();
  activateWindow();
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) app->OpenDocumentFile(CString(url.toLocalFile().toUtf8().constData()));
}
