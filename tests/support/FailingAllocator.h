#pragma once
// A global operator new that fails on request, for tests that check how the library meets an
// allocation failure. Only a test program that lists FailingAllocator.cpp among its own sources gets
// it (never the shared support library): it replaces operator new for the whole program.
#include <atomic>

// Allocations made since the counter was last set to 0.
extern std::atomic<long> g_allocations;
// The allocation that throws std::bad_alloc (counted from 1 by g_allocations); 0: none.
extern std::atomic<long> g_failAt;
