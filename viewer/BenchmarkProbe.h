#pragma once
// Timing hooks for scripts/bench-viewer, switched on only by the environment variable
// ZYNVIEWER_BENCH (no setting, menu entry or command-line switch of the program):
//   first-frame  when the first view has put its model on the screen, prints
//                "first-frame-ns <CLOCK_REALTIME nanoseconds> <view width> <view height>" (device
//                pixels) and "menu-bar-px <height of the main window's menu bar>"; when it shows the whole model (the feature edges, found on another
//                thread, included), prints "complete-frame-ns <CLOCK_REALTIME nanoseconds>" and
//                ends the program;
//   frames       the same two lines, but the program runs on as usual;
//   orbit:<n>    the same, then n orbit steps of 360/n degrees, each rendered to the end, and
//                "orbit-ms <mean> <fastest> <slowest>", then ends the program.
// Either way, and with any other value (the program then runs on as usual), the steps of opening
// the model, every rendering, every mouse move the view handles and (with the three values above)
// every frame handed to the screen are marked as they pass (MarkStage).
class CZynViewerView;

namespace bench {

// When benchmarking, prints "stage-ns <name> <CLOCK_REALTIME nanoseconds> <resident KB>": where
// the time and memory of opening a model go.
void MarkStage(const char* name);

// Watches the view's frames when the variable asks for it; does nothing otherwise.
void WatchFirstFrame(CZynViewerView& view);

}  // namespace bench
