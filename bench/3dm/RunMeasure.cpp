#include "RunMeasure.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long StatusKB(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') value = std::atol(line + n + 1);
  std::fclose(f);
  return value;
}

// Sets the high-water mark of the resident set back to the current resident set.
void ResetPeak() {
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return;
  std::fputs("5", f);
  std::fclose(f);
}

long MinorFaults() {
  rusage usage;
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : 0;
}

}  // namespace

Run MeasureRun(bool bTrimFirst, const std::function<bool()>& step) {
  if (bTrimFirst) malloc_trim(0);
  const long before = StatusKB("VmRSS");
  ResetPeak();
  const long faults = MinorFaults();
  const auto t0 = std::chrono::steady_clock::now();
  Run run;
  run.ok = step();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.page_faults = MinorFaults() - faults;
  run.peak_mb = static_cast<double>(StatusKB("VmHWM") - before) / 1024.0;
  return run;
}

bool RunStep(const char* who, const char* name, bool bTrimFirst, int runs, const std::function<bool()>& step) {
  for (int i = 0; i < runs; i++) {
    const Run r = MeasureRun(bTrimFirst, step);
    std::printf("%s %s %d ok=%d %.4f s  peak %.1f MB  page faults %ld\n", who, name, i, r.ok ? 1 : 0, r.seconds,
                r.peak_mb, r.page_faults);
    std::fflush(stdout);
    if (!r.ok) return false;
  }
  return true;
}

std::vector<Run> ParseRuns(const std::string& output, int runs) {
  std::vector<Run> result;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t at = line.find(" ok=");
    if (at == std::string::npos) continue;
    Run r;
    int ok = 0;
    if (std::sscanf(line.c_str() + at, " ok=%d %lf s  peak %lf MB  page faults %ld", &ok, &r.seconds, &r.peak_mb,
                    &r.page_faults) != 4 || ok != 1)
      return {};
    r.ok = true;
    result.push_back(r);
  }
  return static_cast<int>(result.size()) == runs ? result : std::vector<Run>();
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
