#include "BenchmarkProbe.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkNew.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "RenderWidget.h"
#include "ZynViewerView.h"

namespace {

// What ZYNVIEWER_BENCH asks for: frames reported or not, the program ended after the whole model
// is shown or not, and orbit steps to time before that.
struct Request {
  bool reportFrames = false;
  bool endAfterComplete = false;
  int orbitSteps = 0;
};

const Request& Requested() {
  static const Request request = [] {
    Request r;
    const char* value = std::getenv("ZYNVIEWER_BENCH");
    if (!value) return r;
    if (std::strcmp(value, "first-frame") == 0) r = {true, true, 0};
    else if (std::strcmp(value, "frames") == 0) r = {true, false, 0};
    else if (std::strncmp(value, "orbit:", 6) == 0) r = {true, true, std::max(1, std::atoi(value + 6))};
    return r;
  }();
  return request;
}

bool g_firstShown = false;
bool g_completeShown = false;
// Whether the last rendering drew the whole model; the frame it made is shown when it is swapped.
bool g_lastRenderComplete = false;

long long RealtimeNs() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void ReportOrbitSteps(CZynViewerView& view, int steps) {
  vtkRenderer* renderer = view.Renderer();
  std::vector<double> times;
  // The left button held: the frames are drawn as while the mouse turns the model.
  view.InteractorStyle()->StartRotate();
  for (int i = 0; i < steps; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // What a drag of the trackball style does for one mouse move.
    renderer->GetActiveCamera()->Azimuth(360.0 / steps);
    renderer->GetActiveCamera()->OrthogonalizeViewUp();
    renderer->ResetCameraClippingRange();
    view.RenderWindow()->Render();
    view.RenderWindow()->WaitForCompletion();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  view.InteractorStyle()->EndRotate();
  double sum = 0;
  for (double t : times) sum += t;
  std::printf("orbit-ms %.2f %.2f %.2f\n", sum / steps, *std::min_element(times.begin(), times.end()),
              *std::max_element(times.begin(), times.end()));
}

}  // namespace

namespace bench {

void MarkStage(const char* name) {
  static const bool marking = std::getenv("ZYNVIEWER_BENCH") != nullptr;
  if (!marking) return;
  long residentKb = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmRSS: %ld", &residentKb) == 1) break;
    std::fclose(status);
  }
  std::printf("stage-ns %s %lld %ld\n", name, RealtimeNs(), residentKb);
  std::fflush(stdout);
}

void WatchFirstFrame(CZynViewerView& view) {
  if (!Requested().reportFrames || g_completeShown) return;
  QPointer<CZynViewerView> guard(&view);
  vtkNew<vtkCallbackCommand> renderStart;
  renderStart->SetClientData(&view);
  renderStart->SetCallback([](vtkObject*, unsigned long, void* client, void*) {
    g_lastRenderComplete = static_cast<CZynViewerView*>(client)->IsModelComplete();
  });
  view.RenderWindow()->AddObserver(vtkCommand::StartEvent, renderStart);
  QObject::connect(view.RenderWidget(), &QOpenGLWidget::frameSwapped, view.RenderWidget(), [guard] {
    MarkStage("frame-swapped");
    if (g_completeShown || !guard || guard->Renderer()->GetViewProps()->GetNumberOfItems() == 0) return;
    if (!g_firstShown) {
      g_firstShown = true;
      const QSize size = guard->RenderWidget()->size() * guard->RenderWidget()->devicePixelRatioF();
      std::printf("first-frame-ns %lld %d %d\n", RealtimeNs(), size.width(), size.height());
      if (auto* frame = qobject_cast<QMainWindow*>(guard->window()))
        std::printf("menu-bar-px %d\n", frame->menuBar()->height());
      std::fflush(stdout);
    }
    if (!g_lastRenderComplete) return;
    g_completeShown = true;
    std::printf("complete-frame-ns %lld\n", RealtimeNs());
    std::fflush(stdout);
    if (!Requested().endAfterComplete) return;
    QTimer::singleShot(0, [guard] {
      const int steps = Requested().orbitSteps;
      if (guard && steps > 0) ReportOrbitSteps(*guard, steps);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  });
}

}  // namespace bench
