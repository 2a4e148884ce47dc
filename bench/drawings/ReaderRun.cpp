// Reads one file with one reader and prints what came out, so that a whole process can be timed
// and its peak memory taken (scripts/bench-drawings).
//   drawings_bench_run nc|hpgl|dem <path>
#include <cstdio>
#include <string>

#include "WyrDEM.h"
#include "WyrNC.h"
#include "WyrPLT.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s nc|hpgl|dem <path>\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const CString path(argv[2]);
  int result = 0;
  long count = 0;
  if (kind == "nc") {
    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Arc> arcs;
    result = WyrNC::NCToCurves(path, lines, arcs);
    count = lines.Count() + arcs.Count();
  } else if (kind == "hpgl") {
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_SimpleArray<int> pens;
    result = WyrPLT::PLTToNurbsCurves(path, 0, curves, pens, nullptr);
    count = curves.Count();
  } else if (kind == "dem") {
    int rows = 0, columns = 0;
    ON_3dPointArray points;
    result = WyrDEM::DEMToPointMatrix(path, rows, columns, points);
    count = points.Count();
  } else {
    std::fprintf(stderr, "unknown reader %s\n", kind.c_str());
    return 2;
  }
  std::printf("%s: result %d, %ld objects\n", kind.c_str(), result, count);
  return result ? 0 : 1;
}
