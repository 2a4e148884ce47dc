#include "WyrACISEntity.h"

WyrACISEntity::~WyrACISEntity() = default;

void WyrACISEntity::SetLink(const int& key, WyrACISEntity* entity) {
  LinkMap::value_type* found = m_links.Find(key);
  if (!found) {
    m_links.Insert(key, entity);
  } else if (!found->second) {
    found->second = entity;
  }
}

WyrACISEntity* WyrACISEntity::GetLink(int key) const {
  const LinkMap::value_type* found = m_links.Find(key);
  return found ? found->second : nullptr;
}

WyrACISHasDirection::~WyrACISHasDirection() = default;
