#pragma once
// Splitting work over a few threads of its own: how many pay for a count, and running the parts.
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

// The processors this process may run on (it may be limited to fewer than the machine has).
inline int64_t UsableProcessors() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof usable, &usable) == 0) return std::max(1, CPU_COUNT(&usable));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Threads for count items, one per perThread items, at least one and at most eight (or as many as
// the process has processors: more threads than that only wait for each other and each holds
// work storage of its own).
inline size_t ThreadsFor(int64_t count, int64_t perThread) {
  static const int64_t processors = UsableProcessors();
  return static_cast<size_t>(std::max<int64_t>(1, std::min({count / perThread, processors, int64_t{8}})));
}

// work(part) for every part from 0 to parts - 1, each on a thread of its own (part 0 on this one).
template <class Work>
void OnThreads(size_t parts, Work work) {
  std::vector<std::thread> threads;
  for (size_t part = 1; part < parts; ++part) threads.emplace_back(work, part);
  work(size_t{0});
  for (std::thread& thread : threads) thread.join();
}
