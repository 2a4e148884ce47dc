#include "WyrSATFile.h"

#include <map>
#include <utility>

#include "WyrACISEntityIterator.h"
#include "WyrACISRoot.h"
#include "WyrSATWriter.h"

namespace {

// The entities grouped by ascending type rank, each group in the order given: a counting sort
// over the few ranks there are, so the time grows with the entities alone.
std::vector<WyrACISEntity*> SortedByRank(const std::vector<WyrACISEntity*>& entities) {
  std::vector<int> ranks;
  ranks.reserve(entities.size());
  std::map<int, size_t> next;  // rank -> where its next entity goes
  for (const WyrACISEntity* entity : entities) {
    ranks.push_back(entity->TypeRank());
    next[ranks.back()]++;
  }
  size_t start = 0;
  for (auto& rank : next) start += std::exchange(rank.second, start);
  std::vector<WyrACISEntity*> sorted(entities.size());
  for (size_t i = 0; i < entities.size(); ++i) sorted[next[ranks[i]]++] = entities[i];
  return sorted;
}

}  // namespace

std::vector<WyrACISEntity*> CollectACISEntities(WyrACISRoot& root) {
  std::vector<WyrACISEntity*> entities;
  WyrACISEntityIterator iterator(&root);
  while (WyrACISEntity* entity = iterator.Next()) entities.push_back(entity);
  // Surfaces (70) come before the pcurves (85) that refer to them by their sub-record position.
  return SortedByRank(entities);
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
