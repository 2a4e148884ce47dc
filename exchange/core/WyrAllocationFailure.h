#pragma once
// WyrGuardAllocations for exported functions written as function-try-blocks, whatever they
// return. The body stays as it is and the handler gives the function's failure value:
//
//   int WyrX::Convert(...) try {
//     ...
//   } catch (...) {
//     return WyrAllocationFailed<WyrX>();
//   }
//
// An allocation failure becomes the class's "Insufficient memory" text and the failure value
// (0 by default; pass false, nullptr, an empty text or a default object for other results); a
// void function calls it and returns. Any other exception goes on to the caller unchanged.
#include "WyrAllocationGuard.h"

// How many allocation failures WyrAllocationFailed has turned into failure values on this thread.
// A conversion that goes on after a call whose failure it cannot see (a void function, an index
// of -1 that also means "none") compares two readings to learn that memory ran out on the way.
inline thread_local unsigned long long WyrAllocationFailureCount = 0;

template <class Class, class Result = int>
Result WyrAllocationFailed(Result failure = Result()) {
  // The exception being handled, thrown again inside the guard, is sorted there as any other.
  WyrGuardAllocations<Class>([]() -> int { throw; });
  ++WyrAllocationFailureCount;
  return failure;
}
