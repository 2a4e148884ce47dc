/*
 * Shows a document's display objects through VTK inside a Qt widget and turns mouse, keyboard and
 * menu input into camera moves, display settings and printed pages. Mouse buttons reach
 * HandleInput, which hands VTK the button its trackball style expects for the current mode, or
 * draws the zoom band. Model mode, transparency and face colours are written to the document,
 * copied into its display objects and redrawn through the document's views. OnUpdate rebuilds the
 * scene for a new model but merely redraws when the hint says that only the display changed.
 * Printing renders the same scene offscreen and scales it to the page.
 */
#include "ZynViewerView.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QVTKInteractor.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCullerCollection.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorStyle.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkOpenGLPolyDataMapper.h>
#include <vtkOpenGLVertexBufferObject.h>
#include <vtkOpenGLVertexBufferObjectGroup.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cstdint>

#include "BenchmarkProbe.h"
#include "Dc.h"
#include "OffscreenRenderer.h"
#include "PrintInfo.h"
#include "RenderWidget.h"
#include "Resource.h"
#include "Resources.h"
#include "WaitCursor.h"
#include "ZynViewerDoc.h"

namespace {

// Colours are packed with red in the lowest byte, then green, then blue: 0xFF8000 is red 0, green
// 128, blue 255. FromQColor packs them the same way and drops alpha.
QColor ToQColor(uint32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

uint32_t FromQColor(const QColor& color) {
  return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
         static_cast<uint32_t>(color.blue()) << 16;
}

void SetBackground(vtkRenderer* renderer, uint32_t color) {
  const RgbColor rgb = ColorToRgb(color);
  renderer->SetBackground(rgb.r, rgb.g, rgb.b);
}

// A copy of a mouse event with another button, for VTK's interactor.
QMouseEvent WithButton(const QMouseEvent& event, Qt::MouseButton button) {
  // Qt reports the second press of a double click as its own event type. Passed on as a press, it
  // starts a drag like any other press.
  const QEvent::Type type = event.type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : event.type();
  // In Qt the button set describes the state after the event, so a release reports none held;
  // otherwise just the substituted button is down.
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  return QMouseEvent(type, event.localPos(), event.windowPos(), event.screenPos(), button, buttons, event.modifiers());
}

// A viewing direction given as a camera position one unit from the origin. Only the direction
// matters, since the camera is fitted to the model afterwards.
struct AxisView {
  UINT id;
  double position[3];
  double viewUp[3];
};
// The order is fixed: OnViewTop to OnViewLeft pick their rows by index, and SetIsometricView
// starts from rows 0 (top) and 2 (front).
const AxisView kAxisViews[] = {
    {ID_VIEW_TOP, {0, 0, 1}, {0, 1, 0}},    {ID_VIEW_BOTTOM, {0, 0, -1}, {0, -1, 0}},
    {ID_VIEW_FRONT, {0, -1, 0}, {0, 0, 1}}, {ID_VIEW_BACK, {0, 1, 0}, {0, 0, 1}},
    {ID_VIEW_RIGHT, {1, 0, 0}, {0, 0, 1}},  {ID_VIEW_LEFT, {-1, 0, 0}, {0, 0, 1}},
};

// A corner view, reached from the top or front view by two turns in degrees. The first is a roll
// when starting from the top and a yaw when starting from the front; the pitch follows.
struct IsometricView {
  UINT id;
  CZynViewerView::IsometricStart start;
  double firstTurn, pitch;
};
using Start = CZynViewerView::IsometricStart;
const IsometricView kIsometricViews[] = {
    {ID_VIEW_TOPRIGHTFRONT, Start::Top, -45, 60},      {ID_VIEW_TOPRIGHTBACK, Start::Top, -135, 60},
    {ID_VIEW_TOPLEFTFRONT, Start::Top, 45, 60},        {ID_VIEW_TOPLEFTBACK, Start::Top, 135, 60},
    {ID_VIEW_BOTTOMRIGHTFRONT, Start::Front, 45, 30},  {ID_VIEW_BOTTOMRIGHTBACK, Start::Front, 135, 30},
    {ID_VIEW_BOTTOMLEFTFRONT, Start::Front, -45, 30},  {ID_VIEW_BOTTOMLEFTBACK, Start::Front, -135, 30},
};

struct ModelCommand {
  UINT id;
  ModelDisplayMode mode;
};
const ModelCommand kModelCommands[] = {
    {ID_VIEW_SOLIDFEATURES, ModelSolidFeatures}, {ID_VIEW_SOLIDWIREFRAME, ModelSolidWireframe},
    {ID_VIEW_SOLID, ModelSolid},                 {ID_VIEW_WIREFRAME, ModelWireframe},
    {ID_VIEW_POINTS, ModelPoints},
};

constexpr double kOrigin[3] = {0, 0, 0};

// VTK keeps a copy of the vertices it uploaded to OpenGL (it empties the copy but keeps its
// memory); a large model would be held once more for nothing.
void DropUploadedVertexCopies(vtkRenderer* renderer) {
  vtkActorCollection* actors = renderer->GetActors();
  vtkCollectionSimpleIterator it;
  // The position is kept in the local iterator rather than in the collection, so this walk does
  // not disturb another one over the same actors.
  actors->InitTraversal(it);
  while (vtkActor* actor = actors->GetNextActor(it)) {
    auto* mapper = vtkOpenGLPolyDataMapper::SafeDownCast(actor->GetMapper());
    vtkOpenGLVertexBufferObject* vertices = mapper && mapper->GetVBOs() ? mapper->GetVBOs()->GetVBO("vertexMC") : nullptr;
    // Only an emptied copy gives its memory back; one that still holds vertices is left as it is.
    if (vertices && vertices->GetPackedVBO().empty()) vertices->GetPackedVBO().shrink_to_fit();
  }
}

}  // namespace

CZynViewerView::CZynViewerView()
    : m_renderer(vtkSmartPointer<vtkRenderer>::New()),
      m_renderWindow(vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New()),
      m_interactor(vtkSmartPointer<QVTKInteractor>::New()),
      m_interactorStyle(vtkSmartPointer<vtkInteractorStyleTrackballCamera>::New()) {
  m_renderWindow->SetLineSmoothing(1);
  // No multisampling: with software OpenGL every sample costs as much as a pixel.
  m_renderWindow->SetMultiSamples(0);
  m_renderWindow->AddRenderer(m_renderer);
  // Culling asks every actor for its bounds before anything is drawn, which would wait for edges
  // still being found; the model is always in view, so there is nothing to cull.
  m_renderer->GetCullers()->RemoveAllItems();
  m_interactor->SetRenderWindow(m_renderWindow);
  m_interactor->SetInteractorStyle(m_interactorStyle);
  m_interactor->Initialize();
  // The observers are attached before the widget exists, so they are in place for whatever it
  // draws first.
  ObserveRenders();
  // The four cursor resources are taken by consecutive numbers from IDC_CURSOR_ORBIT, and
  // SetNavigationMode indexes them by mode. Cursor numbers and navigation modes must therefore
  // keep the same order.
  for (int i = 0; i < 4; ++i) m_cursors[i] = res::LoadCursor(IDC_CURSOR_ORBIT + i);
  CreateRenderWidget();
  // Needs the widget made just above, because it sets the cursor on it.
  SetNavigationMode(NavigationOrbit);
  MapCommands();
  bench::WatchFirstFrame(*this);
}

void CZynViewerView::ObserveRenders() {
  // Before drawing: the edges of the shown display objects are found (waiting, if need be, for the
  // work on another thread), so that this happens before the surface goes to OpenGL.
  vtkNew<vtkCallbackCommand> beforeRender;
  beforeRender->SetClientData(this);
  // VTK takes a plain function pointer here, so the lambda cannot capture; the view travels as the
  // client data set above, a bare pointer that keeps nothing alive.
  beforeRender->SetCallback([](vtkObject*, unsigned long, void* client, void*) {
    auto* view = static_cast<CZynViewerView*>(client);
    bench::MarkStage("render-start");
    CZynViewerDoc* document = view->GetDocument();
    if (document && view->IsModelShown())
      for (const auto& meshActor : document->MeshActors()) meshActor->UpdateVisibleEdges();
    view->m_actors.FollowDisplayObjects();
    // While the mouse turns, moves or zooms the camera, the surfaces leave out the faces no eye
    // outside sees; the frame drawn when the button is let go has every face.
    const bool moving = view->m_interactorStyle->GetState() != VTKIS_NONE;
    // One empty list stands for a missing document, so that the choice below yields a reference
    // and copies no list.
    static const CMeshActorList kNone;
    view->m_actors.FollowCameraMotion(document ? document->MeshActors() : kNone, moving);
  });
  m_renderWindow->AddObserver(vtkCommand::StartEvent, beforeRender);
  vtkNew<vtkCallbackCommand> afterRender;
  afterRender->SetClientData(m_renderer.Get());
  afterRender->SetCallback([](vtkObject*, unsigned long, void* renderer, void*) {
    DropUploadedVertexCopies(static_cast<vtkRenderer*>(renderer));
    bench::MarkStage("render-end");
  });
  m_renderWindow->AddObserver(vtkCommand::EndEvent, afterRender);
}

void CZynViewerView::CreateRenderWidget() {
  m_widget = new CRenderWidget(m_renderWindow, this);
  m_widget->setObjectName(QStringLiteral("renderWidget"));
  m_widget->SetInputHandler([this](QEvent* event) { return HandleInput(event); });
  // Focus given to the view goes to the widget, where the input handler is installed; without
  // this, Escape would not reach HandleInput.
  setFocusProxy(m_widget);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_widget);
  // As a child of the widget the band uses the widget's coordinates, the same as the mouse
  // positions, and is deleted together with it.
  m_band = new QRubberBand(QRubberBand::Rectangle, m_widget);
}

// Left to Qt, the child widget would be deleted in the base class destructor, after this class's
// members were already released. It is therefore deleted by hand, ahead of the scene's actors.
CZynViewerView::~CZynViewerView() {
  // The widget releases the OpenGL resources of the scene while its context still exists.
  delete m_widget;
  m_widget = nullptr;
  m_actors.Clear(m_renderer);
}

vtkRenderer* CZynViewerView::Renderer() const { return m_renderer; }
vtkGenericOpenGLRenderWindow* CZynViewerView::RenderWindow() const { return m_renderWindow; }
QVTKInteractor* CZynViewerView::Interactor() const { return m_interactor; }
vtkInteractorStyleTrackballCamera* CZynViewerView::InteractorStyle() const { return m_interactorStyle; }

// Null without a document or with one of another class, so callers test the result before using
// it.
CZynViewerDoc* CZynViewerView::GetDocument() const { return dynamic_cast<CZynViewerDoc*>(CView::GetDocument()); }

void CZynViewerView::MapCommands() {
  MapCommand(ID_VIEW_ORBIT, [this] { OnViewOrbit(); });
  MapCommand(ID_VIEW_PAN, [this] { OnViewPan(); });
  MapCommand(ID_VIEW_ZOOM, [this] { OnViewZoom(); });
  MapCommand(ID_VIEW_ZOOMWINDOW, [this] { OnViewZoomWindow(); });
  // The command numbers run in step with the modes, which this arithmetic counts from 1: the
  // command two after ID_VIEW_ORBIT is marked when the mode equals 3.
  MapUpdateRange(ID_VIEW_ORBIT, ID_VIEW_ZOOMWINDOW, [this](CCmdUI* ui) {
    ui->SetRadio(static_cast<UINT>(m_navigationMode) == ui->m_nID - ID_VIEW_ORBIT + 1);
  });
  MapCommand(ID_VIEW_ZOOMEXTENTS, [this] { OnViewZoomExtents(); });
  // Capturing the loop's reference is sound because it names an element of a constant table that
  // lasts as long as the program. The isometric and model commands rely on the same.
  for (const AxisView& view : kAxisViews)
    MapCommand(view.id, [this, &view] { SetAxisView(view.position, view.viewUp); });
  for (const IsometricView& view : kIsometricViews)
    MapCommand(view.id, [this, &view] { SetIsometricView(view.start, view.firstTurn, view.pitch); });

  MapCommand(ID_VIEW_ORTHOGRAPHIC, [this] { SetProjection(ProjectionOrthographic); });
  MapCommand(ID_VIEW_PERSPECTIVE, [this] { SetProjection(ProjectionPerspective); });
  // Here the offset from the first command is the enum value itself, so the projections count from
  // 0 in command order. Without a document neither entry is marked.
  MapUpdateRange(ID_VIEW_ORTHOGRAPHIC, ID_VIEW_PERSPECTIVE, [this](CCmdUI* ui) {
    const CZynViewerDoc* document = GetDocument();
    ui->SetRadio(document && static_cast<UINT>(document->Options().projection) == ui->m_nID - ID_VIEW_ORTHOGRAPHIC);
  });
  // The command's offset is the step and ten times it the percent: the command three after
  // ID_VIEW_TRANSPARENCY0 sets 30. The document holds percent too, so the marks below compare
  // directly.
  MapCommandRange(ID_VIEW_TRANSPARENCY0, ID_VIEW_TRANSPARENCY100,
                  [this](UINT id) { SetTransparency(static_cast<int>(id - ID_VIEW_TRANSPARENCY0) * 10); });
  MapUpdateRange(ID_VIEW_TRANSPARENCY0, ID_VIEW_TRANSPARENCY100, [this](CCmdUI* ui) {
    const CZynViewerDoc* document = GetDocument();
    ui->SetRadio(document && document->Options().transparency == static_cast<int>(ui->m_nID - ID_VIEW_TRANSPARENCY0) * 10);
  });
  for (const ModelCommand& command : kModelCommands) {
    MapCommand(command.id, [this, &command] { SetModelMode(command.mode); });
    MapUpdate(command.id, [this, &command](CCmdUI* ui) {
      const CZynViewerDoc* document = GetDocument();
      ui->SetRadio(document && document->Options().model == command.mode);
    });
  }
  MapCommand(ID_VIEW_FRONTFACECOLOR, [this] { OnViewFrontFaceColor(); });
  MapCommand(ID_VIEW_BACKFACECOLOR, [this] { OnViewBackFaceColor(); });
  MapCommand(ID_VIEW_BACKGROUNDCOLOR, [this] { OnViewBackgroundColor(); });
  MapCommand(ID_VIEW_SNAPTOCLIPBOARD, [this] { OnViewSnapToClipboard(); });

  MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(FALSE); });
  MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(TRUE); });
  MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

void CZynViewerView::Render() {
  // A view not on screen draws when it is first shown.
  if (m_widget->isVisible()) m_renderWindow->Render();
}

// Takes one of two paths. A display change finds the display objects already altered in place, so
// a redraw is enough and the camera stays. Any other hint may mean a new set of display objects,
// so the scene is emptied, projection and background are read again from the document, and
// ShowModel refits the camera.
void CZynViewerView::OnUpdate(CView* sender, long hint, void* hintObject) {
  if (hint == kHintDisplayChanged) {
    Render();
    return;
  }
  m_actors.Clear(m_renderer);
  m_modelShown = false;
  CZynViewerDoc* document = GetDocument();
  if (document) {
    m_renderer->GetActiveCamera()->SetParallelProjection(document->Options().projection != ProjectionPerspective);
    SetBackground(m_renderer, document->Options().backgroundColor);
  }
  ShowModel();
  CView::OnUpdate(sender, hint, hintObject);
}

// True once the model is shown and no display object is still waiting for its feature edges. A
// view without a document counts as complete as soon as ShowModel has run.
bool CZynViewerView::IsModelComplete() const {
  if (!m_modelShown) return false;
  const CZynViewerDoc* document = GetDocument();
  if (!document) return true;
  const CMeshActorList& actors = document->MeshActors();
  return std::none_of(actors.begin(), actors.end(), [](const auto& actor) { return actor->FeatureEdgesPending(); });
}

void CZynViewerView::ShowModel() {
  if (CZynViewerDoc* document = GetDocument()) m_actors.Show(document->MeshActors(), m_renderer);
  else m_actors.Clear(m_renderer);
  // Set ahead of Render, whose start observer asks whether the model is shown before it brings the
  // edges up to date.
  m_modelShown = true;
  m_renderer->ResetCamera();
  Render();
  update();
}

// Goes through the document so that its other views redraw as well; this view's own redraw comes
// back through OnUpdate with the same hint.
void CZynViewerView::ShowDisplayChange() {
  if (CZynViewerDoc* document = GetDocument()) document->UpdateAllViews(nullptr, kHintDisplayChanged);
  else Render();
}

// Navigation.

void CZynViewerView::SetNavigationMode(NavigationMode mode) {
  m_navigationMode = mode;
  const QCursor& cursor = m_cursors[mode - NavigationOrbit];
  m_widget->setDefaultCursor(cursor);
  m_widget->setCursor(cursor);
}

void CZynViewerView::OnViewOrbit() { SetNavigationMode(NavigationOrbit); }
// Choosing the current mode again returns to orbit; pan, zoom and zoom window all work as toggles
// this way.
void CZynViewerView::OnViewPan() { SetNavigationMode(m_navigationMode == NavigationPan ? NavigationOrbit : NavigationPan); }
void CZynViewerView::OnViewZoom() {
  SetNavigationMode(m_navigationMode == NavigationZoom ? NavigationOrbit : NavigationZoom);
}
void CZynViewerView::OnViewZoomWindow() {
  SetNavigationMode(m_navigationMode == NavigationZoomWindow ? NavigationOrbit : NavigationZoomWindow);
}

bool CZynViewerView::HandleInput(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) SetNavigationMode(NavigationOrbit);
      return true;
    case QEvent::Wheel: OnMouseWheel(event); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: break;
    case QEvent::MouseMove:
      bench::MarkStage("mouse-move");
      // While a band is being drawn, moves resize it and stay away from VTK. Otherwise they go on
      // unchanged, since the style already knows from the press what the drag does.
      if (m_navigationMode == NavigationZoomWindow && m_bandActive) UpdateBand(static_cast<QMouseEvent*>(event)->pos());
      else m_widget->PassToInteractor(event);
      return true;
    default: return true;  // other input is not VTK's
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Only the left button acts. The others stop here, or they would start VTK's own pan or zoom
  // whatever the mode is.
  if (mouse->button() != Qt::LeftButton) return true;
  const bool press = event->type() != QEvent::MouseButtonRelease;
  // VTK's trackball style rotates with the left button, pans with the middle and zooms with the
  // right, so the mode is carried out by exchanging the button. Press and release must be
  // exchanged alike, or a drag would not end.
  switch (m_navigationMode) {
    case NavigationOrbit: PassOnAsButton(event, Qt::LeftButton); break;
    case NavigationPan: PassOnAsButton(event, Qt::MiddleButton); break;
    case NavigationZoom: PassOnAsButton(event, Qt::RightButton); break;
    case NavigationZoomWindow:
      if (press) {
        m_bandAnchor = m_bandCorner = mouse->pos();
        m_bandActive = true;
        UpdateBand(mouse->pos());
      } else if (m_bandActive) {
        ZoomWindow(m_bandAnchor, mouse->pos());
        PassOnAsButton(event, Qt::LeftButton);
      }
      break;
  }
  return true;
}

void CZynViewerView::PassOnAsButton(QEvent* event, Qt::MouseButton button) {
  QMouseEvent translated = WithButton(*static_cast<QMouseEvent*>(event), button);
  m_widget->PassToInteractor(&translated);
}

void CZynViewerView::OnMouseWheel(QEvent* event) {
  auto* wheel = static_cast<QWheelEvent*>(event);
  const int delta = wheel->angleDelta().y();
  if (delta == 0 && wheel->angleDelta().x() != 0) return;  // a sideways wheel
  const double ratio = m_widget->devicePixelRatioF();
  const QPointF position = wheel->position();
  // Qt gives logical pixels from the top, VTK wants device pixels from the bottom. At a ratio of 2
  // the position (100, 50) becomes (200, 100), and the call flips y using the window height.
  m_interactor->SetEventInformationFlipY(static_cast<int>(position.x() * ratio), static_cast<int>(position.y() * ratio),
                                         wheel->modifiers() & Qt::ControlModifier ? 1 : 0,
                                         wheel->modifiers() & Qt::ShiftModifier ? 1 : 0);
  // VTK's trackball style draws the zoomed view and, ending the zoom, draws it once more at once:
  // the first picture would never reach the screen. The view draws it once.
  m_interactor->EnableRenderOff();
  if (delta > 0) m_interactor->MouseWheelForwardEvent();
  else m_interactor->MouseWheelBackwardEvent();
  m_interactor->EnableRenderOn();
  Render();
}

void CZynViewerView::UpdateBand(const QPoint& corner) {
  m_bandCorner = corner;
  // Normalizing lets the band be dragged in any direction from its anchor.
  m_band->setGeometry(QRect(m_bandAnchor, corner).normalized());
  m_band->show();
}

// Centres the view on the band, then scales it. Example: in an 800 by 600 client a band from (500,
// 150) to (700, 250) has its centre at (600, 200), which is 0.5 to the right and a third up in
// view units. Its aspect 2 exceeds the client's 1.33, so the width decides: 0.5 * 800 / 200 gives
// factor 2, and the band ends up filling half the client's width.
void CZynViewerView::ZoomWindow(const QPoint& anchor, const QPoint& corner) {
  m_bandActive = false;
  m_band->hide();
  const QRect band = QRect(anchor, corner).normalized();
  // Taken from the points because a QRect counts both end pixels: a click without a drag gives 0
  // here, which moves the centre but skips the scaling below.
  const int bandWidth = std::abs(corner.x() - anchor.x()), bandHeight = std::abs(corner.y() - anchor.y());
  const QRect client = m_widget->rect();
  const double clientAspect = client.height() == 0 ? 1.0 : static_cast<double>(client.width()) / client.height();
  const double bandAspect = bandHeight == 0 ? 1.0 : static_cast<double>(bandWidth) / bandHeight;

  // The band's centre becomes the focal point: offsets from the client's centre in view units.
  const int ex = (band.left() + bandWidth / 2) - client.width() / 2;
  const int ey = (band.top() + bandHeight / 2) - client.height() / 2;
  const double nx = client.width() > 0 ? ex / (client.width() * 0.5) : 0.0;
  const double ny = client.height() > 0 ? ey / (client.height() * 0.5) : 0.0;
  vtkCamera* camera = m_renderer->GetActiveCamera();
  double focal[4] = {0, 0, 0, 1};
  camera->GetFocalPoint(focal);
  m_renderer->SetWorldPoint(focal);
  m_renderer->WorldToView();
  double view[3];
  // The focal point is projected for the sake of its depth: x and y are replaced below while z
  // stays, so the new point lies at the same depth under the band's centre.
  m_renderer->GetViewPoint(view);
  view[0] = nx;
  view[1] = -ny;  // the window's y axis points down
  m_renderer->SetViewPoint(view);
  m_renderer->ViewToWorld();
  double world[4];
  m_renderer->GetWorldPoint(world);
  // The camera moves sideways with its focal point, keeping its direction: turning it towards the
  // point instead would show parts nearer or farther than the focal point away from the band.
  double position[3];
  camera->GetPosition(position);
  camera->SetPosition(position[0] + world[0] - focal[0], position[1] + world[1] - focal[1],
                      position[2] + world[2] - focal[2]);
  camera->SetFocalPoint(world[0], world[1], world[2]);
  // One fly-to frame, without the interactor's own dolly: the band alone decides the scale.
  m_interactor->SetNumberOfFlyFrames(0);
  m_interactor->SetDolly(0.0);
  m_interactor->FlyTo(m_renderer, world[0], world[1], world[2]);

  if (bandWidth > 0 && bandHeight > 0) {
    const double factor = bandAspect > clientAspect ? 0.5 * client.width() / bandWidth : 0.5 * client.height() / bandHeight;
    const CZynViewerDoc* document = GetDocument();
    // In perspective the camera moves nearer and keeps its view angle. In a parallel projection
    // distance does not change the size, so the scale is changed instead.
    if (document && document->Options().projection == ProjectionPerspective) camera->Dolly(factor);
    else camera->Zoom(factor);
  }
  // The clipping range follows the model (a fixed range would cut large models).
  m_renderer->ResetCameraClippingRange();
  Render();
  // Zoom window serves for one band; the next drag orbits again.
  SetNavigationMode(NavigationOrbit);
}

// Camera views.

void CZynViewerView::OnViewZoomExtents() {
  // ResetCamera keeps the viewing direction and moves the camera until the visible model fits. The
  // axis and isometric views end here and rely on it for centre and distance.
  m_renderer->ResetCamera();
  Render();
}

void CZynViewerView::SetAxisView(const double position[3], const double viewUp[3]) {
  vtkCamera* camera = m_renderer->GetActiveCamera();
  camera->SetPosition(position[0], position[1], position[2]);
  camera->SetFocalPoint(kOrigin[0], kOrigin[1], kOrigin[2]);
  camera->SetViewUp(viewUp[0], viewUp[1], viewUp[2]);
  OnViewZoomExtents();
}

void CZynViewerView::OnViewTop() { SetAxisView(kAxisViews[0].position, kAxisViews[0].viewUp); }
void CZynViewerView::OnViewBottom() { SetAxisView(kAxisViews[1].position, kAxisViews[1].viewUp); }
void CZynViewerView::OnViewFront() { SetAxisView(kAxisViews[2].position, kAxisViews[2].viewUp); }
void CZynViewerView::OnViewBack() { SetAxisView(kAxisViews[3].position, kAxisViews[3].viewUp); }
void CZynViewerView::OnViewRight() { SetAxisView(kAxisViews[4].position, kAxisViews[4].viewUp); }
void CZynViewerView::OnViewLeft() { SetAxisView(kAxisViews[5].position, kAxisViews[5].viewUp); }

// Traced for top right front: from above, Roll(-45) turns the up vector to (-0.71, 0.71, 0), then
// Pitch(60) tilts the line of sight from (0, 0, -1) to about (-0.61, 0.61, -0.5), which looks from
// the right, the front and above. The bottom views yaw from the front and pitch up by 30. Both
// turns must come before the final fit, because yaw and pitch move the focal point away from the
// origin.
void CZynViewerView::SetIsometricView(IsometricStart start, double firstTurn, double pitch) {
  const AxisView& axis = start == IsometricStart::Top ? kAxisViews[0] : kAxisViews[2];
  vtkCamera* camera = m_renderer->GetActiveCamera();
  camera->SetPosition(axis.position[0], axis.position[1], axis.position[2]);
  camera->SetFocalPoint(kOrigin[0], kOrigin[1], kOrigin[2]);
  camera->SetViewUp(axis.viewUp[0], axis.viewUp[1], axis.viewUp[2]);
  if (start == IsometricStart::Top) camera->Roll(firstTurn);
  else camera->Yaw(firstTurn);
  camera->Pitch(pitch);
  OnViewZoomExtents();
}

// Display settings: the document's, not the application's.

void CZynViewerView::SetProjection(ProjectionMode mode) {
  // The setting and the camera have to change together: ZoomWindow reads the document's value to
  // choose between moving the camera and changing its scale.
  if (CZynViewerDoc* document = GetDocument()) document->Options().projection = mode;
  m_renderer->GetActiveCamera()->SetParallelProjection(mode == ProjectionOrthographic);
  Render();
}

void CZynViewerView::SetTransparency(int percent) {
  CZynViewerDoc* document = GetDocument();
  if (!document) return;
  document->Options().transparency = static_cast<int16_t>(percent);
  // The display objects hold their own copies of the settings, so the new value must be pushed
  // into them before the views redraw. The model mode and the face colours follow the same order.
  document->ApplyDisplayOptions();
  ShowDisplayChange();
}

void CZynViewerView::SetModelMode(ModelDisplayMode mode) {
  CZynViewerDoc* document = GetDocument();
  if (!document) return;
  document->Options().model = mode;
  document->ApplyDisplayOptions();
  ShowDisplayChange();
}

// Works directly on the caller's colour, here a field of the document's options, and leaves it
// untouched when the dialog is not accepted.
bool CZynViewerView::ChooseColor(uint32_t& color) {
  QColorDialog dialog(ToQColor(color));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  color = FromQColor(dialog.selectedColor());
  return true;
}

void CZynViewerView::OnViewFrontFaceColor() {
  CZynViewerDoc* document = GetDocument();
  if (!document || !ChooseColor(document->Options().frontFaceColor)) return;
  document->ApplyDisplayOptions();
  ShowDisplayChange();
}

void CZynViewerView::OnViewBackFaceColor() {
  CZynViewerDoc* document = GetDocument();
  if (!document || !ChooseColor(document->Options().backFaceColor)) return;
  document->ApplyDisplayOptions();
  ShowDisplayChange();
}

void CZynViewerView::OnViewBackgroundColor() {
  CZynViewerDoc* document = GetDocument();
  if (!document || !ChooseColor(document->Options().backgroundColor)) return;
  // The background is a property of this view's renderer, not of the display objects, so neither
  // ApplyDisplayOptions nor the document's other views are involved.
  SetBackground(m_renderer, document->Options().backgroundColor);
  Render();
}

void CZynViewerView::OnViewSnapToClipboard() {
  // Draws first so that the framebuffer grabbed below shows the current scene.
  Render();
  CWaitCursor wait;
  QApplication::clipboard()->setImage(m_widget->grabFramebuffer());
}

// Printing.

BOOL CZynViewerView::OnPreparePrinting(CPrintInfo* info) {
  // The model is printed as a single picture, so the page range is fixed at one page.
  info->SetMinPage(1);
  info->SetMaxPage(1);
  return DoPreparePrinting(info);
}

void CZynViewerView::OnDraw(CDC* dc) {
  if (dc->IsPrinting()) PrintImage(dc);
  else Render();
}

QSize CZynViewerView::RenderWindowSize() const {
  // Before the view was first shown the render window has no size of its own yet.
  if (m_widget->isValid()) return QSize(m_renderWindow->GetSize()[0], m_renderWindow->GetSize()[1]);
  // Converted to device pixels to match the other branch: 400 by 300 at a ratio of 2 gives 800 by
  // 600.
  return m_widget->size() * m_widget->devicePixelRatioF();
}

// Fits the window's shape onto the page and picks the size to render. Example: window 800 by 600,
// page 4800 by 6600 dots at 600 dpi, print resolution 150. The page is relatively taller, so the
// image takes the full width and is 4800 by 3600 dots; the scale is 600 / 150 = 4, so 1200 by 900
// pixels are rendered. With unequal dpi the sides are converted so that the shape holds in inches,
// not in dots.
PrintLayout CZynViewerView::LayoutForPrinting(const QSize& window, const QSize& page, int dpiX, int dpiY,
                                              int printResolution) {
  PrintLayout layout;
  // The products below need 64 bits: 9600 dots * 1200 dpi * 600 is already about 6.9 billion.
  // Raising sizes and dpi to at least 1 keeps the divisions from meeting zero.
  const int64_t w = std::max(window.width(), 1), h = std::max(window.height(), 1);
  const int64_t pageWidth = page.width(), pageHeight = page.height();
  dpiX = std::max(dpiX, 1);
  dpiY = std::max(dpiY, 1);
  // Compared in inches: is the page relatively taller than the window?
  if (static_cast<double>(pageHeight) / dpiY * w >= static_cast<double>(pageWidth) / dpiX * h)
    layout.image = QSize(static_cast<int>(pageWidth), static_cast<int>(pageWidth * dpiY * h / (dpiX * w)));
  else
    layout.image = QSize(static_cast<int>(pageHeight * dpiX * w / (dpiY * h)), static_cast<int>(pageHeight));
  // Whole-number division rounds down, so 600 dpi at a resolution of 400 gives 1 and renders every
  // dot. A printer coarser than the print resolution would give 0, which is raised to 1.
  const int scale = std::max(dpiX / std::max(printResolution, 1), 1);
  layout.rendered = QSize(std::max(layout.image.width() / scale, 1), std::max(layout.image.height() / scale, 1));
  return layout;
}

void CZynViewerView::PrintImage(CDC* dc) {
  CWaitCursor wait;
  const PrintLayout layout =
      LayoutForPrinting(RenderWindowSize(), QSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)),
                        dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY), m_printResolution);
  const QImage image = RenderOffscreen(m_renderer, layout.rendered);
  // If no picture could be rendered, the page is left as it is and no message appears.
  if (image.isNull()) return;
  QPainter* painter = dc->Painter();
  painter->save();
  // The picture usually has fewer pixels than the area it covers, so it is smoothed while being
  // enlarged. Save and restore keep this hint from affecting later use of the device context's
  // painter.
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(QRect(QPoint(0, 0), layout.image), image);
  painter->restore();
}
