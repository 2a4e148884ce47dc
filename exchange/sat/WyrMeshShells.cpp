#include "WyrMeshShells.h"

#include <cstddef>
#include <deque>

#include "opennurbs_mesh_topology.h"

namespace {

constexpr size_t kMaxGrownShells = 256;

int SideCount(const ON_MeshTopologyFace& face) { return face.IsTriangle() ? 3 : 4; }

// The direction in which a face, turned or not, runs along its side k: 1 against the edge.
int SideDirection(const ON_MeshTopologyFace& face, int k, bool turned) {
  return (face.m_reve[k] != 0) != turned ? 1 : 0;
}

// The mesh without the faces that have fewer than three distinct corners.
ON_Mesh UsableFaces(const ON_Mesh& mesh, int& leftOut) {
  ON_Mesh usable;
  usable.m_V = mesh.m_V;
  usable.m_F.Reserve(static_cast<size_t>(mesh.m_F.Count()));
  const int vertexCount = mesh.m_V.Count();
  for (int fi = 0; fi < mesh.m_F.Count(); ++fi) {
    if (mesh.m_F[fi].IsValid(vertexCount, mesh.m_V.Array()))
      usable.m_F.Append(mesh.m_F[fi]);
    else
      ++leftOut;
  }
  return usable;
}

// Grows shells over a mesh with a sound topology, one after the other. Within the shell being
// grown an edge remembers the direction of its first face and how many faces use it.
class ShellGrower {
 public:
  explicit ShellGrower(const ON_MeshTopology& top)
      : m_top(top),
        m_edgeShell(static_cast<size_t>(top.TopEdgeCount()), -1),
        m_edgeDirection(static_cast<size_t>(top.TopEdgeCount()), 0),
        m_edgeUses(static_cast<size_t>(top.TopEdgeCount()), 0),
        m_faceShell(static_cast<size_t>(top.TopFaceCount()), -1),
        m_faceQueued(static_cast<size_t>(top.TopFaceCount()), -1),
        m_turned(static_cast<size_t>(top.TopFaceCount()), false) {}

  // The faces of every shell, in the order they joined it. A shell takes every face it can:
  // pieces of the mesh that share no edge go into one shell. Each shell grown looks at every face
  // left, so after kMaxGrownShells (many faces on one edge) each face left is a shell of its own.
  std::vector<std::vector<int>> Grow() {
    std::vector<std::vector<int>> shells;
    size_t placed = 0;
    while (placed < m_faceShell.size()) {
      if (shells.size() == kMaxGrownShells) {
        for (size_t fi = 0; fi < m_faceShell.size(); ++fi)
          if (m_faceShell[fi] < 0) shells.push_back({static_cast<int>(fi)});
        break;
      }
      const int shell = static_cast<int>(shells.size());
      std::vector<int> faces;
      for (int seed = 0; seed < m_top.TopFaceCount(); ++seed) {
        const size_t s = static_cast<size_t>(seed);
        if (m_faceShell[s] < 0 && m_faceQueued[s] != shell) GrowFrom(seed, shell, faces);
      }
      if (faces.empty()) break;
      placed += faces.size();
      shells.push_back(std::move(faces));
    }
    return shells;
  }

  bool IsTurned(int fi) const { return m_turned[static_cast<size_t>(fi)]; }

 private:
  struct Candidate {
    int face;
    bool turned;
  };

  // Adds the piece reached from seed to the shell's faces. A face beside the piece that could
  // not join it was queued and is not tried again in this shell, so pieces of one shell share no
  // edge: each keeps the orientation most of its faces had.
  void GrowFrom(int seed, int shell, std::vector<int>& faces) {
    const size_t pieceStart = faces.size();
    std::deque<Candidate> queue{{seed, false}};
    m_faceQueued[static_cast<size_t>(seed)] = shell;
    while (!queue.empty()) {
      const Candidate candidate = queue.front();
      queue.pop_front();
      if (!Join(candidate.face, candidate.turned, shell) && !Join(candidate.face, !candidate.turned, shell)) continue;
      faces.push_back(candidate.face);
      QueueNeighbours(candidate.face, shell, queue);
    }
    size_t turned = 0;
    for (size_t i = pieceStart; i < faces.size(); ++i) turned += IsTurned(faces[i]) ? 1 : 0;
    if (2 * turned <= faces.size() - pieceStart) return;
    for (size_t i = pieceStart; i < faces.size(); ++i) m_turned[static_cast<size_t>(faces[i])] = !IsTurned(faces[i]);
  }

  // Adds the face to the shell with the given orientation when every side agrees with the faces
  // already there; otherwise leaves everything as it was.
  bool Join(int fi, bool turned, int shell) {
    const ON_MeshTopologyFace& face = m_top.m_topf[fi];
    const int sides = SideCount(face);
    for (int k = 0; k < sides; ++k) {
      const size_t e = static_cast<size_t>(face.m_topei[k]);
      if (m_edgeShell[e] != shell) continue;
      // A second use must run the other way; there is no third.
      if (m_edgeUses[e] >= 2 || m_edgeDirection[e] == SideDirection(face, k, turned)) return false;
    }
    for (int k = 0; k < sides; ++k) {
      const size_t e = static_cast<size_t>(face.m_topei[k]);
      if (m_edgeShell[e] != shell) {
        m_edgeShell[e] = shell;
        m_edgeDirection[e] = static_cast<signed char>(SideDirection(face, k, turned));
        m_edgeUses[e] = 0;
      }
      ++m_edgeUses[e];
    }
    m_faceShell[static_cast<size_t>(fi)] = shell;
    m_turned[static_cast<size_t>(fi)] = turned;
    return true;
  }

  // Queues the faces beside fi that no shell holds, each oriented to run the other way along
  // the shared edge.
  void QueueNeighbours(int fi, int shell, std::deque<Candidate>& queue) {
    const ON_MeshTopologyFace& face = m_top.m_topf[fi];
    for (int k = 0; k < SideCount(face); ++k) {
      const ON_MeshTopologyEdge& edge = m_top.m_tope[face.m_topei[k]];
      const int direction = SideDirection(face, k, IsTurned(fi));
      for (int j = 0; j < edge.m_topf_count; ++j) {
        const int other = edge.m_topfi[j];
        const size_t o = static_cast<size_t>(other);
        if (m_faceShell[o] >= 0 || m_faceQueued[o] == shell) continue;
        m_faceQueued[o] = shell;
        queue.push_back({other, DirectionOn(other, face.m_topei[k]) == direction});
      }
    }
  }

  // The direction of face fi, as it is, along edge ei.
  int DirectionOn(int fi, int ei) const {
    const ON_MeshTopologyFace& face = m_top.m_topf[fi];
    for (int k = 0; k < SideCount(face); ++k)
      if (face.m_topei[k] == ei) return SideDirection(face, k, false);
    return 0;
  }

  const ON_MeshTopology& m_top;
  std::vector<int> m_edgeShell;  // the shell that last used the edge
  std::vector<signed char> m_edgeDirection;
  std::vector<signed char> m_edgeUses;
  std::vector<int> m_faceShell;   // -1 until a shell holds the face
  std::vector<int> m_faceQueued;  // the last shell that queued the face
  std::vector<bool> m_turned;
};

// A mesh of the given faces, turned as the grower says, with the vertices they use.
ON_Mesh ShellMesh(const ON_Mesh& mesh, const std::vector<int>& faces, const ShellGrower& grower,
                  std::vector<int>& vertexMap) {
  ON_Mesh shell;
  shell.m_F.Reserve(faces.size());
  std::vector<int> used;
  for (int fi : faces) {
    ON_MeshFace face = mesh.m_F[fi];
    if (grower.IsTurned(fi)) face.Flip();
    for (int& vi : face.vi) {
      int& mapped = vertexMap[static_cast<size_t>(vi)];
      if (mapped < 0) {
        mapped = shell.m_V.Count();
        shell.m_V.Append(mesh.m_V[vi]);
        used.push_back(vi);
      }
      vi = mapped;
    }
    shell.m_F.Append(face);
  }
  for (int vi : used) vertexMap[static_cast<size_t>(vi)] = -1;
  return shell;
}

}  // namespace

bool WyrMeshShells::AgreeAsTheyAre(const ON_Mesh& mesh) {
  const ON_MeshTopology& top = mesh.Topology();
  if (!top.IsValid()) return false;
  std::vector<signed char> firstDirection(static_cast<size_t>(top.TopEdgeCount()), -1);
  for (int fi = 0; fi < top.TopFaceCount(); ++fi) {
    const ON_MeshTopologyFace& face = top.m_topf[fi];
    if (!face.IsValid()) continue;  // no brep face
    for (int k = 0; k < SideCount(face); ++k) {
      signed char& first = firstDirection[static_cast<size_t>(face.m_topei[k])];
      const signed char direction = static_cast<signed char>(SideDirection(face, k, false));
      if (first < 0)
        first = direction;
      else if (first == direction)
        return false;
    }
  }
  return true;
}

WyrMeshShellSplit WyrMeshShells::Split(const ON_Mesh& mesh) {
  WyrMeshShellSplit split;
  const ON_Mesh usable = UsableFaces(mesh, split.leftOut);
  const ON_MeshTopology& top = usable.Topology();
  if (usable.m_F.Count() == 0 || !top.IsValid()) {
    split.leftOut = mesh.m_F.Count();
    return split;
  }
  ShellGrower grower(top);
  const std::vector<std::vector<int>> shells = grower.Grow();
  std::vector<int> vertexMap(static_cast<size_t>(usable.m_V.Count()), -1);
  int placed = 0;
  for (const std::vector<int>& faces : shells) {
    for (int fi : faces) split.turned += grower.IsTurned(fi) ? 1 : 0;
    placed += static_cast<int>(faces.size());
    split.shells.push_back(ShellMesh(usable, faces, grower, vertexMap));
  }
  split.leftOut += usable.m_F.Count() - placed;
  return split;
}
