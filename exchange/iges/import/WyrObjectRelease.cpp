/*
 * Works in three passes: collect the reachable objects without repeats, detach collected parts
 * from the containers that would delete them, then delete each collected object. The set of
 * collected objects links the passes, since a container gives up only the parts found in it and
 * still deletes the rest itself.
 */
#include "WyrObjectRelease.h"

#include <unordered_set>

#include "WyrON142.h"
#include "WyrONFace.h"
#include "WyrONGroup.h"
#include "opennurbs_brep.h"
#include "opennurbs_curveonsurface.h"
#include "opennurbs_polycurve.h"

namespace {

using ObjectSet = std::unordered_set<const ON_Object*>;

// The objects that this one refers to without the kernel deleting them with it.
void PushParts(ON_Object* object, std::vector<ON_Object*>& pending) {
  // Parts may be null here; the collecting loop skips them.
  if (const WyrONGroup* group = WyrONGroup::Cast(object)) {
    for (int i = 0; i < group->ObjectCount(); ++i) pending.push_back(group->Object(i));
  } else if (const WyrON142* record = WyrON142::Cast(object)) {
    pending.push_back(record->GetParameterCurve());
    pending.push_back(record->GetModelCurve());
  } else if (const WyrONFace* face = WyrONFace::Cast(object)) {
    for (int i = 0; i < face->GetLoopCount(); ++i) pending.push_back(face->GetLoop(i));
  } else if (const ON_PolyCurve* polyCurve = ON_PolyCurve::Cast(object)) {
    for (int i = 0; i < polyCurve->Count(); ++i) pending.push_back(polyCurve->SegmentCurve(i));
  }
}

template <class Array>
void DetachShared(Array& array, const ObjectSet& released) {
  for (int i = 0; i < array.Count(); ++i)
    if (array[i] && released.count(array[i])) array[i] = nullptr;
}

// Makes a container give up the parts that are released on their own.
void DetachParts(ON_Object* object, const ObjectSet& released) {
  if (ON_PolyCurve* polyCurve = ON_PolyCurve::Cast(object)) {
    // Harvesting leaves a null in the segment's slot and the count unchanged, so the index stays
    // right as the loop goes on.
    for (int i = 0; i < polyCurve->Count(); ++i)
      if (released.count(polyCurve->SegmentCurve(i))) polyCurve->HarvestSegment(i);
  } else if (ON_Brep* brep = ON_Brep::Cast(object)) {
    DetachShared(brep->m_C2, released);
    DetachShared(brep->m_C3, released);
    DetachShared(brep->m_S, released);
  } else if (ON_CurveOnSurface* curveOnSurface = ON_CurveOnSurface::Cast(object)) {
    if (released.count(curveOnSurface->m_c2)) curveOnSurface->m_c2 = nullptr;
    if (released.count(curveOnSurface->m_c3)) curveOnSurface->m_c3 = nullptr;
    if (released.count(curveOnSurface->m_s)) curveOnSurface->m_s = nullptr;
  }
}

}  // namespace

void ReleaseObjectGraph(const std::vector<ON_Object*>& roots) {
  ObjectSet released;
  std::vector<ON_Object*> order;
  std::vector<ON_Object*> pending = roots;  // grows as parts are found; visited front to back
  // Goes by index because PushParts appends to this same vector, which can move its storage and
  // would invalidate iterators.
  for (size_t next = 0; next < pending.size(); ++next) {
    ON_Object* object = pending[next];
    // A curve that is both a root and a poly-curve segment is met twice, but the second insert
    // fails and it enters the order once. This also ends cycles.
    if (!object || !released.insert(object).second) continue;
    order.push_back(object);
    PushParts(object, pending);
  }
  // Has to finish before the first delete: a container deleted while still holding a collected
  // part would delete that part too, and the part's own turn would delete it again.
  for (ON_Object* object : order) DetachParts(object, released);
  for (ON_Object* object : order) delete object;
}
