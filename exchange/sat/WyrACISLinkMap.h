#pragma once
// The links of one ACIS entity: (key, entity) pairs in ascending key order, at most one per key.
// An entity holds a handful of links, so they are kept inside it: the keys as bytes here, the
// pointers in a room that the entity's class sizes for the links it takes (none for most
// geometry). Only one with more than fit moves them all to the heap, whose block then takes the
// place of the room's pointer. Building millions of entities then costs no allocation per link
// and 16 bytes per entity besides its room.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

class WyrACISEntity;

class WyrACISLinkMap {
 public:
  using value_type = std::pair<int, WyrACISEntity*>;

  // Hands out the entries by value, in key order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = WyrACISLinkMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    const_iterator(const WyrACISLinkMap* map, size_t position) : m_map(map), m_position(position) {}
    value_type operator*() const { return {m_map->KeyAt(m_position), m_map->EntityAt(m_position)}; }
    const_iterator& operator++() {
      ++m_position;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return m_position == other.m_position; }
    bool operator!=(const const_iterator& other) const { return m_position != other.m_position; }

   private:
    const WyrACISLinkMap* m_map;
    size_t m_position;
  };

  WyrACISLinkMap() : m_count(0), m_roomSize(0) {}
  WyrACISLinkMap(const WyrACISLinkMap&) = delete;
  WyrACISLinkMap& operator=(const WyrACISLinkMap&) = delete;
  ~WyrACISLinkMap();

  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, m_count); }
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  size_t count(int key) const { return Find(key) ? 1 : 0; }

  // The place of the entity stored under key, or null when the key has no entry.
  WyrACISEntity* const* Find(int key) const;
  WyrACISEntity** Find(int key) {
    return const_cast<WyrACISEntity**>(static_cast<const WyrACISLinkMap*>(this)->Find(key));
  }
  // Whether the entries are in a block of the heap, which the map's destructor gives back.
  bool OnHeap() const { return Spilled(); }
  // Adds the entry of a key that has none, in its place in the order. Keys are 0 to 255.
  void Insert(int key, WyrACISEntity* entity);
  // Where the first size entries are kept (at most kMostInline), given before the first entry;
  // without one, every entry is on the heap.
  void AttachRoom(WyrACISEntity** room, size_t size);

  static constexpr size_t kMostInline = 6;  // a coedge's links in a brep: the most any entity has there

 private:

  // Grows with the entries: an entity that outgrows its room holds a few more links, not all keys.
  struct Spill {
    std::vector<uint8_t> keys;
    std::vector<WyrACISEntity*> entities;
  };

  // Entries are never removed: once more than fit inline, they stay on the heap.
  bool Spilled() const { return m_count > m_roomSize; }
  int KeyAt(size_t i) const { return Spilled() ? m_spill->keys[i] : m_keys[i]; }
  WyrACISEntity* EntityAt(size_t i) const { return Spilled() ? m_spill->entities[i] : m_room[i]; }
  void MoveToSpill();
  void InsertInline(int key, WyrACISEntity* entity);
  void InsertSpilled(int key, WyrACISEntity* entity);

  union {
    WyrACISEntity** m_room = nullptr;  // the entity's own room (not owned)
    Spill* m_spill;                    // every entry, once there are more than fit inline (owned)
  };
  uint8_t m_keys[kMostInline] = {};
  uint16_t m_count : 9;     // 0 to 256
  uint16_t m_roomSize : 3;  // 0 to kMostInline
};
