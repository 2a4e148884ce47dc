#include "WyrACISEntityIterator.h"

#include "WyrACISEntity.h"

namespace {
uint32_t g_lastWalk = 0;
// The largest mark an entity's bits for it hold.
constexpr uint32_t kLastWalk = (uint32_t{1} << WyrACISEntity::kWalkMarkBits) - 1;
}

WyrACISEntityIterator::WyrACISEntityIterator(WyrACISEntity* start) : m_walk(NextEntityMark(g_lastWalk, kLastWalk)) {
  if (!start) return;
  Meet(*start);
  CollectLinks(*start);
  m_level.swap(m_nextLevel);
}

bool WyrACISEntityIterator::Meet(const WyrACISEntity& entity) const {
  if (entity.m_walk == m_walk) return false;
  entity.m_walk = m_walk;
  return true;
}

void WyrACISEntityIterator::CollectLinks(const WyrACISEntity& entity) {
  for (const auto& link : entity.Links()) {
    WyrACISEntity* target = link.second;
    if (target && Meet(*target)) m_nextLevel.push_back(target);
  }
}

WyrACISEntity* WyrACISEntityIterator::Next() {
  if (m_cursor == m_level.size()) {
    // The next level: the links of the entities of the level just handed out. Those of entities
    // returned earlier were all met already.
    m_nextLevel.clear();
    for (const WyrACISEntity* entity : m_level) CollectLinks(*entity);
    m_level.swap(m_nextLevel);
    m_cursor = 0;
    if (m_level.empty()) return nullptr;
  }
  return m_level[m_cursor++];
}
