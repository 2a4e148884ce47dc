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
  for (WyrACISEntity* entity : m_unscoped) Release(entity);
  for (const auto& scope : m_scopes)
    for (WyrACISEntity* entity : scope->entities) Release(entity);
}

void WyrACISBuilder::Release(WyrACISEntity* entity) {
  if (entity->m_inArena)
    entity->~WyrACISEntity();  // the arena gives the memory back
  else
    delete entity;
}

void WyrACISBuilder::Register(WyrACISEntity* entity) {
  if (entity) Adopt(entity, false);
}

void WyrACISBuilder::Adopt(WyrACISEntity* entity, bool inArena, bool unlisted) {
  // The entity knows whether it is registered: no search of all entities for each new one.
  if (entity->m_registered) return;
  entity->m_registered = 1;
  entity->m_inArena = inArena ? 1 : 0;
  entity->m_unlisted = unlisted ? 1 : 0;
  if (unlisted)
    ++m_scopes.back()->unlistedCount;
  else if (m_scopes.empty())
    m_unscoped.push_back(entity);
  else
    m_scopes.back()->entities.push_back(entity);
}

void WyrACISBuilder::ListForRelease(WyrACISEntity* entity) {
  // The scope whose arena holds the entity, which need not be the one opened last.
  for (const auto& scope : m_scopes) {
    if (!scope->arena.Holds(entity)) continue;
    scope->entities.push_back(entity);
    --scope->unlistedCount;
    entity->m_unlisted = 0;
    return;
  }
}

size_t WyrACISBuilder::Count() const {
  size_t count = m_unscoped.size();
  for (const auto& scope : m_scopes) count += scope->entities.size() + scope->unlistedCount;
  return count;
}

bool WyrACISBuilder::Contains(const WyrACISEntity* entity) const {
  auto holds = [entity](const auto& entities) {
    return std::find(entities.begin(), entities.end(), entity) != entities.end();
  };
  // Everything in a scope's arena is an entity of that scope.
  return holds(m_unscoped) ||
         std::any_of(m_scopes.begin(), m_scopes.end(), [&holds, entity](const std::unique_ptr<Scope>& scope) {
           return holds(scope->entities) || scope->arena.Holds(entity);
         });
}

uint64_t WyrACISBuilder::OpenScope() {
  m_scopes.push_back(std::make_unique<Scope>());
  m_scopes.back()->number = ++m_lastScope;
  return m_lastScope;
}

void WyrACISBuilder::CloseScope(uint64_t scope) {
  // Scopes may close in any order; the others keep theirs.
  auto found = std::find_if(m_scopes.begin(), m_scopes.end(),
                            [scope](const std::unique_ptr<Scope>& open) { return open->number == scope; });
  if (found == m_scopes.end()) return;
  const std::unique_ptr<Scope> closing = std::move(*found);
  m_scopes.erase(found);
  for (WyrACISEntity* entity : closing->entities) Release(entity);
}  // the arena goes with the scope

namespace {
template <class T>
T* Registered() {
  return WyrACISBuilder::Instance().Make<T>();
}
}  // namespace

WyrACISPoint3d* CreateACISPoint3d(double x, double y, double z) {
  WyrACISPoint3d* point = Registered<WyrACISPoint3d>();
  point->SetPosition(SACISPoint3d(x, y, z));
  return point;
}
WyrACISVertex* CreateACISVertex() { return Registered<WyrACISVertex>(); }
WyrACISCurve2d* CreateACISCurve2d() { return Registered<WyrACISCurve2d>(); }
WyrACISCurve3d_Straight* CreateACISStraight() { return Registered<WyrACISCurve3d_Straight>(); }
WyrACISCurve3d_NURBS* CreateACISNurbsCurve() { return Registered<WyrACISCurve3d_NURBS>(); }
WyrACISCurve3d_Ellipse* CreateACISEllipse() { return Registered<WyrACISCurve3d_Ellipse>(); }
WyrACISEdge* CreateACISEdge() { return Registered<WyrACISEdge>(); }
WyrACISCoEdge* CreateACISCoEdge() { return Registered<WyrACISCoEdge>(); }
WyrACISLoop* CreateACISLoop() { return Registered<WyrACISLoop>(); }
WyrACISFace* CreateACISFace() { return Registered<WyrACISFace>(); }
WyrACISSurface_NURBS* CreateACISNurbsSurface() { return Registered<WyrACISSurface_NURBS>(); }
WyrACISSurface_Revolution* CreateACISRevolution() { return Registered<WyrACISSurface_Revolution>(); }
WyrACISSurface_SumSurf* CreateACISSumSurf() { return Registered<WyrACISSurface_SumSurf>(); }
WyrACISWire* CreateACISWire() { return Registered<WyrACISWire>(); }
WyrACISShell* CreateACISShell() { return Registered<WyrACISShell>(); }
WyrACISLump* CreateACISLump() { return Registered<WyrACISLump>(); }
WyrACISBody* CreateACISBody() { return Registered<WyrACISBody>(); }
WyrACISRoot* CreateACISRoot() { return Registered<WyrACISRoot>(); }
WyrACISAttrACIColor* CreateACISACIColor() { return Registered<WyrACISAttrACIColor>(); }
WyrACISAttrRGBColor* CreateACISRGBColor() { return Registered<WyrACISAttrRGBColor>(); }
