#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "ModalDialogDriver.h"
#include "ParentWindow.h"
#include "QelGUIUtils.h"

TEST(GuiUtilsTest, PasswordReturnsTheHiddenInputAfterOkAndKeepsItAfterCancel) {
  struct Case {
    int button;
    int expectedResult;
    const char* expectedPassword;
  } cases[] = {{IDOK, 1, "s3cr%t"}, {IDCANCEL, 0, "old"}};
  for (const Case& c : cases) {
    CString password("old");
    ModalDialogDriver driver;
    driver.Then([&c](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Zyn Password");
      EXPECT_EQ(ControlText(d, QelGUIUtils::IDC_PROMPT), "Password for /tmp/a b.zyn");
      auto* edit = Control<QLineEdit>(d, QelGUIUtils::IDC_PASSWORD);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
      EXPECT_EQ(edit->text(), "old");
      edit->setText("s3cr%t");
      ClickButton(d, c.button);
    });
    EXPECT_EQ(QelGUIUtils::Password("Zyn Password", "Password for /tmp/a b.zyn", password, nullptr),
              c.expectedResult);
    EXPECT_EQ(password, c.expectedPassword);
    EXPECT_EQ(driver.Handled(), 1);
    EXPECT_EQ(driver.Failures(), "");
  }
}

TEST(GuiUtilsTest, AboutShowsTheTitleModallyWithTheGivenOwner) {
  QWidget owner;
  owner.show();
  HWND handle = mfc::HandleFromWidget(&owner);
  struct Case {
    HWND* parent;
    QWidget* expectedOwner;
  } cases[] = {{nullptr, nullptr}, {&handle, &owner}};
  for (const Case& c : cases) {
    ModalDialogDriver driver;
    driver.Then([&c](QDialog& d) {
      EXPECT_TRUE(d.isModal());
      EXPECT_EQ(d.parentWidget(), c.expectedOwner);
      EXPECT_EQ(d.windowTitle(), "About Zyn Viewer 1.0");
      EXPECT_EQ(ControlText(d, QelGUIUtils::IDC_ABOUT_TITLE), "Zyn Viewer 1.0");
      // Wide enough for its whole title in a bold title-bar font, with room for the buttons.
      QFont bold = QApplication::font();
      bold.setBold(true);
      EXPECT_GE(d.width(), QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 60);
      ClickButton(d, IDOK);
    });
    QelGUIUtils::About("Zyn Viewer 1.0", c.parent);
    EXPECT_EQ(driver.Handled(), 1);
    EXPECT_EQ(driver.Failures(), "");
  }
}
