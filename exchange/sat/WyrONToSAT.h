#pragma once
// Turns the objects of an OpenNURBS model into an ACIS entity graph under one root and writes it
// as SAT text. Curves become wire bodies, breps (and meshes, through breps of their topology)
// solid bodies; instance references are resolved. Messages go to a text log, one a line, with
// the prefixes "ERROR: ", "WARNING: ", "BEGIN: " and "END: ".
//
// Results: negative for failure, 0 for success, positive for success with non-critical problems
// (2 from ConvertTrim for a singular trim, which gives no coedge).
//
// One converter serves one conversion: construct, convert, write, destroy. The entities it made
// are released with it. A model given to ConvertModel must stay as it is until WriteSAT: the
// surfaces and curves of its meshes are made when their records are written.
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "WyrACISBuilder.h"
#include "WyrACISMeshGeometry.h"
#include "opennurbs_color.h"
#include "opennurbs_extensions.h"
#include "opennurbs_interval.h"

class ON_Brep;
class ON_BrepEdge;
class ON_BrepTrim;
class ON_Curve;
class ON_InstanceRef;
class ON_Mesh;
class ON_MeshTopology;
class ON_NurbsCurve;
class ON_Surface;
class ON_TextLog;
class ON_UnitSystem;
class ONX_Model;
class ONX_Model_Object;
class WyrACISAttrColor;
class WyrACISBody;
class WyrACISCoEdge;
class WyrACISCurve2d;
class WyrACISCurve3d;
class WyrACISEdge;
class WyrACISFace;
class WyrACISLoop;
class WyrACISRoot;
class WyrACISShell;
class WyrACISVertex;
class WyrACIS_ONFaceBehaviour;
class WyrOutputFile;
class WyrSATWriter;
class ON_3dPoint;
template <class T>
class ON_SimpleArray;

class WyrONToSAT : private WyrACISMeshGeometrySource {
 public:
  using ColorStack = ON_SimpleArray<ON_Color>;

  // Logs to the file at logPath, saved (replacing the old one) when the converter goes away, or to
  // standard error without a path or when the file cannot be opened. colorMode 0 makes colour-index attributes, any other value RGB ones. The
  // tolerance goes into the curves and surfaces and the header (1e-6 when not given).
  WyrONToSAT(const char* logPath, int colorMode, const double* tolerance);
  ~WyrONToSAT();
  WyrONToSAT(const WyrONToSAT&) = delete;
  WyrONToSAT& operator=(const WyrONToSAT&) = delete;

  // Reads a 3DM file and converts its model.
  int ConvertFile(const char* path);
  // Converts every object of a valid model (objects of instance definitions only through their
  // references). Objects that fail are left out; 1 when any object had non-critical problems.
  int ConvertModel(const ONX_Model& model);
  // The header and the records of everything converted; -1 when writing fails.
  int WriteSAT(WyrSATWriter* writer);

  int ConvertObject(const ONX_Model& model, const ONX_Model_Object& record, ColorStack& colors);
  // The definition's objects, placed by the reference (on copies: the model is not changed).
  int ConvertInstanceRef(const ONX_Model& model, const ON_InstanceRef& reference, ColorStack& colors);
  // A wire body of the curve's pieces.
  int ConvertCurve(const ON_Curve* curve, const ON_Color* color);
  // A solid body: one lump, one shell, one face per brep face.
  int ConvertBrep(const ON_Brep* brep, const ON_Color* color);
  // A body of the brep of the mesh's topology; a mesh whose faces do not agree in orientation
  // gives a body per shell that does (WyrMeshShells), with warnings, and the result 1.
  int ConvertMesh(const ON_Mesh* mesh, const ON_Color* color);
  // The brep checks; warnings only.
  bool CheckBrep(const ON_Brep* brep);

  void SetUnits(const ON_UnitSystem& units);
  // 0 with the object's colour, 1 when it has none of its own (it inherits the colour in effect).
  int GetObjectColor(const ONX_Model& model, const ONX_Model_Object& record, ON_Color& color);

  WyrACISRoot* GetRoot() const { return m_root; }
  double GetMillimetersPerUnit() const { return m_millimetersPerUnit; }
  ON_TextLog& Log() { return *m_log; }

 protected:
  int ConvertFace(int faceIndex, WyrACISFace*& face);
  int ConvertLoop(int loopIndex, WyrACISFace* face, WyrACISLoop*& loop, WyrACIS_ONFaceBehaviour* behaviour);
  int ConvertTrim(int trimIndex, WyrACISFace* face, WyrACISCoEdge*& coedge, WyrACISEdge*& edge,
                  WyrACIS_ONFaceBehaviour* behaviour);
  int ConvertTrimCurve(const ON_BrepTrim& trim, WyrACISFace* face, WyrACISEdge* edge, WyrACISCoEdge*& coedge,
                       WyrACIS_ONFaceBehaviour* behaviour);
  int ConvertEdge(int edgeIndex, WyrACISEdge*& edge, WyrACIS_ONFaceBehaviour* behaviour);
  int ConvertEdgeVertices(const ON_BrepEdge& brepEdge, WyrACISEdge* edge, WyrACISVertex*& start, WyrACISVertex*& end);
  int ConvertVertex(int vertexIndex, WyrACISEdge* edge, WyrACISVertex*& vertex);
  int CreateVertex(const ON_3dPoint& position, WyrACISVertex*& vertex);
  int ConvertMeshShell(const ON_Mesh& mesh, const ON_Color* color);
  // With deferred, the face's surface, its pcurves and its edges' curves are made when written.
  int ConvertMeshFace(const ON_MeshTopology& top, int faceIndex, int surfaceIndex, int& curveIndex, bool deferred,
                      WyrACISFace*& face);
  int ConvertMeshEdge(const ON_MeshTopology& top, int edgeIndex, bool deferred, WyrACISEdge*& edge,
                      WyrACIS_ONFaceBehaviour* behaviour);
  WyrACISSurface* MakeMeshFaceSurface(const ON_MeshTopology& top, int faceIndex) override;
  WyrACISCurve3d* MakeMeshEdgeCurve(const ON_MeshTopology& top, int edgeIndex) override;
  WyrACISCurve2d* MakeMeshSidePCurve(const ON_MeshTopology& top, int faceIndex, int side, WyrACISFace* face) override;
  WyrACISVertex* ConvertMeshVertex(const ON_MeshTopology& top, int vertexIndex, WyrACISEdge* edge);

  // A body, its lump and its shell, and the attribute of the colour (on the body and its faces).
  struct SolidBody {
    WyrACISBody* body = nullptr;
    WyrACISShell* shell = nullptr;
    WyrACISAttrColor* attribute = nullptr;
    WyrACISFace* lastFace = nullptr;
    // Appends the face to the shell's faces.
    void AddFace(WyrACISFace* face);
  };
  SolidBody StartSolidBody(const ON_Color* color);
  // The face's surface entity and sense, and the behaviour of the surface for its loops.
  int ConvertFaceSurface(const ON_Surface* surface, int surfaceIndex, bool reversed, WyrACISFace* face,
                         std::unique_ptr<WyrACIS_ONFaceBehaviour>& behaviour);
  // Appends the coedge to the loop's ring, which runs from first to last; CloseRing closes it.
  static void AppendCoEdge(WyrACISLoop* loop, WyrACISCoEdge* coedge, WyrACISCoEdge*& first, WyrACISCoEdge*& last);
  static void CloseRing(WyrACISCoEdge* first, WyrACISCoEdge* last);
  // Makes the coedge the edge's first or pairs it with the first; -1 when both run the same way.
  int AttachCoEdge(WyrACISCoEdge* coedge, WyrACISEdge* edge);
  // The pcurve of the coedge from a 2-D curve over domain (curveIndex names the curve in messages).
  int ConvertPCurveOf(const ON_Curve* curve, const ON_Interval& domain, bool reversedAgainstEdge, int curveIndex,
                      WyrACISFace* face, WyrACISEdge* edge, WyrACISCoEdge* coedge, WyrACIS_ONFaceBehaviour* behaviour);
  // The pcurve of the 2-D curve on the face, its sense not yet made forward.
  int MakePCurve(const ON_Curve* curve, const ON_Interval& domain, bool reversedAgainstEdge, int curveIndex,
                 WyrACISFace* face, const ON_Interval& target, WyrACISCurve2d*& pcurve,
                 WyrACIS_ONFaceBehaviour* behaviour);
  // Forward when neither the face nor the trim runs against its edge, or both do.
  static bool PCurveRunsForward(bool reversedAgainstEdge, bool faceReversed) {
    return reversedAgainstEdge == faceReversed;
  }
  // Reverses the knots of a reversed pcurve, which is then forward.
  static void MakePCurveForward(WyrACISCurve2d& pcurve);
  // An edge in two steps around the making of its vertices: its exact NURBS curve over domain,
  // then its links, range and sense.
  struct EdgeCurve {
    WyrACISCurve3d* entity = nullptr;
    ON_Interval interval;  // the edge's part of the curve's NURBS form
  };
  int StartEdge(const ON_Curve* curve, const ON_Interval& domain, WyrACISEdge*& edge, EdgeCurve& edgeCurve,
                WyrACIS_ONFaceBehaviour* behaviour);
  // The curve alone; its NURBS form stays in m_edgeForm until the next edge.
  int MakeEdgeCurve(const ON_Curve* curve, const ON_Interval& domain, EdgeCurve& edgeCurve,
                    WyrACIS_ONFaceBehaviour* behaviour);
  void FinishEdge(WyrACISEdge* edge, const EdgeCurve& edgeCurve, WyrACISVertex* start, WyrACISVertex* end);
  WyrACISEdge* FindEdge(int edgeIndex) const;
  WyrACISVertex* FindVertex(int vertexIndex) const;
  void ResetCaches();
  // The curve's NURBS form and the interval of domain in its parameters.
  int GetCurveNurbForm(const ON_Curve* curve, const ON_Interval& domain, double tolerance, ON_NurbsCurve& nurbs,
                       ON_Interval& interval);

 private:
  // The attribute of a colour, of the kind the colour mode asks for.
  WyrACISAttrColor* CreateColorAttribute(const ON_Color& color) const;

  WyrACISEntityScope m_entities;  // first: released last
  // The edges and vertices made for the brep being converted, by brep edge and vertex index (null
  // for those not made yet).
  std::vector<WyrACISEdge*> m_edgeCache;
  std::vector<WyrACISVertex*> m_vertexCache;
  int m_colorMode;
  std::unique_ptr<WyrOutputFile> m_logFile;
  std::unique_ptr<ON_TextLog> m_log;
  double m_millimetersPerUnit = 1.0;
  double m_tolerance;
  const ON_Brep* m_brep = nullptr;
  WyrACISRoot* m_root;
  // The NURBS forms of the edge and of the trim being converted: kept from one to the next, so
  // that their arrays are made once per conversion, not once per edge and trim.
  std::unique_ptr<ON_NurbsCurve> m_edgeForm;
  std::unique_ptr<ON_NurbsCurve> m_trimForm;
  // Meshes whose geometry is made when written, kept until then: the model of a file, placed
  // copies of instance members, and the shells of meshes taken apart.
  std::unique_ptr<ONX_Model> m_fileModel;
  std::vector<ONX_Model_Object> m_placedCopies;
  std::vector<std::vector<ON_Mesh>> m_meshShells;
  // The origins the deferred entities of those meshes point to (a deque: they never move), and
  // that of the mesh being converted.
  std::deque<SACISMeshOrigin> m_meshOrigins;
  const SACISMeshOrigin* m_meshOrigin = nullptr;
};
