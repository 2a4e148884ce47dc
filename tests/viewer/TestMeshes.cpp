#include "TestMeshes.h"

#include <cmath>
#include <random>

#include "WyrSTL.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

int AddVertex(ON_Mesh& mesh, float x, float y, float z) {
  const int index = mesh.VertexCount();
  mesh.SetVertex(index, ON_3fPoint(x, y, z));
  return index;
}

void AddTriangle(ON_Mesh& mesh, int a, int b, int c) { mesh.SetTriangle(mesh.FaceCount(), a, b, c); }
void AddQuad(ON_Mesh& mesh, int a, int b, int c, int d) { mesh.SetQuad(mesh.FaceCount(), a, b, c, d); }

}  // namespace

ON_Mesh FacetMesh(const std::vector<Triangle>& triangles) {
  ON_Mesh mesh;
  for (const Triangle& t : triangles) {
    const int first = mesh.VertexCount();
    for (const Corner& p : t) AddVertex(mesh, p[0], p[1], p[2]);
    mesh.SetTriangle(mesh.FaceCount(), first, first + 1, first + 2);
  }
  return mesh;
}

ON_Mesh ToFacets(const ON_Mesh& shared) {
  ON_Mesh mesh;
  for (int f = 0; f < shared.FaceCount(); ++f) {
    const ON_MeshFace& face = shared.m_F[f];
    const int corners = face.IsTriangle() ? 3 : 4;
    const int first = mesh.VertexCount();
    for (int c = 0; c < corners; ++c) {
      const ON_3fPoint& p = shared.m_V[face.vi[c]];
      AddVertex(mesh, p.x, p.y, p.z);
    }
    if (corners == 3) AddTriangle(mesh, first, first + 1, first + 2);
    else AddQuad(mesh, first, first + 1, first + 2, first + 3);
  }
  return mesh;
}

ON_Mesh FacetCube() {
  const std::array<Corner, 8> c = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                    {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  std::vector<Triangle> triangles;
  for (const auto& q : quads) {
    triangles.push_back({c[q[0]], c[q[1]], c[q[2]]});
    triangles.push_back({c[q[0]], c[q[2]], c[q[3]]});
  }
  return FacetMesh(triangles);
}

ON_Mesh AwkwardMesh() {
  ON_Mesh mesh;
  // A spine along x with a flat strip on one side and a wing folded by a different angle at
  // each step on the other. Odd steps add the wing first, so that the face numbered lower is
  // sometimes the flat one and sometimes the wing.
  const double folds[] = {29.9, 30.0, 30.1, 10.0, 45.0, 90.0, 150.0, 179.5};
  const int steps = static_cast<int>(sizeof folds / sizeof folds[0]);
  std::vector<int> spine;
  for (int i = 0; i <= steps; ++i) spine.push_back(AddVertex(mesh, static_cast<float>(i), 0, 0));
  for (int i = 0; i < steps; ++i) {
    const double a = folds[i] * kPi / 180.0;
    const int flat = AddVertex(mesh, i + 0.5f, -1, 0);
    const int wing = AddVertex(mesh, i + 0.5f, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
    if (i % 2 == 0) {
      AddTriangle(mesh, spine[i], spine[i + 1], wing);
      AddTriangle(mesh, spine[i + 1], spine[i], flat);
    } else {
      AddTriangle(mesh, spine[i + 1], spine[i], flat);
      AddTriangle(mesh, spine[i], spine[i + 1], wing);
    }
  }
  // Three faces on one edge: the first step's flat triangle once more, and a third one.
  AddTriangle(mesh, spine[1], spine[0], mesh.m_F[1].vi[2]);
  AddTriangle(mesh, spine[0], spine[1], AddVertex(mesh, 0.5f, 0, -1));

  // A triangle whose first two corners are at one place (a line once merged), beside a proper one.
  const int q0 = AddVertex(mesh, 0, 3, 0), q1 = AddVertex(mesh, 0, 3, 0), q2 = AddVertex(mesh, 1, 3, 0);
  AddTriangle(mesh, q0, q1, q2);
  AddTriangle(mesh, q2, q1, AddVertex(mesh, 0.5f, 4, 0));
  // A triangle on a line (no normal), sharing an edge with a proper one.
  const int r0 = AddVertex(mesh, 2, 3, 0), r1 = AddVertex(mesh, 3, 3, 0), r2 = AddVertex(mesh, 4, 3, 0);
  AddTriangle(mesh, r0, r1, r2);
  AddTriangle(mesh, r1, r0, AddVertex(mesh, 2.5f, 4, 0.25f));
  // A bent quad with a triangle on two of its sides.
  const int s0 = AddVertex(mesh, 0, 6, 0), s1 = AddVertex(mesh, 1, 6, 0.2f), s2 = AddVertex(mesh, 1, 7, 0),
            s3 = AddVertex(mesh, 0, 7, 0.5f);
  AddQuad(mesh, s0, s1, s2, s3);
  AddTriangle(mesh, s1, s0, AddVertex(mesh, 0.5f, 5, -0.5f));
  AddTriangle(mesh, s3, s2, AddVertex(mesh, 0.5f, 8, 0.1f));
  // A quad whose first and third corners coincide (it passes that point twice once merged), and
  // one whose second and third do (a triangle once merged).
  const int t0 = AddVertex(mesh, 3, 6, 0), t1 = AddVertex(mesh, 4, 6, 0), t2 = AddVertex(mesh, 3, 6, 0),
            t3 = AddVertex(mesh, 3, 7, 0);
  AddQuad(mesh, t0, t1, t2, t3);
  AddTriangle(mesh, t1, t0, AddVertex(mesh, 3.5f, 5, 0.3f));
  const int u0 = AddVertex(mesh, 6, 6, 0), u1 = AddVertex(mesh, 7, 6, 0), u2 = AddVertex(mesh, 7, 6, 0),
            u3 = AddVertex(mesh, 6, 7, 0);
  AddQuad(mesh, u0, u1, u2, u3);
  AddTriangle(mesh, u3, u2, AddVertex(mesh, 7, 7, 0.8f));
  // Two facets meeting where one has its corner at x = -0 and the other at x = +0; then the same
  // with +0 first.
  for (const float first : {-0.0f, 0.0f}) {
    const float y = std::signbit(first) ? 10.0f : 12.0f;
    const int a = AddVertex(mesh, first, y, 0), b = AddVertex(mesh, 1, y, 0), c = AddVertex(mesh, 0.5f, y + 1, 0.7f);
    const int a2 = AddVertex(mesh, -first, y, 0), b2 = AddVertex(mesh, 1, y, 0);
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, b2, a2, AddVertex(mesh, 0.5f, y - 1, 0));
  }
  AddVertex(mesh, 100, 100, 100);  // used by no face
  return mesh;
}

ON_Mesh BumpyGrid(int n, unsigned seed) {
  ON_Mesh mesh;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> height(0.0f, 0.6f);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) AddVertex(mesh, 0.5f * i, 0.5f * j, height(random));
  auto at = [n](int i, int j) { return j * (n + 1) + i; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const unsigned kind = random() % 3;
      if (kind == 0) {
        AddQuad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      } else if (kind == 1) {
        AddTriangle(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1));
        AddTriangle(mesh, at(i, j), at(i + 1, j + 1), at(i, j + 1));
      } else {
        AddTriangle(mesh, at(i, j), at(i + 1, j), at(i, j + 1));
        AddTriangle(mesh, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
    }
  return mesh;
}

ON_Mesh FoldsNear(double angle, int pairs, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<Triangle> triangles;
  for (int k = 0; k < pairs; ++k) {
    // A random rotation (from a random unit quaternion) and a place on a line.
    double q[4], length = 0;
    for (double& c : q) {
      c = unit(random);
      length += c * c;
    }
    for (double& c : q) c /= std::sqrt(length);
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    auto place = [&](double px, double py, double pz) {
      Corner c;
      for (int i = 0; i < 3; ++i) c[i] = static_cast<float>(r[i][0] * px + r[i][1] * py + r[i][2] * pz + 3.0 * k);
      return c;
    };
    // Two facets on the edge from (0,0,0) to (1,0,0); the second one's normal is the first one's
    // turned by the fold about the edge.
    const double fold = (angle + 1.5e-5 * unit(random)) * kPi / 180.0;
    triangles.push_back({place(0, 0, 0), place(1, 0, 0), place(0.5, 1, 0)});
    triangles.push_back({place(1, 0, 0), place(0, 0, 0), place(0.5, -std::cos(fold), std::sin(fold))});
  }
  return FacetMesh(triangles);
}

ON_Mesh SampleModel() {
  ON_Mesh mesh;
  WyrSTL::STLToMesh(ZYNVIEWER_SAMPLES_DIR "/flanged-hub.stl", mesh);
  return mesh;
}
