#include "WyrACISLinkMap.h"

#include <algorithm>
#include <memory>

WyrACISLinkMap::~WyrACISLinkMap() {
  if (Spilled()) delete m_spill;
}

WyrACISEntity* const* WyrACISLinkMap::Find(int key) const {
  const bool spilled = Spilled();
  const uint8_t* keys = spilled ? m_spill->keys.data() : m_keys;
  WyrACISEntity* const* entities = spilled ? m_spill->entities.data() : m_room;
  for (size_t i = 0; i < m_count; ++i) {
    if (keys[i] == key) return entities + i;
    if (keys[i] > key) break;
  }
  return nullptr;
}

// The inline entries are copied out before the block's pointer takes the room's place. The block
// has room for the entry on its way in, so that nothing fails once the map has changed.
void WyrACISLinkMap::MoveToSpill() {
  std::unique_ptr<Spill> spill(new Spill());
  spill->keys.reserve(m_count + 1u);
  spill->entities.reserve(m_count + 1u);
  spill->keys.assign(m_keys, m_keys + m_count);
  if (m_count > 0) spill->entities.assign(m_room, m_room + m_count);
  m_spill = spill.release();
}

void WyrACISLinkMap::AttachRoom(WyrACISEntity** room, size_t size) {
  if (m_count > 0 || size > kMostInline) return;
  m_room = size > 0 ? room : nullptr;
  m_roomSize = static_cast<uint16_t>(size);
}

void WyrACISLinkMap::Insert(int key, WyrACISEntity* entity) {
  if (key < 0 || key > 255 || m_count > 255) return;
  if (m_count == m_roomSize) MoveToSpill();
  if (m_count >= m_roomSize)
    InsertSpilled(key, entity);
  else
    InsertInline(key, entity);
  ++m_count;
}

void WyrACISLinkMap::InsertInline(int key, WyrACISEntity* entity) {
  const size_t place = static_cast<size_t>(std::upper_bound(m_keys, m_keys + m_count, key) - m_keys);
  std::move_backward(m_keys + place, m_keys + m_count, m_keys + m_count + 1);
  std::move_backward(m_room + place, m_room + m_count, m_room + m_count + 1);
  m_keys[place] = static_cast<uint8_t>(key);
  m_room[place] = entity;
}

void WyrACISLinkMap::InsertSpilled(int key, WyrACISEntity* entity) {
  std::vector<uint8_t>& keys = m_spill->keys;
  // Both grow before either changes: a failure leaves the map as it was.
  keys.reserve(keys.size() + 1);
  m_spill->entities.reserve(m_spill->entities.size() + 1);
  const auto place = std::upper_bound(keys.begin(), keys.end(), key) - keys.begin();
  keys.insert(keys.begin() + place, static_cast<uint8_t>(key));
  m_spill->entities.insert(m_spill->entities.begin() + place, entity);
}
