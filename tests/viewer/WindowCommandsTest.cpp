// The Window menu's arrangements and the Close key, on real document windows.
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include <functional>

#include "MdiChildWnd.h"
#include "RenderWidget.h"
#include "Resource.h"
#include "ZynViewerTestSupport.h"

TEST_F(ZynViewerTest, CascadeGivesEveryWindowAUsefulSizeFromAnyArrangement) {
  Start();
  ASSERT_NE(Open(WriteFile("a.stl", BinaryCubeStl())), nullptr);
  ASSERT_NE(Open(WriteFile("b.stl", BinaryCubeStl(2.0f))), nullptr);
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  CMDIChildWnd* active = Frame().MDIGetActive();
  ASSERT_NE(active, nullptr);
  const std::vector<CMDIChildWnd*> frames = Frame().GetChildFrames();
  ASSERT_EQ(frames.size(), 3u);

  struct Case {
    const char* from;
    std::function<void()> arrange;
  } cases[] = {
      {"windows filling the area", [] {}},
      {"maximized windows", [&] { for (CMDIChildWnd* frame : frames) frame->showMaximized(); }},
      {"tiled windows", [&] { ASSERT_TRUE(Command(ID_WINDOW_TILE_HORZ)); }},
      {"cascaded windows", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    c.arrange();
    active->MDIActivate();
    QTest::qWait(50);
    ASSERT_TRUE(Command(ID_WINDOW_CASCADE));
    QTest::qWait(50);
    const QRect area(QPoint(0, 0), Frame().GetMdiClient()->viewport()->size());
    for (CMDIChildWnd* frame : frames) {
      EXPECT_FALSE(frame->isMaximized() || frame->isMinimized());
      EXPECT_TRUE(area.contains(frame->geometry())) << frame->geometry().x() << "," << frame->geometry().y();
      // About two thirds of the area, and the title bars of the windows below stay in sight.
      EXPECT_GT(frame->width(), area.width() / 2);
      EXPECT_GT(frame->height(), area.height() / 2);
    }
    EXPECT_NE(frames[0]->pos(), frames[1]->pos());
    EXPECT_NE(frames[1]->pos(), frames[2]->pos());
    EXPECT_NE(frames[0]->pos(), frames[2]->pos());
    EXPECT_EQ(Frame().MDIGetActive(), active);
    // The active window is on top and its view draws the model at its new size.
    CZynViewerView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->RenderWidget()->height(), area.height() / 2);
    ASSERT_TRUE(WaitForNewFrame(*view));
    EXPECT_EQ(ShownImage(*view).size(), view->RenderWidget()->size() * view->RenderWidget()->devicePixelRatioF());
  }
}

TEST_F(ZynViewerTest, CtrlF4ClosesTheActiveDocument) {
  Start();
  CZynViewerDoc* first = Open(WriteFile("a.stl", BinaryCubeStl()));
  ASSERT_NE(first, nullptr);
  CZynViewerDoc* second = Open(WriteFile("b.stl", BinaryCubeStl()));
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(ActiveDocument(), second);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  view->RenderWidget()->setFocus();

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Frame().GetChildFrames().size() == 1; }, 5000));
  EXPECT_EQ(ActiveDocument(), first);
  EXPECT_EQ(m_app->GetDocTemplates().front()->GetDocuments().size(), 1u);
}
