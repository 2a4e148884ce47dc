#pragma once
// The base of every ACIS entity: its record index in the SAT file and the links through which it
// refers to other entities. The entities hold data only; their Write hands them to the writer
// operation of their record kind.
#include <cstddef>
#include <cstdint>

#include "WyrACISLinkMap.h"

class WyrSATWriter;

// Link keys: every reference between entities is stored under one of these.
namespace ACISLink {
enum Key : int {
  Point = 0,          // vertex -> its point
  PCurve = 1,         // coedge -> its parameter-space curve
  Curve = 2,          // edge -> its 3-D curve
  Surface = 3,        // face -> its surface
  StartVertex = 4,    // edge
  EndVertex = 5,      // edge
  FirstCoEdge = 6,    // loop, wire, edge (the first coedge that used it)
  NextCoEdge = 7,     // coedge
  PrevCoEdge = 8,     // coedge
  PartnerCoEdge = 9,  // coedge (the other coedge of the same edge)
  Edge = 10,          // coedge; vertex (the first edge that used it)
  Loop = 11,          // coedge (its loop); face (its first loop)
  NextLoop = 12,      // loop
  Face = 13,          // loop (its face); pcurve (the face it lies on); shell (its first face)
  NextFace = 14,      // face
  Wire = 15,          // coedge (its wire); body (its wire)
  NextWire = 16,      // wire (never set)
  Shell = 17,         // face (its shell); lump (its shell)
  NextShell = 18,     // shell (never set)
  Lump = 19,          // shell (its lump); body (its lump)
  NextLump = 20,      // lump (never set)
  Body = 21,          // lump, wire (their body); root (the first body)
  NextBody = 22,      // body
  Transform = 23,     // body (never set)
  Attribute = 24,     // any topological entity (its first attribute)
  NextAttribute = 25,
  PrevAttribute = 26,
  Owner = 27          // attribute -> the entity it belongs to
};
}  // namespace ACISLink

class WyrACISEntity {
 public:
  using LinkMap = WyrACISLinkMap;

  // The bits of a walk's mark (WyrACISEntityIterator).
  static constexpr uint32_t kWalkMarkBits = 29;
  // Whether the entity owns nothing but its links: made in a scope's arena, it is then not listed
  // for release (its memory goes with the arena) unless its links move to the heap.
  static constexpr bool kOnlyLinksToRelease = false;
  // How many links the entity keeps inside it (WyrACISWithLinkRoom); more move to the heap.
  static constexpr size_t kLinkRoom = LinkMap::kMostInline;

  WyrACISEntity() : m_walk(0), m_registered(0), m_inArena(0), m_unlisted(0) {}
  WyrACISEntity(const WyrACISEntity&) = delete;
  WyrACISEntity& operator=(const WyrACISEntity&) = delete;
  virtual ~WyrACISEntity();

  // Writes the entity's record through the writer's operation of its kind; 0 when written.
  virtual int Write(WyrSATWriter& writer) const = 0;
  // Sort key of the output order (bodies first, attributes last).
  virtual int TypeRank() const = 0;

  // Stores entity under key unless a non-null entity is stored there already: the first value
  // stays. Storing null creates the entry without blocking a later value.
  void SetLink(const int& key, WyrACISEntity* entity);
  // The entity stored under key, or null.
  WyrACISEntity* GetLink(int key) const;
  const LinkMap& Links() const { return m_links; }

  // Position of the record in the written file (0 until numbered).
  void SetIndex(int index) { m_index = index; }
  int GetIndex() const { return m_index; }

 protected:
  // Gives the links the room a class supplies for them; before the first link is set.
  void AttachLinkRoom(WyrACISEntity** room, size_t size) { m_links.AttachRoom(room, size); }

 private:
  friend class WyrACISBuilder;
  friend class WyrACISEntityIterator;
  friend class WyrSATWriter;

  // Millions of entities are made at once: the walk's mark and the two flags share one word.
  int m_index = 0;
  mutable uint32_t m_walk : kWalkMarkBits;  // the last walk (WyrACISEntityIterator) that met the entity
  uint32_t m_registered : 1;                // owned by the registry
  uint32_t m_inArena : 1;                   // made in the arena of a scope (WyrACISBuilder), not with new
  uint32_t m_unlisted : 1;                  // in the arena and in no list of its scope
  LinkMap m_links;                          // not owning
};

// An entity of class T with the room for the links of its class, T::kLinkRoom, after its own
// members: what the builder makes. Most geometry takes no link, so it has no room for one.
template <class T, size_t Room = T::kLinkRoom>
class WyrACISWithLinkRoom final : public T {
 public:
  WyrACISWithLinkRoom() { this->AttachLinkRoom(m_room, Room); }

 private:
  WyrACISEntity* m_room[Room];
};

template <class T>
class WyrACISWithLinkRoom<T, 0> final : public T {};

// Sense of a face, coedge, edge, curve or surface: "forward" or "reversed".
// Not polymorphic (its entity is): a flag beside the entity's own, not a second table pointer.
class WyrACISHasDirection {
 public:
  void SetForward(bool forward) { m_forward = forward; }
  bool IsForward() const { return m_forward; }

 private:
  bool m_forward = true;

 protected:
  ~WyrACISHasDirection() = default;
};

// The next number of a walk or a writer, which mark the entities they met: 1 to largest, never 0,
// the mark of an entity nothing met yet.
inline uint32_t NextEntityMark(uint32_t& last, uint32_t largest) {
  last = last >= largest ? 1 : last + 1;
  return last;
}

// Typed link access for the entity classes: the entity under key when it is of class T, else null.
template <class T>
T* GetLinkAs(const WyrACISEntity& entity, int key) {
  return dynamic_cast<T*>(entity.GetLink(key));
}
