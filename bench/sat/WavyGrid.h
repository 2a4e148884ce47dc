#pragma once
// The SAT benchmarks' input: a wavy grid of n x n squares, each cut into two triangles.
#include <cmath>

#include "opennurbs_mesh.h"

inline ON_Mesh WavyGrid(int n) {
  ON_Mesh mesh;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      mesh.m_V.Append(ON_3fPoint(static_cast<float>(i), static_cast<float>(j), static_cast<float>(std::sin(0.3 * i) * std::cos(0.2 * j))));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i;
      ON_MeshFace& lower = mesh.m_F.AppendNew();
      lower.vi[0] = a;
      lower.vi[1] = a + 1;
      lower.vi[2] = lower.vi[3] = a + n + 2;
      ON_MeshFace& upper = mesh.m_F.AppendNew();
      upper.vi[0] = a;
      upper.vi[1] = a + n + 2;
      upper.vi[2] = upper.vi[3] = a + n + 1;
    }
  }
  return mesh;
}
