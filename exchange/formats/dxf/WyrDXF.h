#pragma once
#include <cstdint>
#include <cstdio>

#include "CString.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_arc.h"
#include "opennurbs_array.h"
#include "opennurbs_circle.h"
#include "opennurbs_line.h"
#include "opennurbs_mesh.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_pointarray.h"
#include "opennurbs_polyline.h"

// ASCII DXF files holding only an ENTITIES section: points, lines, old-style polylines, arcs,
// circles, 3-D faces and meshes (polyface meshes or 3-D faces). NURBS curves are written as a
// line, a circle, an arc or a polyline when they are one; a free-form curve becomes a polyline
// within 0.001 of it.
//
// The one-call converters create a file, write every element on layer "0" in white (colour
// number 7) and close it. The entity writers let a caller compose a file: WriteStart, any
// entities, WriteEnd (which closes the file). Colours are 0x00BBGGRR values, written as AutoCAD
// Color Index numbers (256, "by layer", for a colour the index lacks).
//
// Results: 1 success, 0 failure with the reason in GetError ("Unable to write to DXF file" when
// the file cannot be created or a write to it fails).
class WYRLIB_API WyrDXF {
  WYR_DECLARE_TRIVIAL_MEMBERS(WyrDXF)
  WYR_DECLARE_ERROR_TEXT()

 public:
  static int PointsToDXF(const ON_3dPointArray& points, CString path);
  static int LinesToDXF(const ON_ClassArray<ON_Line>& lines, CString path);
  static int PolylinesToDXF(const ON_ClassArray<ON_Polyline>& polylines, CString path);
  static int NurbsCurvesToDXF(const ON_ClassArray<ON_NurbsCurve>& curves, CString path);
  // as3DFaces non-zero: one 3DFACE per face; zero: a polyface mesh (3DFACEs for a mesh of 32767
  // or more vertices or faces).
  static int MeshToDXF(const ON_Mesh& mesh, CString path, int as3DFaces);
  // Every mesh, in order, in one file.
  static int MeshToDXF(const ON_ClassArray<ON_Mesh>& meshes, CString path, int as3DFaces);

  // Entity writers. file is open for writing and positioned inside the ENTITIES section; each
  // returns 1, or 0 when file is null or the write failed.
  static int WriteStart(FILE* file);
  // Ends the section and the file and closes it (also when a write failed).
  static int WriteEnd(FILE* file);
  static int WritePoint(FILE* file, const ON_3dPoint& point, CString layer, const uint32_t& color);
  static int WriteLine(FILE* file, const ON_Line& line, CString layer, const uint32_t& color);
  // A closed polyline (four or more points, the last equal to the first) is written without its
  // last point and with the closed flag. Points at one height make a 2-D polyline at that height;
  // points at several heights a 3-D polyline.
  static int WritePolyline(FILE* file, const ON_Polyline& polyline, CString layer, const uint32_t& color);
  // Centre in the object coordinate system of the arc plane's normal; angles in degrees from the
  // OCS x axis, the end angle the start angle plus the sweep (so it may exceed 360).
  static int WriteArc(FILE* file, const ON_Arc& arc, CString layer, const uint32_t& color);
  static int WriteCircle(FILE* file, const ON_Circle& circle, CString layer, const uint32_t& color);
  // The first form that fits: LINE, CIRCLE, ARC or POLYLINE; a free-form curve is written as a
  // POLYLINE that stays within 0.001 of it (vertices at its span ends and as close as its bending
  // needs). A curve that cannot be evaluated writes nothing.
  static int WriteNurbsCurve(FILE* file, const ON_NurbsCurve& curve, CString layer, const uint32_t& color);
  static int Write3DFace(FILE* file, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2,
                         const ON_3dPoint& p3, CString layer, const uint32_t& color);
  // A polyface mesh, or 3DFACEs for a mesh of 32767 or more vertices or faces. A mesh with exactly
  // one vertex colour is written in that colour. Faces whose vertex indices lie outside the mesh
  // are left out.
  static int WriteMesh(FILE* file, const ON_Mesh& mesh, CString layer, const uint32_t& color);
  // One 3DFACE per face (a triangle repeats its third corner); the colour rule of WriteMesh.
  static int WriteMeshAs3DFaces(FILE* file, const ON_Mesh& mesh, CString layer, const uint32_t& color);

  // The colour number of a 0x00BBGGRR colour (the top byte is ignored): the lowest of 1..255 with
  // that colour, or 256.
  static int GetColorNumber(uint32_t color);
};
