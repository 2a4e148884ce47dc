#pragma once
// Timing one run of a step inside the process: wall time, the peak resident set above the one
// before it, and the minor page faults (fresh memory touched for the first time). Shared by the
// benchmark of this project's reader and that of OpenNURBS itself, so both print the same lines.
#include <functional>
#include <string>
#include <vector>

struct Run {
  bool ok = false;
  double seconds = 0;
  double peak_mb = 0;    // peak resident set during the run less the resident set before it
  long page_faults = 0;  // minor page faults
};

// Times one run of step; with bTrimFirst the heap hands its free memory back first, so that what an
// earlier run left does not hide what this one needs.
Run MeasureRun(bool bTrimFirst, const std::function<bool()>& step);

// Runs step runs times and prints a line per run, "<who> <name> <i> ok=1 <s> s  peak <MB> MB  page
// faults <n>"; false when a run failed.
bool RunStep(const char* who, const char* name, bool bTrimFirst, int runs, const std::function<bool()>& step);

// The runs that a line-printing process (RunStep's lines) wrote in output; empty when one failed
// or fewer than runs came.
std::vector<Run> ParseRuns(const std::string& output, int runs);

double Median(std::vector<double> values);
