// The 2-D IGES reader: subfigure definitions and their singular, rectangular and circular
// instances.
#include <cmath>
#include <cstdlib>

#include "IGES2DRecordText.h"
#include "IGES2DValues.h"
#include "WyrIGES2D.h"

int WyrIGES2D::ReadSubfigure(int definition, long matrix, double x, double y, double z, double scale) {
  m_child_mode = 1;
  const int first_line = EntryFirstLine(definition);
  if (first_line < 1 || first_line > m_directory_line_count) return 1;
  char field[12];
  ExtractString(&m_directory_records[static_cast<size_t>(first_line - 1) * kIGES2DSlotSize], field, 8, 15);
  IGES2DValues v;
  if (!ReadParameterValues(std::strtol(field, nullptr, 10), v)) return 0;
  // Depth, name, N, then the N members.
  return ReadMemberList(v, 4, v.Int(3), matrix, x, y, z, scale);
}

// An instance inside a subfigure is placed by its own placement and then by the one it received:
// its translation is scaled by the received scale and added to the received translation.

int WyrIGES2D::ReadSingularSubfigureInstance(long parameters, long matrix, double x, double y, double z,
                                             double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  // DE, X, Y, Z, S; a scale left out is 1.
  const double s = v.Or(5, 1.0);
  return ReadSubfigure(v.Int(1), matrix, x + scale * v[2], y + scale * v[3], z + scale * v[4], scale * s);
}

int WyrIGES2D::ReadRectangularArrayInstance(long parameters, long matrix, double x, double y, double z,
                                            double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  // DE, SC, X, Y, Z, NC, NR, DC, DR, A, LC, DO; every position is placed (the list is not used).
  const int base = v.Int(1);
  const double sc = v.Or(2, 1.0);
  const double bx = v[3], by = v[4], bz = v[5];
  const int columns = v.Int(6), rows = v.Int(7);
  const double dc = v[8], dr = v[9], angle = v[10];
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      if (!ChargeWork(1)) return 0;
      // (X + i DC, Y + j DR) turned by A about (X, Y).
      const double du = i * dc, dv = j * dr;
      const double u = bx + c * du - s * dv, w = by + s * du + c * dv;
      if (!ReadSubfigure(base, matrix, x + scale * u, y + scale * w, z + scale * bz, scale * sc)) return 0;
    }
  }
  return 1;
}

int WyrIGES2D::ReadCircularArrayInstance(long parameters, long matrix, double x, double y, double z,
                                         double scale) {
  IGES2DValues v;
  if (!ReadParameterValues(parameters, v)) return 0;
  // DE, N, X, Y, Z, R, A, D, LC, DO.
  const int base = v.Int(1);
  const int count = v.Int(2);
  const double cx = v[3], cy = v[4], cz = v[5], radius = v[6], start = v[7], step = v[8];
  for (int i = 0; i < count; ++i) {
    if (!ChargeWork(1)) return 0;
    const double angle = start + i * step;
    const double u = cx + radius * std::cos(angle), w = cy + radius * std::sin(angle);
    if (!ReadSubfigure(base, matrix, x + scale * u, y + scale * w, z + scale * cz, scale)) return 0;
  }
  return 1;
}
