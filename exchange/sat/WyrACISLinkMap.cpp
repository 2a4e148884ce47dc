#include "WyrACISLinkMap.h"

#include <algorithm>

const WyrACISLinkMap::value_type* WyrACISLinkMap::Find(int key) const {
  for (const value_type& link : *this) {
    if (link.first == key) return &link;
    if (link.first > key) break;
  }
  return nullptr;
}

void WyrACISLinkMap::Insert(int key, WyrACISEntity* entity) {
  if (m_heap.empty() && m_count == kInline) m_heap.assign(m_inline, m_inline + kInline);
  const value_type link(key, entity);
  if (!m_heap.empty()) {
    m_heap.insert(std::upper_bound(m_heap.begin(), m_heap.end(), link,
                                   [](const value_type& a, const value_type& b) { return a.first < b.first; }),
                  link);
  } else {
    value_type* place = std::upper_bound(m_inline, m_inline + m_count, link,
                                         [](const value_type& a, const value_type& b) { return a.first < b.first; });
    std::move_backward(place, m_inline + m_count, m_inline + m_count + 1);
    *place = link;
  }
  ++m_count;
}
