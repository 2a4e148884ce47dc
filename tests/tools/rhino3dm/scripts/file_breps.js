// The breps of a 3DM file as rhino3dm reads them: per brep object its counts (trims and loops
// included) and validity; {"error": ...} when the file cannot be read.
const fs = require('fs');
const { report } = require('./lib/brep_report');

module.exports = async (rhino, [path]) => {
  const doc = rhino.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(path)));
  if (!doc) return { error: 'unreadable' };
  const breps = [];
  const objects = doc.objects();
  for (let i = 0; i < objects.count; i++) {
    const g = objects.get(i).geometry();
    if (g && g.objectType === rhino.ObjectType.Brep) breps.push(report(g, rhino));
  }
  return { objects: objects.count, breps };
};
