#pragma once
// Breadth-first walk over the entities linked from a start entity (the root of a conversion):
// by distance from the start, and within one distance in the order of discovery (parents in their
// own order, each parent's links by ascending key). Every entity is returned once; the start
// entity never. The entities met are marked in the entities themselves, so only one walk at a
// time may go over the same entities.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class WyrACISEntity;

class WyrACISEntityIterator {
 public:
  explicit WyrACISEntityIterator(WyrACISEntity* start);

  // The next entity, or null when the walk is complete.
  WyrACISEntity* Next();
  // Every entity returned so far, in the order returned; they are no longer the iterator's, so
  // this ends its walk.
  std::vector<WyrACISEntity*> TakeReturned() { return std::move(m_returned); }

 private:
  // Appends the entity's linked entities that were not met before to the current level.
  void CollectLinks(const WyrACISEntity& entity);

  std::vector<WyrACISEntity*> m_returned;  // in the order returned
  std::vector<WyrACISEntity*> m_level;     // being handed out
  size_t m_cursor = 0;
  size_t m_levelStart = 0;  // first entry of m_returned that came from the current level
  // Marks the entity as met by this walk (visited or in the current level); false when it was.
  bool Meet(const WyrACISEntity& entity) const;

  uint32_t m_walk;  // this walk's number
};
