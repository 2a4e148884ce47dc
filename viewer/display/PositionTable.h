#pragma once
// PositionTable: the distinct positions among many points, each given a number in the order it was
// first seen. An open-addressing hash table over the coordinates' bit patterns; the caller keeps
// the positions themselves (in number order) and decides what counts as the same position by the
// bits it passes (bit-identical, or -0 written as +0 for equal values).
#include <cstdint>
#include <cstring>
#include <vector>

struct PositionBits {
  uint32_t x, y, z;
};

inline bool operator==(const PositionBits& a, const PositionBits& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline uint32_t FloatBits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

class PositionTable {
 public:
  // Room for about expectedCount positions before the table grows.
  explicit PositionTable(size_t expectedCount) { Allocate(expectedCount); }

  size_t Count() const { return m_count; }

  // The hash the table files a position under; its low bits may split positions into parts.
  static uint64_t Hash(const PositionBits& p) {
    const uint64_t h = (uint64_t{p.x} * 0x9E3779B97F4A7C15ULL) ^ (uint64_t{p.y} * 0xC2B2AE3D27D4EB4FULL) ^
                       (uint64_t{p.z} * 0x165667B19E3779F9ULL);
    return h ^ (h >> 29);
  }

  // The number of the position. A position not seen before gets the next number, Count() before
  // the call, and added is set: the caller then stores it at that number in positions, which must
  // hold every position numbered so far.
  uint32_t Insert(const PositionBits& p, const PositionBits* positions, bool& added) {
    if (2 * (m_count + 1) > m_slots.size()) Grow(positions);
    const uint64_t hash = Hash(p);
    const uint64_t tag = hash << 32;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = static_cast<size_t>(hash >> m_shift);; slot = (slot + 1) & mask) {
      const uint64_t entry = m_slots[slot];
      if (entry == 0) {
        m_slots[slot] = tag | (m_count + 1);
        added = true;
        return static_cast<uint32_t>(m_count++);
      }
      if ((entry & kTagMask) == tag && positions[(entry & kNumberMask) - 1] == p) {
        added = false;
        return static_cast<uint32_t>((entry & kNumberMask) - 1);
      }
    }
  }

 private:
  static constexpr uint64_t kTagMask = 0xFFFFFFFF00000000ULL;
  static constexpr uint64_t kNumberMask = 0x00000000FFFFFFFFULL;

  // Slots for twice the count (at most half full), a power of two.
  void Allocate(size_t count) {
    unsigned bits = 4;
    while ((size_t{1} << bits) < 2 * count) ++bits;
    m_slots.assign(size_t{1} << bits, 0);
    m_shift = 64 - bits;
  }

  void Grow(const PositionBits* positions) {
    const size_t count = m_count;
    Allocate(2 * count + 1);
    const size_t mask = m_slots.size() - 1;
    for (size_t number = 0; number < count; ++number) {
      const uint64_t hash = Hash(positions[number]);
      size_t slot = static_cast<size_t>(hash >> m_shift);
      while (m_slots[slot] != 0) slot = (slot + 1) & mask;
      m_slots[slot] = (hash << 32) | (number + 1);
    }
  }

  std::vector<uint64_t> m_slots;  // hash bits (high half) and number + 1 (low half); 0 when free
  unsigned m_shift = 60;
  size_t m_count = 0;
};
