#pragma once
// Owner of the curves that the trimmed-face topology makes (fitted parameter curves, split 3-D
// pieces, joined chains, bridges and boundary segments). The topology's lists only point at
// curves; the store deletes the curves it holds when it is destroyed, so that curves that end up in
// no list are released too. Curves handed in by callers are never held.
#include <unordered_set>

#include "WyrCoreTypes.h"

class WyrCoreCurveStore {
 public:
  WyrCoreCurveStore() = default;
  WyrCoreCurveStore(const WyrCoreCurveStore&) = delete;
  WyrCoreCurveStore& operator=(const WyrCoreCurveStore&) = delete;
  ~WyrCoreCurveStore();

  // Takes ownership of curve (null passes) and returns it.
  ON_Curve* Keep(ON_Curve* curve);
  // Takes the curves that a join made: a poly-curve gives up its segments (nested poly-curves
  // flattened) and is deleted; any other curve is kept whole. Returns the chain's curves in order.
  WyrCoreCurveList KeepChain(ON_Curve* chain);
  // Hands the listed curves that the store holds back to the caller, who then owns them.
  void Release(const WyrCoreCurveList& curves);
  bool Holds(const ON_Curve* curve) const;
  int Count() const { return static_cast<int>(m_curves.size()); }

 private:
  WyrCoreCurveList m_curves;
  std::unordered_set<const ON_Curve*> m_held;
};
