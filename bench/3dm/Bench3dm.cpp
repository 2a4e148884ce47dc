// Writes and reads a 3DM file holding one mesh of 1,000,000 quads (1,002,001 vertices with normals)
// and prints times, peak memory and page faults. Without a step option it runs each step in a
// process of its own (so no step inherits memory another left behind) and rhino3dm
// (tests/tools/rhino3dm, in Node.js) beside them. Arguments other than the options below are
// ignored (scripts/bench passes Google Benchmark options to every program).
//   --runs=N        timed runs of each step (default 5)
//   --dir=PATH      where the files go (default: the system's temporary directory)
//   --write=FILE    only ONX_Model::Write of the mesh to FILE, one line per run
//   --session=FILE  only the write session (Wyr3DM::MeshTo3DM) to FILE, one line per run
//   --read=FILE     only ONX_Model::Read of FILE, one line per run
// Memory is the peak resident set during a run (the kernel's high-water mark, reset before it) less
// the resident set before it: for writing, what the write needs beyond the model; for reading, the
// model read and what reading needs beside it. The first reads of a process touch fresh memory,
// later ones reuse what the process freed: step options print every run so that the two can be told
// apart, and so that another program's runs can be interleaved with them.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Wyr3DM.h"
#include "opennurbs.h"

namespace {

constexpr int kGrid = 1000;  // kGrid x kGrid quads

ON_Mesh* MakeMesh() {
  auto* mesh = new ON_Mesh(kGrid * kGrid, (kGrid + 1) * (kGrid + 1), true, false);
  for (int j = 0; j <= kGrid; j++) {
    for (int i = 0; i <= kGrid; i++) {
      const double x = 0.01 * i, y = 0.01 * j;
      mesh->m_V.Append(ON_3fPoint(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::sin(x) * std::cos(y))));
      ON_3dVector n(-std::cos(x) * std::cos(y), std::sin(x) * std::sin(y), 1.0);
      n.Unitize();
      mesh->m_N.Append(ON_3fVector(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)));
    }
  }
  for (int j = 0; j < kGrid; j++) {
    for (int i = 0; i < kGrid; i++) {
      const int v = j * (kGrid + 1) + i;
      ON_MeshFace f;
      f.vi[0] = v;
      f.vi[1] = v + 1;
      f.vi[2] = v + kGrid + 2;
      f.vi[3] = v + kGrid + 1;
      mesh->m_F.Append(f);
    }
  }
  return mesh;
}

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

struct Run {
  bool ok = false;
  double seconds = 0;
  double peak_mb = 0;  // peak resident set during the run less the resident set before it
  long page_faults = 0;  // minor page faults: fresh memory touched for the first time
};

long MinorFaults() {
  rusage usage;
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : 0;
}

// Times one run of a step and its peak memory. Writes hand freed memory back first, so that what
// an earlier run left in the heap does not hide what this one needs.
Run Measure(bool bTrimFirst, const std::function<bool()>& step) {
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

double Median(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs a step runs times and prints a line per run; false when a run failed.
bool RunStep(const char* name, bool bTrimFirst, int runs, const std::function<bool()>& step) {
  for (int i = 0; i < runs; i++) {
    const Run r = Measure(bTrimFirst, step);
    std::printf("ours %s %d ok=%d %.4f s  peak %.1f MB  page faults %ld\n", name, i, r.ok ? 1 : 0, r.seconds, r.peak_mb,
                r.page_faults);
    std::fflush(stdout);
    if (!r.ok) return false;
  }
  return true;
}

bool ReadBack(const std::string& path) {
  ONX_Model back;
  if (!back.Read(path.c_str())) return false;
  const ON_Mesh* mesh = back.m_object_table.Count() == 1 ? ON_Mesh::Cast(back.m_object_table[0].m_object) : nullptr;
  return mesh && mesh->FaceCount() == kGrid * kGrid;
}

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

double JsonNumber(const std::string& json, const char* key) {
  const std::string pattern = std::string("\"") + key + "\":";
  const size_t at = json.find(pattern);
  return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + pattern.size());
}

// Runs one step in a fresh process of this program (option "--write=FILE", ...) and collects the
// runs it prints; empty when a run failed.
std::vector<Run> RunInChild(const std::string& option, int runs) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string output = RunCommand("'" + self + "' '" + option + "' --runs=" + std::to_string(runs));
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

// Median time and memory of runs first .. end.
std::pair<double, double> Medians(const std::vector<Run>& runs, size_t first) {
  std::vector<double> seconds, peaks;
  for (size_t i = first; i < runs.size(); i++) {
    seconds.push_back(runs[i].seconds);
    peaks.push_back(runs[i].peak_mb);
  }
  return {Median(seconds), Median(peaks)};
}

const char* OptionValue(const char* arg, const char* name) {
  const size_t n = std::strlen(name);
  return std::strncmp(arg, name, n) == 0 ? arg + n : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  ON::Begin();
  int runs = 5;
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::string write_path, session_path, read_path;
  for (int i = 1; i < argc; i++) {
    if (const char* v = OptionValue(argv[i], "--runs=")) runs = std::max(1, std::atoi(v));
    if (const char* v = OptionValue(argv[i], "--dir=")) dir = v;
    if (const char* v = OptionValue(argv[i], "--write=")) write_path = v;
    if (const char* v = OptionValue(argv[i], "--session=")) session_path = v;
    if (const char* v = OptionValue(argv[i], "--read=")) read_path = v;
  }

  std::unique_ptr<ON_Mesh> mesh;
  ONX_Model model;
  if (read_path.empty() || !write_path.empty() || !session_path.empty()) {
    mesh.reset(MakeMesh());
    ONX_Model_Object& mo = model.m_object_table.AppendNew();
    mo.m_object = mesh.get();  // the model refers to the mesh; the session gets it too
    model.Polish();
  }
  auto write = [&](const std::string& path) { return [&model, path] { return model.Write(path.c_str(), 4); }; };
  auto session = [&](const std::string& path) {
    return [&mesh, path] { return Wyr3DM::MeshTo3DM(*mesh, CString(path.c_str()), 4) == 1; };
  };
  auto read = [](const std::string& path) { return [path] { return ReadBack(path); }; };

  if (!write_path.empty() || !session_path.empty() || !read_path.empty()) {
    bool ok = true;
    if (!write_path.empty()) ok = RunStep("write", true, runs, write(write_path)) && ok;
    if (!session_path.empty()) ok = RunStep("session", true, runs, session(session_path)) && ok;
    if (!read_path.empty()) ok = RunStep("read", false, runs, read(read_path)) && ok;
    return ok ? 0 : 1;
  }

  // Each step in a process of its own, so that no step inherits the memory another left behind.
  const std::string ours_path = (dir / "bench_3dm_ours.3dm").string();
  const std::string rhino_path = (dir / "bench_3dm_rhino3dm.3dm").string();
  const std::vector<Run> writes = RunInChild("--write=" + ours_path, runs);
  const std::vector<Run> sessions = RunInChild("--session=" + ours_path, runs);
  // The first reads of a process touch fresh memory; from the fourth on the process reuses its own.
  const int kWarmReads = 3;
  const std::vector<Run> reads = RunInChild("--read=" + ours_path, runs + kWarmReads);
  std::error_code ec;
  const auto size = std::filesystem::file_size(ours_path, ec);

  const std::string tool = std::string(WYR_TOOLS_DIR) + "/rhino3dm";
  const std::string command = "node '" + tool + "/check.js' '" + tool + "/scripts/bench_3dm.js' '" + ours_path + "' '" +
                              rhino_path + "' " + std::to_string(runs) + " 2>&1";
  const std::string rhino = RunCommand(command);
  const double rhino_read_s = JsonNumber(rhino, "read");
  const double rhino_write_s = JsonNumber(rhino, "write");

  const auto write_m = Medians(writes, 0);
  const auto session_m = Medians(sessions, 0);
  const auto steady_m = Medians(reads, kWarmReads);
  const Run first_read = reads.empty() ? Run() : reads[0];
  std::printf("3DM version 4 file with one mesh: %d faces, %d vertices with normals, %.1f MB (ours)\n", kGrid * kGrid,
              (kGrid + 1) * (kGrid + 1), static_cast<double>(size) / 1e6);
  std::printf("median of %d runs              %12s %14s %12s\n", runs, "ours", "ours' memory", "rhino3dm");
  std::printf("write (ONX_Model)              %10.3f s %11.1f MB %10.3f s\n", write_m.first, write_m.second,
              rhino_write_s);
  std::printf("write session (MeshTo3DM)      %10.3f s %11.1f MB\n", session_m.first, session_m.second);
  std::printf("read, first of a process       %10.3f s %11.1f MB %10.3f s\n", first_read.seconds, first_read.peak_mb,
              rhino_read_s);
  std::printf("read, steady (4th read on)     %10.3f s\n", steady_m.first);
  std::printf("(memory: peak above the model when writing; the model read and what reading needs beside it)\n");
  if (rhino_read_s < 0 || rhino_write_s < 0) std::printf("rhino3dm did not run: %s\n", rhino.c_str());
  std::filesystem::remove(ours_path, ec);
  std::filesystem::remove(rhino_path, ec);
  return (!writes.empty() && !sessions.empty() && !reads.empty()) ? 0 : 1;
}
