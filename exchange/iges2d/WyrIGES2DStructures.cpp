// The 2-D IGES reader: entities drawn only through the entities they refer to (composite curves,
// planes, surfaces, boundaries, dimensions and the like).
#include "IGES2DValues.h"
#include "WyrIGES2D.h"

// Draws entities that have no geometry of their own here by following the directory pointers in
// their parameter records. Each reader loads its record through ReadMemberValues, which also
// switches on child mode, and then passes pointers to ReadMember at fixed positions, as a counted
// list, or both. Positions count from 1, and members receive the placement of their parent
// unchanged. The first member that returns 0 ends the reading, and that 0 is passed up to the
// caller.
int WyrIGES2D::ReadMembersAt(const IGES2DValues& values, std::initializer_list<long long> positions, long matrix,
                             double x, double y, double z, double scale) {
  for (const long long position : positions)
    if (!ReadMember(values.Int(position), matrix, x, y, z, scale)) return 0;
  return 1;
}

// The count comes from the file and may exceed the record: with first = 2, count = 1000 and 4
// values, positions 2, 3 and 4 are read. A count of zero or less reads nothing and succeeds.
int WyrIGES2D::ReadMemberList(const IGES2DValues& values, long long first, long long count, long matrix, double x,
                              double y, double z, double scale) {
  // Pointers past the end of the record read as 0 and are not followed: the loop ends there.
  for (long long i = 0; i < count && first + i <= values.Count(); ++i)
    if (!ReadMember(values.Int(first + i), matrix, x, y, z, scale)) return 0;
  return 1;
}

// Child mode has to be on before the first member is read; it is not switched off here, even when
// the record cannot be read.
int WyrIGES2D::ReadMemberValues(long parameters, IGES2DValues& values) {
  m_child_mode = 1;
  return ReadParameterValues(parameters, values);
}

int WyrIGES2D::ReadCompositeCurve(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMemberList(v, 2, v.Int(1), matrix, x, y, z, scale);
}

// Values 1 to 4 are the plane's coefficients; what is drawn is the bounding curve at 5.
int WyrIGES2D::ReadPlane(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {5}, matrix, x, y, z, scale);
}

// Draws the axis line and the generatrix; the start and end angles after them are not used.
int WyrIGES2D::ReadSurfaceOfRevolution(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {1, 2}, matrix, x, y, z, scale);
}

// Draws the base curve where it lies; the offset distances are not applied.
int WyrIGES2D::ReadOffsetCurve(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {1}, matrix, x, y, z, scale);
}

// The offset direction and distance come first, so the pointer to the base surface is at 5.
int WyrIGES2D::ReadOffsetSurface(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {5}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadBoundary(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // TYPE, PREF, SPTR, N, then for each curve CRVPT, SENSE, K and K parameter-space curves.
  long long position = 5;
  for (int curve = 0; curve < v.Int(4) && position <= v.Count(); ++curve) {
    if (!ReadMember(v.Int(position), matrix, x, y, z, scale)) return 0;
    // The K parameter-space curves are stepped over, not drawn. With K = 2 at position 7, the next
    // curve starts at 5 + 3 + 2 = 10. A negative K counts as 0, so the position moves forward on
    // every pass.
    const long long k = v.Int(position + 2);
    position += 3 + (k > 0 ? k : 0);
  }
  return 1;
}

// Of the surface, the parameter-space curve and the model-space curve, the last one, at 4, is
// drawn.
int WyrIGES2D::ReadCurveOnParametricSurface(long parameters, long matrix, double x, double y, double z,
                                            double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {4}, matrix, x, y, z, scale);
}

// Draws the boundary entities; the pointer to the surface itself, at 2, is not followed.
int WyrIGES2D::ReadBoundedSurface(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMemberList(v, 4, v.Int(3), matrix, x, y, z, scale);
}

int WyrIGES2D::ReadTrimmedParametricSurface(long parameters, long matrix, double x, double y, double z,
                                            double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // The outer boundary at 4 is followed when the flag at 2 is 1; with 0 the surface's own edge is
  // the boundary. The inner boundaries start at 5 either way.
  if (v.Int(2) == 1 && !ReadMembersAt(v, {4}, matrix, x, y, z, scale)) return 0;
  return ReadMemberList(v, 5, v.Int(3), matrix, x, y, z, scale);
}

int WyrIGES2D::ReadAngularDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // Positions 4 to 6 hold the vertex and the arc radius, numbers that must not be followed as
  // pointers.
  return ReadMembersAt(v, {1, 2, 3, 7, 8}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadCurveDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {1, 2, 3, 4, 5, 6, 7}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadDiameterDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // The arc centre follows at 4 and 5 and is not a pointer.
  return ReadMembersAt(v, {1, 2, 3}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadFlagNote(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // The note comes after its corner point and angle; the leader count at 6 and the leaders follow
  // it.
  if (!ReadMembersAt(v, {5}, matrix, x, y, z, scale)) return 0;
  return ReadMemberList(v, 7, v.Int(6), matrix, x, y, z, scale);
}

int WyrIGES2D::ReadGeneralLabel(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  if (!ReadMembersAt(v, {1}, matrix, x, y, z, scale)) return 0;
  return ReadMemberList(v, 3, v.Int(2), matrix, x, y, z, scale);
}

int WyrIGES2D::ReadLinearDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // The note, two leaders and two witness lines; an absent witness line is a 0 pointer.
  return ReadMembersAt(v, {1, 2, 3, 4, 5}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadOrdinateDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {1, 2}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadPointDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {1, 2, 3}, matrix, x, y, z, scale);
}

int WyrIGES2D::ReadRadiusDimension(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  return ReadMembersAt(v, {1, 2}, matrix, x, y, z, scale);
}

// The second list has no fixed place, as it follows the first: with N = 2 the geometry is at 3 and
// 4, M at 5 and the leaders from 6. A negative N is taken as 0, which puts M at 3.
int WyrIGES2D::ReadGeneralSymbol(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  // Note, N geometry pointers, M leader pointers.
  const long long n = v.Int(2) > 0 ? v.Int(2) : 0;
  if (!ReadMembersAt(v, {1}, matrix, x, y, z, scale)) return 0;
  if (!ReadMemberList(v, 3, n, matrix, x, y, z, scale)) return 0;
  return ReadMemberList(v, n + 4, v.Int(n + 3), matrix, x, y, z, scale);
}

// Draws the outer boundary and the islands listed from 9; the pattern, spacing and angle between
// them are not used, so no hatch lines are made.
int WyrIGES2D::ReadSectionedArea(long parameters, long matrix, double x, double y, double z, double scale) {
  IGES2DValues v;
  if (!ReadMemberValues(parameters, v)) return 0;
  if (!ReadMembersAt(v, {1}, matrix, x, y, z, scale)) return 0;
  return ReadMemberList(v, 9, v.Int(8), matrix, x, y, z, scale);
}
