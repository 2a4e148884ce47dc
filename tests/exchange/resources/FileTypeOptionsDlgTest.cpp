// The ASCII/binary export options dialogs of the STL and VTK converters, driven for real.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "ModalDialogDriver.h"
#include "ParentWindow.h"
#include "WyrFileTypeOptionsDlg.h"
#include "WyrSTL.h"
#include "WyrVTK.h"

namespace {

constexpr int kAscii = WyrFileTypeOptionsDlg::IDC_ASCII;
constexpr int kBinary = WyrFileTypeOptionsDlg::IDC_BINARY;

// One converter's options function and error text.
struct Converter {
  const char* title;
  int (*getOptions)(int&, const HWND*);
  void (*setError)(const char*, ...);
  CString (*getError)();
};

const Converter kConverters[] = {
    {"STL Export Options", &WyrSTL::GetSTLExportOptions, &WyrSTL::SetError, &WyrSTL::GetError},
    {"VTK Export Options", &WyrVTK::GetVTKExportOptions, &WyrVTK::SetError, &WyrVTK::GetError},
};

bool Checked(QDialog& d, int id) {
  auto* radio = Control<QRadioButton>(d, id);
  EXPECT_NE(radio, nullptr) << "radio " << id;
  return radio && radio->isChecked();
}

}  // namespace

TEST(FileTypeOptionsDlgTest, PresetShowsAndOkStoresTheChoice) {
  struct Case {
    int preset;
    bool asciiChecked, binaryChecked;
    int click;  // radio to click before OK, 0 for none
    int stored;
  } cases[] = {
      {1, false, true, 0, 1},
      {0, true, false, 0, 0},
      {1, false, true, kAscii, 0},
      {0, true, false, kBinary, 1},
      {5, false, false, kBinary, 1},
      {-1, false, false, 0, -1},
  };
  for (const Converter& converter : kConverters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(converter.title) + " preset " + std::to_string(c.preset));
      int type = c.preset;
      ModalDialogDriver driver;
      driver.Then([&c, &converter](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), converter.title);
        EXPECT_EQ(Control<QRadioButton>(d, kAscii)->text(), "ASCII");
        EXPECT_EQ(Control<QRadioButton>(d, kBinary)->text(), "Binary");
        EXPECT_EQ(Checked(d, kAscii), c.asciiChecked);
        EXPECT_EQ(Checked(d, kBinary), c.binaryChecked);
        bool label = false;
        for (QLabel* l : d.findChildren<QLabel*>()) label = label || l->text() == "File type";
        EXPECT_TRUE(label);
        if (c.click) Control<QRadioButton>(d, c.click)->click();
        ClickButton(d, IDOK);
      });
      EXPECT_EQ(converter.getOptions(type, nullptr), 1);
      EXPECT_EQ(type, c.stored);
      EXPECT_EQ(driver.Handled(), 1);
      EXPECT_EQ(driver.Failures(), "");
    }
  }
}

TEST(FileTypeOptionsDlgTest, CancelKeepsThePresetAndSetsNoText) {
  for (const Converter& converter : kConverters) {
    SCOPED_TRACE(converter.title);
    int type = 1;
    converter.setError("%s", "before");
    ModalDialogDriver driver;
    driver.Then([](QDialog& d) {
      Control<QRadioButton>(d, kAscii)->click();
      ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(converter.getOptions(type, nullptr), 0);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(converter.getError(), "before");
    EXPECT_EQ(driver.Failures(), "");
  }
}

TEST(FileTypeOptionsDlgTest, TheGivenWindowOwnsTheDialog) {
  for (const Converter& converter : kConverters) {
    SCOPED_TRACE(converter.title);
    QWidget owner;
    owner.show();
    HWND handle = mfc::HandleFromWidget(&owner);
    int type = 0;
    ModalDialogDriver driver;
    driver.Then([&owner](QDialog& d) {
      EXPECT_EQ(d.parentWidget(), &owner);
      ClickButton(d, IDCANCEL);
    });
    converter.getOptions(type, &handle);
    EXPECT_EQ(driver.Handled(), 1);
  }
}
