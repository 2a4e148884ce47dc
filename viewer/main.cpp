#include <QApplication>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "BenchmarkProbe.h"
#include "DisplayCheck.h"
#include "InformationSwitches.h"
#include "ModelPreload.h"
#include "ZynViewer.h"

int main(int argc, char** argv) {
  bench::MarkStage("main");
  // Large blocks (model data, work storage of filters) are mapped separately and given back to the
  // system when freed. Left to itself, the C library raises this threshold after the first large
  // block is freed and keeps later ones in its heap, where freed memory stays with the process.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // Smaller blocks freed at the top of the heap stay with the process up to this much. Opening and
  // drawing a large model (software OpenGL most of all) frees and takes tens of megabytes at a
  // time; given back at once, every block would be faulted in again page by page, and every
  // shrinking of the heap stops all of the program's threads to flush their address caches (a
  // fifth of the first frame of a large model).
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // VTK's views need an OpenGL format of their own, set before any window exists. With shared
  // contexts a view's OpenGL context is made once, when it is first shown, not again each time
  // the window is put into the MDI area.
  QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const int answered = AnswerInformationSwitch(arguments, stdout);
  if (answered >= 0) return answered;
  std::string noDisplay;
  if (!DisplayAvailable(arguments, noDisplay)) {
    std::fprintf(stderr, "%s\n", noDisplay.c_str());
    return 1;
  }
  // The file named on the command line is read while the windows and OpenGL start.
  CModelPreload preload(arguments);
  QApplication application(argc, argv);
  bench::MarkStage("qapplication");
  CZynViewerApp viewer;
  bench::MarkStage("app");
  return viewer.Run();
}
