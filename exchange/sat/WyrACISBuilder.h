#pragma once
// The entity registry: every ACIS entity is created by one of the factories below, which register
// it here. The registry owns the entities. A conversion releases the entities it made when it
// ends (WyrACISEntityScope); entities made outside any scope stay until the library is unloaded.
#include <cstddef>
#include <cstdint>
#include <vector>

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

  // Takes ownership of the entity unless it is registered already. The entity belongs to the
  // scope opened last that is still open, if any.
  void Register(WyrACISEntity* entity);
  size_t Count() const { return m_entities.size(); }
  // Whether the registry holds the entity (a search of all entities).
  bool Contains(const WyrACISEntity* entity) const;

  // Scopes: OpenScope returns the new scope's number; CloseScope deletes the entities that were
  // registered in that scope.
  uint64_t OpenScope();
  void CloseScope(uint64_t scope);

 private:
  struct Owned {
    WyrACISEntity* entity;
    uint64_t scope;  // 0: no scope, kept until unload
  };

  WyrACISBuilder() = default;
  ~WyrACISBuilder();

  std::vector<Owned> m_entities;  // in the order registered
  std::vector<uint64_t> m_openScopes;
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
