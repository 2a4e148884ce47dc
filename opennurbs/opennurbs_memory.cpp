#include "opennurbs_memory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepLargeBlocks = false;  // AddressSanitizer must see every block freed
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepLargeBlocks = false;
#else
constexpr bool kKeepLargeBlocks = true;
#endif
#else
constexpr bool kKeepLargeBlocks = true;
#endif

// Large blocks freed by the kernel are kept for the next large allocation instead of going back to
// the C library. Reading a model and freeing it again takes the same large arrays (vertices,
// normals, faces) each time, and glibc hands such blocks back to the system when they are freed:
// the first ones are mapped on their own and unmapped, and once its threshold for mapping has risen
// past them they come from the top of the heap, which is cut back as soon as the freed top exceeds
// twice that threshold. Either way every later read faults in fresh, zeroed pages, and whether it
// does depends on what else happens to lie above the arrays. The blocks kept here are bounded to
// what glibc itself may keep at the top of its heap (twice its largest mapping threshold).
class LargeBlockStore {
 public:
  static constexpr size_t kLargeBlock = size_t(1) << 20;
  static constexpr size_t kMaxBytes = size_t(64) << 20;
  static constexpr int kMaxBlocks = 16;

  // A kept block of at least size bytes (and not more than twice that), or null.
  void* Take(size_t size) {
    std::lock_guard<std::mutex> lock(m_lock);
    int best = -1;
    for (int i = 0; i < m_count; i++) {
      const size_t have = m_blocks[i].size;
      if (have >= size && have / 2 <= size && (best < 0 || have < m_blocks[best].size)) best = i;
    }
    if (best < 0) return nullptr;
    void* p = m_blocks[best].p;
    Remove(best);
    return p;
  }

  // Keeps the block (size usable bytes) for a later Take; false when it is not kept and the caller
  // frees it. The oldest blocks make room for it.
  bool Keep(void* p, size_t size) {
    if (size > kMaxBytes) return false;
    std::lock_guard<std::mutex> lock(m_lock);
    while (m_count > 0 && (m_count == kMaxBlocks || m_bytes + size > kMaxBytes)) {
      std::free(m_blocks[0].p);
      Remove(0);
    }
    m_blocks[m_count++] = {p, size};
    m_bytes += size;
    return true;
  }

 private:
  void Remove(int i) {
    m_bytes -= m_blocks[i].size;
    for (int k = i + 1; k < m_count; k++) m_blocks[k - 1] = m_blocks[k];
    m_count--;
  }

  struct Block {
    void* p;
    size_t size;
  };
  std::mutex m_lock;
  Block m_blocks[kMaxBlocks] = {};
  int m_count = 0;
  size_t m_bytes = 0;
};

// Never destroyed: blocks are freed through it until the process ends.
LargeBlockStore& LargeBlocks() {
  static LargeBlockStore* store = new LargeBlockStore;
  return *store;
}

}  // namespace

void* onmalloc(size_t size) {
  if (size == 0) return nullptr;
  if (kKeepLargeBlocks && size >= LargeBlockStore::kLargeBlock)
    if (void* p = LargeBlocks().Take(size)) return p;
  return std::malloc(size);
}

void* oncalloc(size_t count, size_t size) { return (count && size) ? std::calloc(count, size) : nullptr; }

void* onrealloc(void* memblock, size_t size) {
  if (size == 0) {
    onfree(memblock);
    return nullptr;
  }
  if (!memblock) return onmalloc(size);
  return std::realloc(memblock, size);
}

void onfree(void* memblock) {
  if (!memblock) return;
  if (kKeepLargeBlocks) {
    const size_t size = malloc_usable_size(memblock);
    if (size >= LargeBlockStore::kLargeBlock && LargeBlocks().Keep(memblock, size)) return;
  }
  std::free(memblock);
}

void* onmemdup(const void* src, size_t size) {
  if (!src || size == 0) return nullptr;
  void* p = std::malloc(size);
  if (p) std::memcpy(p, src, size);
  return p;
}

char* onstrdup(const char* src) {
  return src ? static_cast<char*>(onmemdup(src, std::strlen(src) + 1)) : nullptr;
}

wchar_t* onwcsdup(const wchar_t* src) {
  return src ? static_cast<wchar_t*>(onmemdup(src, (std::wcslen(src) + 1) * sizeof(wchar_t))) : nullptr;
}
