// Builds rhino3dm geometry from the JSON descriptions the kernel tests write.
//   NURBS curve:   {"dim", "rat", "order", "count", "knots": [...], "cvs": [[x, y, z, w], ...]} (homogeneous)
//   NURBS surface: {"dim", "rat", "order": [o0, o1], "count": [c0, c1], "knots": [[...], [...]],
//                   "cvs": [[x, y, z, w], ...]} (index i * count[1] + j, homogeneous)
//   revolution:    {"type": "rev", "curve": <NURBS curve>, "axis": [[x, y, z], [x, y, z]], "angle": [a0, a1],
//                   "t": [t0, t1] (the angle direction's domain)}
function nurbsCurve(rhino, d) {
  const c = new rhino.NurbsCurve(d.dim, d.rat, d.order, d.count);
  d.knots.forEach((k, i) => c.knots().set(i, k));
  d.cvs.forEach((p, i) => c.points().set(i, d.dim === 2 ? [p[0], p[1], 0, p[3]] : p));
  return c;
}

function nurbsSurface(rhino, d) {
  const s = rhino.NurbsSurface.create(d.dim, d.rat, d.order[0], d.order[1], d.count[0], d.count[1]);
  d.knots[0].forEach((k, i) => s.knotsU().set(i, k));
  d.knots[1].forEach((k, i) => s.knotsV().set(i, k));
  for (let i = 0; i < d.count[0]; i++)
    for (let j = 0; j < d.count[1]; j++) s.points().set(i, j, d.cvs[i * d.count[1] + j]);
  return s;
}

function surface(rhino, d) {
  if (d.type === 'rev') {
    const line = new rhino.Line(d.axis[0], d.axis[1]);
    const rev = rhino.RevSurface.create(nurbsCurve(rhino, d.curve), line, d.angle[0], d.angle[1]);
    if (rev && d.t) rev.setDomain(0, d.t);
    return rev;
  }
  return nurbsSurface(rhino, d);
}

module.exports = { nurbsCurve, nurbsSurface, surface };
