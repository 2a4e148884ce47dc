#include "WyrACISBuilder.h"

#include <algorithm>

#include "WyrACISAttribute.h"
#include "WyrACISCurve.h"
#include "WyrACISGeometry.h"
#include "WyrACISRoot.h"
#include "WyrACISSurface.h"
#include "WyrACISTopology.h"

WyrACISBuilder& WyrACISBuilder::Instance() {
  static WyrACISBuilder registry;
  return registry;
}

WyrACISBuilder::~WyrACISBuilder() {
  for (const Owned& owned : m_entities) delete owned.entity;
}

void WyrACISBuilder::Register(WyrACISEntity* entity) {
  // The entity knows whether it is registered: no search of all entities for each new one.
  if (!entity || entity->m_registered) return;
  entity->m_registered = true;
  m_entities.push_back({entity, m_openScopes.empty() ? 0 : m_openScopes.back()});
}

bool WyrACISBuilder::Contains(const WyrACISEntity* entity) const {
  return std::any_of(m_entities.begin(), m_entities.end(), [entity](const Owned& owned) { return owned.entity == entity; });
}

uint64_t WyrACISBuilder::OpenScope() {
  m_openScopes.push_back(++m_lastScope);
  return m_lastScope;
}

void WyrACISBuilder::CloseScope(uint64_t scope) {
  m_openScopes.erase(std::remove(m_openScopes.begin(), m_openScopes.end(), scope), m_openScopes.end());
  // The others keep their order.
  auto kept = std::stable_partition(m_entities.begin(), m_entities.end(),
                                    [scope](const Owned& owned) { return owned.scope != scope; });
  for (auto it = kept; it != m_entities.end(); ++it) delete it->entity;
  m_entities.erase(kept, m_entities.end());
}

namespace {
template <class T>
T* Registered(T* entity) {
  WyrACISBuilder::Instance().Register(entity);
  return entity;
}
}  // namespace

WyrACISPoint3d* CreateACISPoint3d(double x, double y, double z) {
  WyrACISPoint3d* point = Registered(new WyrACISPoint3d);
  point->SetPosition(SACISPoint3d(x, y, z));
  return point;
}
WyrACISVertex* CreateACISVertex() { return Registered(new WyrACISVertex); }
WyrACISCurve2d* CreateACISCurve2d() { return Registered(new WyrACISCurve2d); }
WyrACISCurve3d_Straight* CreateACISStraight() { return Registered(new WyrACISCurve3d_Straight); }
WyrACISCurve3d_NURBS* CreateACISNurbsCurve() { return Registered(new WyrACISCurve3d_NURBS); }
WyrACISCurve3d_Ellipse* CreateACISEllipse() { return Registered(new WyrACISCurve3d_Ellipse); }
WyrACISEdge* CreateACISEdge() { return Registered(new WyrACISEdge); }
WyrACISCoEdge* CreateACISCoEdge() { return Registered(new WyrACISCoEdge); }
WyrACISLoop* CreateACISLoop() { return Registered(new WyrACISLoop); }
WyrACISFace* CreateACISFace() { return Registered(new WyrACISFace); }
WyrACISSurface_NURBS* CreateACISNurbsSurface() { return Registered(new WyrACISSurface_NURBS); }
WyrACISSurface_Revolution* CreateACISRevolution() { return Registered(new WyrACISSurface_Revolution); }
WyrACISSurface_SumSurf* CreateACISSumSurf() { return Registered(new WyrACISSurface_SumSurf); }
WyrACISWire* CreateACISWire() { return Registered(new WyrACISWire); }
WyrACISShell* CreateACISShell() { return Registered(new WyrACISShell); }
WyrACISLump* CreateACISLump() { return Registered(new WyrACISLump); }
WyrACISBody* CreateACISBody() { return Registered(new WyrACISBody); }
WyrACISRoot* CreateACISRoot() { return Registered(new WyrACISRoot); }
WyrACISAttrACIColor* CreateACISACIColor() { return Registered(new WyrACISAttrACIColor); }
WyrACISAttrRGBColor* CreateACISRGBColor() { return Registered(new WyrACISAttrRGBColor); }
