#include "WyrSATFile.h"

#include <map>
#include <utility>

#include "WyrACISEntityIterator.h"
#include "WyrACISRoot.h"
#include "WyrSATWriter.h"

namespace {

// The entities grouped by ascending type rank, each group in the order given: a counting sort
// over the few ranks there are, so the time grows with the entities alone. The entities are
// given up on the way: a large model's list is not held three times.
std::vector<WyrACISEntity*> SortedByRank(std::vector<WyrACISEntity*> entities) {
  std::map<int, size_t> next;  // rank -> where its next entity goes
  for (const WyrACISEntity* entity : entities) next[entity->TypeRank()]++;
  size_t start = 0;
  for (auto& rank : next) start += std::exchange(rank.second, start);
  std::vector<WyrACISEntity*> sorted(entities.size());
  for (WyrACISEntity* entity : entities) sorted[next[entity->TypeRank()]++] = entity;
  return sorted;
}

}  // namespace

std::vector<WyrACISEntity*> CollectACISEntities(WyrACISRoot& root) {
  WyrACISEntityIterator iterator(&root);
  while (iterator.Next()) {
  }
  // Surfaces (70) come before the pcurves (85) that refer to them by their sub-record position.
  return SortedByRank(iterator.TakeReturned());
}

int WriteACISEntities(WyrSATWriter* writer, WyrACISRoot& root, double millimetersPerUnit, double tolerance) {
  if (!writer) return -1;
  const int bodyCount = root.GetBodyCount();
  if (!writer->WriteHeader(bodyCount, millimetersPerUnit, tolerance)) return -1;
  if (bodyCount == 0) return 0;
  const std::vector<WyrACISEntity*> entities = CollectACISEntities(root);
  for (size_t i = 0; i < entities.size(); ++i) entities[i]->SetIndex(static_cast<int>(i));
  for (WyrACISEntity* entity : entities)
    if (entity->Write(*writer) != 0) return -1;
  return 0;
}
