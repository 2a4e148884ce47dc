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

template <class Class, class Result = int>
Result WyrAllocationFailed(Result failure = Result()) {
  // The exception being handled, thrown again inside the guard, is sorted there as any other.
  WyrGuardAllocations<Class>([]() -> int { throw; });
  return failure;
}
