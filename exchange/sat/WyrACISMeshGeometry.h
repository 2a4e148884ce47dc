#pragma once
// The geometry of the faces of a large mesh, made only when its record is written: a surface per
// face, a curve per edge and a pcurve per side of a face take a few dozen bytes each until then,
// not the NURBS data of each. The mesh (and its topology) must stay as it is until the records
// are written; the source makes the entities that are written in these entities' places.
#include <cstdint>

#include "WyrACISCurve.h"
#include "WyrACISGeometry.h"
#include "WyrACISSurface.h"

class ON_MeshTopology;
class WyrACISFace;

// Makes the full entity of a mesh face's surface, a mesh edge's curve or a face side's pcurve,
// as the mesh's conversion would have made it; null when it cannot.
class WyrACISMeshGeometrySource {
 public:
  virtual ~WyrACISMeshGeometrySource();
  virtual WyrACISSurface* MakeMeshFaceSurface(const ON_MeshTopology& top, int faceIndex) = 0;
  virtual WyrACISCurve3d* MakeMeshEdgeCurve(const ON_MeshTopology& top, int edgeIndex) = 0;
  virtual WyrACISCurve2d* MakeMeshSidePCurve(const ON_MeshTopology& top, int faceIndex, int side,
                                             WyrACISFace* face) = 0;
};

// The source and the topology of one mesh, shared by all the deferred entities of the mesh and
// kept by the source until they are written.
struct SACISMeshOrigin {
  WyrACISMeshGeometrySource* source = nullptr;
  const ON_MeshTopology* top = nullptr;
};

// Where a deferred entity's geometry comes from: its mesh, and the index of the face or edge (and
// the side of the face).
struct SACISMeshPart {
  const SACISMeshOrigin* origin = nullptr;
  int index = 0;
  int side = 0;
};

class WyrACISMeshFaceSurface : public WyrACISSurface {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  void SetPart(const SACISMeshPart& part) { m_part = part; }
  int Write(WyrSATWriter& writer) const override;
  int WriteData(WyrSATWriter& writer) const override;

 private:
  SACISMeshPart m_part;
};

class WyrACISMeshEdgeCurve : public WyrACISCurve3d {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  WyrACISMeshEdgeCurve() : WyrACISCurve3d("intcurve") {}
  void SetPart(const SACISMeshPart& part) { m_part = part; }
  int Write(WyrSATWriter& writer) const override;
  int WriteData(WyrSATWriter& writer) const override;
  void GetRange(double& start, double& end) const override;

 private:
  SACISMeshPart m_part;
};

class WyrACISMeshSidePCurve : public WyrACISEntityGeom, public WyrACISHasDirection {
 public:
  static constexpr bool kOnlyLinksToRelease = true;
  static constexpr size_t kLinkRoom = 1;  // the face it lies on
  void SetPart(const SACISMeshPart& part);
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 85; }

 private:
  // The part's fields one by one: the side and the face fill the room after the sense, and a
  // mesh has three of these per triangle.
  uint8_t m_side = 0;
  int m_face = 0;
  const SACISMeshOrigin* m_origin = nullptr;
};

// Factories of the deferred entities, registered like every other entity.
WyrACISMeshFaceSurface* CreateACISMeshFaceSurface(const SACISMeshPart& part);
WyrACISMeshEdgeCurve* CreateACISMeshEdgeCurve(const SACISMeshPart& part);
WyrACISMeshSidePCurve* CreateACISMeshSidePCurve(const SACISMeshPart& part);
