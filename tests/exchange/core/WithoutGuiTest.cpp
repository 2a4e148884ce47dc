// The library used from a program without a QApplication: nothing may abort or block.
#include <gtest/gtest.h>

#include <string>

#include "MessageBox.h"
#include "WyrPasswordDlg.h"
#include "WyrProgress.h"
#include "WyrProgressDlg.h"
#include "WyrUtils.h"

TEST(WithoutGuiTest, PasswordFailsAndLeavesThePassword) {
  CString password("secret");
  EXPECT_EQ(WyrUtils::Password("Zyn Password", "Password for x", password, nullptr), 0);
  EXPECT_EQ(password, "secret");
}

TEST(WithoutGuiTest, DialogsReportThatNothingWasShown) {
  WyrPasswordDlg dlg;
  EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(WithoutGuiTest, MessagesGoToStandardError) {
  testing::internal::CaptureStderr();
  WyrUtils::Message("Value %d%%", 50);
  EXPECT_EQ(AfxMessageBox("question", MB_YESNO), IDNO);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Value 50%"), std::string::npos);
  EXPECT_NE(err.find("question"), std::string::npos);
}

TEST(WithoutGuiTest, ProgressIsSilent) {
  // No window, and not a word on either stream: a batch conversion's output stays its own.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  WyrProgress progress("Caption", "Working", 0, 10);
  progress.Show();
  EXPECT_EQ(theProgressDlg.GetWindow(), nullptr);
  progress.Step(5);
  EXPECT_EQ(progress.Percent(), 50);
  progress.SetPosition(20);
  progress.Hide();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(err, "");
  EXPECT_EQ(out, "");
}
