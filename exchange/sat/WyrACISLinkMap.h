#pragma once
// The links of one ACIS entity: (key, entity) pairs in ascending key order, at most one per key.
// An entity holds a handful of links, so they are kept inside it; only one with more than fit goes
// to the heap. Building millions of entities then costs no allocation per link.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class WyrACISEntity;

class WyrACISLinkMap {
 public:
  using value_type = std::pair<int, WyrACISEntity*>;
  using const_iterator = const value_type*;

  WyrACISLinkMap() = default;
  WyrACISLinkMap(const WyrACISLinkMap&) = delete;
  WyrACISLinkMap& operator=(const WyrACISLinkMap&) = delete;

  const_iterator begin() const { return Data(); }
  const_iterator end() const { return Data() + m_count; }
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  size_t count(int key) const { return Find(key) ? 1 : 0; }

  // The entry of key, or null.
  const value_type* Find(int key) const;
  value_type* Find(int key) { return const_cast<value_type*>(static_cast<const WyrACISLinkMap*>(this)->Find(key)); }
  // Adds the entry of a key that has none, in its place in the order.
  void Insert(int key, WyrACISEntity* entity);

 private:
  static constexpr size_t kInline = 6;  // a coedge's links in a brep: the most any entity has there

  const value_type* Data() const { return m_heap.empty() ? m_inline : m_heap.data(); }
  value_type* Data() { return m_heap.empty() ? m_inline : m_heap.data(); }

  value_type m_inline[kInline];
  std::vector<value_type> m_heap;  // every entry, once there are more than fit inline
  uint32_t m_count = 0;
};
