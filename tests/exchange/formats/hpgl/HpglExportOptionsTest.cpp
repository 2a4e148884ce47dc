// The PLT Export Options dialog, driven for real.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include "ModalDialogDriver.h"
#include "ParentWindow.h"
#include "WyrPLT.h"
#include "WyrPLTExportOptionsDlg.h"

namespace {

using Dlg = WyrPLTExportOptionsDlg;

QRadioButton* Radio(QDialog& d, int id) { return Control<QRadioButton>(d, id); }
QLineEdit* ScaleEdit(QDialog& d) { return Control<QLineEdit>(d, Dlg::IDC_SCALE); }
QComboBox* Plotters(QDialog& d) { return Control<QComboBox>(d, Dlg::IDC_PLOTTER); }

bool HasLabel(QDialog& d, const QString& text) {
  for (QLabel* label : d.findChildren<QLabel*>())
    if (label->text() == text) return true;
  for (QGroupBox* box : d.findChildren<QGroupBox*>())
    if (box->title() == text) return true;
  return false;
}

}  // namespace

TEST(HpglExportOptionsTest, ThePresetIsShown) {
  struct Case {
    int model, units;
    double scale;
    int checked;  // id of the checked radio, 0 for none
    const char* scaleText;
    bool editable;
  } cases[] = {
      {0, 0, 40, Dlg::IDC_MILLIMETERS, "40", false},
      {8, 1, 1016, Dlg::IDC_INCHES, "1016", false},
      {3, 2, 12.5, Dlg::IDC_OTHER, "12.5", true},
      {12, 5, 7, 0, "7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    int model = c.model, units = c.units;
    double scale = c.scale;
    ModalDialogDriver driver;
    driver.Then([&c](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "PLT Export Options");
      QComboBox* list = Plotters(d);
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->count(), 9);
      // The item's position is the plotter model the writer sets up and closes for.
      const char* const models[9] = {"Hewlett-Packard 7475A",
                                     "Hewlett-Packard 7550A",
                                     "Hewlett-Packard 7580B",
                                     "Hewlett-Packard 7585B",
                                     "Hewlett-Packard 7586B",
                                     "Hewlett-Packard Draftmaster 1 (7595A)",
                                     "Hewlett-Packard Draftmaster 2 (7596A)",
                                     "Hewlett-Packard Draftpro (7570A)",
                                     "Hewlett-Packard Draftpro-DXL (7575A)"};
      for (int i = 0; i < 9; ++i) EXPECT_EQ(list->itemText(i), models[i]) << i;
      EXPECT_EQ(list->currentIndex(), c.model < 9 ? c.model : -1);
      EXPECT_EQ(Radio(d, Dlg::IDC_MILLIMETERS)->text(), "Millimeters");
      EXPECT_EQ(Radio(d, Dlg::IDC_INCHES)->text(), "Inches");
      EXPECT_EQ(Radio(d, Dlg::IDC_OTHER)->text(), "Other");
      for (int id : {Dlg::IDC_MILLIMETERS, Dlg::IDC_INCHES, Dlg::IDC_OTHER})
        EXPECT_EQ(Radio(d, id)->isChecked(), id == c.checked) << id;
      EXPECT_EQ(ScaleEdit(d)->text(), c.scaleText);
      EXPECT_EQ(ScaleEdit(d)->isEnabled(), c.editable);
      EXPECT_TRUE(HasLabel(d, "Plotter"));
      EXPECT_TRUE(HasLabel(d, "Units"));
      EXPECT_TRUE(HasLabel(d, "Scale"));
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(WyrPLT::GetPLTExportOptions(model, scale, units, nullptr), 0);
    EXPECT_EQ(driver.Handled(), 1);
    EXPECT_EQ(driver.Failures(), "");
    EXPECT_EQ(model, c.model);
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(scale, c.scale);
  }
}

TEST(HpglExportOptionsTest, UnitsSetTheScaleAndOkReturnsTheChoices) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    const char* typed;  // typed into the scale box at the end, when not null
    int units;
    double scale;
    bool editable;
  } cases[] = {
      {"millimetres", {Dlg::IDC_INCHES, Dlg::IDC_MILLIMETERS}, nullptr, 0, 40, false},
      {"inches", {Dlg::IDC_INCHES}, nullptr, 1, 1016, false},
      {"other keeps the scale of the units before", {Dlg::IDC_INCHES, Dlg::IDC_OTHER}, nullptr, 2, 1016, true},
      {"other with a typed scale", {Dlg::IDC_OTHER}, "2.54", 2, 2.54, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int model = 0, units = 2;
    double scale = 100;
    ModalDialogDriver driver;
    driver.Then([&c](QDialog& d) {
      Plotters(d)->setCurrentIndex(6);
      for (int id : c.clicks) Radio(d, id)->click();
      EXPECT_EQ(ScaleEdit(d)->isEnabled(), c.editable);
      if (c.typed) ScaleEdit(d)->setText(c.typed);
      ClickButton(d, IDOK);
    });
    EXPECT_EQ(WyrPLT::GetPLTExportOptions(model, scale, units, nullptr), 1);
    EXPECT_EQ(driver.Failures(), "");
    EXPECT_EQ(model, 6);
    EXPECT_EQ(units, c.units);
    EXPECT_DOUBLE_EQ(scale, c.scale);
  }
}

TEST(HpglExportOptionsTest, AScaleThatIsNoNumberKeepsTheDialogOpen) {
  int model = 1, units = 2;
  double scale = 3;
  ModalDialogDriver driver;
  driver.Then([](QDialog& d) {
    ScaleEdit(d)->setText("three");
    ClickButton(d, IDOK);  // the message box below comes and goes here
    EXPECT_TRUE(d.isVisible());
    // Clicking a unit replaces the scale without complaining about the old text.
    Radio(d, Dlg::IDC_INCHES)->click();
    EXPECT_EQ(ScaleEdit(d)->text(), "1016");
    ClickButton(d, IDOK);
  });
  driver.Then([](QDialog& d) {
    auto* box = qobject_cast<QMessageBox*>(&d);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Please enter a number.");
    d.accept();
  });
  EXPECT_EQ(WyrPLT::GetPLTExportOptions(model, scale, units, nullptr), 1);
  EXPECT_EQ(driver.Handled(), 2);
  EXPECT_EQ(driver.Failures(), "");
  EXPECT_EQ(units, 1);
  EXPECT_EQ(scale, 1016);
  EXPECT_EQ(model, 1);
}

TEST(HpglExportOptionsTest, TheGivenWindowOrTheActiveOneOwnsTheDialog) {
  QWidget owner;
  owner.show();
  HWND handle = mfc::HandleFromWidget(&owner);
  for (bool givenParent : {true, false}) {
    SCOPED_TRACE(givenParent);
    QApplication::setActiveWindow(&owner);
    for (int i = 0; i < 50 && QApplication::activeWindow() != &owner; ++i) QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    int model = 0, units = 0;
    double scale = 40;
    ModalDialogDriver driver;
    driver.Then([&owner](QDialog& d) {
      EXPECT_EQ(d.parentWidget(), &owner);
      ClickButton(d, IDCANCEL);
    });
    WyrPLT::GetPLTExportOptions(model, scale, units, givenParent ? &handle : nullptr);
    EXPECT_EQ(driver.Handled(), 1);
  }
}
