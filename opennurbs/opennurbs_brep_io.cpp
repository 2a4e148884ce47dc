// 3DM record of ON_Brep (chunk 3.2 in archives of versions 2 to 4) and of its components.
//
// Layout: 2-D curves, 3-D curves and surfaces (anonymous chunks of objects), then vertices,
// edges, trims, loops and faces (anonymous chunks 1.x of records), the box, the per-face render
// and analysis meshes (3.1) and the solid flag (3.2). Reads check counts against the bytes left
// and leave file indices unchecked only until Relink(), which never follows an index out of range.
#include <memory>

#include "opennurbs_archive.h"
#include "opennurbs_brep.h"
#include "opennurbs_mesh.h"

namespace {

// Smallest archive size of one component record: guards the counts read from a file.
const ON__UINT64 kMinVertexBytes = 4 + 24 + 4 + 8;
// Counts the fields of ON_BrepEdge::Write, with 4 for the count of an empty trim list: 48 bytes.
// The domain that later archives add is left out, since older records lack it and this must stay a
// lower bound.
const ON__UINT64 kMinEdgeBytes = 4 + 4 + 4 + 16 + 8 + 4 + 8;
// 84 bytes: 68 up to and including the tolerances, plus 16 for the two doubles at the end. The 48
// bytes between them are not counted, which only makes the bound looser.
const ON__UINT64 kMinTrimBytes = 4 + 4 + 16 + 4 + 8 + 4 + 4 + 4 + 4 + 16 + 16;
const ON__UINT64 kMinLoopBytes = 4 + 4 + 4 + 4;
const ON__UINT64 kMinFaceBytes = 4 + 4 + 4 + 4 + 4;

// A brep's geometry lives in 2 or 3 dimensions; anything else in a file is damage, refused before
// the boxes and proxies built on reading evaluate it.
template <class Array>
bool GeometryDimensionsAreSane(const Array& a) {
  // Null entries pass: a stored curve array may have empty slots.
  for (int i = 0; i < a.Count(); i++)
    if (a[i] && (a[i]->Dimension() < 1 || a[i]->Dimension() > 3)) return false;
  return true;
}

// Each entry is a flag, then the object if the flag is 1. A null curve is written as 0 so that
// later curves keep the indices that edges and trims use. Once the chunk is begun it is ended even
// after a failure.
bool WriteCurveArray(ON_BinaryArchive& file, const ON_CurveArray& curves) {
  if (!file.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0)) return false;
  bool rc = file.Write3dmChunkVersion(1, 0) && file.WriteInt(curves.Count());
  for (int i = 0; i < curves.Count() && rc; i++) {
    if (curves[i]) rc = file.WriteInt(1) && file.WriteObject(*curves[i]);
    else rc = file.WriteInt(0);
  }
  if (!file.EndWrite3dmChunk()) rc = false;
  return rc;
}

// Fills one slot per stored flag. A flag other than 1, or an object that is not a curve, gives a
// null slot, so the indices stay aligned. Curves read before a failure remain in the array until
// ON_Brep::Read clears the brep with Destroy.
bool ReadCurveArray(ON_BinaryArchive& file, ON_CurveArray& curves) {
  curves.Destroy();
  ON__UINT32 tcode = 0;
  ON__INT64 value = 0;
  if (!file.BeginRead3dmBigChunk(&tcode, &value)) return false;
  int major = 0, minor = 0, count = 0;
  // Each entry takes at least its 4-byte flag, so the count is checked against that before Reserve
  // asks for memory.
  bool rc = tcode == TCODE_ANONYMOUS_CHUNK && file.Read3dmChunkVersion(&major, &minor) && major == 1 &&
            file.ReadInt(&count) && count >= 0 && file.CheckCount(static_cast<ON__UINT64>(count), 4);
  if (rc) curves.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && rc; i++) {
    int flag = 0;
    rc = file.ReadInt(&flag);
    ON_Curve* curve = nullptr;
    if (rc && flag == 1) {
      ON_Object* obj = nullptr;
      rc = file.ReadObject(&obj) == 1;
      curve = ON_Curve::Cast(obj);
      // Cast gives null for another kind of object, which nothing else here would free.
      if (!curve) delete obj;
    }
    curves.Append(curve);
  }
  if (!file.EndRead3dmChunk()) rc = false;
  return rc && GeometryDimensionsAreSane(curves);
}

// Component arrays: an anonymous chunk 1.x holding the count and the records.
template <class Array>
bool WriteComponents(ON_BinaryArchive& file, const Array& a, int minor_version) {
  if (!file.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0)) return false;
  bool rc = file.Write3dmChunkVersion(1, minor_version) && file.WriteInt(a.Count());
  for (int i = 0; i < a.Count() && rc; i++) rc = a[i].Write(file);
  return rc;  // the caller adds its extra data and ends the chunk
}

// The count is checked before Reserve, so a damaged one cannot ask for huge memory: 1000 vertices
// must have 1000 * 40 bytes behind them. The minor version goes back to the caller, who decides by
// it what follows the records.
template <class Array>
bool ReadComponents(ON_BinaryArchive& file, Array& a, ON__UINT64 min_bytes, int* minor_version) {
  a.Empty();
  ON__UINT32 tcode = 0;
  ON__INT64 value = 0;
  if (!file.BeginRead3dmBigChunk(&tcode, &value)) return false;
  int major = 0, count = 0;
  bool rc = tcode == TCODE_ANONYMOUS_CHUNK && file.Read3dmChunkVersion(&major, minor_version) && major == 1 &&
            file.ReadInt(&count) && count >= 0 && file.CheckCount(static_cast<ON__UINT64>(count), min_bytes);
  if (rc) a.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && rc; i++) rc = a.AppendNew().Read(file);
  return rc;  // the caller reads its extra data and ends the chunk
}

// A number outside the enum becomes unknown, the value that a lazy SetTrimTypeFlags recomputes.
ON_BrepTrim::TYPE TrimTypeFromInt(int i) {
  return (i >= ON_BrepTrim::unknown && i < ON_BrepTrim::trim_type_count) ? static_cast<ON_BrepTrim::TYPE>(i)
                                                                         : ON_BrepTrim::unknown;
}

// The fallback is not_iso, so a damaged value does not claim a side of the surface.
ON_Surface::ISO IsoFromInt(int i) {
  return (i >= ON_Surface::not_iso && i < ON_Surface::iso_count) ? static_cast<ON_Surface::ISO>(i) : ON_Surface::not_iso;
}

ON_BrepLoop::TYPE LoopTypeFromInt(int i) {
  return (i >= ON_BrepLoop::unknown && i < ON_BrepLoop::type_count) ? static_cast<ON_BrepLoop::TYPE>(i)
                                                                    : ON_BrepLoop::unknown;
}

// Version 3 archives from OpenNURBS 200206180 on carry the proxy domains of edges and trims.
bool HasProxyDomains(const ON_BinaryArchive& file) {
  // False for a version 3 archive from an earlier build, whose trims are read like version 2 ones,
  // with two points in place of the domain.
  return file.Archive3dmVersion() >= 3 && file.ArchiveOpenNURBSVersion() >= 200206180;
}

}  // namespace

// Components ---------------------------------------------------------------------------------

bool ON_BrepVertex::Write(ON_BinaryArchive& file) const {
  return file.WriteInt(m_vertex_index) && file.WritePoint(point) && file.WriteArray(m_ei) && file.WriteDouble(m_tolerance);
}

bool ON_BrepVertex::Read(ON_BinaryArchive& file) {
  return file.ReadInt(&m_vertex_index) && file.ReadPoint(point) && file.ReadArray(m_ei) && file.ReadDouble(&m_tolerance);
}

// The field order must match Read. The domain comes last and only in archives of version 3 or
// later, so version 2 records end at the tolerance.
bool ON_BrepEdge::Write(ON_BinaryArchive& file) const {
  bool rc = file.WriteInt(m_edge_index) && file.WriteInt(m_c3i) && file.WriteInt(ProxyCurveIsReversed() ? 1 : 0) &&
            file.WriteInterval(ProxyCurveDomain()) && file.WriteInt(2, m_vi) && file.WriteArray(m_ti) &&
            file.WriteDouble(m_tolerance);
  if (rc && file.Archive3dmVersion() >= 3) rc = file.WriteInterval(Domain());
  return rc;
}

bool ON_BrepEdge::Read(ON_BinaryArchive& file) {
  int reversed = 0;
  ON_Interval proxy_domain;
  bool rc = file.ReadInt(&m_edge_index) && file.ReadInt(&m_c3i) && file.ReadInt(&reversed) &&
            file.ReadInterval(proxy_domain) && file.ReadInt(2, m_vi) && file.ReadArray(m_ti) && file.ReadDouble(&m_tolerance);
  // Older records have no domain of their own; the edge then uses the parameters of its part of
  // the 3d curve.
  ON_Interval domain = proxy_domain;
  if (rc && HasProxyDomains(file)) rc = file.ReadInterval(domain);
  // The curve itself is attached by the brep; keep the domains and orientation meanwhile.
  SetProxyCurve(nullptr);
  SetProxyCurveDomain(proxy_domain);
  SetProxyCurveIsReversed(reversed != 0);
  // The edge's own domain is separate from the proxy domain: an edge may use (2, 5) of its curve
  // and call it (0, 1). A stored domain that is not increasing is ignored.
  if (domain.IsIncreasing()) SetDomain(domain[0], domain[1]);
  return rc;
}

bool ON_BrepTrim::Write(ON_BinaryArchive& file) const {
  bool rc = file.WriteInt(m_trim_index) && file.WriteInt(m_c2i) && file.WriteInterval(ProxyCurveDomain()) &&
            file.WriteInt(m_ei) && file.WriteInt(2, m_vi) && file.WriteInt(m_bRev3d ? 1 : 0) &&
            file.WriteInt(static_cast<int>(m_type)) && file.WriteInt(static_cast<int>(m_iso)) && file.WriteInt(m_li) &&
            file.WriteDouble(2, m_tolerance);
  if (!rc) return false;
  // Both branches fill 48 bytes: two points of 24, or an interval of 16 plus 8 plus 24. The
  // doubles at the end therefore sit at the same offset in either form.
  if (file.Archive3dmVersion() < 3) {
    // Version 2 records hold two obsolete points here.
    const ON_3dPoint unused(0.0, 0.0, 0.0);
    rc = file.WritePoint(unused) && file.WritePoint(unused);
  } else {
    unsigned char b[24] = {0};
    b[0] = ProxyCurveIsReversed() ? 1 : 0;
    rc = file.WriteInterval(Domain()) && file.WriteChar(8, b);
    // Cleared so that the 24 filler bytes are zero and the reversal flag is not repeated in them.
    b[0] = 0;
    if (rc) rc = file.WriteChar(24, b);
  }
  return rc && file.WriteDouble(m__legacy_2d_tol) && file.WriteDouble(m__legacy_3d_tol);
}

bool ON_BrepTrim::Read(ON_BinaryArchive& file) {
  ON_Interval proxy_domain;
  int rev3d = 0, type = 0, iso = 0;
  bool rc = file.ReadInt(&m_trim_index) && file.ReadInt(&m_c2i) && file.ReadInterval(proxy_domain) &&
            file.ReadInt(&m_ei) && file.ReadInt(2, m_vi) && file.ReadInt(&rev3d) && file.ReadInt(&type) &&
            file.ReadInt(&iso) && file.ReadInt(&m_li) && file.ReadDouble(2, m_tolerance);
  m_bRev3d = rev3d != 0;
  m_type = TrimTypeFromInt(type);
  m_iso = IsoFromInt(iso);
  ON_Interval domain = proxy_domain;
  bool reversed = false;
  if (rc && HasProxyDomains(file)) {
    unsigned char b[24] = {0};
    rc = file.ReadInterval(domain) && file.ReadChar(8, b);
    // Only the value 1 means reversed; the other 31 bytes are read to stay in step and then
    // ignored.
    reversed = (b[0] == 1);
    if (rc) rc = file.ReadChar(24, b);
  } else if (rc) {
    ON_3dPoint unused;
    rc = file.ReadPoint(unused) && file.ReadPoint(unused);
  }
  if (rc) rc = file.ReadDouble(&m__legacy_2d_tol) && file.ReadDouble(&m__legacy_3d_tol);
  SetProxyCurve(nullptr);
  SetProxyCurveDomain(proxy_domain);
  SetProxyCurveIsReversed(reversed);
  if (domain.IsIncreasing()) SetDomain(domain[0], domain[1]);
  return rc;
}

bool ON_BrepLoop::Write(ON_BinaryArchive& file) const {
  return file.WriteInt(m_loop_index) && file.WriteArray(m_ti) && file.WriteInt(static_cast<int>(m_type)) &&
         file.WriteInt(m_fi);
}

bool ON_BrepLoop::Read(ON_BinaryArchive& file) {
  int type = 0;
  const bool rc = file.ReadInt(&m_loop_index) && file.ReadArray(m_ti) && file.ReadInt(&type) && file.ReadInt(&m_fi);
  m_type = LoopTypeFromInt(type);
  return rc;
}

bool ON_BrepFace::Write(ON_BinaryArchive& file) const {
  return file.WriteInt(m_face_index) && file.WriteArray(m_li) && file.WriteInt(m_si) && file.WriteInt(m_bRev ? 1 : 0) &&
         file.WriteInt(m_face_material_channel);
}

bool ON_BrepFace::Read(ON_BinaryArchive& file) {
  int rev = 0;
  const bool rc = file.ReadInt(&m_face_index) && file.ReadArray(m_li) && file.ReadInt(&m_si) && file.ReadInt(&rev) &&
                  file.ReadInt(&m_face_material_channel);
  m_bRev = rev != 0;
  if (m_face_material_channel < 0) m_face_material_channel = 0;
  return rc;
}

// Component arrays -----------------------------------------------------------------------------

bool ON_BrepVertexArray::Write(ON_BinaryArchive& file) const {
  bool rc = WriteComponents(file, *this, 0);
  return file.EndWrite3dmChunk() && rc;
}

bool ON_BrepVertexArray::Read(ON_BinaryArchive& file) {
  int minor = 0;
  bool rc = ReadComponents(file, *this, kMinVertexBytes, &minor);
  return file.EndRead3dmChunk() && rc;
}

bool ON_BrepEdgeArray::Write(ON_BinaryArchive& file) const {
  bool rc = WriteComponents(file, *this, 0);
  return file.EndWrite3dmChunk() && rc;
}

bool ON_BrepEdgeArray::Read(ON_BinaryArchive& file) {
  int minor = 0;
  bool rc = ReadComponents(file, *this, kMinEdgeBytes, &minor);
  return file.EndRead3dmChunk() && rc;
}

bool ON_BrepTrimArray::Write(ON_BinaryArchive& file) const {
  bool rc = WriteComponents(file, *this, 0);
  return file.EndWrite3dmChunk() && rc;
}

bool ON_BrepTrimArray::Read(ON_BinaryArchive& file) {
  int minor = 0;
  bool rc = ReadComponents(file, *this, kMinTrimBytes, &minor);
  return file.EndRead3dmChunk() && rc;
}

bool ON_BrepLoopArray::Write(ON_BinaryArchive& file) const {
  bool rc = WriteComponents(file, *this, 0);
  return file.EndWrite3dmChunk() && rc;
}

bool ON_BrepLoopArray::Read(ON_BinaryArchive& file) {
  int minor = 0;
  bool rc = ReadComponents(file, *this, kMinLoopBytes, &minor);
  return file.EndRead3dmChunk() && rc;
}

bool ON_BrepFaceArray::Write(ON_BinaryArchive& file) const {
  // 1.1: the faces' UUIDs follow the records.
  bool rc = WriteComponents(file, *this, 1);
  // Written after the last record, not inside each one, so a reader of 1.0 finds the records
  // unchanged and can skip the rest by ending the chunk.
  for (int i = 0; i < Count() && rc; i++) rc = file.WriteUuid(m_a[i].m_face_uuid);
  return file.EndWrite3dmChunk() && rc;
}

bool ON_BrepFaceArray::Read(ON_BinaryArchive& file) {
  int minor = 0;
  bool rc = ReadComponents(file, *this, kMinFaceBytes, &minor);
  // Chunks at 1.0 end with the last record, so asking them for UUIDs would fail the read.
  if (rc && minor >= 1) {
    for (int i = 0; i < Count() && rc; i++) rc = file.ReadUuid(m_a[i].m_face_uuid);
  }
  // Later minor versions (per-face colours) add data the chunk end skips.
  return file.EndRead3dmChunk() && rc;
}

// Brep -------------------------------------------------------------------------------------------

bool ON_Brep::Write(ON_BinaryArchive& file) const {
  const ON_Brep* brep = this;
  std::unique_ptr<ON_Brep> v2;
  // Where this brep does not fit version 2, a copy is converted and written in its place. The
  // original stays as it is, and v2 keeps the copy alive until the writing ends.
  if (file.Archive3dmVersion() <= 2 && !IsValidForV2()) {
    v2.reset(new ON_Brep(*this));
    if (!v2->MakeValidForV2()) return false;
    brep = v2.get();
  }
  bool rc = file.Write3dmChunkVersion(3, 2) && WriteCurveArray(file, brep->m_C2) && WriteCurveArray(file, brep->m_C3) &&
            brep->m_S.Write(file) && brep->m_V.Write(file) && brep->m_E.Write(file) && brep->m_T.Write(file) &&
            brep->m_L.Write(file) && brep->m_F.Write(file);
  ON_BoundingBox box = brep->BoundingBox();
  if (rc) rc = file.WritePoint(box.m_min) && file.WritePoint(box.m_max);
  // 3.1: render meshes, then analysis meshes, one flag byte (and mesh) per face.
  for (int kind = 0; kind < 2 && rc; kind++) {
    const bool save = (kind == 0) ? file.Save3dmRenderMeshes() : file.Save3dmAnalysisMeshes();
    rc = file.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0);
    for (int fi = 0; fi < brep->m_F.Count() && rc; fi++) {
      // With saving off, the chunk and a 0 flag per face are still written, because the reader
      // expects one flag for each face.
      const ON_Mesh* mesh = save ? brep->m_F[fi].Mesh(kind == 0 ? ON::render_mesh : ON::analysis_mesh) : nullptr;
      rc = file.WriteChar(static_cast<char>(mesh ? 1 : 0));
      if (rc && mesh) rc = file.WriteObject(*mesh);
    }
    if (!file.EndWrite3dmChunk()) rc = false;
  }
  // 3.2: the solid flag.
  if (rc) rc = file.WriteInt(m_is_solid);
  return rc;
}

// Starts from an empty brep and returns to one on failure, so a caller does not find half-linked
// parts.
bool ON_Brep::Read(ON_BinaryArchive& file) {
  Destroy();
  int major = 0, minor = 0;
  if (!file.Read3dmChunkVersion(&major, &minor)) return false;
  // Version 3 of the record is what every archive of versions 2 to 4 written since 2002 holds;
  // older trimmed-surface records (major 2) are not read.
  bool rc = (major == 3) && ReadV3(file, minor);
  if (!rc) Destroy();
  return rc;
}

// The arrays come in the order Write put them. Relink has to follow, as edges and trims are read
// with null proxies, and the boxes come after it because they evaluate the trims' curves. Minor
// version 0 ends after the brep's box, 1 adds the meshes, 2 the solid flag.
bool ON_Brep::ReadV3(ON_BinaryArchive& file, int minor_version) {
  bool rc = ReadCurveArray(file, m_C2) && ReadCurveArray(file, m_C3) && m_S.Read(file) &&
            GeometryDimensionsAreSane(m_S) && m_V.Read(file) &&
            m_E.Read(file) && m_T.Read(file) && m_L.Read(file) && m_F.Read(file) && file.ReadPoint(m_bbox.m_min) &&
            file.ReadPoint(m_bbox.m_max);
  if (!rc) return false;
  Relink();
  // Boxes missing from older files.
  for (int ti = 0; ti < m_T.Count(); ti++) SetTrimBoundingBox(m_T[ti], true);
  for (int li = 0; li < m_L.Count(); li++) {
    ON_BrepLoop& loop = m_L[li];
    if (loop.m_pbox.IsValid()) continue;
    for (int lti = 0; lti < loop.m_ti.Count(); lti++) {
      const int ti = loop.m_ti[lti];
      if (ti >= 0 && ti < m_T.Count()) loop.m_pbox.Union(m_T[ti].m_pbox);
    }
  }
  if (minor_version >= 1) rc = ReadFaceMeshes(file, ON::render_mesh) && ReadFaceMeshes(file, ON::analysis_mesh);
  if (rc && minor_version >= 2) {
    rc = file.ReadInt(&m_is_solid);
    // Values outside 0 to 3 are replaced by 0 instead of failing the read.
    if (m_is_solid < 0 || m_is_solid > 3) m_is_solid = 0;
  }
  if (file.ArchiveOpenNURBSVersion() < 20021002) m_is_solid = 0;
  return rc;
}

// Reads one flag per face, in face order, so it relies on m_F being filled already. An object that
// is not a mesh is deleted and its face goes without one, which is not an error; a failed
// ReadObject is.
bool ON_Brep::ReadFaceMeshes(ON_BinaryArchive& file, ON::mesh_type mesh_type) {
  ON__UINT32 tcode = 0;
  ON__INT64 value = 0;
  if (!file.BeginRead3dmBigChunk(&tcode, &value)) return false;
  bool rc = tcode == TCODE_ANONYMOUS_CHUNK;
  for (int fi = 0; fi < m_F.Count() && rc; fi++) {
    char flag = 0;
    rc = file.ReadChar(&flag);
    if (!rc || !flag) continue;
    ON_Object* obj = nullptr;
    rc = file.ReadObject(&obj) == 1;
    ON_Mesh* mesh = ON_Mesh::Cast(obj);
    if (mesh) m_F[fi].SetMesh(mesh_type, mesh);
    else delete obj;
  }
  if (!file.EndRead3dmChunk()) rc = false;
  return rc;
}
