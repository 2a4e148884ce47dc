#include "WyrACISEntityArena.h"

#include <cstdint>

void* WyrACISEntityArena::Allocate(size_t size, size_t alignment) {
  const size_t skip = (alignment - reinterpret_cast<uintptr_t>(m_next) % alignment) % alignment;
  if (!m_next || m_left < skip + size) {
    // Something larger than a block gets a block of its own.
    const size_t blockSize = size > kBlockSize ? size : kBlockSize;
    m_blocks.emplace_back(new unsigned char[blockSize]);
    m_next = m_blocks.back().get();
    m_left = blockSize;
    return Allocate(size, alignment);
  }
  void* place = m_next + skip;
  m_next += skip + size;
  m_left -= skip + size;
  return place;
}
