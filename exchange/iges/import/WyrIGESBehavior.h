#pragma once
// The conversion behaviour of the IGES import: turns one directory entry with its parameter block
// into one OpenNURBS object (at most once per entry), applies the entry's transformation matrix,
// gives the entry's colour, name and layer, and writes the import's messages to the caller's log.
// The converters of the entity types are members; each is called through its block's Convert.
#include <cstdarg>
#include <set>
#include <vector>

#include "WyrBehavior.h"
#include "WyrTrimmedSurfaceBuilder.h"
#include "opennurbs_point.h"

class ON_BoundingBox;
class ON_Brep;
class ON_Curve;
class ON_Object;
class ON_Plane;
class ON_PlaneSurface;
class ON_Surface;
class ON_TextLog;
class CParam_;
class CParam_100;
class CParam_102;
class CParam_104;
class CParam_106;
class CParam_108;
class CParam_110;
class CParam_112;
class CParam_114;
class CParam_116;
class CParam_118;
class CParam_120;
class CParam_122;
class CParam_123;
class CParam_124;
class CParam_126;
class CParam_128;
class CParam_130;
class CParam_140;
class CParam_141;
class CParam_142;
class CParam_143;
class CParam_144;
class CParam_186;
class CParam_190;
class CParam_192;
class CParam_194;
class CParam_196;
class CParam_198;
class CParam_212;
class CParam_308;
class CParam_314;
class CParam_408;
class CParam_502;
class CParam_504;
class CParam_508;
class CParam_510;
class CParam_514;
class WyrIGESEntity;
class WyrIGESTransformation;
class WyrONFace;

// The value is odd (negative values included).
bool IsOdd(const int& value);

class WyrIGESBehavior : public WyrBehavior {
 public:
  explicit WyrIGESBehavior(ON_TextLog* log);  // log may be null: no messages are written
  ~WyrIGESBehavior() override;

  // The entry's object: the driver's object for the entry's index when there is one, otherwise
  // the converter's result, transformed and registered. index receives the entry's directory index
  // (-1 when unknown or when the object could not be registered). An entry whose converter failed
  // gives no object when asked again (its messages are not repeated).
  ON_Object* ConvertEntity(WyrEntity* entity, int* index) override;
  bool GetAttributes(WyrEntity* entity, WyrEntityAttributes& attributes) override;
  // One line in the log: "WARNING: " (level 1) or "ERROR: " (level 2), the text unchanged.
  void Message(int* level, const char* text) override;

  // The directory index of the entry that owns the block; -1 without driver, block, reader or
  // owner.
  int GetObjectIndex(CParam_* block);
  // Transforms the object (a group member by member); false when that fails or the object is a
  // curve on a surface (those are not transformed).
  bool ApplyTransformation(WyrIGESTransformation& transformation, ON_Object* object);
  // The IGES colour numbers 1-8; any other number gives grey (127, 127, 127).
  static void ColorFromNumber(int number, unsigned char& red, unsigned char& green, unsigned char& blue);
  // The entry a directory pointer designates, converted, as a curve or a surface (not marked used).
  ON_Curve* GetCurveEntity(int pointer);
  ON_Surface* GetSurfaceEntity(int pointer);

  // Converters, one per entity type (Convert of the type's block calls them). Each returns a new
  // object, the object of a referenced entry, or null after writing its message.
  ON_Object* ConvertCircularArc(CParam_100* block);
  ON_Object* ConvertCompositeCurve(CParam_102* block);
  ON_Object* ConvertConicArc(CParam_104* block);
  ON_Object* ConvertCopiousData(CParam_106* block);
  ON_Object* ConvertPlane(CParam_108* block);
  ON_Object* ConvertLine(CParam_110* block);
  ON_Object* ConvertParametricSplineCurve(CParam_112* block);
  ON_Object* ConvertPoint(CParam_116* block);
  ON_Object* ConvertRuledSurface(CParam_118* block);
  ON_Object* ConvertSurfaceOfRevolution(CParam_120* block);
  ON_Object* ConvertTabulatedCylinder(CParam_122* block);
  ON_Object* ConvertDirection(CParam_123* block);
  ON_Object* ConvertTransformationMatrix(CParam_124* block);
  ON_Object* ConvertRationalBSplineCurve(CParam_126* block);
  ON_Object* ConvertParametricSplineSurface(CParam_114* block);
  ON_Object* ConvertRationalBSplineSurface(CParam_128* block);
  ON_Object* ConvertOffsetCurve(CParam_130* block);
  ON_Object* ConvertOffsetSurface(CParam_140* block);
  ON_Object* ConvertBoundary(CParam_141* block);
  ON_Object* ConvertCurveOnParametricSurface(CParam_142* block);
  ON_Object* ConvertBoundedSurface(CParam_143* block);
  ON_Object* ConvertTrimmedParametricSurface(CParam_144* block);
  ON_Object* ConvertManifoldSolidBRep(CParam_186* block);
  ON_Object* ConvertPlaneSurface(CParam_190* block);
  ON_Object* ConvertCylindricalSurface(CParam_192* block);
  ON_Object* ConvertConicalSurface(CParam_194* block);
  ON_Object* ConvertSphericalSurface(CParam_196* block);
  ON_Object* ConvertToroidalSurface(CParam_198* block);
  ON_Object* ConvertGeneralNote(CParam_212* block);
  ON_Object* ConvertSubfigureDefinition(CParam_308* block);
  ON_Object* ConvertColorDefinition(CParam_314* block);
  ON_Object* ConvertSingularSubfigureInstance(CParam_408* block);
  ON_Object* ConvertVertexList(CParam_502* block);
  ON_Object* ConvertEdgeList(CParam_504* block);
  ON_Object* ConvertLoop(CParam_508* block);
  ON_Object* ConvertFace(CParam_510* block);
  ON_Object* ConvertShell(CParam_514* block);

  // After every entry is converted: the objects that no other object consumed and that a model
  // cannot hold become objects it can hold (a face outside any shell a one-face brep, a curve on a
  // surface its model-space curve) or are left out with a warning (loop edges, faces whose brep
  // cannot be made).
  void ResolveLoneObjects();

  // Nested conversions deeper than this are refused (a file could chain entities without end).
  static constexpr int kMaxConversionDepth = 200;

 protected:
  // Shared by the converters. -------------------------------------------------------------------
  void Warning(const char* text);
  void Error(const char* text);
  // An error whose text is built here from a format of the converter's own (a type number in it).
  void ErrorFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void WarningFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The reader's tolerance (Global parameter 19); 1e-6 without reader.
  double Tolerance() const;
  // The entry at a directory pointer ((pointer - 1) / 2); null when there is none.
  WyrIGESEntity* EntityAtPointer(int pointer) const;
  // Fetches and converts the entry at a directory pointer. Writes cannotGetText when there is no
  // such entry and notConvertedText when it gives no object; then null. childIndex receives the
  // entry's directory index.
  ON_Object* FetchEntity(int pointer, const char* cannotGetText, const char* notConvertedText,
                         int* childIndex = nullptr);
  // The child entry is consumed by the object being built.
  void MarkUsed(int childIndex);
  // A new object made for the result is kept by the driver when it cannot be registered.
  void KeepObject(ON_Object* object);

  // The location, axis and unit x direction of an analytic surface (types 192-198).
  struct AnalyticFrame {
    ON_3dPoint location;
    ON_3dVector axis;
    ON_3dVector xAxis;
  };
  // Fetches a point of an analytic surface's frame, with messages naming the role and the type;
  // the child is consumed as soon as it is converted.
  bool FetchFramePoint(int pointer, int type, const char* role, const char* title, ON_3dPoint& point);
  // Fetches location, axis and (for a pointer above 0) reference direction, and derives the x
  // direction: the reference direction without its part along the axis, or the x axis the kernel
  // gives the plane through the location with the axis as normal. unitAxis makes the axis a unit
  // vector first.
  bool FetchAnalyticFrame(int type, int locationPointer, int axisPointer, int refDirPointer, bool unitAxis,
                          AnalyticFrame& frame);

  // The entry at the directory pointer is a plane (108) that is not of the bounded form (form 1
  // with a bounding curve).
  bool IsUnboundedPlane(int pointer) const;
  // The entry is the surface of a curve on a surface, a bounded surface or a trimmed surface.
  bool IsTrimmedSurfaceBase(const WyrIGESEntity* entry);
  // The plane Ax + By + Cz = D of the plane entry at the pointer, moved by the entry's own matrix;
  // false when (A, B, C) is zero or the matrix cannot be found.
  bool UnboundedPlane(int pointer, ON_Plane& plane);
  // That plane under the box (with a margin) as a plane surface; null when it cannot be made.
  ON_PlaneSurface* UnboundedPlaneSurface(int pointer, const ON_BoundingBox& box);

  // Building the faces of a shell into one brep (type names the entity in the messages).
  struct ShellBuild;
  void AddShellFace(const WyrONFace& face, const ON_Surface* surface, bool reversed, int type, ShellBuild& build);
  // The curves of a face's loops that are converted already (no messages), one boundary per loop.
  std::vector<WyrBoundary> ConvertedBoundaries(const WyrONFace& face) const;
  // The curve converted for the entry at a directory pointer; null when there is none (no message).
  ON_Curve* ConvertedCurve(int pointer) const;
  // Builds the shell's brep again face by face when it is not valid, leaving out (with a warning)
  // each face that would make it invalid.
  void KeepValidFaces(ShellBuild& build, int type);
  // The object with every brep in it (itself, or a member of a group) that is not valid deleted and
  // left out with a warning. When nothing is left the result is an empty group: the entity then
  // stands for nothing, and what uses it (a subfigure) keeps its other members.
  ON_Object* OnlyValidBreps(ON_Object* object, int type);
  // A face (510) outside any shell as a brep of its own; null after the messages saying why.
  ON_Brep* MakeLoneFaceBrep(const WyrONFace& face);
  // The object written in place of one a model cannot hold: the object itself when it can be
  // written, a new object, or null when it is left out.
  ON_Object* StorableForm(ON_Object* object);

 private:
  bool ColorFromDefinition(int colorNumber, WyrEntityAttributes& attributes);
  void MessageFormat(int level, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

  ON_TextLog* m_log;
  std::set<const WyrIGESEntity*> m_inConversion;  // entries whose conversion is under way
  std::set<const WyrIGESEntity*> m_failed;        // entries whose converter gave no object
  // Entries that failed because a guard refused one of their children, while the entry the driver
  // asked for is being converted.
  std::set<const WyrIGESEntity*> m_failedInThisEntry;
  int m_guardRefusals = 0;
  // The surfaces that curves on surfaces, bounded and trimmed surfaces are built on; found once.
  std::set<const WyrIGESEntity*> m_trimmedSurfaceBases;
  bool m_trimmedSurfaceBasesFound = false;
};
