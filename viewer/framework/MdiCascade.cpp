#include "MdiCascade.h"

#include <algorithm>

std::vector<QRect> CascadeLayout(const QSize& area, int count, int step) {
  std::vector<QRect> rects;
  step = std::max(step, 1);
  const int steps = area.height() / (3 * step);
  const QSize size(std::max(area.width() - steps * step, 1), std::max(area.height() - steps * step, 1));
  for (int i = 0; i < count; ++i) {
    const int offset = step * (i % (steps + 1));
    rects.emplace_back(QPoint(offset, offset), size);
  }
  return rects;
}
