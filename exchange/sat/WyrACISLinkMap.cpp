#include "WyrACISLinkMap.h"

#include <algorithm>

WyrACISLinkMap::~WyrACISLinkMap() {
  if (Spilled()) delete m_spill;
}

WyrACISEntity* const* WyrACISLinkMap::Find(int key) const {
  const bool spilled = Spilled();
  const uint8_t* keys = spilled ? m_spill->keys : m_keys;
  WyrACISEntity* const* entities = spilled ? m_spill->entities : m_room;
  for (size_t i = 0; i < m_count; ++i) {
    if (keys[i] == key) return entities + i;
    if (keys[i] > key) break;
  }
  return nullptr;
}

// The inline entries are copied out before the block's pointer takes the room's place.
void WyrACISLinkMap::MoveToSpill() {
  Spill* spill = new Spill();
  std::copy(m_keys, m_keys + m_count, spill->keys);
  if (m_count > 0) std::copy(m_room, m_room + m_count, spill->entities);
  m_spill = spill;
}

void WyrACISLinkMap::AttachRoom(WyrACISEntity** room, size_t size) {
  if (m_count > 0 || size > kMostInline) return;
  m_room = size > 0 ? room : nullptr;
  m_roomSize = static_cast<uint16_t>(size);
}

void WyrACISLinkMap::Insert(int key, WyrACISEntity* entity) {
  if (key < 0 || key > 255) return;
  if (m_count > 255) return;
  const bool spilled = m_count >= m_roomSize;  // once this entry is in
  if (m_count == m_roomSize) MoveToSpill();
  uint8_t* keys = spilled ? m_spill->keys : m_keys;
  WyrACISEntity** entities = spilled ? m_spill->entities : m_room;
  const size_t place = static_cast<size_t>(std::upper_bound(keys, keys + m_count, key) - keys);
  std::move_backward(keys + place, keys + m_count, keys + m_count + 1);
  std::move_backward(entities + place, entities + m_count, entities + m_count + 1);
  keys[place] = static_cast<uint8_t>(key);
  entities[place] = entity;
  ++m_count;
}
