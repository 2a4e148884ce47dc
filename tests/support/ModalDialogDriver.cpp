#include "ModalDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {
constexpr int kPollMs = 10;
constexpr int kMaxPollsOpen = 500;  // 5 s for a dialog to close after its action
}  // namespace

ModalDialogDriver::ModalDialogDriver() {
  m_timer.setInterval(kPollMs);
  QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
  m_timer.start();
}

ModalDialogDriver::~ModalDialogDriver() { m_timer.stop(); }

void ModalDialogDriver::Then(Action action) { m_actions.push_back(std::move(action)); }

void ModalDialogDriver::Poll() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!dialog) return;
  if (std::find(m_actionRunningOn.begin(), m_actionRunningOn.end(), dialog) != m_actionRunningOn.end()) return;
  if (dialog == m_current) {
    if (++m_pollsOnCurrent > kMaxPollsOpen) {
      m_failures += "a dialog stayed open after its action: " + dialog->windowTitle().toStdString() + "\n";
      dialog->reject();
    }
    return;
  }
  m_current = dialog;
  m_pollsOnCurrent = 0;
  if (m_actions.empty()) {
    m_failures += "an unexpected dialog opened: " + dialog->windowTitle().toStdString() + "\n";
    dialog->reject();
    return;
  }
  Action action = std::move(m_actions.front());
  m_actions.pop_front();
  ++m_handled;
  // Run the action from its own timer event: an action that opens another modal window (a message
  // box over the dialog) must not block this poll timer.
  QPointer<QDialog> target(dialog);
  QTimer::singleShot(0, dialog, [this, target, action = std::move(action)] {
    if (!target) return;
    m_actionRunningOn.push_back(target.data());
    action(*target);
    m_actionRunningOn.pop_back();
  });
}

bool ClickButton(QWidget& dialog, int id) {
  auto* button = Control<QAbstractButton>(dialog, id);
  if (!button) return false;
  button->click();
  return true;
}

QString ControlText(QWidget& dialog, int id) {
  QWidget* control = Control<QWidget>(dialog, id);
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return QString();
}

void SetEditText(QWidget& dialog, int id, const QString& text) {
  if (auto* edit = Control<QLineEdit>(dialog, id)) edit->setText(text);
}
