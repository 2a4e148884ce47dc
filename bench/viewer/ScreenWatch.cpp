// viewer_screen_watch: watches what the X screen shows, for timing programs from launch to their
// first frame on screen from outside (the same way for every program). It reads rows across the
// middle half of the screen (cheap enough to read every few milliseconds) until its standard
// input closes. The last rows read are the program's settled picture; its pixels that stand out from
// their row's background (a plain colour or an even gradient from the row's left end to its right
// end) are the model. It writes "model-pixels <count>", then one line per change of the rows:
//   <CLOCK_MONOTONIC nanoseconds> <share of the model's pixels shown as in the settled picture>
// usage: viewer_screen_watch [rows, default 16] [interval ms, default 10]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cmath>
#include <vector>

namespace {

using Sample = std::vector<uint32_t>;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Sample ReadRows(Display* display, Window root, int width, const std::vector<int>& rows) {
  Sample sample;
  sample.reserve(static_cast<size_t>(width) * rows.size());
  for (int y : rows) {
    XImage* image = XGetImage(display, root, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (!image) continue;
    for (int x = 0; x < width; ++x) sample.push_back(static_cast<uint32_t>(XGetPixel(image, x, 0)) & 0xFFFFFFu);
    XDestroyImage(image);
  }
  return sample;
}

// Pixels differ when a colour channel differs by more than a little (dithering, blending).
bool Differ(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 8 || d < -8) return true;
  }
  return false;
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Mean of one colour channel over pixels [from, to) of a row.
double MeanChannel(const uint32_t* row, int from, int to, int shift) {
  double sum = 0;
  for (int x = from; x < to; ++x) sum += Channel(row[x], shift);
  return sum / (to - from);
}

// The pixels of the picture that stand out from their row's background: the colour running
// evenly from the row's left end to its right end (a plain colour or a gradient), both ends
// being background in the middle of a view.
std::vector<size_t> ModelPixels(const Sample& picture, size_t width) {
  constexpr int kEnd = 40, kMargin = 20, kTolerance = 24;
  std::vector<size_t> model;
  const int w = static_cast<int>(width);
  if (w < 4 * (kEnd + kMargin)) return model;
  for (size_t row = 0; row + width <= picture.size(); row += width) {
    const uint32_t* pixels = &picture[row];
    for (int x = 0; x < w; ++x) {
      const double along = static_cast<double>(x - (kMargin + kEnd / 2)) / (w - 2 * kMargin - kEnd);
      bool stands = false;
      for (int shift = 0; shift < 24 && !stands; shift += 8) {
        const double left = MeanChannel(pixels, kMargin, kMargin + kEnd, shift);
        const double right = MeanChannel(pixels, w - kMargin - kEnd, w - kMargin, shift);
        stands = std::abs(Channel(pixels[x], shift) - (left + (right - left) * along)) > kTolerance;
      }
      if (stands) model.push_back(row + static_cast<size_t>(x));
    }
  }
  return model;
}

double ShareShown(const Sample& sample, const Sample& picture, const std::vector<size_t>& model) {
  if (sample.size() != picture.size() || model.empty()) return 0.0;
  size_t shown = 0;
  for (size_t i : model) shown += !Differ(sample[i], picture[i]);
  return static_cast<double>(shown) / static_cast<double>(model.size());
}

bool InputClosed(int timeoutMs) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, timeoutMs) <= 0) return false;
  char buffer[256];
  return read(STDIN_FILENO, buffer, sizeof buffer) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Few rows, not too often: the display server that serves the reading also shows the frames of
  // the program watched.
  const int rowCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
  const int intervalMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "viewer_screen_watch: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  std::vector<int> rows;
  for (int i = 0; i < rowCount; ++i) rows.push_back(attributes.height / 4 + attributes.height * i / (2 * rowCount));

  std::vector<std::pair<long long, Sample>> changes;
  std::printf("ready\n");
  std::fflush(stdout);
  do {
    const long long now = MonotonicNs();
    Sample sample = ReadRows(display, root, attributes.width, rows);
    if (changes.empty() || sample != changes.back().second) changes.emplace_back(now, std::move(sample));
  } while (!InputClosed(intervalMs));

  const Sample& picture = changes.back().second;
  const std::vector<size_t> model = ModelPixels(picture, static_cast<size_t>(attributes.width));
  std::printf("model-pixels %zu\n", model.size());
  for (const auto& [time, sample] : changes) std::printf("%lld %.5f\n", time, ShareShown(sample, picture, model));
  XCloseDisplay(display);
  return 0;
}
