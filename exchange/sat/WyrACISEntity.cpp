#include "WyrACISEntity.h"

WyrACISEntity::~WyrACISEntity() = default;

void WyrACISEntity::SetLink(const int& key, WyrACISEntity* entity) {
  WyrACISEntity** found = m_links.Find(key);
  if (!found) {
    m_links.Insert(key, entity);
  } else if (!*found) {
    *found = entity;
  }
}

WyrACISEntity* WyrACISEntity::GetLink(int key) const {
  WyrACISEntity* const* found = m_links.Find(key);
  return found ? *found : nullptr;
}

