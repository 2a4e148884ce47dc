// The 2-D IGES reader: placement, layers and colours, and the objects handed to the 3DM write
// session.
#include <cstdio>
#include <cstdlib>

#include "IGES2DRecordText.h"
#include "Wyr3DM.h"
#include "WyrIGES2D.h"
#include "opennurbs_3dm_attributes.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polylinecurve.h"

namespace {

// Colour numbers 1..7 of the directory as 0x00BBGGRR; any other number (colour definition entities
// are not read) is white.
uint32_t ColorOfNumber(int32_t number) {
  static const uint32_t kColors[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
  return (number >= 1 && number <= 7) ? kColors[number - 1] : 0xFFFFFF;
}

}  // namespace

int WyrIGES2D::SetTransformationMatrix(long matrix_pointer) {
  m_loaded_matrix = matrix_pointer;
  m_current_matrix.Identity();
  if (matrix_pointer == 0) return 1;
  const int first_line = EntryFirstLine(matrix_pointer);
  if (first_line < 1 || first_line > m_directory_line_count) return 0;
  char field[12];
  ExtractString(&m_directory_records[static_cast<size_t>(first_line - 1) * kIGES2DSlotSize], field, 8, 15);
  double values[12];
  if (!ReadParameterValues(std::strtol(field, nullptr, 10), values, 12)) return 0;
  // R11 R12 R13 T1 / R21 R22 R23 T2 / R31 R32 R33 T3; the last row stays (0, 0, 0, 1).
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) m_current_matrix.m_xform[row][column] = values[row * 4 + column];
  return 1;
}

void WyrIGES2D::TransformPoint(ON_3dPoint& point, int matrix_pointer, double x, double y, double z, double scale) {
  if (matrix_pointer > 0) {
    if (matrix_pointer != m_loaded_matrix) SetTransformationMatrix(matrix_pointer);
    point = m_current_matrix * point;
  }
  ON_Xform scaling;
  scaling.Scale(scale);
  point = scaling * point;
  ON_Xform translation;
  translation.Translation(x, y, z);
  point = translation * point;
}

void WyrIGES2D::TransformEntity(ON_Geometry* geometry, int matrix_pointer, double x, double y, double z,
                                double scale) {
  if (!geometry) return;
  if (matrix_pointer > 0) {
    if (matrix_pointer != m_loaded_matrix) SetTransformationMatrix(matrix_pointer);
    geometry->Transform(m_current_matrix);
  }
  // Identities change nothing: they are left out.
  if (scale != 1.0) {
    ON_Xform scaling;
    scaling.Scale(scale);
    geometry->Transform(scaling);
  }
  if (x != 0.0 || y != 0.0 || z != 0.0) {
    ON_Xform translation;
    translation.Translation(x, y, z);
    geometry->Transform(translation);
  }
}

int WyrIGES2D::SetProperties() {
  m_entity_color = ColorOfNumber(m_color_number);
  if (m_level >= 1 && m_level <= 255) std::snprintf(m_layer_name, sizeof m_layer_name, "%d", static_cast<int>(m_level));
  else std::snprintf(m_layer_name, sizeof m_layer_name, "0");
  return 1;
}

int WyrIGES2D::AddEntity(ON_Geometry* geometry) {
  // Writing an object costs about as much as reading ten small entities.
  if (!geometry || !ChargeWork(10)) return 0;
  ON_3dmObjectAttributes attributes;
  attributes.m_layer_index = Wyr3DM::WriteGetLayerIndex(m_layer_name, 1, 0);
  if (Wyr3DM::WriteGetLayerColor(attributes.m_layer_index) == m_entity_color) {
    attributes.SetColorSource(ON::color_from_layer);
  } else {
    attributes.SetColorSource(ON::color_from_object);
    attributes.m_color = ON_Color(m_entity_color);
  }
  if (!Wyr3DM::WriteObject(geometry, &attributes)) return 0;
  ++m_objects_written;
  return 1;
}

int WyrIGES2D::AddPoint(const ON_3dPoint& point) {
  ON_Point object(point);
  return AddEntity(&object);
}

int WyrIGES2D::AddLine(const ON_3dPoint& from, const ON_3dPoint& to) {
  ON_LineCurve line(from, to);
  return AddEntity(&line);
}

int WyrIGES2D::AddPolyline(ON_3dPointArray& points) {
  if (points.Count() == 0) return 1;
  ON_PolylineCurve polyline(points);
  m_start_point = points[0];
  m_end_point = points[points.Count() - 1];
  return AddEntity(&polyline);
}
