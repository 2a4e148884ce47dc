#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <string>

#include "ModalDialogDriver.h"
#include "ParentWindow.h"
#include "ScratchDirectory.h"
#include "WyrPoints.h"
#include "WyrPointsFileDlg.h"

namespace {

using Dlg = WyrPointsFileDlg;

QStringList Items(QDialog& d, int id) {
  QStringList items;
  if (auto* list = Control<QListWidget>(d, id))
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

bool Checked(QDialog& d, int id) {
  auto* box = Control<QCheckBox>(d, id);
  return box && box->isChecked();
}

// 150 lines "P<i>,<i>,<i+0.5>,<i*2>,desc <i>".
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "P" + std::to_string(i) + "," + std::to_string(i) + "," + std::to_string(i) + ".5," +
            std::to_string(2 * i) + ",desc " + std::to_string(i) + "\n";
  return text;
}

}  // namespace

TEST(PointFileDialogTest, AGivenFileIsPreviewedAndParsedWithTheDefaults) {
  ScratchDirectory dir;
  dir.Write("points.txt", NumberedLines(150));
  CString path(dir.Path("points.txt").c_str());
  ON_ClassArray<Wyr3dPoint> records;
  records.AppendNew().Set(ON_3dPoint(7, 7, 7), "old", "");
  ModalDialogDriver driver;
  driver.Then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Point File");
    EXPECT_EQ(ControlText(d, Dlg::IDC_PATH), QString::fromUtf8(path));
    EXPECT_FALSE(Control<QPushButton>(d, Dlg::IDC_BROWSE)->isEnabled());
    auto* combo = Control<QComboBox>(d, Dlg::IDC_FORMAT);
    ASSERT_NE(combo, nullptr);
    QStringList layouts;
    for (int i = 0; i < combo->count(); ++i) layouts << combo->itemText(i);
    EXPECT_EQ(layouts, QStringList({"X, Y, Z", "Number, X, Y, Z", "X, Y, Z, Description",
                                    "Number, X, Y, Z, Description", "Northing, Easting, Elevation",
                                    "Number, Northing, Easting, Elevation",
                                    "Northing, Easting, Elevation, Description",
                                    "Number, Northing, Easting, Elevation, Description"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    for (int id : {Dlg::IDC_COMMA, Dlg::IDC_SEMICOLON, Dlg::IDC_SPACE, Dlg::IDC_TAB}) EXPECT_TRUE(Checked(d, id)) << id;
    EXPECT_FALSE(Checked(d, Dlg::IDC_OTHER));
    EXPECT_EQ(ControlText(d, Dlg::IDC_OTHER_TEXT), "");
    const QStringList preview = Items(d, Dlg::IDC_PREVIEW);
    ASSERT_EQ(preview.size(), 100);
    EXPECT_EQ(preview.front(), "P0,0,0.5,0,desc 0");
    EXPECT_EQ(preview.back(), "P99,99,99.5,198,desc 99");
    // Layout 0 on these lines: the number token is x (not a number: 0).
    const QStringList output = Items(d, Dlg::IDC_OUTPUT);
    ASSERT_EQ(output.size(), 101);
    EXPECT_EQ(output[3], ", 0.000000, 3.000000, 3.500000, ");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(WyrPoints::Read(records, path, nullptr), 1);
  EXPECT_EQ(driver.Failures(), "");
  ASSERT_EQ(records.Count(), 150);
  EXPECT_EQ(records[149].point, ON_3dPoint(0, 149, 149.5));
  EXPECT_EQ(path, dir.Path("points.txt").c_str());
}

TEST(PointFileDialogTest, ChangingLayoutAndDelimitersParsesTheFileAgain) {
  ScratchDirectory dir;
  dir.Write("points.txt", "P1,1,2,3,kerb stone\nP2|4|5|6|wall\n");
  CString path(dir.Path("points.txt").c_str());
  ON_ClassArray<Wyr3dPoint> records;
  ModalDialogDriver driver;
  driver.Then([&](QDialog& d) {
    Control<QComboBox>(d, Dlg::IDC_FORMAT)->setCurrentIndex(3);
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT), QStringList({"P1, 1.000000, 2.000000, 3.000000, kerb"}));
    Control<QCheckBox>(d, Dlg::IDC_SPACE)->click();
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT), QStringList({"P1, 1.000000, 2.000000, 3.000000, kerb stone"}));
    // The other delimiter counts once its box is checked; its first character only.
    SetEditText(d, Dlg::IDC_OTHER_TEXT, "|x");
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT).size(), 1);
    Control<QCheckBox>(d, Dlg::IDC_OTHER)->click();
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT), QStringList({"P1, 1.000000, 2.000000, 3.000000, kerb stone",
                                                      "P2, 4.000000, 5.000000, 6.000000, wall"}));
    Control<QComboBox>(d, Dlg::IDC_FORMAT)->setCurrentIndex(7);
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT)[1], "P2, 5.000000, 4.000000, 6.000000, wall");
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(WyrPoints::Read(records, path, nullptr), 1);
  EXPECT_EQ(driver.Failures(), "");
  ASSERT_EQ(records.Count(), 2);
  EXPECT_EQ(records[1].point, ON_3dPoint(5, 4, 6));
  EXPECT_EQ(records[1].description, "wall");
}

TEST(PointFileDialogTest, ThePreviewShowsWholeLinesAndTheOtherDelimiterIsOneCharacter) {
  // A first line longer than any line buffer is one preview item; the other delimiter is the first
  // character of its text, a multibyte one whole, and the characters after it are not delimiters.
  const std::string longLine = "1,2,3," + std::string(300, 'd');
  ScratchDirectory dir;
  dir.Write("points.txt", longLine + "\n" + NumberedLines(120) + "P7\xC2\xA7" "4\xC2\xA7" "5\xC2\xA7" "6\n");
  CString path(dir.Path("points.txt").c_str());
  ON_ClassArray<Wyr3dPoint> records;
  ModalDialogDriver driver;
  driver.Then([&](QDialog& d) {
    const QStringList preview = Items(d, Dlg::IDC_PREVIEW);
    ASSERT_EQ(preview.size(), 100);
    EXPECT_EQ(preview[0], QString::fromStdString(longLine));
    EXPECT_EQ(preview[99], "P98,98,98.5,196,desc 98");
    Control<QComboBox>(d, Dlg::IDC_FORMAT)->setCurrentIndex(1);
    SetEditText(d, Dlg::IDC_OTHER_TEXT, "\xC2\xA7" "5");
    Control<QCheckBox>(d, Dlg::IDC_OTHER)->click();
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(WyrPoints::Read(records, path, nullptr), 1);
  EXPECT_EQ(driver.Failures(), "");
  ASSERT_EQ(records.Count(), 122);
  EXPECT_EQ(records[121].number, "P7");
  EXPECT_EQ(records[121].point, ON_3dPoint(4, 5, 6));
}

TEST(PointFileDialogTest, CancelReturnsZeroAndLeavesTheCallersPathAndRecords) {
  ScratchDirectory dir;
  dir.Write("points.txt", "1 2 3\n4 5 6\n");
  CString path(dir.Path("points.txt").c_str());
  ON_ClassArray<Wyr3dPoint> records;
  records.AppendNew().Set(ON_3dPoint(7, 8, 9), "kept", "the caller's");
  ON_3dPointArray points;
  points.Append(ON_3dPoint(-1, -1, -1));
  ModalDialogDriver driver;
  driver.Then([&records](QDialog& d) {
    // The dialog parses into its own array while it is open.
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT).size(), 2);
    EXPECT_EQ(records.Count(), 1);
    ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(WyrPoints::Read(records, path, nullptr), 0);
  EXPECT_EQ(WyrPoints::GetError(), "Cancelled");
  ASSERT_EQ(records.Count(), 1);
  EXPECT_EQ(records[0].point, ON_3dPoint(7, 8, 9));
  EXPECT_EQ(records[0].number, "kept");
  EXPECT_EQ(records[0].description, "the caller's");
  EXPECT_EQ(path, dir.Path("points.txt").c_str());
  driver.Then([](QDialog& d) { ClickButton(d, IDCANCEL); });
  EXPECT_EQ(WyrPoints::Read(points, path, nullptr), 0);
  EXPECT_EQ(points.Count(), 1);
  EXPECT_EQ(driver.Failures(), "");
}

TEST(PointFileDialogTest, BrowsingPicksTheFileAndThePointsAreAppended) {
  ScratchDirectory dir;
  dir.Write("survey.csv", "1;2;3\r\n4;5;6\r\n");
  const QString chosen = QString::fromStdString(dir.Path("survey.csv"));
  ON_3dPointArray points;
  points.Append(ON_3dPoint(-1, -1, -1));
  CString path;
  ModalDialogDriver driver;
  driver.Then([](QDialog& d) {
    EXPECT_EQ(ControlText(d, Dlg::IDC_PATH), "");
    EXPECT_TRUE(Control<QPushButton>(d, Dlg::IDC_BROWSE)->isEnabled());
    EXPECT_TRUE(Items(d, Dlg::IDC_PREVIEW).isEmpty());
    ClickButton(d, Dlg::IDC_BROWSE);
  });
  driver.Then([&chosen](QDialog& d) {
    auto& files = dynamic_cast<QFileDialog&>(d);
    EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(files.nameFilters(), QStringList({"Point Files (*)"}));
    files.findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
    d.accept();
  });
  driver.Then([&chosen](QDialog& d) {
    EXPECT_EQ(ControlText(d, Dlg::IDC_PATH), chosen);
    EXPECT_EQ(Items(d, Dlg::IDC_PREVIEW), QStringList({"1;2;3", "4;5;6"}));
    EXPECT_EQ(Items(d, Dlg::IDC_OUTPUT).size(), 2);
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(WyrPoints::Read(points, path, nullptr), 1);
  EXPECT_EQ(driver.Failures(), "");
  EXPECT_EQ(driver.Handled(), 3);
  EXPECT_EQ(QString::fromUtf8(path), chosen);
  ASSERT_EQ(points.Count(), 3);
  EXPECT_EQ(points[0], ON_3dPoint(-1, -1, -1));
  EXPECT_EQ(points[2], ON_3dPoint(4, 5, 6));

  // The variant without a path argument does not return the chosen one.
  ON_ClassArray<Wyr3dPoint> records;
  driver.Then([](QDialog& d) { ClickButton(d, Dlg::IDC_BROWSE); });
  driver.Then([&chosen](QDialog& d) {
    d.findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
    d.accept();
  });
  driver.Then([](QDialog& d) { ClickButton(d, IDOK); });
  ASSERT_EQ(WyrPoints::Read(records, nullptr), 1);
  EXPECT_EQ(records.Count(), 2);
  EXPECT_EQ(driver.Failures(), "");
}

TEST(PointFileDialogTest, AnUnreadableFileIsReportedAndLeavesTheListsEmpty) {
  ScratchDirectory dir;
  CString path(dir.Path("missing.txt").c_str());
  ON_ClassArray<Wyr3dPoint> records;
  ModalDialogDriver driver;
  driver.Then([](QDialog& d) {
    auto& box = dynamic_cast<QMessageBox&>(d);
    EXPECT_EQ(box.text(), "Error reading point file");
    EXPECT_EQ(box.windowTitle(), "Error");
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
    box.accept();
  });
  driver.Then([](QDialog& d) {
    EXPECT_TRUE(Items(d, Dlg::IDC_PREVIEW).isEmpty());
    EXPECT_TRUE(Items(d, Dlg::IDC_OUTPUT).isEmpty());
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(WyrPoints::Read(records, path, nullptr), 1);
  EXPECT_EQ(records.Count(), 0);
  EXPECT_EQ(driver.Failures(), "");
}

TEST(PointFileDialogTest, TheGivenWindowOwnsTheDialogAndNoneOtherwise) {
  QWidget owner;
  owner.show();
  HWND handle = mfc::HandleFromWidget(&owner);
  ON_ClassArray<Wyr3dPoint> records;
  ModalDialogDriver driver;
  driver.Then([&owner](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), &owner);
    ClickButton(d, IDCANCEL);
  });
  WyrPoints::Read(records, &handle);
  driver.Then([](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), nullptr);
    ClickButton(d, IDCANCEL);
  });
  WyrPoints::Read(records, nullptr);
  EXPECT_EQ(driver.Handled(), 2);
  EXPECT_EQ(driver.Failures(), "");
}
