// Evaluates surfaces described in a JSON file (lib/geometry.js formats) with rhino3dm:
// {"surfaces": [{<surface>, "params": [[s, t], ...], "closest": [{"p": [x, y, z], "uv": [s, t]}, ...]}]}
// For each surface: validity, points and normals at the parameters, the side properties, and for
// each closest-point answer the surface point and normal there plus the smallest distance found on
// a dense parameter grid (an independent bound for the answer).
const fs = require('fs');
const geometry = require('./lib/geometry');

function gridDistance(s, p, n) {
  const du = s.domain(0), dv = s.domain(1);
  let best = Infinity;
  for (let i = 0; i <= n; i++) {
    for (let j = 0; j <= n; j++) {
      const q = s.pointAt(du[0] + (du[1] - du[0]) * i / n, dv[0] + (dv[1] - dv[0]) * j / n);
      const d = Math.hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]);
      if (d < best) best = d;
    }
  }
  return best;
}

module.exports = async (rhino, [path]) => {
  const input = JSON.parse(fs.readFileSync(path, 'utf8'));
  return input.surfaces.map((d) => {
    const s = geometry.surface(rhino, d);
    if (!s) return { error: 'not built' };
    return {
      valid: s.isValid,
      domain: [s.domain(0), s.domain(1)],
      points: (d.params || []).map(([u, v]) => s.pointAt(u, v)),
      normals: (d.params || []).map(([u, v]) => s.normalAt(u, v)),
      singular: [0, 1, 2, 3].map((side) => s.isSingular(side)),
      closed: [0, 1].map((dir) => s.isClosed(dir)),
      periodic: [0, 1].map((dir) => s.isPeriodic(dir)),
      closest: (d.closest || []).map((c) => ({
        point: s.pointAt(c.uv[0], c.uv[1]),
        normal: s.normalAt(c.uv[0], c.uv[1]),
        grid: gridDistance(s, c.p, 400),
      })),
    };
  });
};
