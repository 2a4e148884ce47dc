// A drawing written by the 2-D IGES reader as rhino3dm reads it: its layers (name, colour) and
// each object's class, layer name, colour source and colour, with the geometry the reader's tests
// compare: curve ends, closure, arc centres and radii, NURBS degree and control point count,
// polyline points, point locations, mesh counts, annotation texts and points.
// {"error": ...} when rhino3dm cannot read the file.
const fs = require('fs');

const enumValue = (e) => (e && typeof e.value === 'number' ? e.value : e);
const pt = (p) => [p[0], p[1], p[2]];
const rgb = (c) => [c.r, c.g, c.b];

function describe(rhino, g) {
  const d = { class: g.constructor.name };
  if (typeof g.pointAtStart !== 'undefined') {
    d.start = pt(g.pointAtStart);
    d.end = pt(g.pointAtEnd);
    d.closed = g.isClosed;
    const domain = g.domain;
    d.middle = pt(g.pointAt(0.5 * (domain[0] + domain[1])));
  }
  switch (d.class) {
    case 'ArcCurve': {
      // The centre from the curvature vector at the start: p + k / |k|^2.
      const p = g.pointAtStart;
      const k = g.curvatureAt(g.domain[0]);
      const k2 = k[0] * k[0] + k[1] * k[1] + k[2] * k[2];
      d.center = [p[0] + k[0] / k2, p[1] + k[1] / k2, p[2] + k[2] / k2];
      d.radius = g.radius;
      d.angle = g.angleRadians;
      break;
    }
    case 'NurbsCurve':
      d.degree = g.degree;
      d.cvCount = g.points().count;
      d.rational = g.isRational;
      break;
    case 'PolylineCurve': {
      d.points = [];
      for (let i = 0; i < g.pointCount; i++) d.points.push(pt(g.point(i)));
      break;
    }
    case 'Point':
      d.location = pt(g.location);
      break;
    case 'Mesh':
      d.vertices = g.vertices().count;
      d.faces = g.faces().count;
      d.quads = g.faces().quadCount;
      break;
    case 'Brep':
      d.faces = g.faces().count;
      break;
    default:
      break;
  }
  if (g.objectType === rhino.ObjectType.Annotation || d.class === 'Text' || d.class === 'Leader') {
    d.text = g.plainText;
    d.plane = { origin: pt(g.plane.origin), xAxis: pt(g.plane.xAxis) };
  }
  return d;
}

module.exports = async (rhino, [path]) => {
  const doc = rhino.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(path)));
  if (!doc) return { error: 'rhino3dm cannot read the file' };
  const layers = [];
  const table = doc.layers();
  for (let i = 0; i < table.count; i++) layers.push({ name: table.get(i).name, color: rgb(table.get(i).color) });
  const objects = [];
  const list = doc.objects();
  for (let i = 0; i < list.count; i++) {
    const o = list.get(i);
    const a = o.attributes();
    const g = o.geometry();
    const d = g ? describe(rhino, g) : { class: null };
    d.layer = layers[a.layerIndex] ? layers[a.layerIndex].name : null;
    d.colorSource = enumValue(a.colorSource);
    d.color = rgb(a.objectColor);
    d.valid = g ? g.isValid : false;
    objects.push(d);
  }
  return { version: doc.archiveVersion, layers, objects };
};
