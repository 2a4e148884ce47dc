#pragma once
// A mesh made ready for its conversion into breps. Each edge of a brep is used by its faces in
// opposite directions, the first face's one way and every other face's the other. A mesh whose
// faces disagree (two faces running along a shared edge the same way) or whose topology does
// not hold (faces with corners at one position) is therefore taken apart into shells that do
// agree: faces with fewer than three distinct corners are left out, faces are turned to agree
// with the neighbours they are reached from, and a face that agrees with no orientation, or
// that would be the third on an edge, starts another shell.
#include <vector>

#include "opennurbs_mesh.h"

struct WyrMeshShellSplit {
  std::vector<ON_Mesh> shells;  // positions and faces only
  int leftOut = 0;              // faces with fewer than three distinct corners
  int turned = 0;               // faces whose orientation was reversed
};

class WyrMeshShells {
 public:
  // True when the mesh converts as it is: its topology holds and every edge is used by its
  // faces (in face order) as a brep needs.
  static bool AgreeAsTheyAre(const ON_Mesh& mesh);
  // The mesh's usable faces in shells that agree. Each shell keeps the orientation most of its
  // faces had; its faces come in the order in which they were reached.
  static WyrMeshShellSplit Split(const ON_Mesh& mesh);
};
