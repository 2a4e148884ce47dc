/*
 * Hands out memory by moving a pointer through the newest block; a request that does not fit
 * abandons that block's remainder and starts another.
 */
#include "WyrACISEntityArena.h"

#include <cstdint>

void* WyrACISEntityArena::Allocate(size_t size, size_t alignment) {
  // Address 13 with alignment 8 skips 3 bytes; an aligned address skips none.
  const size_t skip = (alignment - reinterpret_cast<uintptr_t>(m_next) % alignment) % alignment;
  if (!m_next || m_left < skip + size) {
    // Something larger than a block gets a block of its own.
    const size_t blockSize = size > kBlockSize ? size : kBlockSize;
    m_blocks.push_back(Block{std::unique_ptr<unsigned char[]>(new unsigned char[blockSize]), blockSize});
    m_next = m_blocks.back().memory.get();
    m_left = blockSize;
    // A fresh block needs no skip, so this call succeeds.
    return Allocate(size, alignment);
  }
  void* place = m_next + skip;
  m_next += skip + size;
  m_left -= skip + size;
  return place;
}

bool WyrACISEntityArena::Holds(const void* place) const {
  const auto address = reinterpret_cast<uintptr_t>(place);
  for (const Block& block : m_blocks) {
    const auto start = reinterpret_cast<uintptr_t>(block.memory.get());
    if (address >= start && address - start < block.size) return true;
  }
  return false;
}
