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
//   --paired=FILE --native=PROGRAM [--rounds=N]
//                   reads of FILE by this program and by OpenNURBS itself (PROGRAM is
//                   bench_3dm_native) in turn, a process each, N rounds (default 7) of --runs reads
//                   (default 8): the first read of each process and its steady reads, with the
//                   ratios round by round
// Memory is the peak resident set during a run (the kernel's high-water mark, reset before it) less
// the resident set before it: for writing, what the write needs beyond the model; for reading, the
// model read and what reading needs beside it. The first reads of a process touch fresh memory,
// later ones reuse what the process freed: step options print every run so that the two can be told
// apart, and so that another program's runs can be interleaved with them.
#include <algorithm>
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
#include "GridMesh.h"
#include "RunMeasure.h"

namespace {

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

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs a program with "OPTION --runs=N" in a process of its own and collects the runs it prints;
// empty when a run failed.
std::vector<Run> RunInChild(const std::string& program, const std::string& option, int runs) {
  return ParseRuns(RunCommand(Quoted(program) + " " + Quoted(option) + " --runs=" + std::to_string(runs)), runs);
}

std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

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

// The first reads of a process touch fresh memory; from the fourth on the process reuses its own.
constexpr int kWarmReads = 3;

// One process's reads: its first read and the median of its steady ones.
struct ProcessReads {
  double first = -1, steady = -1;
  long steady_faults = -1;
  bool ok = false;
};

ProcessReads ReadsInChild(const std::string& program, const std::string& path, int runs) {
  const std::vector<Run> reads = RunInChild(program, "--read=" + path, runs);
  ProcessReads r;
  if (reads.size() <= static_cast<size_t>(kWarmReads)) return r;
  std::vector<double> seconds, faults;
  for (size_t i = kWarmReads; i < reads.size(); i++) {
    seconds.push_back(reads[i].seconds);
    faults.push_back(static_cast<double>(reads[i].page_faults));
  }
  r.first = reads[0].seconds;
  r.steady = Median(seconds);
  r.steady_faults = static_cast<long>(Median(faults));
  r.ok = true;
  return r;
}

// Reads of path by this program and by native (OpenNURBS itself), a process each, in turn, the
// order swapped every round so that a drift of the machine's speed falls on both alike.
int PairedReads(const std::string& path, const std::string& native, int rounds, int runs) {
  std::printf("reads of %s, %d rounds of a process each with %d reads; steady = median of reads %d on\n",
              path.c_str(), rounds, runs, kWarmReads + 1);
  std::printf("round   ours first  steady  faults | native first  steady  faults | ratio first  steady\n");
  std::vector<double> first_ratios, steady_ratios, ours_steady, native_steady;
  for (int round = 0; round < rounds; round++) {
    ProcessReads ours, theirs;
    if (round % 2 == 0) {
      ours = ReadsInChild(Self(), path, runs);
      theirs = ReadsInChild(native, path, runs);
    } else {
      theirs = ReadsInChild(native, path, runs);
      ours = ReadsInChild(Self(), path, runs);
    }
    if (!ours.ok || !theirs.ok) {
      std::printf("round %d: a read failed (ours %d, native %d)\n", round, ours.ok ? 1 : 0, theirs.ok ? 1 : 0);
      return 1;
    }
    first_ratios.push_back(ours.first / theirs.first);
    steady_ratios.push_back(ours.steady / theirs.steady);
    ours_steady.push_back(ours.steady);
    native_steady.push_back(theirs.steady);
    std::printf("%5d %10.3f s %6.3f s %7ld | %10.3f s %6.3f s %7ld | %11.2f %7.2f\n", round, ours.first, ours.steady,
                ours.steady_faults, theirs.first, theirs.steady, theirs.steady_faults, first_ratios.back(),
                steady_ratios.back());
  }
  std::printf("median: steady ours %.3f s, native %.3f s; ratio ours/native: first read %.2f, steady reads %.2f\n",
              Median(ours_steady), Median(native_steady), Median(first_ratios), Median(steady_ratios));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ON::Begin();
  int runs = 5, rounds = 7;
  bool bRunsGiven = false;
  std::filesystem::path dir = std::filesystem::temp_directory_path();
  std::string write_path, session_path, read_path, paired_path, native;
  for (int i = 1; i < argc; i++) {
    if (const char* v = OptionValue(argv[i], "--runs=")) runs = std::max(1, std::atoi(v)), bRunsGiven = true;
    if (const char* v = OptionValue(argv[i], "--rounds=")) rounds = std::max(1, std::atoi(v));
    if (const char* v = OptionValue(argv[i], "--dir=")) dir = v;
    if (const char* v = OptionValue(argv[i], "--write=")) write_path = v;
    if (const char* v = OptionValue(argv[i], "--session=")) session_path = v;
    if (const char* v = OptionValue(argv[i], "--read=")) read_path = v;
    if (const char* v = OptionValue(argv[i], "--paired=")) paired_path = v;
    if (const char* v = OptionValue(argv[i], "--native=")) native = v;
  }
  if (!paired_path.empty()) {
    if (native.empty()) {
      std::fprintf(stderr, "--paired needs --native=PROGRAM (bench_3dm_native)\n");
      return 2;
    }
    return PairedReads(paired_path, native, rounds, bRunsGiven ? std::max(runs, kWarmReads + 1) : 8);
  }

  std::unique_ptr<ON_Mesh> mesh;
  ONX_Model model;
  if (read_path.empty() || !write_path.empty() || !session_path.empty()) {
    mesh.reset(MakeGridMesh());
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
    if (!write_path.empty()) ok = RunStep("ours", "write", true, runs, write(write_path)) && ok;
    if (!session_path.empty()) ok = RunStep("ours", "session", true, runs, session(session_path)) && ok;
    if (!read_path.empty()) ok = RunStep("ours", "read", false, runs, read(read_path)) && ok;
    return ok ? 0 : 1;
  }

  // Each step in a process of its own, so that no step inherits the memory another left behind.
  const std::string ours_path = (dir / "bench_3dm_ours.3dm").string();
  const std::string rhino_path = (dir / "bench_3dm_rhino3dm.3dm").string();
  const std::vector<Run> writes = RunInChild(Self(), "--write=" + ours_path, runs);
  const std::vector<Run> sessions = RunInChild(Self(), "--session=" + ours_path, runs);
  const std::vector<Run> reads = RunInChild(Self(), "--read=" + ours_path, runs + kWarmReads);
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
