#pragma once
// The growth of the process's resident memory during a piece of work: the kernel's peak mark is
// reset when the probe is made, so work done earlier in the same test program does not hide it.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

class PeakMemoryProbe {
 public:
  PeakMemoryProbe() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    m_reset = !clear.fail();
    m_startKB = Field("VmRSS:");
  }
  // False when the peak could not be reset: the growth then means nothing.
  bool Usable() const { return m_reset && m_startKB > 0; }
  // Kilobytes the peak rose above the resident memory at the start.
  long GrowthKB() const { return Field("VmHWM:") - m_startKB; }

 private:
  static long Field(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.compare(0, std::strlen(name), name) == 0) return std::stol(line.substr(std::strlen(name)));
    return -1;
  }

  bool m_reset = false;
  long m_startKB = -1;
};
