// 3DM record of ON_Mesh (version 3.4 in every archive version).
//
// Counts, texture and surface domains, boxes of the vertices, normals and texture coordinates, a
// closed flag, optional mesh parameters and curvature statistics (never written), the faces with
// indices of 1, 2 or 4 bytes depending on the vertex count, then the vertices, normals, texture
// coordinates, curvatures and colours as compressed buffers, the packed texture rotation, the
// surface parameters (compressed) and the texture mapping tag.
#include <algorithm>
#include <cstring>
#include <vector>

#include "opennurbs_archive.h"
#include "opennurbs_mesh.h"

namespace {

// The texture mapping tag readers expect after the surface parameters: an anonymous chunk 1.1
// with mapping id, CRC, transformation and mapping type.
struct MappingTag {
  ON_UUID mapping_id = ON_nil_uuid;
  unsigned int mapping_crc = 0;
  ON_Xform mesh_xform = ON_Xform::IdentityTransformation;
  int mapping_type = 0;

  bool Write(ON_BinaryArchive& a) const {
    if (!a.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 1, 1)) return false;
    bool rc = a.WriteUuid(mapping_id) && a.WriteInt(mapping_crc) && a.WriteXform(mesh_xform) && a.WriteInt(mapping_type);
    if (!a.EndWrite3dmChunk()) rc = false;
    return rc;
  }
  bool Read(ON_BinaryArchive& a) {
    int major = 0, minor = 0;
    if (!a.BeginRead3dmChunk(TCODE_ANONYMOUS_CHUNK, &major, &minor)) return false;
    bool rc = major == 1 && a.ReadUuid(mapping_id) && a.ReadInt(&mapping_crc) && a.ReadXform(mesh_xform);
    if (rc && minor >= 1) rc = a.ReadInt(&mapping_type);
    if (!a.EndRead3dmChunk()) rc = false;
    return rc;
  }
};

// Box of count points of dim floats, as min and max corners; the empty box (1 > -1) for none.
void FloatBox(int count, int dim, const float* p, float box[2][3]) {
  for (int k = 0; k < 3; k++) {
    box[0][k] = k < dim ? 1.0f : 0.0f;
    box[1][k] = k < dim ? -1.0f : 0.0f;
  }
  if (count <= 0 || !p) return;
  for (int k = 0; k < dim; k++) box[0][k] = box[1][k] = p[k];
  for (int i = 1; i < count; i++) {
    const float* q = p + static_cast<size_t>(i) * dim;
    for (int k = 0; k < dim; k++) {
      box[0][k] = std::min(box[0][k], q[k]);
      box[1][k] = std::max(box[1][k], q[k]);
    }
  }
}

// Indices of small meshes take 1 or 2 bytes; they are narrowed in pieces.
constexpr size_t kIndexPiece = 1 << 16;

template <class Narrow>
bool WriteNarrowIndices(ON_BinaryArchive& a, size_t n, const int* vi) {
  std::vector<Narrow> narrow(std::min(kIndexPiece, n));
  for (size_t done = 0; done < n;) {
    const size_t m = std::min(kIndexPiece, n - done);
    for (size_t i = 0; i < m; i++) narrow[i] = static_cast<Narrow>(vi[done + i]);
    if (!a.WriteByte(m * sizeof(Narrow), narrow.data())) return false;
    done += m;
  }
  return true;
}

template <class Narrow>
bool ReadNarrowIndices(ON_BinaryArchive& a, size_t n, int* vi) {
  std::vector<Narrow> narrow(std::min(kIndexPiece, n));
  for (size_t done = 0; done < n;) {
    const size_t m = std::min(kIndexPiece, n - done);
    if (!a.ReadByte(m * sizeof(Narrow), narrow.data())) return false;
    for (size_t i = 0; i < m; i++) vi[done + i] = narrow[i];
    done += m;
  }
  return true;
}

bool WriteFaceArray(ON_BinaryArchive& a, int vcount, const ON_SimpleArray<ON_MeshFace>& faces) {
  const int fcount = faces.Count();
  const int index_size = vcount < 256 ? 1 : (vcount < 65536 ? 2 : 4);
  if (!a.WriteInt(index_size)) return false;
  if (fcount == 0) return true;
  const int* vi = faces[0].vi;
  const size_t n = static_cast<size_t>(fcount) * 4;
  if (index_size == 4) return a.WriteInt(n, vi);
  if (index_size == 2) return WriteNarrowIndices<unsigned short>(a, n, vi);
  return WriteNarrowIndices<unsigned char>(a, n, vi);
}

bool ReadFaceArray(ON_BinaryArchive& a, int fcount, ON_SimpleArray<ON_MeshFace>& faces) {
  int index_size = 0;
  if (!a.ReadInt(&index_size)) return false;
  if (index_size != 1 && index_size != 2 && index_size != 4) return false;
  if (fcount == 0) return true;
  const size_t n = static_cast<size_t>(fcount) * 4;
  if (!a.CheckCount(n, static_cast<ON__UINT64>(index_size))) return false;
  ON_MeshFace* f = faces.SetCountForOverwrite(fcount);
  if (!f) return false;
  int* vi = f[0].vi;
  bool rc = false;
  if (index_size == 4)
    rc = a.ReadInt(n, vi);
  else if (index_size == 2)
    rc = ReadNarrowIndices<unsigned short>(a, n, vi);
  else
    rc = ReadNarrowIndices<unsigned char>(a, n, vi);
  if (!rc) faces.SetCount(0);
  return rc;
}

// One compressed per-vertex array: written when it has one entry per vertex, else empty.
template <class T>
bool WriteVertexArray(ON_BinaryArchive& a, int vcount, const ON_SimpleArray<T>& values) {
  const bool bFull = values.Count() == vcount && vcount > 0;
  return a.WriteCompressedBuffer(bFull ? static_cast<size_t>(vcount) * sizeof(T) : 0, values.Array());
}

// Reads a compressed per-vertex array; its size must be zero or vcount entries.
template <class T>
bool ReadVertexArray(ON_BinaryArchive& a, int vcount, ON_SimpleArray<T>& values) {
  size_t sz = 0;
  if (!a.ReadCompressedBufferSize(&sz)) return false;
  if (sz == 0) return true;
  if (sz != static_cast<size_t>(vcount) * sizeof(T)) {
    a.ReportError("A mesh array has the wrong size.");
    return false;
  }
  T* p = values.SetCountForOverwrite(vcount);
  if (!p) return false;
  if (!a.ReadCompressedBuffer(sz, p)) {
    values.SetCount(0);
    return false;
  }
  return true;
}

// Uncompressed per-vertex arrays of version 1 meshes: a count and the values.
template <class T>
bool ReadPlainVertexArray(ON_BinaryArchive& a, ON_SimpleArray<T>& values) {
  int count = 0;
  if (!a.ReadInt(&count) || count < 0 || !a.CheckCount(static_cast<ON__UINT64>(count), sizeof(T))) return false;
  T* p = values.SetCountForOverwrite(count);
  if (count > 0 && (!p || !a.ReadByte(static_cast<size_t>(count) * sizeof(T), p))) {
    values.SetCount(0);
    return false;
  }
  return true;
}

// Surface parameters of old meshes follow from their texture coordinates and domains.
void SetSurfaceParametersFromTextureCoordinates(ON_Mesh& mesh) {
  const int vcount = mesh.m_V.Count();
  mesh.m_S.SetCapacity(static_cast<size_t>(vcount));
  mesh.m_S.SetCount(0);
  for (int i = 0; i < vcount; i++) {
    const double x = mesh.m_T[i].x, y = mesh.m_T[i].y;
    double s, t;
    if (mesh.m_packed_tex_rotate) {
      s = mesh.m_packed_tex_domain[1].NormalizedParameterAt(y);
      t = 1.0 - mesh.m_packed_tex_domain[0].NormalizedParameterAt(x);
    } else {
      s = mesh.m_packed_tex_domain[0].NormalizedParameterAt(x);
      t = mesh.m_packed_tex_domain[1].NormalizedParameterAt(y);
    }
    mesh.m_S.Append(ON_2dPoint(mesh.m_srf_domain[0].ParameterAt(s), mesh.m_srf_domain[1].ParameterAt(t)));
  }
}

}  // namespace

bool ON_Mesh::Write(ON_BinaryArchive& a) const {
  const int vcount = m_V.Count();
  const int fcount = m_F.Count();
  float vbox[2][3], nbox[2][3], tbox[2][3];
  FloatBox(vcount, 3, vcount > 0 ? &m_V[0].x : nullptr, vbox);
  FloatBox(m_N.Count() == vcount ? vcount : 0, 3, m_N.Count() > 0 ? &m_N[0].x : nullptr, nbox);
  FloatBox(m_T.Count() == vcount ? vcount : 0, 2, m_T.Count() > 0 ? &m_T[0].x : nullptr, tbox);
  const float tbox2[4] = {tbox[0][0], tbox[0][1], tbox[1][0], tbox[1][1]};
  const unsigned char none[5] = {0, 0, 0, 0, 0};  // no mesh parameters, no curvature statistics
  bool rc = a.Write3dmChunkVersion(3, 4) && a.WriteInt(vcount) && a.WriteInt(fcount) &&
            a.WriteInterval(m_packed_tex_domain[0]) && a.WriteInterval(m_packed_tex_domain[1]) &&
            a.WriteInterval(m_srf_domain[0]) && a.WriteInterval(m_srf_domain[1]) && a.WriteDouble(2, m_srf_scale) &&
            a.WriteFloat(6, &vbox[0][0]) && a.WriteFloat(6, &nbox[0][0]) && a.WriteFloat(4, tbox2) &&
            a.WriteInt(-1) /* closed: not known */ && a.WriteChar(5, none);
  if (rc) rc = WriteFaceArray(a, vcount, m_F);
  if (rc)
    rc = WriteVertexArray(a, vcount, m_V) && WriteVertexArray(a, vcount, m_N) && WriteVertexArray(a, vcount, m_T) &&
         WriteVertexArray(a, vcount, m_K) && WriteVertexArray(a, vcount, m_C);
  if (rc) rc = a.WriteInt(m_packed_tex_rotate ? 1 : 0) && a.WriteUuid(ON_nil_uuid);
  if (rc && vcount > 0) rc = WriteVertexArray(a, vcount, m_S);
  if (rc) rc = MappingTag().Write(a);
  return rc;
}

bool ON_Mesh::Read(ON_BinaryArchive& a) {
  Destroy();
  int major = 0, minor = 0;
  if (!a.Read3dmChunkVersion(&major, &minor) || (major != 1 && major != 3)) return false;
  int vcount = 0, fcount = 0, closed = 0;
  float boxes[16];
  bool rc = a.ReadInt(&vcount) && a.ReadInt(&fcount) && vcount >= 0 && fcount >= 0 &&
            a.ReadInterval(m_packed_tex_domain[0]) && a.ReadInterval(m_packed_tex_domain[1]) &&
            a.ReadInterval(m_srf_domain[0]) && a.ReadInterval(m_srf_domain[1]) && a.ReadDouble(2, m_srf_scale) &&
            a.ReadFloat(16, boxes) && a.ReadInt(&closed);
  // Mesh parameters and curvature statistics are skipped; they are rebuilt on demand.
  for (int i = 0; i < 5 && rc; i++) {
    unsigned char present = 0;
    rc = a.ReadChar(&present);
    if (rc && present) rc = a.SkipChunk();
  }
  if (rc) rc = ReadFaceArray(a, fcount, m_F);
  if (rc && major == 1) {
    rc = ReadPlainVertexArray(a, m_V) && ReadPlainVertexArray(a, m_N) && ReadPlainVertexArray(a, m_T) &&
         ReadPlainVertexArray(a, m_K) && ReadPlainVertexArray(a, m_C);
  } else if (rc && vcount > 0) {
    rc = ReadVertexArray(a, vcount, m_V) && ReadVertexArray(a, vcount, m_N) && ReadVertexArray(a, vcount, m_T) &&
         ReadVertexArray(a, vcount, m_K) && ReadVertexArray(a, vcount, m_C);
  }
  if (rc && minor >= 2) {
    int rotate = 0;
    rc = a.ReadInt(&rotate);
    m_packed_tex_rotate = (rotate != 0);
  }
  MappingTag tag;
  if (rc && major == 3 && minor >= 3) {
    rc = a.ReadUuid(tag.mapping_id);
    if (rc && vcount > 0) rc = ReadVertexArray(a, vcount, m_S);
    if (rc && minor >= 4 && a.ArchiveOpenNURBSVersion() >= 200606010) rc = tag.Read(a);
  }
  if (rc && m_S.Count() == 0 && m_V.Count() > 0 && m_T.Count() == m_V.Count() && m_srf_domain[0].IsIncreasing() &&
      m_srf_domain[1].IsIncreasing() && m_packed_tex_domain[0].IsInterval() && m_packed_tex_domain[1].IsInterval() &&
      tag.mapping_crc == 0 && ON_UuidIsNil(tag.mapping_id))
    SetSurfaceParametersFromTextureCoordinates(*this);
  if (!rc) Destroy();
  return rc;
}
