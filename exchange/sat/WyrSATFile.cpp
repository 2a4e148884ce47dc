#include "WyrSATFile.h"

#include <map>
#include <utility>

#include "WyrACISEntityIterator.h"
#include "WyrACISRoot.h"
#include "WyrSATWriter.h"

namespace {

// Where each type rank's first entity goes in the sorted list, from a first walk that counts the
// entities of each rank; the count of all entities in total.
std::map<int, size_t> RankStarts(WyrACISRoot& root, size_t& total) {
  std::map<int, size_t> start;
  WyrACISEntityIterator counting(&root);
  while (const WyrACISEntity* entity = counting.Next()) start[entity->TypeRank()]++;
  total = 0;
  for (auto& rank : start) total += std::exchange(rank.second, total);
  return start;
}

}  // namespace

// The entities grouped by ascending type rank, each group in the walk's order: a counting sort
// over the few ranks there are, so the time grows with the entities alone. The walk is made
// twice, counting and then placing, so that a large model's list is held only once.
std::vector<WyrACISEntity*> CollectACISEntities(WyrACISRoot& root) {
  size_t total = 0;
  std::map<int, size_t> next = RankStarts(root, total);  // rank -> where its next entity goes
  std::vector<WyrACISEntity*> sorted(total);
  WyrACISEntityIterator placing(&root);
  // Surfaces (70) come before the pcurves (85) that refer to them by their sub-record position.
  while (WyrACISEntity* entity = placing.Next()) sorted[next[entity->TypeRank()]++] = entity;
  return sorted;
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
