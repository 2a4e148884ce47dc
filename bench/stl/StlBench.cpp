// Times STL reading and writing side by side with the peer readers, in one process per call so
// that each one's peak memory can be measured from outside (scripts/bench-stl).
//   stl_bench read  plain|wyr|assimp|vtk|vtk-nomerge <file> <repeats>
//   stl_bench write plain|plain-sync|wyr-binary|wyr-ascii <input.stl> <output> <repeats>
//   stl_bench write-paired <input.stl> <output> <rounds> <writer> <writer> ...
// Prints one line: what, facets, median and fastest time in milliseconds. write-paired runs the
// writers in turn in one process, each once a round, and prints each one's median with the median
// of its round-by-round ratio to the first writer. "plain" writes the input's bytes as they are,
// "plain-sync" the same with an fsync before the file is closed, as a safe save does.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WyrSTL.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads the file's bytes into fresh memory: the I/O limit of any reader.
long PlainRead(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return -1;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::rewind(file);
  std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(size)]);
  const size_t got = std::fread(bytes.get(), 1, static_cast<size_t>(size), file);
  std::fclose(file);
  // Facets of a binary file, to print beside the others; 0 for any other file.
  uint32_t count = 0;
  if (got >= 84) std::memcpy(&count, bytes.get() + 80, 4);
  return got == 84 + 50 * static_cast<size_t>(count) ? static_cast<long>(count) : 0;
}

long WyrRead(const char* path) {
  ON_ClassArray<ON_Mesh> meshes;
  if (!WyrSTL::STLToMesh(path, meshes)) return -1;
  long faces = 0;
  for (int i = 0; i < meshes.Count(); ++i) faces += meshes[i].FaceCount();
  return faces;
}

long AssimpRead(const char* path) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, 0);
  if (!scene) return -1;
  long faces = 0;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) faces += scene->mMeshes[i]->mNumFaces;
  return faces;
}

long VtkRead(const char* path, bool merge) {
  vtkNew<vtkSTLReader> reader;
  reader->SetFileName(path);
  reader->SetMerging(merge);
  reader->Update();
  return reader->GetOutput()->GetNumberOfCells();
}

bool PlainWrite(const std::vector<char>& bytes, const char* path, bool sync) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (sync) ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && ok;
  return std::fclose(file) == 0 && ok;
}

std::vector<char> FileBytes(const char* path) {
  std::vector<char> bytes;
  FILE* file = std::fopen(path, "rb");
  if (!file) return bytes;
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  return bytes;
}

int Report(const std::string& what, long facets, std::vector<double> ms) {
  if (facets < 0) {
    std::fprintf(stderr, "%s failed\n", what.c_str());
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-24s %9ld facets  median %8.1f ms  fastest %8.1f ms\n", what.c_str(), facets, ms[ms.size() / 2],
              ms.front());
  return 0;
}

template <class F>
std::vector<double> Time(int repeats, long& result, F&& run) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    result = run();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (result < 0) break;
  }
  return ms;
}

int Read(const std::string& reader, const char* path, int repeats) {
  std::function<long()> run;
  if (reader == "plain") run = [&] { return PlainRead(path); };
  else if (reader == "wyr") run = [&] { return WyrRead(path); };
  else if (reader == "assimp") run = [&] { return AssimpRead(path); };
  else if (reader == "vtk") run = [&] { return VtkRead(path, true); };
  else if (reader == "vtk-nomerge") run = [&] { return VtkRead(path, false); };
  else return 2;
  long facets = 0;
  std::vector<double> ms = Time(repeats, facets, run);
  return Report("read " + reader, facets, ms);
}

// One write of the input's facets by a writer, as a function giving the facets written or -1.
std::function<long()> Writer(const std::string& writer, const char* input, const char* output) {
  if (writer == "plain" || writer == "plain-sync") {
    auto bytes = std::make_shared<std::vector<char>>(FileBytes(input));
    const long count = bytes->size() >= 84 ? static_cast<long>((bytes->size() - 84) / 50) : -1;
    const bool sync = writer == "plain-sync";
    return [bytes, count, sync, output] { return PlainWrite(*bytes, output, sync) ? count : -1; };
  }
  if (writer == "wyr-binary" || writer == "wyr-ascii") {
    auto mesh = std::make_shared<ON_Mesh>();
    if (!WyrSTL::STLToMesh(input, *mesh)) return [] { return -1L; };
    const int type = writer == "wyr-binary" ? 1 : 0;
    return [mesh, type, output] { return WyrSTL::MeshToSTL(*mesh, output, type) ? long{mesh->FaceCount()} : -1; };
  }
  return nullptr;
}

int Write(const std::string& writer, const char* input, const char* output, int repeats) {
  const std::function<long()> run = Writer(writer, input, output);
  if (!run) return 2;
  long facets = 0;
  std::vector<double> ms = Time(repeats, facets, run);
  return Report("write " + writer, facets, ms);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int WritePaired(const std::vector<std::string>& writers, const char* input, const char* output, int rounds) {
  std::vector<std::function<long()>> runs;
  for (const std::string& writer : writers) {
    runs.push_back(Writer(writer, input, output));
    if (!runs.back()) return 2;
  }
  std::vector<std::vector<double>> ms(writers.size()), ratios(writers.size());
  long facets = 0;
  for (int round = 0; round < rounds; ++round) {
    for (size_t w = 0; w < writers.size(); ++w) {
      std::vector<double> one = Time(1, facets, runs[w]);
      if (facets < 0) return Report("write " + writers[w], facets, one);
      ms[w].push_back(one.front());
      ratios[w].push_back(one.front() / ms[0].back());
    }
  }
  for (size_t w = 0; w < writers.size(); ++w)
    std::printf("%-24s %9ld facets  median %8.1f ms  ratio to %s %5.2f\n", ("write " + writers[w]).c_str(), facets,
                Median(ms[w]), writers[0].c_str(), Median(ratios[w]));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "read") == 0) {
    const int rc = Read(argv[2], argv[3], std::atoi(argv[4]));
    if (rc != 2) return rc;
  } else if (argc == 6 && std::strcmp(argv[1], "write") == 0) {
    const int rc = Write(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    if (rc != 2) return rc;
  } else if (argc >= 7 && std::strcmp(argv[1], "write-paired") == 0) {
    const int rc = WritePaired(std::vector<std::string>(argv + 5, argv + argc), argv[2], argv[3], std::atoi(argv[4]));
    if (rc != 2) return rc;
  }
  std::fprintf(stderr,
               "usage: %s read plain|wyr|assimp|vtk|vtk-nomerge <file> <repeats>\n"
               "       %s write plain|plain-sync|wyr-binary|wyr-ascii <input.stl> <output> <repeats>\n"
               "       %s write-paired <input.stl> <output> <rounds> <writer> <writer> ...\n",
               argv[0], argv[0], argv[0]);
  return 2;
}
