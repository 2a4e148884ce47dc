// What Wyr3DM shows in message boxes: the audit of a model, and nothing for a refused ReadStart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "ModalDialogDriver.h"
#include "Wyr3DM.h"

namespace {

// Runs the call and returns the text of the one message box it shows.
template <class Call>
QString MessageOf(Call call) {
  QString text;
  ModalDialogDriver driver;
  driver.Then([&text](QDialog& d) {
    auto* box = dynamic_cast<QMessageBox*>(&d);
    EXPECT_NE(box, nullptr);
    if (box) text = box->text();
    d.accept();
  });
  call();
  EXPECT_EQ(driver.Handled(), 1);
  EXPECT_EQ(driver.Failures(), "");
  return text;
}

}  // namespace

TEST(MessageBoxTest, AuditOfASoundModelFindsNoErrors) {
  ONX_Model model;
  model.m_object_table.AppendNew();
  ONX_Model_Object& record = model.m_object_table[0];
  record.m_object = new ON_Point(1, 2, 3);
  record.m_bDeleteObject = true;
  model.Polish();
  EXPECT_EQ(MessageOf([&] { Wyr3DM::ShowAuditErrors(model); }), "Audit: No errors found");
}

// The audit's own text is shown as it is, never taken as a format, and the model is not repaired.
TEST(MessageBoxTest, AuditProblemsAreShownUnchanged) {
  ONX_Model model;
  model.Polish();
  model.m_layer_table[0].m_name = L"\"100%s %n\"";
  model.m_object_table.AppendNew();
  model.m_object_table[0].m_object = new ON_Point(1, 2, 3);
  model.m_object_table[0].m_bDeleteObject = true;  // and no UUID
  const QString text = MessageOf([&] { Wyr3DM::ShowAuditErrors(model); });
  EXPECT_TRUE(text.contains("\"100%s %n\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("m_object_table[0].m_attributes.m_uuid is nil.")) << text.toStdString();
  EXPECT_EQ(model.m_layer_table[0].m_name, ON_wString(L"\"100%s %n\""));
  EXPECT_TRUE(ON_UuidIsNil(model.m_object_table[0].m_attributes.m_uuid));
}

// A ReadStart refused while a read is active reports through the error text only.
TEST(MessageBoxTest, RefusedReadStartShowsNoMessageBox) {
  const std::string path = std::string(WYR_TEST_DATA_DIR) + "/3dm/v3_my_points.3dm";
  ON_3dmProperties properties;
  ASSERT_EQ(Wyr3DM::ReadStart(path.c_str(), properties), 1);
  ModalDialogDriver driver;  // fails on any dialog
  EXPECT_EQ(Wyr3DM::ReadStart(path.c_str(), properties), 0);
  ON_3dPointArray points;
  EXPECT_EQ(Wyr3DM::_3DMToPoints(path.c_str(), points, 0), 0);
  EXPECT_EQ(Wyr3DM::GetError(), "Wyr3DM::ReadStart(): A read is already active");
  QApplication::processEvents();
  EXPECT_EQ(driver.Handled(), 0);
  EXPECT_EQ(driver.Failures(), "");
  Wyr3DM::ReadEnd();
}
