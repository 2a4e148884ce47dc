// The 3DM Export Options dialog, driven for real.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "ModalDialogDriver.h"
#include "ParentWindow.h"
#include "Wyr3DM.h"
#include "Wyr3DMExportOptionsDlg.h"

namespace {

// The check is non-fatal, so a dialog without the list still gives a null pointer here, and
// callers test for it before use.
QComboBox* VersionList(QDialog& d) {
  auto* combo = Control<QComboBox>(d, Wyr3DMExportOptionsDlg::IDC_VERSION);
  EXPECT_NE(combo, nullptr);
  return combo;
}

}  // namespace

// Item index plus 2 is the version: choosing item 0 stores 2, item 2 stores 4. A preset outside 2
// to 4, such as 9, 0 or -5, shows "4.0", and OK then stores 4 unless another item is chosen.
TEST(ExportOptionsTest, PresetShowsAndOkStoresTheChoice) {
  const struct {
    int preset;
    const char* shown;
    int choose;  // item to choose before OK, -1 for none
    int stored;
  } cases[] = {
      {2, "2.0", -1, 2}, {3, "3.0", -1, 3}, {4, "4.0", -1, 4}, {9, "4.0", -1, 4}, {0, "4.0", -1, 4},
      {-5, "4.0", 0, 2}, {4, "4.0", 0, 2},  {2, "2.0", 1, 3},  {3, "3.0", 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.preset) + " -> " + std::to_string(c.choose));
    int version = c.preset;
    ModalDialogDriver driver;
    // Registered before the call below, because a modal call returns after its dialog has closed.
    // An ASSERT in here leaves just this lambda, not the test.
    driver.Then([&c](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "3DM Export Options");
      QComboBox* combo = VersionList(d);
      if (!combo) return;
      ASSERT_EQ(combo->count(), 3);
      EXPECT_EQ(combo->itemText(0), "2.0");
      EXPECT_EQ(combo->itemText(1), "3.0");
      EXPECT_EQ(combo->itemText(2), "4.0");
      EXPECT_EQ(combo->currentText(), c.shown);
      bool label = false;
      for (QLabel* l : d.findChildren<QLabel*>()) label = label || l->text() == "3DM version";
      EXPECT_TRUE(label);
      EXPECT_EQ(ControlText(d, IDOK), "&OK");
      EXPECT_EQ(ControlText(d, IDCANCEL), "&Cancel");
      if (c.choose >= 0) combo->setCurrentIndex(c.choose);
      ClickButton(d, IDOK);
    });
    EXPECT_EQ(Wyr3DM::Get3DMExportOptions(version, nullptr), 1);
    EXPECT_EQ(version, c.stored);
    EXPECT_EQ(driver.Handled(), 1);
    EXPECT_EQ(driver.Failures(), "");
  }
}

TEST(ExportOptionsTest, CancelKeepsTheVersion) {
  // The list has no item for 9, so this preset proves that Cancel gives back the caller's 9 and
  // not the 4 on display.
  for (int preset : {3, 9}) {
    int version = preset;
    ModalDialogDriver driver;
    driver.Then([](QDialog& d) {
      // The selection is changed first, so storing on selection instead of on OK would turn 3 into
      // 2 and fail.
      if (QComboBox* combo = VersionList(d)) combo->setCurrentIndex(0);
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(Wyr3DM::Get3DMExportOptions(version, nullptr), 0);
    EXPECT_EQ(version, preset);
    EXPECT_EQ(driver.Failures(), "");
  }
}

TEST(ExportOptionsTest, TheGivenWindowOrTheActiveWindowOwnsTheDialog) {
  QWidget owner;
  owner.show();
  HWND handle = mfc::HandleFromWidget(&owner);
  // A pointer to the handle names the owner, while a null pointer leaves the choice to the active
  // window. Both must end at the same widget.
  const HWND* parents[] = {&handle, nullptr};
  for (const HWND* parent : parents) {
    QApplication::setActiveWindow(&owner);
    // Activation may arrive through the event queue, so events are pumped for at most 50 rounds.
    // The ASSERT below stops the test if the window never became active.
    for (int i = 0; i < 50 && QApplication::activeWindow() != &owner; ++i) QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    int version = 4;
    ModalDialogDriver driver;
    driver.Then([&owner](QDialog& d) {
      EXPECT_EQ(d.parentWidget(), &owner);
      ClickButton(d, IDCANCEL);
    });
    Wyr3DM::Get3DMExportOptions(version, parent);
    EXPECT_EQ(driver.Handled(), 1);
  }
}
