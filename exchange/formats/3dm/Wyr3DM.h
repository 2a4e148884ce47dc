#pragma once
#include <cstdint>

#include "CString.h"
#include "MfcTypes.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs.h"

// 3DM files (OpenNURBS archives of versions 2, 3 and 4).
//
// The class keeps two process-wide sessions, one caller thread at a time:
// - the read session (ReadStart, the ReadGet... getters, ReadEnd) reads a file once into the read
//   model and hands out copies of its table entries and objects;
// - the write session (WriteStart, WriteLayer, WriteObject, WriteInstanceDefinition..., WriteEnd)
//   collects layers, objects and instance definitions in the write model and writes them to a file.
// The one-call converters open a session of their own and fail, without touching it, while a caller
// holds one open. Results: 1 success, 0 failure (the reason in GetError) unless a function says
// otherwise; a successful call never clears the error text.
class WYRLIB_API Wyr3DM {
  WYR_DECLARE_TRIVIAL_MEMBERS(Wyr3DM)
  WYR_DECLARE_ERROR_TEXT()

 public:
  // ---- Read session ----

  // Reads the file into the read model and opens the session: properties of the file and the
  // number of its objects. Fails while a read session is open (that session is left as it is), and
  // when the file cannot be read (no session is open then and the read model is empty).
  static int ReadStart(const CString& path, ON_3dmProperties& properties, int& object_count);
  static int ReadStart(const CString& path, ON_3dmProperties& properties);
  // Closes the session and empties the read model; 1, also when no session was open.
  static int ReadEnd();

  // The caller's array becomes a copy of the table. The bitmaps stay the read model's: the pointers
  // are valid until ReadEnd or the next ReadStart.
  static void ReadGetBitmapTable(ON_SimpleArray<ON_Bitmap*>& bitmaps);
  static void ReadGetDimStyleTable(ON_ObjectArray<ON_DimStyle>& dimstyles);
  static void ReadGetFontTable(ON_ObjectArray<ON_Font>& fonts);
  static void ReadGetGroupTable(ON_ClassArray<ON_Group>& groups);
  static void ReadGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& idefs);
  static void ReadGetLayerTable(ON_ClassArray<ON_Layer>& layers);
  static void ReadGetMaterialTable(ON_ClassArray<ON_Material>& materials);

  static int ReadGetBitmapTableSize();
  static int ReadGetDimStyleTableSize();
  static int ReadGetFontTableSize();
  static int ReadGetGroupTableSize();
  static int ReadGetInstanceDefinitionTableSize();
  static int ReadGetLayerTableSize();
  static int ReadGetMaterialTableSize();

  // The read model's bitmap at the index, or null for an index outside the table.
  static ON_Bitmap* ReadGetBitmap(int index);
  // Copies of table entries; an index outside the table fails with the table's text ("Invalid
  // layer index" ...) and leaves the caller's entry unchanged.
  static int ReadGetDimStyle(int index, ON_DimStyle& dimstyle);
  static int ReadGetFont(int index, ON_Font& font);
  static int ReadGetGroup(int index, ON_Group& group);
  static int ReadGetLayer(int index, ON_Layer& layer);
  static int ReadGetMaterial(int index, ON_Material& material);
  static int ReadGetInstanceDefinition(int index, ON_InstanceDefinition& idef);

  // Index of the instance definition with this UUID, or with this name (case ignored); -1 when
  // there is none (also for the nil UUID and a null or empty name).
  static int ReadGetInstanceDefinitionIndex(GUID uuid);
  static int ReadGetInstanceDefinitionIndex(const wchar_t* name);
  static int ReadGetInstanceDefinition(GUID uuid, ON_InstanceDefinition& idef);
  static int ReadGetInstanceDefinition(const wchar_t* name, ON_InstanceDefinition& idef);

  static int ReadGetObjectTableSize();
  // Index of the object whose attributes carry this UUID, or -1 (also for the nil UUID).
  static int ReadGetObjectIndex(GUID uuid);
  // The read model's object at the index (valid until ReadEnd or the next ReadStart), or null for
  // an index outside the table.
  static const ON_Object* ReadGetObject(int index);
  static int ReadGetObjectAttributes(int index, ON_3dmObjectAttributes& attributes);
  // Class name of the object at the index ("ON_Mesh", "ON_NurbsCurve", ...); empty for an index
  // outside the table.
  static CString ReadGetObjectClassName(int index);
  // Run-time class name of the object's exact class; empty for a null object.
  static CString GetObjectClassName(const ON_Object* object);

  // Typed object getters. The first form copies the object at the index and its attributes: it
  // fails with "Invalid object index" for an index outside the table and with "Invalid object
  // class" when the object is not of the class (or of a class derived from it), leaving both out
  // arguments unchanged. The second form returns a copy, or a default object in those cases.
  static int ReadGetPoint(int index, ON_Point& point, ON_3dmObjectAttributes& attributes);
  static ON_Point ReadGetPoint(int index);
  static int ReadGetPointCloud(int index, ON_PointCloud& cloud, ON_3dmObjectAttributes& attributes);
  static ON_PointCloud ReadGetPointCloud(int index);
  static int ReadGetLineCurve(int index, ON_LineCurve& curve, ON_3dmObjectAttributes& attributes);
  static ON_LineCurve ReadGetLineCurve(int index);
  static int ReadGetPolylineCurve(int index, ON_PolylineCurve& curve, ON_3dmObjectAttributes& attributes);
  static ON_PolylineCurve ReadGetPolylineCurve(int index);
  static int ReadGetArcCurve(int index, ON_ArcCurve& curve, ON_3dmObjectAttributes& attributes);
  static ON_ArcCurve ReadGetArcCurve(int index);
  static int ReadGetNurbsCurve(int index, ON_NurbsCurve& curve, ON_3dmObjectAttributes& attributes);
  static ON_NurbsCurve ReadGetNurbsCurve(int index);
  static int ReadGetCurveOnSurface(int index, ON_CurveOnSurface& curve, ON_3dmObjectAttributes& attributes);
  static ON_CurveOnSurface ReadGetCurveOnSurface(int index);
  static int ReadGetPolyCurve(int index, ON_PolyCurve& curve, ON_3dmObjectAttributes& attributes);
  static ON_PolyCurve ReadGetPolyCurve(int index);
  static int ReadGetPlaneSurface(int index, ON_PlaneSurface& surface, ON_3dmObjectAttributes& attributes);
  static ON_PlaneSurface ReadGetPlaneSurface(int index);
  static int ReadGetNurbsSurface(int index, ON_NurbsSurface& surface, ON_3dmObjectAttributes& attributes);
  static ON_NurbsSurface ReadGetNurbsSurface(int index);
  static int ReadGetRevSurface(int index, ON_RevSurface& surface, ON_3dmObjectAttributes& attributes);
  static ON_RevSurface ReadGetRevSurface(int index);
  static int ReadGetSumSurface(int index, ON_SumSurface& surface, ON_3dmObjectAttributes& attributes);
  static ON_SumSurface ReadGetSumSurface(int index);
  static int ReadGetBrep(int index, ON_Brep& brep, ON_3dmObjectAttributes& attributes);
  static ON_Brep ReadGetBrep(int index);
  static int ReadGetMesh(int index, ON_Mesh& mesh, ON_3dmObjectAttributes& attributes);
  static ON_Mesh ReadGetMesh(int index);
  static int ReadGetTextEntity(int index, ON_TextEntity& text, ON_3dmObjectAttributes& attributes);
  static ON_TextEntity ReadGetTextEntity(int index);
  static int ReadGetLeader(int index, ON_Leader& leader, ON_3dmObjectAttributes& attributes);
  static ON_Leader ReadGetLeader(int index);
  static int ReadGetRadialDimension(int index, ON_RadialDimension& dimension, ON_3dmObjectAttributes& attributes);
  static ON_RadialDimension ReadGetRadialDimension(int index);
  static int ReadGetLinearDimension(int index, ON_LinearDimension& dimension, ON_3dmObjectAttributes& attributes);
  static ON_LinearDimension ReadGetLinearDimension(int index);
  static int ReadGetAngularDimension(int index, ON_AngularDimension& dimension, ON_3dmObjectAttributes& attributes);
  static ON_AngularDimension ReadGetAngularDimension(int index);
  static int ReadGetTextEntity2(int index, ON_TextEntity2& text, ON_3dmObjectAttributes& attributes);
  static ON_TextEntity2 ReadGetTextEntity2(int index);
  static int ReadGetLeader2(int index, ON_Leader2& leader, ON_3dmObjectAttributes& attributes);
  static ON_Leader2 ReadGetLeader2(int index);
  static int ReadGetRadialDimension2(int index, ON_RadialDimension2& dimension, ON_3dmObjectAttributes& attributes);
  static ON_RadialDimension2 ReadGetRadialDimension2(int index);
  static int ReadGetLinearDimension2(int index, ON_LinearDimension2& dimension, ON_3dmObjectAttributes& attributes);
  static ON_LinearDimension2 ReadGetLinearDimension2(int index);
  static int ReadGetAngularDimension2(int index, ON_AngularDimension2& dimension,
                                     ON_3dmObjectAttributes& attributes);
  static ON_AngularDimension2 ReadGetAngularDimension2(int index);
  static int ReadGetTextDot(int index, ON_TextDot& dot, ON_3dmObjectAttributes& attributes);
  static ON_TextDot ReadGetTextDot(int index);
  static int ReadGetAnnotationTextDot(int index, ON_AnnotationTextDot& dot, ON_3dmObjectAttributes& attributes);
  static ON_AnnotationTextDot ReadGetAnnotationTextDot(int index);
  static int ReadGetAnnotationArrow(int index, ON_AnnotationArrow& arrow, ON_3dmObjectAttributes& attributes);
  static ON_AnnotationArrow ReadGetAnnotationArrow(int index);
  // An instance definition stored among the objects (not in the instance definition table).
  static int ReadGetInstanceDefinition(int index, ON_InstanceDefinition& idef, ON_3dmObjectAttributes& attributes);
  static int ReadGetInstanceRef(int index, ON_InstanceRef& iref, ON_3dmObjectAttributes& attributes);
  static ON_InstanceRef ReadGetInstanceRef(int index);

  // ---- Write session ----

  // Opens the session with an empty write model; fails while one is open (that session is left as
  // it is).
  static int WriteStart();
  // Index of the layer with this name (exact, case-sensitive), appended with the colour
  // (0x00BBGGRR) when there is none. 1, or 0 with "Insufficient memory" (index -1).
  static int WriteLayer(const CString& name, const uint32_t& color, int& index);
  // Index of the layer with this name; when there is none, -1 with create 0, else the index of a
  // layer appended with the colour; -1 also when memory runs out.
  static int WriteGetLayerIndex(CString name, int create, uint32_t color);
  // Colour of the layer at the index as 0x00BBGGRR; 0 for an index outside the table.
  static uint32_t WriteGetLayerColor(int index);
  // Adds a duplicate of the object with a copy of the attributes (default attributes when null).
  // Attributes with a URL put the object on the layer of that name, created black when missing.
  static int WriteObject(const ON_Object* object, const ON_3dmObjectAttributes* attributes);
  // Adds a copy of the definition with a new UUID; 0 when a definition has its name already.
  static int WriteInstanceDefinition(const ON_InstanceDefinition& idef);
  static void WriteGetInstanceDefinitionTable(ON_ClassArray<ON_InstanceDefinition>& idefs);
  // Index of the first definition with this name (exact, case-sensitive), or -1.
  static int WriteGetInstanceDefinitionIndex(CString name);
  // The write model's definition at the index, to change in place (valid until the table grows or
  // the session ends); null for an index outside the table.
  static ON_InstanceDefinition* WriteGetInstanceDefinition(int index);
  static int WriteGetInstanceDefinition(CString name, ON_InstanceDefinition& idef);
  // Writes the object as a member of the definition at the index: its attributes (required; their
  // UUID names the member, a new one is made when it is nil) get the instance-definition object
  // mode. 0 when the definition is missing or has a nil UUID, or the object cannot be written.
  static int WriteObjectToInstanceDefinition(int index, const ON_Object* object,
                                             const ON_3dmObjectAttributes* attributes);
  // Closes the session and writes the write model to the file as an archive of the version (2, 3
  // or 4; other values write 4) with the properties (defaults when null); the write model is
  // emptied whether the write succeeds or not.
  static int WriteEnd(CString path, int version, ON_3dmProperties* properties);
  // Empties a model: every table, every object and bitmap it owns; default properties and settings.
  static void DestroyModel(ONX_Model& model);

  // ---- One-call converters ----

  // Each writes one 3DM file of the version with the objects (default attributes, layer 0). They
  // fail while a caller holds a write session open (untouched), when an object cannot be written
  // (no file is written then) and when the file cannot be written.
  static int GeometryTo3DM(const ON_Geometry* geometry, CString path, int version);
  static int MeshTo3DM(const ON_Mesh& mesh, CString path, int version);
  // One mesh object per mesh, or (join not 0) one mesh of them all; an array of one mesh is
  // written as that mesh.
  static int MeshTo3DM(const ON_ClassArray<ON_Mesh>& meshes, CString path, int join, int version);
  // One point cloud (point_cloud 1) or one point object per point.
  static int PointsTo3DM(const ON_3dPointArray& points, CString path, int version, int point_cloud);
  static int LinesTo3DM(const ON_ClassArray<ON_Line>& lines, CString path, int version);
  static int PolylinesTo3DM(const ON_ClassArray<ON_Polyline>& polylines, CString path, int version);
  static int ObjectsTo3DM(ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines, ON_ClassArray<ON_Polyline>& polylines,
                          ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs,
                          ON_ClassArray<ON_NurbsCurve>& curves, ON_ClassArray<ON_Mesh>& meshes,
                          ON_ClassArray<ON_TextEntity2>& texts, CString path, int version);

  // The meshes of a file (of class ON_Mesh or derived from it); these two use a model of their
  // own, not the read session. The array is replaced; the single mesh becomes the only mesh of the
  // file, or gets all of them appended when there are several.
  static int _3DMToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes);
  static int _3DMToMesh(CString path, ON_Mesh& mesh);
  // Readers through the read session; they take objects of exactly the class they read.
  // Points of point objects, and (points_only 0) of point clouds, appended to points.
  static int _3DMToPoints(CString path, ON_3dPointArray& points, int points_only);
  // Lines of line curves, appended.
  static int _3DMToLines(CString path, ON_ClassArray<ON_Line>& lines);
  // Polylines of polyline curves and degree-1 NURBS curves, appended.
  static int _3DMToPolylines(CString path, ON_ClassArray<ON_Polyline>& polylines);
  // NURBS forms of the line, arc, polyline, poly and NURBS curves; the array is replaced.
  static int _3DMToCurves(CString path, ON_ClassArray<ON_NurbsCurve>& curves);
  // Points, curves (as _3DMToCurves), breps and meshes; the four outputs are replaced.
  static int _3DMToObjects(CString path, ON_3dPointArray& points, ON_ClassArray<ON_NurbsCurve>& curves,
                           ON_ClassArray<ON_Brep>& breps, ON_ClassArray<ON_Mesh>& meshes);

  // Properties of a file, read through the read session.
  static int Get3DMProperties(const CString& path, ON_3dmProperties& properties);
  // Shows the model's audit (without repairs) in a message box, or "Audit: No errors found".
  static void ShowAuditErrors(ONX_Model& model);
  // Asks for the archive version (2, 3 or 4) in the 3DM Export Options dialog, preset with version
  // (any other value presets 4). 1 after OK with the choice in version; 0 after Cancel (version
  // unchanged) or when no window can be shown. With a null parent the application's active window
  // owns the dialog.
  static int Get3DMExportOptions(int& version, const HWND* parent);

 protected:
  // Closes the write session without writing anything and empties the write model.
  static void AbandonWrite();
  // WriteObject with default attributes for an object that outlives the session (the one-call
  // converters' own): the write model refers to the object itself instead of a duplicate, unless
  // writing changes the object (annotations get their font or dimension style renumbered).
  static int WriteObjectAsIs(const ON_Object* object);
  // WriteObjectAsIs for every element of an array that outlives the session; false when one
  // cannot be written.
  template <class Array>
  static bool WriteEachAsIs(const Array& objects) {
    for (int i = 0; i < objects.Count(); i++)
      if (!WriteObjectAsIs(&objects[i])) return false;
    return true;
  }
  // Appends the NURBS form of the line, arc, polyline, poly or NURBS curve at the index of the
  // read model; false for other objects and curves without a NURBS form.
  static bool AppendNurbsForm(int index, const CString& class_name, ON_ClassArray<ON_NurbsCurve>& curves);

  // Built in this order when the library loads (with the error text last), destroyed in reverse.
  static ONX_Model ReadModel;
  static int ReadActive;
  static ONX_Model WriteModel;
  static int WriteActive;
};
