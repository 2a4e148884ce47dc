#pragma once
// CZynViewerView: the 3-D view of a document. VTK renders into it (renderer, render window,
// interactor with the trackball-camera style); the left button orbits, pans or zooms as the
// navigation mode says, or draws the zoom-window band; printing renders off-screen at the page's
// size. The View menu's camera, display and clipboard commands work on it and its document.
#include <QCursor>
#include <QPoint>
#include <QSize>
#include <vtkSmartPointer.h>

#include "DisplayOptions.h"
#include "View.h"
#include "ViewActors.h"

class CRenderWidget;
class CZynViewerDoc;
class QRubberBand;
class QVTKInteractor;
class vtkGenericOpenGLRenderWindow;
class vtkInteractorStyleTrackballCamera;
class vtkRenderer;

// Where the print image goes on the page and the size it is rendered at (device pixels).
struct PrintLayout {
  QSize image;     // on the page, from its top-left corner
  QSize rendered;  // the off-screen rendering, stretched to image
};

class CZynViewerView : public CView {
 public:
  CZynViewerView();
  ~CZynViewerView() override;

  CZynViewerDoc* GetDocument() const;

  // Hint of UpdateAllViews: the look of the document's display objects changed (model mode,
  // transparency, colours); the views draw again, camera and background unchanged.
  static constexpr long kHintDisplayChanged = 1;

  // The document changed: its display objects, projection and background, camera reset. Feature
  // edges still being found on another thread are waited for when they are first drawn, after
  // the surface. With kHintDisplayChanged, only a new frame.
  void OnUpdate(CView* sender, long hint, void* hintObject) override;
  // True when the document's display objects are in the view.
  bool IsModelShown() const { return m_modelShown; }
  // True when, besides, every edge the model mode shows is among the actors drawn.
  bool IsModelComplete() const;

  NavigationMode GetNavigationMode() const { return m_navigationMode; }
  void OnViewOrbit();
  void OnViewPan();
  void OnViewZoom();
  void OnViewZoomWindow();

  void OnViewZoomExtents();
  // Camera position, focal point and view up, then zoom extents.
  void SetAxisView(const double position[3], const double viewUp[3]);
  void OnViewTop();
  void OnViewBottom();
  void OnViewFront();
  void OnViewBack();
  void OnViewRight();
  void OnViewLeft();
  // Isometric views: the top view turned by Roll, or the front view turned by Yaw, then Pitch
  // (degrees), then zoom extents.
  enum class IsometricStart { Top, Front };
  void SetIsometricView(IsometricStart start, double firstTurn, double pitch);

  void SetProjection(ProjectionMode mode);
  void SetTransparency(int percent);
  void SetModelMode(ModelDisplayMode mode);
  void OnViewFrontFaceColor();
  void OnViewBackFaceColor();
  void OnViewBackgroundColor();
  void OnViewSnapToClipboard();

  // Zoom window over the band from anchor to corner (client pixels); afterwards orbit mode.
  void ZoomWindow(const QPoint& anchor, const QPoint& corner);
  // Renders the render window now (nothing before the view's surface exists).
  void Render();

  // The print layout for a window of w x h pixels on a page of the size (printable pixels) and
  // resolution, rendered at printResolution dots per inch.
  static PrintLayout LayoutForPrinting(const QSize& window, const QSize& page, int dpiX, int dpiY, int printResolution);

  vtkRenderer* Renderer() const;
  vtkGenericOpenGLRenderWindow* RenderWindow() const;
  QVTKInteractor* Interactor() const;
  vtkInteractorStyleTrackballCamera* InteractorStyle() const;
  CRenderWidget* RenderWidget() const { return m_widget; }

 protected:
  void OnDraw(CDC* dc) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;

 private:
  void ObserveRenders();
  void CreateRenderWidget();
  void MapCommands();
  void ShowModel();
  // The document's display objects changed their look: every view of it draws again.
  void ShowDisplayChange();
  void SetNavigationMode(NavigationMode mode);
  // The mouse table: what the left button, moves and the wheel do in each mode.
  bool HandleInput(QEvent* event);
  void PassOnAsButton(QEvent* event, Qt::MouseButton button);
  void OnMouseWheel(QEvent* event);
  void UpdateBand(const QPoint& corner);
  void PrintImage(CDC* dc);
  // Asks for a colour, starting from color; false after Cancel.
  static bool ChooseColor(uint32_t& color);
  QSize RenderWindowSize() const;

  int m_printResolution = 100;  // dots per inch of the off-screen print image
  vtkSmartPointer<vtkRenderer> m_renderer;
  vtkSmartPointer<vtkGenericOpenGLRenderWindow> m_renderWindow;
  vtkSmartPointer<QVTKInteractor> m_interactor;
  vtkSmartPointer<vtkInteractorStyleTrackballCamera> m_interactorStyle;
  NavigationMode m_navigationMode = NavigationOrbit;
  bool m_bandActive = false;
  QPoint m_bandAnchor, m_bandCorner;
  QCursor m_cursors[4];  // orbit, pan, zoom, zoom window
  CRenderWidget* m_widget = nullptr;
  QRubberBand* m_band = nullptr;
  CViewActors m_actors;
  bool m_modelShown = false;
};
