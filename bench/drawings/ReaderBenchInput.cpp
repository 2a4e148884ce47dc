// Writes the input files of the reader benchmarks. The same arguments always give the same bytes.
//   drawings_bench_input nc-line <bytes> <path>     one G-code line of about that many bytes
//   drawings_bench_input hpgl <bytes> <path>        a plot of short pen-down strokes
//   drawings_bench_input hpgl-runs <bytes> <path>   a plot of pen-down runs of 100 points each
//   drawings_bench_input hpgl-moves <bytes> <path>  a plot of pen-up moves only (nothing drawn)
//   drawings_bench_input dem <columns> <rows> <path> an ESRI ASCII grid of a smooth hill
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool WriteNcLine(std::FILE* file, long bytes) {
  long written = std::fprintf(file, "G1");
  for (long i = 0; written < bytes; ++i) written += std::fprintf(file, " X%ld Y%ld F100", i % 1000, (i * 7) % 1000);
  return std::fprintf(file, "\n") > 0;
}

bool WritePlot(std::FILE* file, long bytes, bool draw) {
  long written = std::fprintf(file, "IN;SP1;");
  for (long i = 0; written < bytes; ++i) {
    const long x = (i * 37) % 10000, y = (i * 91) % 7000;
    written += draw ? std::fprintf(file, "PU%ld,%ld;PD%ld,%ld;\n", x, y, x + 40, y + 25)
                    : std::fprintf(file, "PU%ld,%ld;\n", x, y);
  }
  return std::fprintf(file, "PU0,0;SP0;\n") > 0;
}

bool WriteRuns(std::FILE* file, long bytes) {
  long written = std::fprintf(file, "IN;SP1;");
  for (long run = 0; written < bytes; ++run) {
    written += std::fprintf(file, "PU%ld,%ld;PD", (run * 37) % 10000, (run * 91) % 7000);
    for (int i = 0; i < 100; ++i)
      written += std::fprintf(file, "%s%ld,%ld", i ? "," : "", (run * 37 + i * 13) % 10000, (run * 91 + i * 7) % 7000);
    written += std::fprintf(file, ";\n");
  }
  return std::fprintf(file, "PU0,0;SP0;\n") > 0;
}

bool WriteGrid(std::FILE* file, long columns, long rows) {
  std::fprintf(file, "ncols %ld\nnrows %ld\nxllcorner 1000.5\nyllcorner 2000.25\ncellsize 0.5\nNODATA_value -9999\n",
               columns, rows);
  for (long j = 0; j < rows; ++j) {
    for (long i = 0; i < columns; ++i)
      std::fprintf(file, "%s%.3f", i ? " " : "", 100.0 + 20.0 * std::sin(0.01 * static_cast<double>(i)) *
                                                             std::cos(0.013 * static_cast<double>(j)));
    std::fputc('\n', file);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s nc-line|hpgl|hpgl-runs|hpgl-moves <bytes> <path> | dem <columns> <rows> <path>\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const char* path = kind == "dem" && argc > 4 ? argv[4] : argv[3];
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::perror(path);
    return 1;
  }
  const long size = std::strtol(argv[2], nullptr, 10);
  bool ok = false;
  if (kind == "nc-line") ok = WriteNcLine(file, size);
  else if (kind == "hpgl") ok = WritePlot(file, size, true);
  else if (kind == "hpgl-moves") ok = WritePlot(file, size, false);
  else if (kind == "hpgl-runs") ok = WriteRuns(file, size);
  else if (kind == "dem" && argc > 4) ok = WriteGrid(file, size, std::strtol(argv[3], nullptr, 10));
  ok = std::fclose(file) == 0 && ok;
  return ok ? 0 : 1;
}
