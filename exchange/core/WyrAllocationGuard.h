#pragma once
// Keeps allocation failures inside the library. An exported function runs its work through
// WyrGuardAllocations: when memory runs out on the way (std::bad_alloc, or std::length_error from
// a container asked to hold more than it can), the exception stops there, the class's error text
// becomes "Insufficient memory" and the function returns 0, as for any other failure. Everything
// the work made is released on the way out by its own destructors.
#include <new>
#include <stdexcept>
#include <utility>

inline constexpr char kWyrInsufficientMemory[] = "Insufficient memory";

// Runs body (returning int) and returns its result, or 0 with Class::SetError set to
// "Insufficient memory" when it ran out of memory. Class is an exported class with the
// error-text convention (WyrErrorText.h).
template <class Class, class Body>
int WyrGuardAllocations(Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  try {
    Class::SetError("%s", kWyrInsufficientMemory);
  } catch (const std::bad_alloc&) {
    // Memory ran out again while the text was set: the result still says the call failed.
  }
  return 0;
}
