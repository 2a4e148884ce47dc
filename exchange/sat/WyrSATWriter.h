#pragma once
// Writes an ACIS entity graph as SAT text of version 400: a three-line header, one record per
// entity and the end marker. Each entity's Write calls the operation of its record kind; curves
// and surfaces call back for their sub-records. Numbers are written in the "C" locale.
//
// Every output operation does nothing when the file could not be opened. Results are 0 for
// success unless said otherwise. The text is gathered in a buffer of the writer and handed to the
// file in large pieces.
#include <cstdio>
#include <ctime>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "opennurbs_locale.h"

class WyrOutputFile;
class WyrACISEntityGeom;
class WyrACISAttrACIColor;
class WyrACISAttrRGBColor;
class WyrACISBody;
class WyrACISCoEdge;
class WyrACISCurve2d;
class WyrACISCurve3d;
class WyrACISCurve3d_Ellipse;
class WyrACISCurve3d_NURBS;
class WyrACISCurve3d_Straight;
class WyrACISEdge;
class WyrACISEntity;
class WyrACISFace;
class WyrACISLoop;
class WyrACISLump;
class WyrACISPoint3d;
class WyrACISRoot;
class WyrACISShell;
class WyrACISSurface;
class WyrACISSurface_BSpline;
class WyrACISSurface_NURBS;
class WyrACISSurface_Revolution;
class WyrACISSurface_SumSurf;
class WyrACISVertex;
class WyrACISWire;
struct SACISPoint3d;

class WyrSATWriter {
 public:
  // Opens the file for saving; when it cannot be opened nothing is written and no file is made. The
  // target is replaced only when Close finishes the file.
  explicit WyrSATWriter(const char* path);
  WyrSATWriter(const WyrSATWriter&) = delete;
  WyrSATWriter& operator=(const WyrSATWriter&) = delete;
  // Finishes the file (Close) when it is still open.
  virtual ~WyrSATWriter();

  // Writes the end marker and saves the file. True when the file was open and everything written
  // reached it (no write, flush or close failed).
  bool Close();
  // Gives the file up: the target stays as it was.
  void Discard();
  bool IsOpen() const { return m_file != nullptr; }

  virtual int GetVersion() const { return 400; }
  // A transform record: the 3 by 3 matrix part by rows, the translation and the scale.
  virtual int WriteTransform(const double matrix[9], const double translation[3], double scale);
  virtual int WriteRGBColorAttrib(const WyrACISAttrRGBColor& attribute);
  virtual int WriteACIColorAttrib(const WyrACISAttrACIColor& attribute);
  // The surface's data and the record end; always 0.
  virtual int WriteSurface(const WyrACISSurface& surface);
  virtual int WritePCurve(const WyrACISCurve2d& pcurve);
  // A record of its own, or (embedded) the curve inside a surface's sub-record.
  virtual int WriteCurve(const WyrACISCurve3d& curve, bool embedded);
  virtual int WritePoint(const WyrACISPoint3d& point);
  virtual int WriteVertex(const WyrACISVertex& vertex);
  virtual int WriteEdge(const WyrACISEdge& edge);
  virtual int WriteCoEdge(const WyrACISCoEdge& coedge);
  virtual int WriteLoop(const WyrACISLoop& loop);
  virtual int WriteFace(const WyrACISFace& face);
  virtual int WriteWire(const WyrACISWire& wire);
  virtual int WriteShell(const WyrACISShell& shell);
  virtual int WriteLump(const WyrACISLump& lump);
  virtual int WriteBody(const WyrACISBody& body);
  virtual int WriteRoot(const WyrACISRoot& root);
  virtual int WriteSplineSurface(const WyrACISSurface_BSpline& surface);
  // A cone-surface record body: centre, normal, major axis, ratio, sine and cosine of the angle,
  // scale and sense.
  virtual int WriteConeSurface(const double center[3], const double normal[3], const double majorAxis[3], double ratio,
                               double sineAngle, double cosineAngle, double scale, bool forward);
  virtual int WriteEllipseData(const WyrACISCurve3d_Ellipse& ellipse);
  virtual int WriteExactCur(const WyrACISCurve3d_NURBS& curve);
  virtual int WriteStraightData(const WyrACISCurve3d_Straight& straight);
  // -1 (only "sumsur" written) when a curve is missing.
  virtual int WriteSumSur(const WyrACISSurface_SumSurf& surface);
  // -1 (only "rotsur" written) without a profile curve.
  virtual int WriteRotSur(const WyrACISSurface_Revolution& surface);
  virtual int WriteExactSur(const WyrACISSurface_NURBS& surface);

  // The three header lines; false when the file is not open or the header was written already.
  bool WriteHeader(int bodyCount, double millimetersPerUnit, double tolerance);
  // The time the header names (the current time unless set).
  void SetHeaderTime(time_t time) { m_headerTime = time; m_headerTimeSet = true; }

  // "{" opens a sub-record and remembers the entity's position in the list of sub-records.
  void BeginSubtype(const WyrACISEntityGeom& entity);
  void EndSubtype(const WyrACISEntityGeom& entity);
  // The entity's 0-based position in the sub-record list, or -1 (always for an entity that is not
  // geometry).
  int FindSubtype(const WyrACISEntity* entity) const;

  // Lexical pieces: raw text, and tokens (each followed by one blank).
  void Print(const char* text);
  void WriteToken(const char* text);
  void WriteInt(int value);
  void WriteDouble(double value);  // exponent form, 8 digits after the point
  void WriteReal(double value);    // fixed form, 8 digits after the point
  void WritePointer(const WyrACISEntity* entity);
  void WriteSense(bool forward);
  // The length, then the text as a token or raw.
  void WriteString(const char* text, bool asToken);
  void EndRecord();

 private:
  void WriteTokenOrRaw(const char* text, bool asToken);
  void WriteDoubles(const SACISPoint3d& point);
  void WriteReals(const SACISPoint3d& point);
  // "F" and the value, twice.
  void WriteRange(double start, double end);
  void WriteKnots(const std::vector<double>& knots, const std::vector<int>& multiplicities);
  // The $24 of every record after its name.
  void WriteAttributePointer(const WyrACISEntity& entity);

  // Room for size more bytes of text (the text gathered so far goes to the file first when it
  // does not fit); the caller then counts what it wrote with Wrote.
  char* Room(size_t size);
  void Wrote(char* end) { m_textUsed = static_cast<size_t>(end - m_text.get()); }
  void Append(const char* text, size_t size);
  // Hands the gathered text to the file.
  void FlushText();

  ON_CLocaleScope m_locale;  // the header's date in the "C" locale
  bool m_headerWritten = false;
  int m_subRecordCount = 0;  // sub-records opened so far: the position of the next one
  // This writer's number: an entity's sub-record position is valid only for the writer that set it.
  uint32_t m_serial;
  int m_precision = 8;  // digits after the decimal point of every number
  std::unique_ptr<WyrOutputFile> m_output;
  FILE* m_file = nullptr;  // the output's stream while the file is open
  std::unique_ptr<char[]> m_text;  // text not yet handed to the file
  size_t m_textUsed = 0;
  time_t m_headerTime = 0;
  bool m_headerTimeSet = false;
};
