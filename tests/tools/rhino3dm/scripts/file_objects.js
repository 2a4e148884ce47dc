// The objects of a 3DM file as rhino3dm reads them: class, validity, and for breps their counts
// (lib/brep_report.js), for surfaces their domains and the point at the middle of the domain.
const fs = require('fs');
const { report } = require('./lib/brep_report');

module.exports = async (rhino, [path]) => {
  const doc = rhino.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(path)));
  if (!doc) return { error: 'unreadable' };
  const out = [];
  const objects = doc.objects();
  for (let i = 0; i < objects.count; i++) {
    const g = objects.get(i).geometry();
    const o = { class: g ? g.constructor.name : null, valid: g ? g.isValid : false };
    if (g && g.objectType === rhino.ObjectType.Brep) o.brep = report(g, rhino);
    if (g && g.objectType === rhino.ObjectType.Surface) {
      const u = g.domain(0), v = g.domain(1);
      o.domain = [u, v];
      o.mid = g.pointAt(0.5 * (u[0] + u[1]), 0.5 * (v[0] + v[1]));
    }
    out.push(o);
  }
  return out;
};
