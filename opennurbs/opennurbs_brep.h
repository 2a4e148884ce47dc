#pragma once
// ON_Brep: a boundary representation. Geometry lives in three arrays the brep owns: 2-D trim
// curves m_C2 (in the parameter space of a face's surface), 3-D edge curves m_C3 and surfaces
// m_S. Topology refers to them by index:
//   m_V vertices (points), m_E edges (a part of an m_C3 curve between two vertices),
//   m_T trims (a part of an m_C2 curve; the use of an edge by one face, or a singular side),
//   m_L loops (closed chains of trims), m_F faces (a surface bounded by loops; the outer first).
// Edges and trims are curve proxies of their geometry; faces are surface proxies.
#include "opennurbs_array.h"
#include "opennurbs_curve_array.h"
#include "opennurbs_curveproxy.h"
#include "opennurbs_geometry.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_surfaceproxy.h"

class ON_Brep;
class ON_BrepEdge;
class ON_BrepFace;
class ON_BrepLoop;
class ON_BrepTrim;
class ON_Mesh;
class ON_MeshTopology;
class ON_NurbsCurve;
class ON_NurbsSurface;

class ON_CLASS ON_BrepVertex : public ON_Point {
  ON_OBJECT_DECLARE(ON_BrepVertex);

 public:
  ON_BrepVertex() = default;
  explicit ON_BrepVertex(int vertex_index) : m_vertex_index(vertex_index) {}
  ON_BrepVertex(const ON_BrepVertex&) = default;
  ON_BrepVertex& operator=(const ON_BrepVertex&) = default;
  ~ON_BrepVertex() override = default;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;

  bool SetPoint(const ON_3dPoint& p);
  ON_3dPoint Point() const { return point; }
  double Tolerance() const { return m_tolerance; }
  int EdgeCount() const { return m_ei.Count(); }

  int m_vertex_index = -1;   // index in the brep's m_V (-1: deleted)
  ON_SimpleArray<int> m_ei;  // edges that start or end here (a closed edge twice)
  double m_tolerance = ON_UNSET_VALUE;  // distance to the edges' and trims' ends it stands for
};

class ON_CLASS ON_BrepEdge : public ON_CurveProxy {
  ON_OBJECT_DECLARE(ON_BrepEdge);

 public:
  ON_BrepEdge() = default;
  explicit ON_BrepEdge(int edge_index) : m_edge_index(edge_index) {}
  ON_BrepEdge(const ON_BrepEdge&) = default;
  ON_BrepEdge& operator=(const ON_BrepEdge&) = default;
  ~ON_BrepEdge() override = default;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;

  ON_Brep* Brep() const { return m_brep; }
  using ON_CurveProxy::Trim;  // the curve's Trim(domain) beside the edge's trim lookup
  ON_BrepTrim* Trim(int eti) const;
  int TrimCount() const { return m_ti.Count(); }
  ON_BrepVertex* Vertex(int evi) const;
  int EdgeCurveIndexOf() const;
  const ON_Curve* EdgeCurveOf() const;
  // Points the edge at m_C3[c3i] (its whole domain).
  bool ChangeEdgeCurve(int c3i);
  bool IsClosed() const override;

  int m_edge_index = -1;      // index in the brep's m_E (-1: deleted)
  int m_c3i = -1;             // index of the edge's curve in m_C3
  int m_vi[2] = {-1, -1};     // start and end vertex
  ON_SimpleArray<int> m_ti;   // trims that use the edge
  double m_tolerance = ON_UNSET_VALUE;  // how far the trims' images may stray from the edge
  ON_Brep* m_brep = nullptr;  // the brep holding the edge
};

class ON_CLASS ON_BrepTrim : public ON_CurveProxy {
  ON_OBJECT_DECLARE(ON_BrepTrim);

 public:
  enum TYPE {
    unknown = 0,
    boundary = 1,   // uses an edge that no other trim uses
    mated = 2,      // uses an edge shared with a trim of another loop
    seam = 3,       // uses an edge shared with another trim of the same loop (closed surface)
    singular = 4,   // runs along a collapsed side; no edge
    crvonsrf = 5,   // a curve on a face
    ptonsrf = 6,    // a point on a face
    slit = 7,       // reserved
    trim_type_count = 8
  };

  ON_BrepTrim() = default;
  explicit ON_BrepTrim(int trim_index) : m_trim_index(trim_index) {}
  ON_BrepTrim(const ON_BrepTrim&) = default;
  ON_BrepTrim& operator=(const ON_BrepTrim&) = default;
  ~ON_BrepTrim() override = default;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;

  ON_Brep* Brep() const { return m_brep; }
  ON_BrepLoop* Loop() const;
  ON_BrepFace* Face() const;
  ON_BrepEdge* Edge() const;
  ON_BrepVertex* Vertex(int tvi) const;
  int TrimCurveIndexOf() const { return m_c2i; }
  const ON_Curve* TrimCurveOf() const;
  int EdgeCurveIndexOf() const;
  const ON_Curve* EdgeCurveOf() const;
  int SurfaceIndexOf() const;
  const ON_Surface* SurfaceOf() const;
  int FaceIndexOf() const;
  // Points the trim at m_C2[c2i] (its whole domain) and updates m_pbox.
  bool ChangeTrimCurve(int c2i);
  bool IsSeam() const;
  // Runs the trim the other way: its 2-D curve is reversed (made the trim's own first, see
  // ON_Brep::StandardizeTrimCurve), so the trim keeps using its curve forwards on the curve's own
  // domain; its vertices swap and m_bRev3d toggles.
  bool Reverse() override;

  int m_trim_index = -1;  // index in the brep's m_T (-1: deleted)
  int m_c2i = -1;         // index of the trim's curve in m_C2
  int m_ei = -1;          // the edge it uses (-1 for singular trims)
  int m_vi[2] = {-1, -1}; // start and end vertex
  bool m_bRev3d = false;  // the trim runs against its edge
  TYPE m_type = unknown;
  ON_Surface::ISO m_iso = ON_Surface::not_iso;
  int m_li = -1;          // the loop holding the trim
  double m_tolerance[2] = {ON_UNSET_VALUE, ON_UNSET_VALUE};  // parameter space tolerances in s and t
  ON_BoundingBox m_pbox;  // parameter space box of the trim (z = 0)
  double m__legacy_2d_tol = ON_UNSET_VALUE;  // kept from files, not used
  double m__legacy_3d_tol = ON_UNSET_VALUE;
  ON_Brep* m_brep = nullptr;
};

class ON_CLASS ON_BrepLoop : public ON_Geometry {
  ON_OBJECT_DECLARE(ON_BrepLoop);

 public:
  enum TYPE {
    unknown = 0,
    outer = 1,     // counter-clockwise in parameter space
    inner = 2,     // clockwise: a hole
    slit = 3,
    crvonsrf = 4,
    ptonsrf = 5,
    type_count = 6
  };

  ON_BrepLoop() = default;
  explicit ON_BrepLoop(int loop_index) : m_loop_index(loop_index) {}
  ON_BrepLoop(const ON_BrepLoop&) = default;
  ON_BrepLoop& operator=(const ON_BrepLoop&) = default;
  ~ON_BrepLoop() override = default;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;
  int Dimension() const override { return 2; }
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;

  ON_Brep* Brep() const { return m_brep; }
  ON_BrepFace* Face() const;
  ON_BrepTrim* Trim(int lti) const;
  int TrimCount() const { return m_ti.Count(); }
  int IndexOfTrim(const ON_BrepTrim& trim) const;
  int SurfaceIndexOf() const;
  const ON_Surface* SurfaceOf() const;

  int m_loop_index = -1;     // index in the brep's m_L (-1: deleted)
  ON_SimpleArray<int> m_ti;  // trims in order
  TYPE m_type = unknown;
  int m_fi = -1;             // the face
  ON_BoundingBox m_pbox;     // parameter space box of the loop (z = 0)
  ON_Brep* m_brep = nullptr;
};

class ON_CLASS ON_BrepFace : public ON_SurfaceProxy {
  ON_OBJECT_DECLARE(ON_BrepFace);

 public:
  ON_BrepFace() = default;
  explicit ON_BrepFace(int face_index) : m_face_index(face_index) {}
  ON_BrepFace(const ON_BrepFace& src);
  ON_BrepFace& operator=(const ON_BrepFace& src);
  ~ON_BrepFace() override;

  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  // The surface belongs to the brep and may be shared: a face does not reparameterise it (false).
  bool Reverse(int dir) override;
  bool Transpose() override;

  ON_Brep* Brep() const { return m_brep; }
  ON_BrepLoop* Loop(int fli) const;
  int LoopCount() const { return m_li.Count(); }
  ON_BrepLoop* OuterLoop() const;
  int SurfaceIndexOf() const;
  const ON_Surface* SurfaceOf() const;
  // Per-face meshes read from files (owned; may be null).
  const ON_Mesh* Mesh(ON::mesh_type mesh_type) const;
  void SetMesh(ON::mesh_type mesh_type, ON_Mesh* mesh);
  void DestroyMesh(ON::mesh_type mesh_type);

  int m_face_index = -1;     // index in the brep's m_F (-1: deleted)
  ON_SimpleArray<int> m_li;  // loops; the outer one first
  int m_si = -1;             // the surface in m_S
  bool m_bRev = false;       // the face's normal is opposite to its surface's
  int m_face_material_channel = 0;
  ON_UUID m_face_uuid = ON_nil_uuid;
  ON_BoundingBox m_bbox;
  ON_Interval m_domain[2];
  ON_Brep* m_brep = nullptr;

 private:
  ON_Mesh* m_render_mesh = nullptr;
  ON_Mesh* m_analysis_mesh = nullptr;
};

class ON_CLASS ON_BrepVertexArray : public ON_ObjectArray<ON_BrepVertex> {
 public:
  bool Read(ON_BinaryArchive& archive);
  bool Write(ON_BinaryArchive& archive) const;
};
class ON_CLASS ON_BrepEdgeArray : public ON_ObjectArray<ON_BrepEdge> {
 public:
  bool Read(ON_BinaryArchive& archive);
  bool Write(ON_BinaryArchive& archive) const;
};
class ON_CLASS ON_BrepTrimArray : public ON_ObjectArray<ON_BrepTrim> {
 public:
  bool Read(ON_BinaryArchive& archive);
  bool Write(ON_BinaryArchive& archive) const;
};
class ON_CLASS ON_BrepLoopArray : public ON_ObjectArray<ON_BrepLoop> {
 public:
  bool Read(ON_BinaryArchive& archive);
  bool Write(ON_BinaryArchive& archive) const;
};
class ON_CLASS ON_BrepFaceArray : public ON_ObjectArray<ON_BrepFace> {
 public:
  bool Read(ON_BinaryArchive& archive);
  bool Write(ON_BinaryArchive& archive) const;
};

class ON_CLASS ON_Brep : public ON_Geometry {
  ON_OBJECT_DECLARE(ON_Brep);

 public:
  static ON_Brep* New();
  static ON_Brep* New(const ON_Brep& src);

  ON_Brep() = default;
  ON_Brep(const ON_Brep& src);
  ON_Brep& operator=(const ON_Brep& src);
  ~ON_Brep() override;

  // Deletes all geometry and topology.
  void Destroy();

  // ON_Object
  bool IsValid(ON_TextLog* text_log = nullptr) const override;
  void Dump(ON_TextLog& dump) const override;
  bool Write(ON_BinaryArchive& archive) const override;
  bool Read(ON_BinaryArchive& archive) override;
  ON::object_type ObjectType() const override;

  // ON_Geometry
  int Dimension() const override;
  bool GetBBox(double* boxmin, double* boxmax, bool bGrowBox = false) const override;
  void ClearBoundingBox() override;
  bool Transform(const ON_Xform& xform) override;
  bool HasBrepForm() const override;
  ON_Brep* BrepForm(ON_Brep* brep = nullptr) const override;

  // Validity in three parts (IsValid checks all of them and more).
  bool IsValidTopology(ON_TextLog* text_log = nullptr) const;
  bool IsValidGeometry(ON_TextLog* text_log = nullptr) const;
  bool IsValidTolerancesAndFlags(ON_TextLog* text_log = nullptr) const;
  bool IsValidVertex(int vertex_index, ON_TextLog* text_log) const;
  bool IsValidEdge(int edge_index, ON_TextLog* text_log) const;
  bool IsValidTrim(int trim_index, ON_TextLog* text_log) const;
  bool IsValidLoop(int loop_index, ON_TextLog* text_log) const;
  bool IsValidFace(int face_index, ON_TextLog* text_log) const;
  // Version 2 files hold NURBS trims and edges using their whole curves only.
  bool IsValidForV2() const;
  bool IsValidForV2(const ON_BrepTrim& trim) const;
  bool IsValidForV2(const ON_BrepEdge& edge) const;
  // Turns trims and edges into NURBS curves of their own with full domains and surfaces into
  // NURBS surfaces, so that version 2 readers can use the brep.
  bool MakeValidForV2();

  // Every face's surface closed up by its faces (all edges used by two trims, or seams).
  bool IsSolid() const;
  bool IsManifold() const;

  // Building ---------------------------------------------------------------------------------
  // The brep takes ownership and returns the index in m_C2 / m_C3 / m_S. Trim curves are made
  // 2-dimensional and edge curves 3-dimensional; -1 (ownership stays with the caller) for null
  // or for a curve that cannot be.
  int AddTrimCurve(ON_Curve* curve);
  int AddEdgeCurve(ON_Curve* curve);
  int AddSurface(ON_Surface* surface);

  ON_BrepVertex& NewVertex();
  ON_BrepVertex& NewVertex(ON_3dPoint vertex_point, double vertex_tolerance = ON_UNSET_VALUE);
  ON_BrepEdge& NewEdge(int c3i = -1);
  ON_BrepEdge& NewEdge(ON_BrepVertex& v0, ON_BrepVertex& v1, int c3i = -1, const ON_Interval* sub_domain = nullptr,
                       double edge_tolerance = ON_UNSET_VALUE);
  ON_BrepFace& NewFace(int si = -1);
  // A face on a copy of the surface bounded by its four sides (null on failure).
  ON_BrepFace* NewFace(const ON_Surface& surface);
  ON_BrepLoop& NewLoop(ON_BrepLoop::TYPE loop_type);
  ON_BrepLoop& NewLoop(ON_BrepLoop::TYPE loop_type, ON_BrepFace& face);
  // Trims: with an edge they take its vertices (swapped when bRev3d); with a loop they are
  // appended to it and their type is set (boundary, mated or seam).
  ON_BrepTrim& NewTrim(int c2i = -1);
  ON_BrepTrim& NewTrim(bool bRev3d, ON_BrepLoop& loop, int c2i = -1);
  ON_BrepTrim& NewTrim(ON_BrepEdge& edge, bool bRev3d, int c2i = -1);
  ON_BrepTrim& NewTrim(ON_BrepEdge& edge, bool bRev3d, ON_BrepLoop& loop, int c2i = -1);
  // A trim along a collapsed side: no edge, both ends at the vertex.
  ON_BrepTrim& NewSingularTrim(const ON_BrepVertex& vertex, ON_BrepLoop& loop, ON_Surface::ISO iso, int c2i = -1);
  // An outer or inner loop of a planar face (whose surface is an ON_PlaneSurface) from 3-D
  // curves in the plane: one edge per curve (polylines and polycurves are split), trims by
  // projection. False when a curve is null or cannot be projected.
  bool NewPlanarFaceLoop(int face_index, ON_BrepLoop::TYPE loop_type, ON_SimpleArray<ON_Curve*>& boundary,
                         bool bDuplicateCurves = true);

  // A face of the whole surface with four trims and edges (takes ownership of the surface).
  bool Create(ON_Surface*& pSurface);

  // Flags and tolerances --------------------------------------------------------------------
  bool SetTrimIsoFlags();
  bool SetTrimIsoFlags(ON_BrepFace& face);
  bool SetTrimIsoFlags(ON_BrepLoop& loop);
  bool SetTrimIsoFlags(ON_BrepTrim& trim);
  // Sets m_type of trims from their edges (boundary, mated, seam, singular).
  bool SetTrimTypeFlags(bool bLazy = false);
  bool SetTrimTypeFlags(ON_BrepFace& face, bool bLazy = false);
  bool SetTrimTypeFlags(ON_BrepLoop& loop, bool bLazy = false);
  bool SetTrimTypeFlags(ON_BrepTrim& trim, bool bLazy = false);
  ON_BrepTrim::TYPE TrimType(const ON_BrepTrim& trim, bool bLazy = true) const;
  bool SetVertexTolerance(ON_BrepVertex& vertex, bool bLazy = false) const;
  bool SetVertexTolerances(bool bLazy = false);
  bool SetEdgeTolerance(ON_BrepEdge& edge, bool bLazy = false) const;
  bool SetEdgeTolerances(bool bLazy = false);
  bool SetTrimTolerance(ON_BrepTrim& trim, bool bLazy = false) const;
  bool SetTrimTolerances(bool bLazy = false);
  bool SetTrimBoundingBox(ON_BrepTrim& trim, bool bLazy = false);
  bool SetTrimBoundingBoxes(bool bLazy = false);
  bool SetTrimBoundingBoxes(ON_BrepFace& face, bool bLazy = false);
  bool SetTrimBoundingBoxes(ON_BrepLoop& loop, bool bLazy = false);
  // Vertex points from the edge ends (used after reading old files).
  void SetVertices();
  // 1 counter-clockwise, -1 clockwise, 0 unknown (from the trims' parameter-space curves).
  int LoopDirection(const ON_BrepLoop& loop) const;
  // The trim after (before) trim ti in its loop, cyclically; -1 for a bad index.
  int NextTrim(int ti) const;
  int PrevTrim(int ti) const;
  // Gives the trim a 2-D curve of its own that it uses whole and forwards, on the trim's domain:
  // a curve shared with other trims, used in part or reversed by the trim's proxy is replaced by a
  // copy of the part used (added to m_C2). False when that cannot be made.
  bool StandardizeTrimCurve(int trim_index);
  // Reverses the loop's trims and their order.
  bool FlipLoop(ON_BrepLoop& loop);
  // Toggles every face's m_bRev.
  void Flip();

  // Indices refer to m_V, m_E, m_T, m_L, m_F; the arrays may contain deleted components (index -1).
  ON_CurveArray m_C2;  // 2-D trim curves
  ON_CurveArray m_C3;  // 3-D edge curves
  ON_SurfaceArray m_S;
  ON_BrepVertexArray m_V;
  ON_BrepEdgeArray m_E;
  ON_BrepTrimArray m_T;
  ON_BrepLoopArray m_L;
  ON_BrepFaceArray m_F;
  ON_BoundingBox m_bbox;
  int m_is_solid = 0;  // 0 unknown, 1 solid with outward normals, 2 solid with inward normals, 3 not solid

 private:
  // Points every component at this brep and its geometry (after copying or reading).
  void Relink();
  bool ReadV3(ON_BinaryArchive& archive, int minor_version);
  bool ReadFaceMeshes(ON_BinaryArchive& archive, ON::mesh_type mesh_type);
};

// One face per face of the mesh on the bilinear NURBS patch through its corners (flat for planar
// faces), sharing edges and vertices as the mesh topology does. With bTrimmedTriangles a triangle
// is the trimmed half of a parallelogram patch; without, a patch with a collapsed side and a
// singular trim. Degenerate mesh faces make no face. The result is pBrep (emptied first) or a new
// brep; null when the topology is not valid.
ON_DECL ON_Brep* ON_BrepFromMesh(const ON_MeshTopology& mesh_topology, bool bTrimmedTriangles = true,
                                 ON_Brep* pBrep = nullptr);
// The parts ON_BrepFromMesh makes (the caller owns them): the bilinear patch with corners P (0,0),
// Q (1,0), R (1,1), S (0,1), each domain as long as the longer of its two sides so that parameters
// follow distances; and the line from a to b of dimension dim over [0, 1].
ON_DECL ON_NurbsSurface* ON_BrepFromMeshPatch(const ON_3dPoint& P, const ON_3dPoint& Q, const ON_3dPoint& R,
                                              const ON_3dPoint& S);
ON_DECL ON_NurbsCurve* ON_BrepFromMeshLine(const ON_3dPoint& a, const ON_3dPoint& b, int dim);
// A brep of one trimmed plane bounded by the closed curves (copied when bDuplicateCurves).
ON_DECL ON_Brep* ON_BrepTrimmedPlane(const ON_Plane& plane, ON_SimpleArray<ON_Curve*>& boundary,
                                     bool bDuplicateCurves = true, ON_Brep* pBrep = nullptr);
