#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QWheelEvent>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <cmath>
#include <functional>

#include "FeatureEdges.h"
#include "HiddenSide.h"
#include "MdiChildWnd.h"
#include "ModalDialogDriver.h"
#include "MeshToDisplayPolyData.h"
#include "RenderWidget.h"
#include "Resource.h"
#include "Resources.h"
#include "TriangleMapper.h"
#include "ZynViewerTestSupport.h"

namespace {

double Distance(vtkCamera* camera) { return camera->GetDistance(); }

// Where a world point shows in the view: display pixels, y up.
std::array<double, 2> OnScreen(vtkRenderer* renderer, double x, double y, double z) {
  renderer->SetWorldPoint(x, y, z, 1.0);
  renderer->WorldToDisplay();
  double display[3];
  renderer->GetDisplayPoint(display);
  return {display[0], display[1]};
}

// Pixels of the image that are not the colour.
double ShareNotOfColor(const QImage& image, const QColor& color) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  qint64 other = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (QColor(rgb.pixel(x, y)) != color) ++other;
  return static_cast<double>(other) / (static_cast<double>(rgb.width()) * rgb.height());
}

const QColor kDefaultBackground(58, 110, 165);

}  // namespace

TEST_F(ZynViewerTest, AnOpenedModelIsShownWholeInTheDocumentsProjectionAndBackground) {
  Start();
  ASSERT_NE(Open(SamplePath("flanged-hub.stl")), nullptr);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitForNewFrame(*view));
  vtkRenderer* renderer = view->Renderer();
  EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 3);
  EXPECT_FALSE(renderer->GetActiveCamera()->GetParallelProjection());  // perspective by default
  double background[3];
  renderer->GetBackground(background);
  EXPECT_NEAR(background[0], 58 / 255.0, 1e-9);
  EXPECT_NEAR(background[2], 165 / 255.0, 1e-9);
  // Every corner of the model's box is inside the view.
  const double* bounds = view->Renderer()->ComputeVisiblePropBounds();
  for (int corner = 0; corner < 8; ++corner) {
    const auto p = OnScreen(renderer, bounds[corner & 1], bounds[2 + ((corner >> 1) & 1)], bounds[4 + (corner >> 2)]);
    const int* size = view->RenderWindow()->GetSize();
    EXPECT_GT(p[0], 0);
    EXPECT_LT(p[0], size[0]);
    EXPECT_GT(p[1], 0);
    EXPECT_LT(p[1], size[1]);
  }
  // The model is drawn: much of the frame is not background, and a point on the flange's top
  // shows the model.
  const QImage shown = ShownImage(*view);
  EXPECT_GT(ShareNotOfColor(shown, kDefaultBackground), 0.15);
  const auto flange = OnScreen(renderer, 0, 42, 8);
  EXPECT_NE(QColor(shown.pixel(static_cast<int>(flange[0]), shown.height() - 1 - static_cast<int>(flange[1]))),
            kDefaultBackground);
}

TEST_F(ZynViewerTest, ZoomWindowCentresTheBandAndScalesByItsSize) {
  Start();
  ASSERT_NE(Open(WriteFile("cube.stl", BinaryCubeStl())), nullptr);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  CRenderWidget* widget = view->RenderWidget();
  struct Case {
    UINT projection;
    int bandDivisor;  // the band is client size / divisor, around the client's centre
    double factor;
  } cases[] = {
      {ID_VIEW_ORTHOGRAPHIC, 2, 1.0},
      {ID_VIEW_ORTHOGRAPHIC, 4, 2.0},
      {ID_VIEW_PERSPECTIVE, 2, 1.0},
      {ID_VIEW_PERSPECTIVE, 4, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "projection " << c.projection << ", band 1/" << c.bandDivisor);
    ASSERT_TRUE(Command(c.projection));
    ASSERT_TRUE(Command(ID_VIEW_ZOOMEXTENTS));
    vtkCamera* camera = view->Renderer()->GetActiveCamera();
    const double scaleBefore = camera->GetParallelProjection() ? camera->GetParallelScale() : Distance(camera);
    double focalBefore[3];
    camera->GetFocalPoint(focalBefore);

    ASSERT_TRUE(Command(ID_VIEW_ZOOMWINDOW));
    EXPECT_EQ(view->GetNavigationMode(), NavigationZoomWindow);
    const QSize client = widget->size();
    const QSize band(client.width() / c.bandDivisor, client.height() / c.bandDivisor);
    const QPoint anchor((client.width() - band.width()) / 2, (client.height() - band.height()) / 2);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, anchor);
    QTest::mouseMove(widget, anchor + QPoint(band.width() / 2, band.height() / 3));
    QTest::mouseMove(widget, anchor + QPoint(band.width(), band.height()));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, anchor + QPoint(band.width(), band.height()));

    const double scaleAfter = camera->GetParallelProjection() ? camera->GetParallelScale() : Distance(camera);
    EXPECT_NEAR(scaleBefore / scaleAfter, c.factor, 0.01 * c.factor);
    double focalAfter[3];
    camera->GetFocalPoint(focalAfter);
    EXPECT_LT(std::sqrt(vtkMath::Distance2BetweenPoints(focalBefore, focalAfter)), 0.01 * scaleBefore);
    EXPECT_EQ(view->GetNavigationMode(), NavigationOrbit);
    EXPECT_EQ(widget->cursor().pixmap().toImage(), res::LoadCursor(IDC_CURSOR_ORBIT).pixmap().toImage());
  }
}

TEST_F(ZynViewerTest, AZoomWindowBandOffCentreMovesThatPartToTheCentre) {
  Start();
  ASSERT_NE(Open(WriteFile("cube.stl", BinaryCubeStl())), nullptr);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Command(ID_VIEW_TOP));
  ASSERT_TRUE(Command(ID_VIEW_ORTHOGRAPHIC));  // no parallax: the corner's depth does not matter
  CRenderWidget* widget = view->RenderWidget();
  vtkRenderer* renderer = view->Renderer();
  // A band around where the cube's corner (1, 1, 1) shows.
  const auto corner = OnScreen(renderer, 1, 1, 1);
  const int* size = view->RenderWindow()->GetSize();
  const QPoint centre(static_cast<int>(std::lround(corner[0])), size[1] - static_cast<int>(std::lround(corner[1])));
  ASSERT_TRUE(Command(ID_VIEW_ZOOMWINDOW));
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre - QPoint(80, 60));
  QTest::mouseMove(widget, centre + QPoint(80, 60));
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre + QPoint(80, 60));
  const auto after = OnScreen(renderer, 1, 1, 1);
  // Within the rounding of the centres to whole pixels, times the zoom (about 2.5).
  EXPECT_NEAR(after[0], size[0] / 2.0, 4.0);
  EXPECT_NEAR(after[1], size[1] / 2.0, 4.0);

  // A click without a band moves the point but does not scale.
  const double scale = renderer->GetActiveCamera()->GetParallelScale();
  ASSERT_TRUE(Command(ID_VIEW_ZOOMWINDOW));
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(renderer->GetActiveCamera()->GetParallelScale(), scale);
  EXPECT_EQ(view->GetNavigationMode(), NavigationOrbit);
}

TEST_F(ZynViewerTest, NavigationModesToggleWithTheirKeysAndTheLeftButtonOrbitsPansOrZooms) {
  Start();
  ASSERT_NE(Open(WriteFile("cube.stl", BinaryCubeStl())), nullptr);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  CRenderWidget* widget = view->RenderWidget();
  widget->setFocus();
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));

  struct Key {
    Qt::Key key;
    NavigationMode mode;
  } keys[] = {{Qt::Key_F4, NavigationZoom}, {Qt::Key_F4, NavigationOrbit},   {Qt::Key_F3, NavigationPan},
              {Qt::Key_F5, NavigationZoomWindow}, {Qt::Key_Escape, NavigationOrbit}, {Qt::Key_F3, NavigationPan},
              {Qt::Key_F2, NavigationOrbit}};
  for (const Key& k : keys) {
    QTest::keyClick(widget, k.key);
    EXPECT_EQ(view->GetNavigationMode(), k.mode) << k.key;
    Frame().UpdateCommandUI();
    for (UINT id = ID_VIEW_ORBIT; id <= ID_VIEW_ZOOMWINDOW; ++id)
      EXPECT_EQ(Frame().FindCommandAction(id)->isChecked(), id - ID_VIEW_ORBIT + 1 == static_cast<UINT>(k.mode));
    EXPECT_EQ(widget->cursor().pixmap().toImage(),
              res::LoadCursor(IDC_CURSOR_ORBIT + k.mode - NavigationOrbit).pixmap().toImage());
  }

  // A drag with the left button: orbit turns the camera, pan moves it sideways, zoom moves it closer.
  struct Drag {
    UINT mode;
    bool turns, moves, closer;
  } drags[] = {{ID_VIEW_ORBIT, true, true, false}, {ID_VIEW_PAN, false, true, false}, {ID_VIEW_ZOOM, false, true, true}};
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.mode);
    ASSERT_TRUE(Command(ID_VIEW_ZOOMEXTENTS));
    if (d.mode != ID_VIEW_ORBIT) {
      ASSERT_TRUE(Command(d.mode));
    }
    vtkCamera* camera = view->Renderer()->GetActiveCamera();
    double direction[3], position[3];
    camera->GetDirectionOfProjection(direction);
    camera->GetPosition(position);
    const double distance = camera->GetDistance();
    const QPoint start(widget->width() / 2, widget->height() / 2);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(widget, start + QPoint(8 * step, -12 * step));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, -60));
    double directionAfter[3], positionAfter[3];
    camera->GetDirectionOfProjection(directionAfter);
    camera->GetPosition(positionAfter);
    EXPECT_EQ(vtkMath::Dot(direction, directionAfter) < 0.9999, d.turns);
    EXPECT_EQ(vtkMath::Distance2BetweenPoints(position, positionAfter) > 1e-8, d.moves);
    EXPECT_EQ(camera->GetDistance() < distance * 0.99, d.closer);
    if (d.mode != ID_VIEW_ORBIT) {
      ASSERT_TRUE(Command(d.mode));  // back to orbit
    }
    EXPECT_EQ(view->GetNavigationMode(), NavigationOrbit);
  }

  // The wheel zooms whatever the mode: forward closer, backward away.
  ASSERT_TRUE(Command(ID_VIEW_PAN));
  vtkCamera* camera = view->Renderer()->GetActiveCamera();
  const double distance = camera->GetDistance();
  QWheelEvent forward(QPointF(100, 100), QPointF(widget->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &forward);
  EXPECT_LT(camera->GetDistance(), distance);
  const double closer = camera->GetDistance();
  QWheelEvent backward(QPointF(100, 100), QPointF(widget->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, -15),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &backward);
  EXPECT_GT(camera->GetDistance(), closer);  // each wheel message is one step, however small
}

TEST_F(ZynViewerTest, AxisAndIsometricViewsLookFromTheirSide) {
  Start();
  // An L-shaped pair of cubes: one at the origin, one along +x.
  ASSERT_NE(Open(WriteFile("two.stl", AsciiCubesStl({0, 3}))), nullptr);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  vtkRenderer* renderer = view->Renderer();
  struct Axis {
    UINT id;
    double up[3], right[3];  // world directions that show up and to the right
  } axes[] = {
      {ID_VIEW_TOP, {0, 1, 0}, {1, 0, 0}},   {ID_VIEW_BOTTOM, {0, -1, 0}, {1, 0, 0}},
      {ID_VIEW_FRONT, {0, 0, 1}, {1, 0, 0}}, {ID_VIEW_BACK, {0, 0, 1}, {-1, 0, 0}},
      {ID_VIEW_RIGHT, {0, 0, 1}, {0, 1, 0}}, {ID_VIEW_LEFT, {0, 0, 1}, {0, -1, 0}},
  };
  for (const Axis& a : axes) {
    SCOPED_TRACE(a.id);
    ASSERT_TRUE(Command(a.id));
    const auto origin = OnScreen(renderer, 0, 0, 0);
    const auto up = OnScreen(renderer, a.up[0], a.up[1], a.up[2]);
    const auto right = OnScreen(renderer, a.right[0], a.right[1], a.right[2]);
    EXPECT_GT(up[1] - origin[1], 10);
    EXPECT_NEAR(up[0], origin[0], 0.5);
    EXPECT_GT(right[0] - origin[0], 10);
    EXPECT_NEAR(right[1], origin[1], 0.5);
  }
  // Isometric views: the camera sits in the octant the name gives (x right/left, y back/front,
  // z top/bottom), and the whole model is in view.
  struct Iso {
    UINT id;
    int x, y, z;
  } isos[] = {
      {ID_VIEW_TOPRIGHTFRONT, 1, -1, 1},    {ID_VIEW_TOPRIGHTBACK, 1, 1, 1},     {ID_VIEW_TOPLEFTFRONT, -1, -1, 1},
      {ID_VIEW_TOPLEFTBACK, -1, 1, 1},      {ID_VIEW_BOTTOMRIGHTFRONT, 1, -1, -1}, {ID_VIEW_BOTTOMRIGHTBACK, 1, 1, -1},
      {ID_VIEW_BOTTOMLEFTFRONT, -1, -1, -1}, {ID_VIEW_BOTTOMLEFTBACK, -1, 1, -1},
  };
  for (const Iso& iso : isos) {
    SCOPED_TRACE(iso.id);
    ASSERT_TRUE(Command(iso.id));
    double look[3];  // from the camera towards the model
    renderer->GetActiveCamera()->GetDirectionOfProjection(look);
    EXPECT_LT(look[0] * iso.x, 0);
    EXPECT_LT(look[1] * iso.y, 0);
    EXPECT_LT(look[2] * iso.z, 0);
    // Turned 45 degrees about the vertical and tilted 30 degrees from the horizontal (the top
    // views pitch 60 degrees from looking straight down, the bottom ones 30 from looking level):
    // the line of sight is (sqrt(3/8), sqrt(3/8), 1/2) up to signs.
    EXPECT_NEAR(std::fabs(look[0]), std::sqrt(3.0 / 8.0), 1e-9);
    EXPECT_NEAR(std::fabs(look[1]), std::sqrt(3.0 / 8.0), 1e-9);
    EXPECT_NEAR(std::fabs(look[2]), 0.5, 1e-9);
  }
}

TEST_F(ZynViewerTest, TheSurfaceIsShownAtOnceAndTheFeatureEdgesJoinItOnceFound) {
  Start();
  CZynViewerDoc* document = Open(SamplePath("flanged-hub.stl"));
  ASSERT_NE(document, nullptr);
  CMDIChildWnd* child = Frame().MDIGetActive();
  ASSERT_NE(child, nullptr);
  auto* view = dynamic_cast<CZynViewerView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);
  // In the view as soon as the file is open, whether or not its edges are found yet.
  EXPECT_TRUE(view->IsModelShown());
  EXPECT_EQ(view->Renderer()->GetViewProps()->GetNumberOfItems(), 3);
  ASSERT_TRUE(QTest::qWaitFor([view] { return view->IsModelComplete(); }, 20000));
  ASSERT_TRUE(WaitForNewFrame(*view));

  ASSERT_EQ(document->MeshActors().size(), 1u);
  const CMeshActor& actor = *document->MeshActors()[0];
  EXPECT_TRUE(actor.FeatureEdgesActor()->GetVisibility());
  EXPECT_FALSE(actor.AllEdgesActor()->GetVisibility());
  // The surface holds each position once: the mesh's facets share their corners.
  const ON_Mesh& mesh = document->Meshes()[0];
  EXPECT_LT(actor.GetInput()->GetNumberOfPoints(), mesh.VertexCount() / 4);
  EXPECT_EQ(actor.GetInput()->GetNumberOfPolys(), mesh.FaceCount());
  // The lines shown are those of VTK's filters on the mesh's facets, point for point.
  vtkNew<vtkPolyData> facets;
  ASSERT_EQ(MeshToDisplayPolyData(mesh, facets), 1);
  const vtkSmartPointer<vtkPolyData> expected = FindFeatureEdgesWithVtkFilters(facets, 30.0);
  vtkPolyData* shown = vtkPolyDataMapper::SafeDownCast(actor.FeatureEdgesActor()->GetMapper())->GetInput();
  ASSERT_NE(shown, nullptr);
  ASSERT_GT(expected->GetNumberOfLines(), 100);
  ASSERT_EQ(shown->GetNumberOfLines(), expected->GetNumberOfLines());
  ASSERT_EQ(shown->GetNumberOfPoints(), expected->GetNumberOfPoints());
  int differing = 0;
  for (vtkIdType i = 0; i < expected->GetNumberOfPoints(); ++i) {
    double a[3], b[3];
    shown->GetPoint(i, a);
    expected->GetPoint(i, b);
    differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
  }
  EXPECT_EQ(differing, 0);
  // Drawn: the frame has more black (the edges' colour) than one without them.
  const double withEdges = 1.0 - ShareNotOfColor(ShownImage(*view), QColor(0, 0, 0));
  actor.FeatureEdgesActor()->VisibilityOff();
  view->Render();
  ASSERT_TRUE(WaitForNewFrame(*view));
  const double withoutEdges = 1.0 - ShareNotOfColor(ShownImage(*view), QColor(0, 0, 0));
  EXPECT_GT(withEdges, withoutEdges + 0.002) << withEdges << " against " << withoutEdges;
}

namespace {

// Share of pixels that are clearly red: the model's lit faces in a red front-face colour.
double ShareReddish(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  qint64 red = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QColor c(rgb.pixel(x, y));
      red += c.red() > 80 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
    }
  return static_cast<double>(red) / (static_cast<double>(rgb.width()) * rgb.height());
}

}  // namespace

TEST_F(ZynViewerTest, EveryWindowOfADocumentDrawsItAndFollowsItsDisplayChanges) {
  Start();
  CZynViewerDoc* document = Open(SamplePath("flanged-hub.stl"));
  ASSERT_NE(document, nullptr);
  CZynViewerView* first = ActiveView();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  CZynViewerView* second = ActiveView();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  ASSERT_EQ(document->GetViews().size(), 2u);
  ASSERT_TRUE(Command(ID_WINDOW_TILE_HORZ));

  // Both show the model, drawn again after the tiling and after each other.
  for (int round = 0; round < 2; ++round)
    for (CZynViewerView* view : {first, second}) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", view " << (view == first ? 1 : 2));
      ASSERT_TRUE(WaitForNewFrame(*view));
      EXPECT_GT(ShareNotOfColor(ShownImage(*view), kDefaultBackground), 0.05);
    }

  // A new front-face colour chosen in the active (second) view reaches the first at once: it
  // draws a new frame without being asked.
  bool firstDrew = false;
  const QMetaObject::Connection watch =
      QObject::connect(first->RenderWidget(), &QOpenGLWidget::frameSwapped, [&firstDrew] { firstDrew = true; });
  ModalDialogDriver driver;
  driver.Then([](QDialog& d) {
    dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(255, 0, 0));
    d.accept();
  });
  ASSERT_TRUE(Command(ID_VIEW_FRONTFACECOLOR));
  EXPECT_EQ(driver.Failures(), "");
  EXPECT_TRUE(QTest::qWaitFor([&firstDrew] { return firstDrew; }, 5000));
  QObject::disconnect(watch);
  for (CZynViewerView* view : {first, second}) {
    ASSERT_TRUE(WaitForNewFrame(*view));
    EXPECT_GT(ShareReddish(ShownImage(*view)), 0.02) << (view == first ? "first" : "second");
  }

  // Closing the second window leaves the first drawing the model.
  second->GetParentFrame()->close();
  ASSERT_TRUE(QTest::qWaitFor([document] { return document->GetViews().size() == 1; }, 5000));
  ASSERT_TRUE(WaitForNewFrame(*first));
  EXPECT_GT(ShareReddish(ShownImage(*first)), 0.02);
}

TEST_F(ZynViewerTest, EveryMouseStepDrawsOneFrameAndTheTurningModelLeavesOutOnlyItsHiddenFaces) {
  Start();
  CZynViewerDoc* document = Open(SamplePath("flanged-hub.stl"));
  ASSERT_NE(document, nullptr);
  CZynViewerView* view = ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([view] { return view->IsModelComplete(); }, 20000));
  ASSERT_TRUE(WaitForNewFrame(*view));
  CRenderWidget* widget = view->RenderWidget();
  CTriangleMapper* surface = nullptr;  // the view's mapper of the document's surface
  vtkActorCollection* actors = view->Renderer()->GetActors();
  vtkCollectionSimpleIterator it;
  actors->InitTraversal(it);
  while (vtkActor* actor = actors->GetNextActor(it)) {
    auto* mapper = CTriangleMapper::SafeDownCast(actor->GetMapper());
    if (mapper && mapper->GetInput() == document->MeshActors()[0]->GetInput()) surface = mapper;
  }
  ASSERT_NE(surface, nullptr);
  int frames = 0;
  vtkNew<vtkCallbackCommand> countFrames;
  countFrames->SetClientData(&frames);
  countFrames->SetCallback([](vtkObject*, unsigned long, void* count, void*) { ++*static_cast<int*>(count); });
  view->RenderWindow()->AddObserver(vtkCommand::StartEvent, countFrames);

  struct Step {
    const char* what;
    std::function<void()> send;
    int frames;          // drawn for it
    HiddenSide leftOut;  // by the last frame drawn
  };
  const QPoint start(widget->width() / 2, widget->height() / 2);
  auto wheel = [widget](int delta) {
    QWheelEvent event(QPointF(100, 100), QPointF(widget->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  };
  // The faces are found on another thread while the first move is drawn whole.
  auto firstMove = [&] {
    QTest::mouseMove(widget, start + QPoint(10, 0));
    ASSERT_TRUE(QTest::qWaitFor([document] { return document->MeshActors()[0]->HiddenFaces() == HiddenSide::Back; },
                                10000));
  };
  const Step steps[] = {
      {"wheel forward", [&] { wheel(120); }, 1, HiddenSide::None},
      {"wheel backward", [&] { wheel(-120); }, 1, HiddenSide::None},
      {"press", [&] { QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, start); }, 0, HiddenSide::None},
      {"first move", firstMove, 1, HiddenSide::None},
      {"move", [&] { QTest::mouseMove(widget, start + QPoint(30, 10)); }, 1, HiddenSide::Back},
      {"move", [&] { QTest::mouseMove(widget, start + QPoint(60, 20)); }, 1, HiddenSide::Back},
      {"release", [&] { QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 20)); }, 1,
       HiddenSide::None},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = frames;
    step.send();
    EXPECT_EQ(frames - before, step.frames) << "frames drawn";
    EXPECT_EQ(surface->LeftOutInLastFrame(), step.leftOut);
  }
}
