// 3DM records of the surface classes. Reads check every count against the bytes left before
// anything is allocated. Version 2 archives know NURBS surfaces only: plane, revolution and sum
// surfaces are written as their NURBS forms there.
#include <memory>

#include "opennurbs_archive.h"
#include "opennurbs_curve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"

namespace {

// Orders above this are refused when reading: no real surface comes near it, and evaluation
// works in order-squared memory.
const int kMaxReadOrder = 256;

// Returns a NURBS form only for the three classes that need converting, nullptr for everything
// else. NURBS surfaces are turned away first because they already have the form wanted, and the
// explicit class tests keep other surface classes from being converted unasked.
ON_Object* SurfaceV2Form(const ON_Object& object) {
  const ON_Surface* srf = ON_Surface::Cast(&object);
  if (!srf || ON_NurbsSurface::Cast(&object)) return nullptr;
  if (!ON_PlaneSurface::Cast(&object) && !ON_RevSurface::Cast(&object) && !ON_SumSurface::Cast(&object)) return nullptr;
  return srf->NurbsSurface();
}

// Nothing calls the converter directly: constructing this object during static initialization
// hands it over, so it must stay at namespace scope.
const ON_V2FormRegistration s_surface_v2_forms(SurfaceV2Form);

}  // namespace

// NURBS surface (chunk 1.0) ---------------------------------------------------------------------

bool ON_NurbsSurface::Write(ON_BinaryArchive& file) const {
  bool rc = file.Write3dmChunkVersion(1, 0);
  if (rc) rc = file.WriteInt(m_dim);
  if (rc) rc = file.WriteInt(m_is_rat);
  if (rc) rc = file.WriteInt(m_order[0]);
  if (rc) rc = file.WriteInt(m_order[1]);
  if (rc) rc = file.WriteInt(m_cv_count[0]);
  if (rc) rc = file.WriteInt(m_cv_count[1]);
  if (rc) rc = file.WriteInt(0);  // reserved
  if (rc) rc = file.WriteInt(0);  // reserved
  if (rc) rc = file.WriteBoundingBox(ON_BoundingBox());  // an empty box, as readers expect
  for (int dir = 0; dir < 2 && rc; dir++) {
    // A direction without knots is written as count 0. Otherwise the count is order + points - 2,
    // so order 4 with 7 points gives 9 knots.
    const int count = m_knot[dir] ? KnotCount(dir) : 0;
    rc = file.WriteInt(count);
    if (rc && count > 0) rc = file.WriteDouble(static_cast<size_t>(count), m_knot[dir]);
  }
  const int cvsize = CVSize();
  // The total is 0 unless the net has storage and both counts are positive, which also keeps the
  // loop below from touching a missing net.
  const int count = (m_cv && cvsize > 0 && m_cv_count[0] > 0 && m_cv_count[1] > 0) ? m_cv_count[0] * m_cv_count[1] : 0;
  if (rc) rc = file.WriteInt(count);
  // Points go out one at a time with the second index running fastest. Going through CV(i, j)
  // keeps the record independent of how the net is laid out in memory; Read must use the same
  // order.
  for (int i = 0; i < m_cv_count[0] && rc && count > 0; i++)
    for (int j = 0; j < m_cv_count[1] && rc; j++) rc = file.WriteDouble(static_cast<size_t>(cvsize), CV(i, j));
  return rc;
}

// The old contents are dropped before the first byte is read, so they are lost even when the read
// fails.
bool ON_NurbsSurface::Read(ON_BinaryArchive& file) {
  Destroy();
  int major = 0, minor = 0;
  if (!file.Read3dmChunkVersion(&major, &minor) || major != 1) return false;
  int dim = 0, is_rat = 0, order0 = 0, order1 = 0, count0 = 0, count1 = 0, reserved = 0;
  bool rc = file.ReadInt(&dim) && file.ReadInt(&is_rat) && file.ReadInt(&order0) && file.ReadInt(&order1) &&
            file.ReadInt(&count0) && file.ReadInt(&count1) && file.ReadInt(&reserved) && file.ReadInt(&reserved);
  ON_BoundingBox unused;
  if (rc) rc = file.ReadBoundingBox(unused);
  if (!rc) return false;
  // These ranges must hold before the arithmetic below: positive counts convert to unsigned
  // without wrapping, and at least order points per direction means that each knot vector has two
  // or more knots.
  if (dim < 1 || dim > 64 || (is_rat != 0 && is_rat != 1) || order0 < 2 || order1 < 2 || order0 > kMaxReadOrder ||
      order1 > kMaxReadOrder || count0 < order0 || count1 < order1)
    return false;
  const ON__UINT64 cvsize = static_cast<ON__UINT64>(dim) + static_cast<ON__UINT64>(is_rat);
  // The product is formed in 64 bits, where two int counts cannot overflow. A 4 x 5 net of
  // rational 3-D points needs 20 * 4 * 8 = 640 bytes; this has to pass before Create allocates the
  // net.
  if (!file.CheckCount(static_cast<ON__UINT64>(count0) * static_cast<ON__UINT64>(count1), cvsize * sizeof(double)))
    return false;
  if (!Create(dim, is_rat != 0, order0, order1, count0, count1)) return false;
  for (int dir = 0; dir < 2 && rc; dir++) {
    int count = 0;
    // Create sized the knot array from the orders and counts, so the stored count must match
    // exactly before ReadDouble fills it; a larger one would run past the end.
    rc = file.ReadInt(&count) && count == KnotCount(dir) &&
         file.CheckCount(static_cast<ON__UINT64>(count), sizeof(double)) &&
         file.ReadDouble(static_cast<size_t>(count), m_knot[dir]);
  }
  int count = 0;
  if (rc) rc = file.ReadInt(&count) && count == count0 * count1;
  for (int i = 0; i < count0 && rc; i++)
    for (int j = 0; j < count1 && rc; j++) rc = file.ReadDouble(static_cast<size_t>(cvsize), CV(i, j));
  // A failure after Create would leave a partly filled net, so it is cleared again.
  if (!rc) Destroy();
  return rc;
}

// Plane surface (chunk 1.1) ---------------------------------------------------------------------

bool ON_PlaneSurface::Write(ON_BinaryArchive& file) const {
  return file.Write3dmChunkVersion(1, 1) && file.WritePlane(m_plane) && file.WriteInterval(m_domain[0]) &&
         file.WriteInterval(m_domain[1]) && file.WriteInterval(m_extents[0]) && file.WriteInterval(m_extents[1]);
}

bool ON_PlaneSurface::Read(ON_BinaryArchive& file) {
  int major = 0, minor = 0;
  if (!file.Read3dmChunkVersion(&major, &minor) || major != 1) return false;
  bool rc = file.ReadPlane(m_plane) && file.ReadInterval(m_domain[0]) && file.ReadInterval(m_domain[1]);
  // Records of minor version 0 end after the domains. Copying the domains first gives those an
  // extent equal to the domain, for example [0, 5] for both, so parameters and plane coordinates
  // run at the same scale; minor 1 then overwrites the copies.
  m_extents[0] = m_domain[0];
  m_extents[1] = m_domain[1];
  if (rc && minor >= 1) rc = file.ReadInterval(m_extents[0]) && file.ReadInterval(m_extents[1]);
  return rc;
}

// Surface of revolution (chunk 2.0; 1.x had no angle parameter interval) -----------------------

bool ON_RevSurface::Write(ON_BinaryArchive& file) const {
  bool rc = file.Write3dmChunkVersion(2, 0) && file.WriteLine(m_axis) && file.WriteInterval(m_angle) &&
            file.WriteInterval(m_t) && file.WriteBoundingBox(m_bbox) && file.WriteInt(m_bTransposed ? 1 : 0);
  if (!rc) return false;
  // The one-byte flag tells Read whether a curve object follows, so a surface without a curve
  // still makes a complete record.
  if (!m_curve) return file.WriteChar(static_cast<char>(0));
  return file.WriteChar(static_cast<char>(1)) && file.WriteObject(*m_curve);
}

bool ON_RevSurface::Read(ON_BinaryArchive& file) {
  Destroy();
  int major = 0, minor = 0;
  if (!file.Read3dmChunkVersion(&major, &minor) || (major != 1 && major != 2)) return false;
  bool rc = file.ReadLine(m_axis) && file.ReadInterval(m_angle);
  // This interval lies between the angle and the box only from major version 2 on. Reading it from
  // a 1.x record would shift every later field.
  if (rc && major >= 2) rc = file.ReadInterval(m_t);
  if (rc) rc = file.ReadBoundingBox(m_bbox);
  int transposed = 0;
  if (rc) rc = file.ReadInt(&transposed);
  m_bTransposed = transposed != 0;
  char have_curve = 0;
  if (rc) rc = file.ReadChar(&have_curve);
  if (rc && have_curve) {
    ON_Object* obj = nullptr;
    rc = file.ReadObject(&obj) == 1;
    // The surface keeps the object when it is a curve. Otherwise nothing else holds it, so it is
    // deleted here.
    m_curve = ON_Curve::Cast(obj);
    if (!m_curve) delete obj;
  }
  // In 1.x the parameter was the angle itself, so both intervals are made the same.
  if (major == 1) m_t = m_angle;
  return rc;
}

// Sum surface (chunk 1.0) -----------------------------------------------------------------------

bool ON_SumSurface::Write(ON_BinaryArchive& file) const {
  return file.Write3dmChunkVersion(1, 0) && file.WriteVector(m_basepoint) && file.WriteBoundingBox(m_bbox) &&
         file.WriteObject(m_curve[0]) && file.WriteObject(m_curve[1]);
}

bool ON_SumSurface::Read(ON_BinaryArchive& file) {
  Destroy();
  int major = 0, minor = 0;
  if (!file.Read3dmChunkVersion(&major, &minor) || major != 1) return false;
  bool rc = file.ReadVector(m_basepoint) && file.ReadBoundingBox(m_bbox);
  // There is no presence flag as in the revolution record: both curves are expected, in index
  // order, and the loop stops at the first that cannot be read.
  for (int i = 0; i < 2 && rc; i++) {
    ON_Object* obj = nullptr;
    rc = file.ReadObject(&obj) == 1;
    m_curve[i] = ON_Curve::Cast(obj);
    if (!m_curve[i]) delete obj;
  }
  return rc;
}

// Surface arrays (anonymous chunk 1.0: count, then per surface a flag and the object) ----------

bool ON_SurfaceArray::Write(ON_BinaryArchive& file) const {
  if (!file.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0)) return false;
  bool rc = file.Write3dmChunkVersion(1, 0) && file.WriteInt(Count());
  for (int i = 0; i < Count() && rc; i++) {
    // Null entries are stored as a bare 0 flag, so the surfaces after them keep their indices.
    if (m_a[i]) rc = file.WriteInt(1) && file.WriteObject(*m_a[i]);
    else rc = file.WriteInt(0);
  }
  // Once begun, the chunk is ended even if a write inside it failed, and a failed end makes the
  // whole write fail.
  if (!file.EndWrite3dmChunk()) rc = false;
  return rc;
}

bool ON_SurfaceArray::Read(ON_BinaryArchive& file) {
  Destroy();
  ON__UINT32 tcode = 0;
  ON__INT64 value = 0;
  if (!file.BeginRead3dmBigChunk(&tcode, &value)) return false;
  int major = 0, minor = 0, count = 0;
  // The sign is tested before the cast, since -1 would become a huge unsigned count. Each entry
  // takes at least its 4-byte flag, so 1000 entries need 4000 bytes left before Reserve may run.
  bool rc = tcode == TCODE_ANONYMOUS_CHUNK && file.Read3dmChunkVersion(&major, &minor) && major == 1 &&
            file.ReadInt(&count) && count >= 0 && file.CheckCount(static_cast<ON__UINT64>(count), 4);
  if (rc) Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && rc; i++) {
    int flag = 0;
    rc = file.ReadInt(&flag);
    ON_Surface* srf = nullptr;
    if (rc && flag == 1) {
      ON_Object* obj = nullptr;
      rc = file.ReadObject(&obj) == 1;
      srf = ON_Surface::Cast(obj);
      if (!srf) delete obj;
    }
    // Null is appended too, which keeps entry i of the record at index i.
    Append(srf);
  }
  // The chunk is ended on failure as well, to match the begin above.
  if (!file.EndRead3dmChunk()) rc = false;
  return rc;
}
