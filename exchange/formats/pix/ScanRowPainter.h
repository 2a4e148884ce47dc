#pragma once
// Sets the heights of one row of a grid scan from its scan points. A scan point sets its own cell
// and the cells between the previous point's column and its own; where strokes overlap, the later
// point's height wins. Internal to the library.
#include <vector>

#include "opennurbs_point.h"

class ScanRowPainter {
 public:
  explicit ScanRowPainter(int columns) : m_next(static_cast<size_t>(columns) + 1) {}

  // A stroke over the columns first..last (inclusive, within the row) at height z.
  void Add(int first, int last, double z) { m_strokes.push_back({first, last, z}); }
  // Gives the cells of the row the heights of the strokes added since the last call. The strokes
  // are painted from the last to the first and each cell once, so that points jumping across the
  // whole row cost no more than the row and their own number.
  void Paint(ON_3dPoint* cells);

 private:
  struct Stroke {
    int first, last;
    double z;
  };
  // The first column at or after column whose height is not set yet.
  int Unpainted(int column);

  std::vector<Stroke> m_strokes;
  std::vector<int> m_next;  // per column: a column at or before the next one not yet painted
};
