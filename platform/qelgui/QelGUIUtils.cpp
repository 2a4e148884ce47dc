#include "QelGUIUtils.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ParentWindow.h"

namespace {

QString IdName(int id) { return QStringLiteral("id%1").arg(id); }

// Width a dialog needs for its whole title in the title bar: the text in bold (as window managers
// commonly draw titles) and room for the window's icon and buttons at either end.
int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  const int buttonRoom = 4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  return QFontMetrics(font).horizontalAdvance(title) + buttonRoom;
}

QDialog* NewDialog(const QString& title, HWND* parent) {
  auto* dialog = new QDialog(mfc::ResolveParentWindow(parent, mfc::ParentFallback::None));
  dialog->setWindowTitle(title);
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
  dialog->setWindowModality(Qt::ApplicationModal);
  return dialog;
}

// OK (id 1) and, when wanted, Cancel (id 2), wired to accept and reject.
QDialogButtonBox* AddButtons(QDialog* dialog, bool withCancel) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(IdName(IDOK));
  ok->setDefault(true);
  if (withCancel) buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(IdName(IDCANCEL));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

void QelGUIUtils::About(const CString& title, HWND* parent) {
  if (!mfc::GuiAvailable()) return;
  const QString text = QString::fromUtf8(title);
  QDialog* dialog = NewDialog(QObject::tr("About %1").arg(text), parent);

  auto* icon = new QLabel(dialog);
  icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  auto* name = new QLabel(text, dialog);
  name->setObjectName(IdName(IDC_ABOUT_TITLE));
  name->setTextFormat(Qt::PlainText);
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  name->setFont(bold);
  auto* version = new QLabel(QObject::tr("Built with Qt %1").arg(QString::fromLatin1(qVersion())), dialog);
  version->setObjectName(IdName(IDC_ABOUT_VERSION));

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(version);
  texts->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(top);
  layout->addWidget(AddButtons(dialog, false));
  layout->addStrut(TitleBarWidth(dialog->windowTitle()));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  QPointer<QDialog> guard(dialog);  // the owner may go away while the box is up
  dialog->exec();
  delete guard.data();
}

int QelGUIUtils::Password(const CString& caption, const CString& prompt, CString& password, HWND* parent) {
  if (!mfc::GuiAvailable()) return 0;
  QDialog* dialog = NewDialog(QString::fromUtf8(caption), parent);
  auto* label = new QLabel(QString::fromUtf8(prompt), dialog);
  label->setObjectName(IdName(IDC_PROMPT));
  label->setTextFormat(Qt::PlainText);
  auto* edit = new QLineEdit(QString::fromUtf8(password), dialog);
  edit->setObjectName(IdName(IDC_PASSWORD));
  edit->setEchoMode(QLineEdit::Password);
  edit->setMinimumWidth(320);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(AddButtons(dialog, true));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  edit->setFocus();

  QPointer<QDialog> guard(dialog);  // the owner may go away while the prompt is up
  const bool accepted = dialog->exec() == QDialog::Accepted && guard;
  if (accepted) password = CString(edit->text().toUtf8().constData());
  delete guard.data();
  return accepted ? 1 : 0;
}
