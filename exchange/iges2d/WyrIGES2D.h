#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "CString.h"
#include "CStringArray.h"
#include "WyrErrorText.h"
#include "WyrExport.h"
#include "opennurbs_point.h"
#include "opennurbs_pointarray.h"
#include "opennurbs_xform.h"

class ON_Geometry;
class IGES2DValues;

// Reads IGES drawings into 3DM files. A small reader of its own: it reads the directory and
// parameter sections only (delimiters are always "," and ";", units and scale are not applied) and
// turns points, lines, arcs, conics, splines, notes, leaders and surfaces into OpenNURBS objects,
// each on the layer named after its level and in the colour of its colour number. Structure,
// surface and annotation entities that it does not draw itself are read through the entities they
// refer to.
//
// Unlike the other converters it is used as an object: create one and call IGESTo3DM. A
// conversion holds the 3DM write session of Wyr3DM from the start of its output to the end, so no
// other 3DM writing can run meanwhile. One conversion at a time per object; an object may be
// reused.
class WYRLIB_API WyrIGES2D {
  WYR_DECLARE_ERROR_TEXT()

 public:
  WyrIGES2D();
  ~WyrIGES2D();
  WyrIGES2D(const WyrIGES2D& other) = default;
  WyrIGES2D& operator=(const WyrIGES2D& other);

  // Converts the IGES file into a 3DM file of the archive version (2, 3 or 4; others write 4).
  // 1 on success; 0 with the reason in GetError(). When an entity fails, reading stops there, and
  // the 3DM file is still written with the objects read before it (the result stays 0). A file that
  // is not whole (no Terminate line, or fewer D or P lines than that line declares) is read as far
  // as it goes and written, and gives 0 with "IGES file has errors".
  int IGESTo3DM(CString iges_path, CString path_3dm, int version);

 protected:
  // ---- Records and directory ----

  // Counts the D and P lines up to the first T line; "Invalid IGES file" when either is missing.
  // Notes whether lines are missing: no T line, or fewer D or P lines than it declares.
  // A line that holds several 80-column records without line ends is read record by record.
  int ScanFile(FILE* file);
  // Rewinds and stores the D and P lines (their first 80 columns) in the record store.
  int ReadRecords(FILE* file);
  // Reads every directory entry at the top level; stops at the first that fails.
  int ReadDirectoryRecords();
  // Decodes the directory entry whose first D line is `pointer` into the current-entry members and
  // dispatches it to its reader. A matrix override other than 0 replaces the entry's matrix pointer.
  int ReadDirectoryRecord(int pointer, long matrix_override, double x, double y, double z, double scale);
  // The first D line of the entry that a directory pointer designates (pointer p: entry (p - 1) / 2,
  // counted from 0), or 0 for a pointer that is not positive.
  static int EntryFirstLine(long pointer);
  // Calls the reader of the entity type (nothing for types without one: 1).
  int ReadEntity(int type, long parameters, long matrix, double x, double y, double z, double scale);
  // Reads, in child mode, the entity that a member pointer designates; pointers that are not
  // positive or lie past the directory are not followed (1).
  int ReadMember(long pointer, long matrix, double x, double y, double z, double scale);

  // ---- Parameters ----

  // The parameters of the record that starts on P line `pointer`: parameter 0 is the entity type.
  // "IGES file has errors" when the pointer is outside the P section or the record has no end.
  int ReadParameters(long pointer, CStringArray& parameters);
  // The same as texts of the library's own; the work they take is counted (ChargeWork).
  int ReadParameterTexts(long pointer, std::vector<std::string>& parameters);
  // Values 1 .. n of the record as numbers; a value the record lacks reads as 0.
  int ReadParameterValues(long pointer, double* values, int n);
  // All values of the record (value k is values[k], counted from 1; missing values read as 0).
  int ReadParameterValues(long pointer, IGES2DValues& values);
  // Copies the characters first..last (counted from 0, inclusive) of source and terminates target.
  void ExtractString(const char* source, char* target, int first, int last);
  // Keeps the last n characters of a text parameter (dropping its Hollerith count and "H") and
  // turns every "$" and "~" into the degree sign.
  void ProcessTextString(CString& text, unsigned int n);
  // Shows the parameters in a message box (a diagnostic).
  void ShowParameters(const CStringArray& parameters);

  // ---- Placement, layers and colours, output ----

  // Loads the current matrix from the transformation matrix entity of the directory pointer; the
  // identity for 0, and (result 0) when its values cannot be read.
  int SetTransformationMatrix(long matrix_pointer);
  // Places a point or a geometry: the matrix (when the pointer is positive), then the scale about
  // the origin, then the translation.
  void TransformPoint(ON_3dPoint& point, int matrix_pointer, double x, double y, double z, double scale);
  void TransformEntity(ON_Geometry* geometry, int matrix_pointer, double x, double y, double z, double scale);
  // Layer name and entity colour of the current entry.
  int SetProperties();
  // Writes the object on the current entry's layer in its colour.
  int AddEntity(ON_Geometry* geometry);
  int AddPoint(const ON_3dPoint& point);
  int AddLine(const ON_3dPoint& from, const ON_3dPoint& to);
  // Also sets the start and end points to the polyline's first and last point.
  int AddPolyline(ON_3dPointArray& points);

  // ---- Subfigures ----

  // Reads the members of the subfigure definition whose first D line is `definition`.
  int ReadSubfigure(int definition, long matrix, double x, double y, double z, double scale);
  int ReadSingularSubfigureInstance(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadRectangularArrayInstance(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadCircularArrayInstance(long parameters, long matrix, double x, double y, double z, double scale);

  // ---- Entity readers: (parameter pointer, matrix pointer, placement) ----

  int ReadArc(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadCompositeCurve(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadConicArc(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadCopiusData(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadPlane(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadLine(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadParametricSplineCurve(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadParametricSplineSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadPoint(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadRuledSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadSurfaceOfRevolution(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadTabulatedCylinder(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadRationalBSplineCurve(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadRationalBSplineSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadOffsetCurve(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadOffsetSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadBoundary(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadCurveOnParametricSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadBoundedSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadTrimmedParametricSurface(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadAngularDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadCurveDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadDiameterDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadFlagNote(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadGeneralLabel(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadGeneralNote(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadLeader(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadLinearDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadOrdinateDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadPointDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadRadiusDimension(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadGeneralSymbol(long parameters, long matrix, double x, double y, double z, double scale);
  int ReadSectionedArea(long parameters, long matrix, double x, double y, double z, double scale);

  // Child mode on, then the values of the entity whose members are to be read.
  int ReadMemberValues(long parameters, IGES2DValues& values);
  // Reads the members at the given values (counted from 1) of the record; values 0 are skipped.
  int ReadMembersAt(const IGES2DValues& values, std::initializer_list<long long> positions, long matrix, double x,
                    double y, double z, double scale);
  // Reads `count` members at the values first, first + 1, ... of the record.
  int ReadMemberList(const IGES2DValues& values, long long first, long long count, long matrix, double x, double y,
                     double z, double scale);

  // ---- Guards ----

  // Counts work (entries read, parameter lines joined, values read) against the limit of one
  // conversion; false (with the error text) once the limit is passed.
  bool ChargeWork(long long units);
  // The most values that the P section can hold: a count asking for more cannot come from the file.
  long long MaxValuesInFile() const;
  // Checks that `values` values (derived from a count of the file) can come from the file, and
  // counts them as work; false with the error text otherwise.
  bool CheckValueCount(long long values);

  // ---- Record store ----
  std::vector<char> m_directory_records;  // one 81-byte slot per D line: 80 columns and a NUL
  std::vector<char> m_parameter_records;  // the same for the P lines
  int m_entity_count = 0;
  int m_directory_line_count = 0;
  int m_parameter_line_count = 0;
  // The file ends early: no Terminate line, or fewer D or P lines than it declares (see ScanFile).
  bool m_lines_missing = false;
  int m_objects_written = 0;

  // ---- The current directory entry ----
  int32_t m_entity_type = 0;
  int32_t m_parameter_pointer = 0;
  int32_t m_structure = 0;
  int32_t m_line_font = 0;
  int32_t m_level = 0;
  int32_t m_view = 0;
  int32_t m_matrix_pointer = 0;
  int32_t m_label_display = 0;
  char m_status[12] = {};
  int32_t m_sequence_number = 0;
  int32_t m_line_weight = 0;
  int32_t m_color_number = 0;
  int32_t m_parameter_line_count_field = 0;
  int32_t m_form = 0;
  char m_reserved1[10] = {};
  char m_reserved2[10] = {};
  char m_label[10] = {};
  int32_t m_subscript = 0;
  // The four digit pairs of the status; a pair that is not valid keeps the previous entry's value.
  int32_t m_blank_status = 0;
  int32_t m_subordinate_switch = 0;
  int32_t m_entity_use = 0;
  int32_t m_hierarchy = 0;

  ON_Xform m_current_matrix;
  int32_t m_child_mode = 0;
  // Start and end of the last line, arc, B-spline curve or polyline written.
  ON_3dPoint m_start_point;
  ON_3dPoint m_end_point;
  uint32_t m_entity_color = 0;  // 0x00BBGGRR
  char m_layer_name[12] = {};

  // B-spline surfaces: 1 written as grid meshes of m_mesh_u x m_mesh_v samples, 0 as breps.
  int32_t m_mesh_surfaces = 1;
  int32_t m_mesh_u = 20;
  int32_t m_mesh_v = 20;

  // Work allowed in one conversion (see ChargeWork): a fixed part and a part for each line of the
  // file, so that the limit grows with the drawing; and what the conversion has used so far.
  long long m_work_limit = 1000000;
  long long m_work_per_line = 400;
  long long m_work_allowed = 0;
  long long m_work_done = 0;
  // Nesting of members being read, and the entries on that path (to refuse entities that contain
  // themselves).
  int m_depth = 0;
  std::vector<bool> m_on_path;
  // The matrix pointer whose matrix m_current_matrix holds (0: none loaded), to load each matrix
  // once for the many points placed with it.
  long m_loaded_matrix = 0;
};
