#pragma once
// The entity registry: every ACIS entity is created by one of the factories below, which register
// it here. The registry owns the entities. A conversion releases the entities it made when it
// ends (WyrACISEntityScope); entities made outside any scope stay until the library is unloaded.
// The factories take the memory of an entity made inside a scope from that scope's arena.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "WyrACISEntity.h"
#include "WyrACISEntityArena.h"

class WyrACISEntity;
class WyrACISAttrACIColor;
class WyrACISAttrRGBColor;
class WyrACISBody;
class WyrACISCoEdge;
class WyrACISCurve2d;
class WyrACISCurve3d_Ellipse;
class WyrACISCurve3d_NURBS;
class WyrACISCurve3d_Straight;
class WyrACISEdge;
class WyrACISFace;
class WyrACISLoop;
class WyrACISLump;
class WyrACISPoint3d;
class WyrACISRoot;
class WyrACISShell;
class WyrACISSurface_NURBS;
class WyrACISSurface_Revolution;
class WyrACISSurface_SumSurf;
class WyrACISVertex;
class WyrACISWire;

class WyrACISBuilder {
 public:
  // The one registry of the process, created on first use.
  static WyrACISBuilder& Instance();

  WyrACISBuilder(const WyrACISBuilder&) = delete;
  WyrACISBuilder& operator=(const WyrACISBuilder&) = delete;

  // Takes ownership of the entity (made with new) unless it is registered already. The entity
  // belongs to the scope opened last that is still open, if any.
  void Register(WyrACISEntity* entity);
  size_t Count() const;
  // Whether the registry holds the entity (a search of all entities).
  bool Contains(const WyrACISEntity* entity) const;

  // Scopes: OpenScope returns the new scope's number; CloseScope deletes the entities that were
  // registered in that scope.
  uint64_t OpenScope();
  void CloseScope(uint64_t scope);

  // A new entity of class T, registered: in the arena of the scope opened last when a scope is
  // open, else on the heap.
  // It keeps as many links inside it as its class takes (T::kLinkRoom).
  // One that owns nothing but its links is not listed in its scope (the arena takes its memory).
  template <class T>
  T* Make() {
    const bool inArena = !m_scopes.empty();
    using Made = WyrACISWithLinkRoom<T>;
    T* entity = inArena ? new (m_scopes.back()->arena.Allocate(sizeof(Made), alignof(Made))) Made : new Made;
    Adopt(entity, inArena, inArena && T::kOnlyLinksToRelease);
    return entity;
  }
  // Lists an entity that was not listed in its scope, so that the scope runs its destructor.
  void ListForRelease(WyrACISEntity* entity);

 private:
  struct Scope {
    uint64_t number;
    // In the order registered; in blocks, so that a conversion of millions of entities never
    // holds its list twice while it grows.
    std::deque<WyrACISEntity*> entities;
    size_t unlistedCount = 0;  // entities in the arena that are not in the list
    WyrACISEntityArena arena;
  };

  WyrACISBuilder() = default;
  ~WyrACISBuilder();

  void Adopt(WyrACISEntity* entity, bool inArena, bool unlisted = false);
  // Ends the entity's life: its destructor, and for one from the heap its memory.
  static void Release(WyrACISEntity* entity);

  std::vector<WyrACISEntity*> m_unscoped;  // kept until unload
  // Open scopes in the order opened; a unique_ptr each so that closing one moves no arena.
  std::vector<std::unique_ptr<Scope>> m_scopes;
  uint64_t m_lastScope = 0;
};

// The entities of one conversion: everything registered while the scope is the innermost open one
// is deleted with it.
class WyrACISEntityScope {
 public:
  WyrACISEntityScope() : m_scope(WyrACISBuilder::Instance().OpenScope()) {}
  ~WyrACISEntityScope() { WyrACISBuilder::Instance().CloseScope(m_scope); }
  WyrACISEntityScope(const WyrACISEntityScope&) = delete;
  WyrACISEntityScope& operator=(const WyrACISEntityScope&) = delete;

 private:
  uint64_t m_scope;
};

// Factories: a new entity in its initial state (record index 0, no links, forward, flags false,
// arrays empty), registered.
WyrACISPoint3d* CreateACISPoint3d(double x, double y, double z);
WyrACISVertex* CreateACISVertex();
WyrACISCurve2d* CreateACISCurve2d();
WyrACISCurve3d_Straight* CreateACISStraight();
WyrACISCurve3d_NURBS* CreateACISNurbsCurve();
WyrACISCurve3d_Ellipse* CreateACISEllipse();
WyrACISEdge* CreateACISEdge();
WyrACISCoEdge* CreateACISCoEdge();
WyrACISLoop* CreateACISLoop();
WyrACISFace* CreateACISFace();
WyrACISSurface_NURBS* CreateACISNurbsSurface();
WyrACISSurface_Revolution* CreateACISRevolution();
WyrACISSurface_SumSurf* CreateACISSumSurf();
WyrACISWire* CreateACISWire();
WyrACISShell* CreateACISShell();
WyrACISLump* CreateACISLump();
WyrACISBody* CreateACISBody();
WyrACISRoot* CreateACISRoot();
WyrACISAttrACIColor* CreateACISACIColor();
WyrACISAttrRGBColor* CreateACISRGBColor();
