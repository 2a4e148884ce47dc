#include "WyrACISEntityIterator.h"

#include "WyrACISEntity.h"

namespace {
uint32_t g_lastWalk = 0;
}

WyrACISEntityIterator::WyrACISEntityIterator(WyrACISEntity* start) : m_walk(NextEntityMark(g_lastWalk)) {
  if (!start) return;
  Meet(*start);
  CollectLinks(*start);
}

bool WyrACISEntityIterator::Meet(const WyrACISEntity& entity) const {
  if (entity.m_walk == m_walk) return false;
  entity.m_walk = m_walk;
  return true;
}

void WyrACISEntityIterator::CollectLinks(const WyrACISEntity& entity) {
  for (const auto& link : entity.Links()) {
    WyrACISEntity* target = link.second;
    if (target && Meet(*target)) m_level.push_back(target);
  }
}

WyrACISEntity* WyrACISEntityIterator::Next() {
  if (m_cursor == m_level.size()) {
    // The next level: the links of the entities returned from the level just finished. Those of
    // entities returned earlier were all met already.
    m_level.clear();
    m_cursor = 0;
    const size_t levelEnd = m_returned.size();
    for (size_t i = m_levelStart; i < levelEnd; ++i) CollectLinks(*m_returned[i]);
    m_levelStart = levelEnd;
    if (m_level.empty()) return nullptr;
  }
  WyrACISEntity* entity = m_level[m_cursor++];
  m_returned.push_back(entity);
  return entity;
}
