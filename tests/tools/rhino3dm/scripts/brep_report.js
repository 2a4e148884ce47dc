// Builds breps with rhino3dm from descriptions in a JSON file and reports their counts:
// {"breps": [{"type": "surface", "surface": <lib/geometry.js surface>}
//          | {"type": "mesh", "vertices": [[x, y, z], ...], "faces": [[a, b, c(, d)], ...], "trimmed": bool}
//          | {"type": "trimmedPlane", "origin": [x, y, z], "normal": [x, y, z], "curve": <NURBS curve>}]}
const fs = require('fs');
const geometry = require('./lib/geometry');
const { report } = require('./lib/brep_report');

function build(rhino, d) {
  if (d.type === 'surface') return rhino.Brep.createFromSurface(geometry.surface(rhino, d.surface));
  if (d.type === 'mesh') {
    const m = new rhino.Mesh();
    d.vertices.forEach((v) => m.vertices().add(v[0], v[1], v[2]));
    d.faces.forEach((f) => (f.length === 3 ? m.faces().addTriFace(f[0], f[1], f[2]) : m.faces().addQuadFace(f[0], f[1], f[2], f[3])));
    return rhino.Brep.createFromMesh(m, d.trimmed);
  }
  if (d.type === 'trimmedPlane') {
    const plane = rhino.Plane.worldXY();
    plane.origin = d.origin;
    const curve = geometry.nurbsCurve(rhino, d.curve);
    return rhino.Brep.createTrimmedPlane(plane, curve);
  }
  return null;
}

module.exports = async (rhino, [path]) => {
  const input = JSON.parse(fs.readFileSync(path, 'utf8'));
  return input.breps.map((d) => report(build(rhino, d)));
};
