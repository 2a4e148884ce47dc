// The export options asked in a program without a window system.
#include <gtest/gtest.h>

#include "Wyr3DM.h"

TEST(WithoutGuiTest, ExportOptionsFailWithATextAndKeepTheVersion) {
  int version = 3;
  Wyr3DM::SetError("%s", "before");
  EXPECT_EQ(Wyr3DM::Get3DMExportOptions(version, nullptr), 0);
  EXPECT_EQ(version, 3);
  EXPECT_EQ(Wyr3DM::GetError(), "The 3DM export options cannot be asked: no window can be shown.");
}
