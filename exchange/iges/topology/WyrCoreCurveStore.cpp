/*
 * Keeps owned curves in a list that the destructor walks and a hash set that answers membership;
 * every change updates both, so they hold the same curves.
 */
#include "WyrCoreCurveStore.h"

#include <algorithm>

WyrCoreCurveStore::~WyrCoreCurveStore() {
  for (ON_Curve* curve : m_curves) delete curve;
}

ON_Curve* WyrCoreCurveStore::Keep(ON_Curve* curve) {
  // A curve kept twice is listed once and so deleted once.
  if (curve != nullptr && m_held.insert(curve).second) m_curves.push_back(curve);
  return curve;
}

WyrCoreCurveList WyrCoreCurveStore::KeepChain(ON_Curve* chain) {
  WyrCoreCurveList curves;
  ON_PolyCurve* poly = ON_PolyCurve::Cast(chain);
  if (poly == nullptr) {
    if (chain != nullptr) curves.push_back(Keep(chain));
    return curves;
  }
  poly->RemoveNesting();
  for (int i = 0; i < poly->Count(); i++) {
    ON_Curve* segment = poly->HarvestSegment(i);
    if (segment != nullptr) curves.push_back(Keep(segment));
  }
  // Harvesting detached the segments, so they survive this delete.
  delete poly;
  return curves;
}

void WyrCoreCurveStore::Release(const WyrCoreCurveList& curves) {
  for (const ON_Curve* curve : curves) {
    // Erasing from the set first skips foreign and repeated curves, so the find below succeeds.
    if (curve == nullptr || m_held.erase(curve) == 0) continue;
    m_curves.erase(std::find(m_curves.begin(), m_curves.end(), curve));
  }
}

bool WyrCoreCurveStore::Holds(const ON_Curve* curve) const { return m_held.count(curve) != 0; }
