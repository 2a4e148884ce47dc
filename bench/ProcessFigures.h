#pragma once
// Figures the side-by-side benchmark programs print about their own process and output.
#include <sys/resource.h>
#include <sys/stat.h>

// The process's peak resident memory so far.
inline long PeakKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The size of the file at path; -1 when there is none.
inline long long FileBytes(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}
