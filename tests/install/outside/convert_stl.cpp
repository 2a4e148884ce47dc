// A program outside the project: reads an STL file through the installed library and writes it
// again as binary STL, printing the number of meshes and faces read.
#include <cstdio>

#include "WyrSTL.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: convert_stl <in.stl> <out.stl>\n");
    return 2;
  }
  ON_ClassArray<ON_Mesh> meshes;
  if (!WyrSTL::STLToMesh(argv[1], meshes)) {
    std::fprintf(stderr, "%s\n", WyrSTL::GetError().GetString());
    return 1;
  }
  int faces = 0;
  for (int i = 0; i < meshes.Count(); ++i) faces += meshes[i].FaceCount();
  if (!WyrSTL::MeshToSTL(meshes, argv[2], 1)) {
    std::fprintf(stderr, "%s\n", WyrSTL::GetError().GetString());
    return 1;
  }
  std::printf("%d meshes, %d faces\n", meshes.Count(), faces);
  return 0;
}
