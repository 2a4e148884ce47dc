#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

std::atomic<long> g_allocations{0};
std::atomic<long> g_failAt{0};

namespace {

void* Allocate(std::size_t size) {
  const long count = ++g_allocations;
  if (count == g_failAt.load()) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
