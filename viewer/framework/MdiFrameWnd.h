#pragma once
// CMDIFrameWnd: the main window of a multiple-document program. It holds the MDI area with the
// document windows, builds the menu bar from the menu resources (the frame's own while no
// document window is open, the active document template's otherwise), turns every command id
// into one QAction shared by menus, toolbar and keyboard accelerators, and routes commands: the
// active child frame (its view, then document, then the frame), then this frame, then the
// application.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <vector>

#include "CmdTarget.h"
#include "MdiChildWnd.h"
#include "Resources.h"

class QAction;
class QMdiArea;
class QMenu;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  // Creates the window from the resources of the id: title string, menu, accelerators and icon;
  // then PreCreateWindow and OnCreate. FALSE when OnCreate fails.
  BOOL LoadFrame(UINT resourceId);

  QMdiArea* GetMdiClient() const { return m_mdiArea; }
  // The active document window (the last active one while another top-level window has focus).
  CMDIChildWnd* MDIGetActive() const;
  // Open document windows, in creation order.
  std::vector<CMDIChildWnd*> GetChildFrames() const;

  // Runs the command along the routing chain when its state allows; FALSE when nobody runs it.
  BOOL SendCommand(UINT id);
  // Asks every command's state along the routing chain and applies it to its action.
  void UpdateCommandUI();
  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

  // The action of a command id (made on first use).
  QAction* CommandAction(UINT id);
  QAction* FindCommandAction(UINT id) const;
  // The menu resource on the menu bar now.
  UINT GetMenuResourceId() const { return m_currentMenu; }

  // Document windows were opened, closed or activated: menu, title and command states follow.
  void OnChildFramesChanged();
  // "Title - Document" while a document window is active (FWS_ADDTOTITLE), else "Title".
  virtual void OnUpdateFrameTitle();
  // Accepts files dropped from the desktop; each is opened as a document.
  void DragAcceptFiles(BOOL accept = TRUE) { setAcceptDrops(accept != FALSE); }

  // Commands of the framework's frame.
  void OnWindowNew();
  // The document windows one below and right of another, each as large as that leaves room for.
  void OnWindowCascade();
  void OnWindowArrange();
  void OnBarCheck(UINT id);
  void OnUpdateControlBarMenu(CCmdUI* ui);

 protected:
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Creates the bars; -1 ends the creation.
  virtual int OnCreate() { return 0; }

  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  UINT m_nIDResource = 0;

 private:
  void ShowMenu(UINT menuId);
  std::vector<QMenu*> BuildMenu(const MenuResource& menu);
  QMenu* BuildPopup(const MenuEntry& entry, QWidget* parent);
  void AddRecentFileEntries(QMenu* menu);
  void UpdatePopup(QMenu* menu);
  void UpdateAction(UINT id, QAction* action);

  QMdiArea* m_mdiArea;
  CString m_strTitle;
  bool m_bAddToTitle = false;
  bool m_bDestroying = false;
  UINT m_currentMenu = 0;
  std::map<UINT, QAction*> m_actions;
  std::map<UINT, std::vector<QMenu*>> m_menus;  // menu-bar pop-ups of each menu resource
  QPointer<QWidget> m_activeView;  // the view told last that it is active
  QTimer m_idleTimer;  // keeps toolbar and accelerator states current, as MFC's idle updates
};
