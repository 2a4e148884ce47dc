#include "WyrACISEntity.h"

#include "WyrACISBuilder.h"

WyrACISEntity::~WyrACISEntity() = default;

void WyrACISEntity::SetLink(const int& key, WyrACISEntity* entity) {
  WyrACISEntity** found = m_links.Find(key);
  if (!found) {
    m_links.Insert(key, entity);
    // Now with memory of its own to give back: its scope must run its destructor.
    if (m_unlisted && m_links.OnHeap()) WyrACISBuilder::Instance().ListForRelease(this);
  } else if (!*found) {
    *found = entity;
  }
}

WyrACISEntity* WyrACISEntity::GetLink(int key) const {
  WyrACISEntity* const* found = m_links.Find(key);
  return found ? *found : nullptr;
}

