#pragma once
// The benchmark's model: one mesh of kGrid x kGrid quads over a wavy sheet, with vertex normals.
// Written against the ON_Mesh interface that this project's kernel and OpenNURBS itself share, so
// that both programs of the benchmark build the same mesh.
#include <cmath>

constexpr int kGrid = 1000;  // kGrid x kGrid quads

inline ON_Mesh* MakeGridMesh() {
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
