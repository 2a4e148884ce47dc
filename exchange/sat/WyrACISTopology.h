#pragma once
// The topological entities: body, lump, shell, wire, face, loop, coedge, edge and vertex. A body
// holds a lump (solids) or a wire (free curves); a lump one shell; a shell its faces in a chain;
// a face its surface and loops; a loop a ring of coedges; a wire an open chain of coedges; a
// coedge the use of an edge by a loop or wire with its parameter-space curve; an edge its curve
// and two vertices; a vertex its point.
#include <exception>

#include "WyrACISEntity.h"

class WyrACISAttribute;
class WyrACISBody;
class WyrACISCoEdge;
class WyrACISCurve2d;
class WyrACISCurve3d;
class WyrACISEdge;
class WyrACISFace;
class WyrACISLoop;
class WyrACISLump;
class WyrACISPoint3d;
class WyrACISShell;
class WyrACISSurface;
class WyrACISVertex;
class WyrACISWire;

class WyrACISEntityTopo : public WyrACISEntity {
 public:
  // Links an attribute: as the first attribute when the entity has none (the attribute's owner
  // becomes this entity unless it has one already), otherwise after the last attribute of the
  // chain, taking that attribute's owner.
  void AddAttribute(WyrACISAttribute* attribute);
  WyrACISEntity* GetAttribute() const { return GetLink(ACISLink::Attribute); }
};

class WyrACISBody : public WyrACISEntityTopo {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 1; }
  void SetLump(WyrACISLump* lump);
  WyrACISLump* GetLump() const;
  void SetWire(WyrACISWire* wire);
  WyrACISWire* GetWire() const;
  void SetNextBody(WyrACISBody* body);
  WyrACISBody* GetNextBody() const;
};

class WyrACISLump : public WyrACISEntityTopo {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 2; }
  void SetShell(WyrACISShell* shell);
  WyrACISShell* GetShell() const;
  void SetBody(WyrACISBody* body);
  WyrACISBody* GetBody() const;
};

class WyrACISShell : public WyrACISEntityTopo {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 3; }
  void SetFirstFace(WyrACISFace* face);
  WyrACISFace* GetFirstFace() const;
  void SetLump(WyrACISLump* lump);
  WyrACISLump* GetLump() const;
};

class WyrACISWire : public WyrACISEntityTopo {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 3; }
  void SetFirstCoEdge(WyrACISCoEdge* coedge);
  WyrACISCoEdge* GetFirstCoEdge() const;
  void SetBody(WyrACISBody* body);
  WyrACISBody* GetBody() const;
};

class WyrACISFace : public WyrACISEntityTopo, public WyrACISHasDirection {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  static constexpr size_t kLinkRoom = 5;  // its surface, first loop, shell, next face and attribute
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 4; }
  void SetSurface(WyrACISSurface* surface);
  WyrACISSurface* GetSurface() const;
  void SetFirstLoop(WyrACISLoop* loop);
  WyrACISLoop* GetFirstLoop() const;
  void SetShell(WyrACISShell* shell);
  WyrACISShell* GetShell() const;
  void SetNextFace(WyrACISFace* face);
  WyrACISFace* GetNextFace() const;
};

class WyrACISLoop : public WyrACISEntityTopo {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  static constexpr size_t kLinkRoom = 3;  // its first coedge, next loop and face
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 5; }
  void SetFirstCoEdge(WyrACISCoEdge* coedge);
  WyrACISCoEdge* GetFirstCoEdge() const;
  void SetNextLoop(WyrACISLoop* loop);
  WyrACISLoop* GetNextLoop() const;
  void SetFace(WyrACISFace* face);
  WyrACISFace* GetFace() const;
};

// Thrown when a coedge would belong to a loop and to a wire at once.
struct WyrACISLinkConflict : std::exception {
  const char* what() const noexcept override { return "coedge of a loop and a wire"; }
  int value = -1;
};

class WyrACISCoEdge : public WyrACISEntityTopo, public WyrACISHasDirection {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 6; }
  void SetPCurve(WyrACISCurve2d* pcurve);
  WyrACISCurve2d* GetPCurve() const;
  void SetNext(WyrACISCoEdge* coedge);
  WyrACISCoEdge* GetNext() const;
  void SetPrevious(WyrACISCoEdge* coedge);
  WyrACISCoEdge* GetPrevious() const;
  void SetPartner(WyrACISCoEdge* coedge);
  WyrACISCoEdge* GetPartner() const;
  void SetEdge(WyrACISEdge* edge);
  WyrACISEdge* GetEdge() const;
  // A coedge belongs to a loop or to a wire: setting the other throws WyrACISLinkConflict.
  void SetLoop(WyrACISLoop* loop);
  WyrACISLoop* GetLoop() const;
  void SetWire(WyrACISWire* wire);
  WyrACISWire* GetWire() const;
};

class WyrACISEdge : public WyrACISEntityTopo, public WyrACISHasDirection {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  static constexpr size_t kLinkRoom = 5;  // its vertices, curve, first coedge and attribute
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 7; }
  void SetCurve(WyrACISCurve3d* curve);
  WyrACISCurve3d* GetCurve() const;
  void SetStartVertex(WyrACISVertex* vertex);
  WyrACISVertex* GetStartVertex() const;
  void SetEndVertex(WyrACISVertex* vertex);
  WyrACISVertex* GetEndVertex() const;
  void SetFirstCoEdge(WyrACISCoEdge* coedge);
  WyrACISCoEdge* GetFirstCoEdge() const;
  // The parameters of the edge's ends on its curve.
  void SetRange(double start, double end) {
    m_rangeStart = start;
    m_rangeEnd = end;
  }
  double GetRangeStart() const { return m_rangeStart; }
  double GetRangeEnd() const { return m_rangeEnd; }

 private:
  double m_rangeStart = 0.0;
  double m_rangeEnd = 0.0;
};

class WyrACISVertex : public WyrACISEntityTopo {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  static constexpr size_t kLinkRoom = 2;  // its point and first edge
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 8; }
  void SetPoint(WyrACISPoint3d* point);
  WyrACISPoint3d* GetPoint() const;
  void SetEdge(WyrACISEdge* edge);
  WyrACISEdge* GetEdge() const;
};
