#pragma once
// Drives the modal dialogs a test opens: the test queues what to do with each dialog, then calls
// the function that shows it. A timer finds QApplication::activeModalWidget(), runs the queued
// action on it (set controls, press buttons) and, when nothing is queued or the dialog is still
// open after its action, records a failure and rejects it so the test never hangs.
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;

class ModalDialogDriver {
 public:
  using Action = std::function<void(QDialog&)>;

  ModalDialogDriver();
  ~ModalDialogDriver();

  // Queues the action for the next modal dialog that opens.
  void Then(Action action);
  // Dialogs handled so far.
  int Handled() const { return m_handled; }
  // Failures seen (a dialog nobody expected, a dialog left open); empty when all went well.
  const std::string& Failures() const { return m_failures; }

 private:
  void Poll();

  QTimer m_timer;
  std::deque<Action> m_actions;
  QPointer<QDialog> m_current;
  int m_pollsOnCurrent = 0;
  // Dialogs whose action is running: one that is active again because a window its action opened
  // (a message box over it) has just closed is still that action's, not a new dialog.
  std::vector<const QDialog*> m_actionRunningOn;
  int m_handled = 0;
  std::string m_failures;
};

// Helpers for actions: controls are found by their "id<number>" object name.
template <class W>
W* Control(QWidget& dialog, int id) {
  return dialog.findChild<W*>(QStringLiteral("id%1").arg(id));
}
// Clicks the push button with the id (1 is OK, 2 is Cancel); false when there is none.
bool ClickButton(QWidget& dialog, int id);
// Text of a label, edit box or button with the id.
QString ControlText(QWidget& dialog, int id);
// Sets the text of an edit box with the id.
void SetEditText(QWidget& dialog, int id, const QString& text);
