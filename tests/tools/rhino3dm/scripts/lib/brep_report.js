// Counts of a rhino3dm brep, trims and loops included: rhino3dm lists faces, edges and vertices
// only, so the component arrays are counted in the brep's own 3DM record (its encoded form).
function recordCounts(brep) {
  const e = brep.encode();
  const b = Buffer.from(e.data, 'base64');
  const big = e.archive3dm >= 50;  // 8-byte chunk lengths from version 50 on
  let pos = 0;
  const chunk = () => {
    const typecode = b.readUInt32LE(pos);
    pos += 4;
    const length = big ? Number(b.readBigInt64LE(pos)) : b.readInt32LE(pos);
    pos += big ? 8 : 4;
    return { typecode, length, start: pos };
  };
  chunk();                              // class
  let c = chunk();                      // class UUID
  pos = c.start + c.length;
  chunk();                              // class data
  pos += 1;                             // record version
  const names = ['c2', 'c3', 'surfaces', 'V', 'E', 'T', 'L', 'F'];
  const counts = {};
  for (const name of names) {
    c = chunk();
    counts[name] = b.readInt32LE(pos + 1);  // after the array's version byte
    pos = c.start + c.length;
  }
  return counts;
}

function report(brep, rhino) {
  if (!brep) return { error: 'no brep' };
  const r = recordCounts(brep);
  r.valid = brep.isValid;
  r.faces = brep.faces().count;
  r.edges = brep.edges().count;
  r.vertices = brep.vertices().count;
  if (rhino) {
    let meshes = 0;
    for (let i = 0; i < r.faces; i++) if (brep.faces().get(i).getMesh(rhino.MeshType.Render)) meshes++;
    r.renderMeshes = meshes;  // faces carrying a render mesh
  }
  return r;
}

module.exports = { report, recordCounts };
