#pragma once
// The memory of the entities of one conversion: handed out in order from large blocks and given
// back all at once when the conversion ends. A conversion makes millions of small entities that
// all live until its file is written; taking them from the general heap one by one costs more than
// making them, and scatters them among the conversion's short-lived objects.
#include <cstddef>
#include <memory>
#include <vector>

class WyrACISEntityArena {
 public:
  WyrACISEntityArena() = default;
  WyrACISEntityArena(const WyrACISEntityArena&) = delete;
  WyrACISEntityArena& operator=(const WyrACISEntityArena&) = delete;

  // Room for size bytes aligned to alignment (a power of two no larger than that of
  // std::max_align_t). Valid until the arena goes away; nothing is given back before that.
  void* Allocate(size_t size, size_t alignment);
  // Whether the place lies in the arena's memory (a search of its blocks).
  bool Holds(const void* place) const;

 private:
  static constexpr size_t kBlockSize = size_t{1} << 18;

  struct Block {
    std::unique_ptr<unsigned char[]> memory;
    size_t size;
  };

  std::vector<Block> m_blocks;
  unsigned char* m_next = nullptr;  // free room of the last block
  size_t m_left = 0;
};
