#include "ScanRowPainter.h"

#include <algorithm>
#include <climits>

void ScanRowPainter::Paint(ON_3dPoint* cells) {
  if (m_strokes.empty()) return;
  int lowest = INT_MAX, highest = 0;
  for (const Stroke& s : m_strokes) {
    lowest = std::min(lowest, s.first);
    highest = std::max(highest, s.last);
  }
  for (int c = lowest; c <= highest + 1; ++c) m_next[static_cast<size_t>(c)] = c;
  for (auto s = m_strokes.rbegin(); s != m_strokes.rend(); ++s)
    for (int c = Unpainted(s->first); c <= s->last; c = Unpainted(c + 1)) {
      cells[c].z = s->z;
      m_next[static_cast<size_t>(c)] = c + 1;
    }
  m_strokes.clear();
}

int ScanRowPainter::Unpainted(int column) {
  while (m_next[static_cast<size_t>(column)] != column) {
    // Path halving: every step also shortens the way for the next search.
    const int further = m_next[static_cast<size_t>(m_next[static_cast<size_t>(column)])];
    m_next[static_cast<size_t>(column)] = further;
    column = further;
  }
  return column;
}
