#include "BenchmarkProbe.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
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

// 0 when not benchmarking, -1 for the first frame only, else the number of orbit steps.
int RequestedOrbitSteps() {
  static const int steps = [] {
    const char* request = std::getenv("ZYNVIEWER_BENCH");
    if (!request) return 0;
    if (std::strcmp(request, "first-frame") == 0) return -1;
    if (std::strncmp(request, "orbit:", 6) == 0) return std::max(1, std::atoi(request + 6));
    return 0;
  }();
  return steps;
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
  const int steps = RequestedOrbitSteps();
  if (steps == 0 || g_completeShown) return;
  QPointer<CZynViewerView> guard(&view);
  vtkNew<vtkCallbackCommand> renderStart;
  renderStart->SetClientData(&view);
  renderStart->SetCallback([](vtkObject*, unsigned long, void* client, void*) {
    g_lastRenderComplete = static_cast<CZynViewerView*>(client)->IsModelComplete();
  });
  view.RenderWindow()->AddObserver(vtkCommand::StartEvent, renderStart);
  QObject::connect(view.RenderWidget(), &QOpenGLWidget::frameSwapped, view.RenderWidget(), [guard, steps] {
    if (g_completeShown || !guard || guard->Renderer()->GetViewProps()->GetNumberOfItems() == 0) return;
    if (!g_firstShown) {
      g_firstShown = true;
      const QSize size = guard->RenderWidget()->size() * guard->RenderWidget()->devicePixelRatioF();
      std::printf("first-frame-ns %lld %d %d\n", RealtimeNs(), size.width(), size.height());
      std::fflush(stdout);
    }
    if (!g_lastRenderComplete) return;
    g_completeShown = true;
    std::printf("complete-frame-ns %lld\n", RealtimeNs());
    std::fflush(stdout);
    QTimer::singleShot(0, [guard, steps] {
      if (guard && steps > 0) ReportOrbitSteps(*guard, steps);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  });
}

}  // namespace bench
