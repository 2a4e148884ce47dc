#pragma once
// Where Window > Cascade puts the document windows: each one step right of and below the one
// before it, all of one size, as large as the area allows while the steps stay visible: the
// area less as many steps as fit into a third of its height (so the windows keep about two
// thirds of it). After that many steps the next window starts again at the top-left corner.
#include <QRect>
#include <QSize>
#include <vector>

// Rectangles (in the area's coordinates) for count windows, the first at the top-left corner
// and the last on top; step is the height of a window's title bar and frame.
std::vector<QRect> CascadeLayout(const QSize& area, int count, int step);
