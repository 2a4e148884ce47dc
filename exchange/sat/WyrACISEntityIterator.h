#pragma once
// Breadth-first walk over the entities linked from a start entity (the root of a conversion):
// by distance from the start, and within one distance in the order of discovery (parents in their
// own order, each parent's links by ascending key). Every entity is returned once; the start
// entity never. The entities met are marked in the entities themselves, so only one walk at a
// time may go over the same entities.
#include <cstddef>
#include <cstdint>
#include <vector>

class WyrACISEntity;

class WyrACISEntityIterator {
 public:
  explicit WyrACISEntityIterator(WyrACISEntity* start);

  // The next entity, or null when the walk is complete.
  WyrACISEntity* Next();

 private:
  // Appends the entity's linked entities that were not met before to the next level.
  void CollectLinks(const WyrACISEntity& entity);
  // Marks the entity as met by this walk (visited or in a level); false when it was.
  bool Meet(const WyrACISEntity& entity) const;

  // Only the level being handed out is held, not every entity returned: a walk over millions of
  // entities takes no list of them all.
  std::vector<WyrACISEntity*> m_level;
  std::vector<WyrACISEntity*> m_nextLevel;  // made when m_level is done
  size_t m_cursor = 0;
  uint32_t m_walk;  // this walk's number
};
