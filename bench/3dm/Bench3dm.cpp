// Writes and reads a 3DM file holding one mesh of 1,000,000 quads (1,002,001 vertices with normals)
// and prints times and peak memory; without a step option it runs them all and rhino3dm
// (tests/tools/rhino3dm, in Node.js) beside them. Arguments other than the options below are
// ignored (scripts/bench passes Google Benchmark options to every program).
//   --runs=N        timed runs of each step (default 5)
//   --dir=PATH      where the files go (default: the system's temporary directory)
//   --write=FILE    only ONX_Model::Write of the mesh to FILE, one line per run
//   --session=FILE  only the write session (Wyr3DM::MeshTo3DM) to FILE, one line per run
//   --read=FILE     only ONX_Model::Read of FILE, one line per run
// Memory is the peak resident set during a step (the kernel's high-water mark, reset before the
// step) less the resident set before it: for writing, what the write needs beyond the model; for
// reading, the model read and what reading needs beside it. Step options print every run so that a
// run in a fresh process (run 0) and steady-state runs (run 2 on) can be told apart, and so that
// another program's runs can be interleaved with them.
#include <malloc.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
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
};

// Times one run of a step and its peak memory. Writes hand freed memory back first, so that what
// an earlier run left in the heap does not hide what this one needs.
Run Measure(bool bTrimFirst, const std::function<bool()>& step) {
  if (bTrimFirst) malloc_trim(0);
  const long before = StatusKB("VmRSS");
  ResetPeak();
  const auto t0 = std::chrono::steady_clock::now();
  Run run;
  run.ok = step();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.peak_mb = static_cast<double>(StatusKB("VmHWM") - before) / 1024.0;
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Step {
  const char* name;
  bool bTrimFirst;
  std::function<bool()> run;
};

// Runs the step runs times; prints every run when bEachRun. Medians of time and memory, or -1 when
// a run failed.
std::pair<double, double> RunStep(const Step& step, int runs, bool bEachRun) {
  std::vector<double> seconds, peaks;
  for (int i = 0; i < runs; i++) {
    const Run r = Measure(step.bTrimFirst, step.run);
    if (bEachRun)
      std::printf("ours %s %d ok=%d %.4f s  peak %.1f MB\n", step.name, i, r.ok ? 1 : 0, r.seconds, r.peak_mb);
    if (!r.ok) return {-1.0, -1.0};
    seconds.push_back(r.seconds);
    peaks.push_back(r.peak_mb);
  }
  return {Median(seconds), Median(peaks)};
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
    if (!write_path.empty()) ok = RunStep({"write", true, write(write_path)}, runs, true).first > 0 && ok;
    if (!session_path.empty()) ok = RunStep({"session", true, session(session_path)}, runs, true).first > 0 && ok;
    if (!read_path.empty()) ok = RunStep({"read", false, read(read_path)}, runs, true).first > 0 && ok;
    return ok ? 0 : 1;
  }

  const std::string ours_path = (dir / "bench_3dm_ours.3dm").string();
  const std::string rhino_path = (dir / "bench_3dm_rhino3dm.3dm").string();
  const auto write_m = RunStep({"write", true, write(ours_path)}, runs, false);
  const auto session_m = RunStep({"session", true, session(ours_path)}, runs, false);
  // The first two reads of a process pay for fresh memory: they are not counted (steady state).
  RunStep({"read", false, read(ours_path)}, 2, false);
  const auto read_m = RunStep({"read", false, read(ours_path)}, runs, false);
  const auto size = std::filesystem::file_size(ours_path);

  const std::string tool = std::string(WYR_TOOLS_DIR) + "/rhino3dm";
  const std::string command = "node '" + tool + "/check.js' '" + tool + "/scripts/bench_3dm.js' '" + ours_path + "' '" +
                              rhino_path + "' " + std::to_string(runs) + " 2>&1";
  const std::string rhino = RunCommand(command);
  const double rhino_read_s = JsonNumber(rhino, "read");
  const double rhino_write_s = JsonNumber(rhino, "write");

  std::printf("3DM version 4 file with one mesh: %d faces, %d vertices with normals, %.1f MB (ours)\n", kGrid * kGrid,
              (kGrid + 1) * (kGrid + 1), static_cast<double>(size) / 1e6);
  std::printf("median of %d runs            %12s %14s %12s\n", runs, "ours", "ours' memory", "rhino3dm");
  std::printf("write (ONX_Model)            %10.3f s %11.1f MB %10.3f s\n", write_m.first, write_m.second, rhino_write_s);
  std::printf("write session (MeshTo3DM)    %10.3f s %11.1f MB\n", session_m.first, session_m.second);
  std::printf("read                         %10.3f s %11.1f MB %10.3f s\n", read_m.first, read_m.second, rhino_read_s);
  std::printf("(memory: peak above the model when writing; the model read and its overhead when reading)\n");
  if (rhino_read_s < 0 || rhino_write_s < 0) std::printf("rhino3dm did not run: %s\n", rhino.c_str());
  std::filesystem::remove(ours_path);
  std::filesystem::remove(rhino_path);
  return (write_m.first > 0 && session_m.first > 0 && read_m.first > 0) ? 0 : 1;
}
