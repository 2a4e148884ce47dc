#!/usr/bin/env python3
"""Writes rev_near_apex.igs: half of a cone of revolution whose generatrix stops 0.03 short of the
axis (a nearly collapsed end, as CAD systems write cones whose apex was rounded off), trimmed by a
boundary given in model space only (no parameter-space curves):
  - the half circle of radius 5 at z = 0 from angle 0 to angle pi (a rational B-spline, 126),
  - a straight line from its end (-5, 0, 0) to the generatrix's end near the apex (110),
  - the generatrix back down to (5, 0, 0), which runs along the surface's seam (110).
The line to the apex does not lie on the surface near its end (the apex is 0.03 off the axis),
as in files of other systems. Open CASCADE gives one face of area 87.8 (half the cone).
Usage: make_rev_near_apex.py > rev_near_apex.igs"""
import math


def fmt(x):
    s = repr(float(x))
    return s[:-2] + '.' if s.endswith('.0') else s


class Writer:
    def __init__(self):
        self.d, self.p = [], []

    def add(self, etype, params, form=0, status='00000000'):
        """Adds an entity; params is a list of parameter strings; returns its directory pointer."""
        de = 2 * len(self.d) + 1
        text = ','.join([str(etype)] + params) + ';'
        lines, line = [], ''
        for item in text.replace(';', ',;').split(','):
            piece = item if item == ';' else item + ','
            if item == ';':
                line = line[:-1] + ';' if line else ';'
                continue
            if len(line) + len(piece) > 64:
                lines.append(line)
                line = ''
            line += piece
        lines.append(line)
        start = len(self.p) + 1
        for l in lines:
            self.p.append('%-64s%8d' % (l, de))
        self.d.append((etype, start, len(lines), form, status))
        return de

    def text(self):
        out = ['%-72sS%7d' % ('Near-apex half cone of revolution trimmed in model space.', 1)]
        name = 'rev_near_apex.igs'
        items = ['1H,', '1H;', '7Hwyrtest', '%dH%s' % (len(name), name), '7Hwyrtest', '7Hwyrtest', '32', '38', '6',
                 '308', '15', '7Hwyrtest', '1.', '2', '2HMM', '1', '0.01', '15H20240101.000000', '0.001', '100.',
                 '7Hwyrtest', '7Hwyrtest', '11', '0', '15H20240101.000000']
        glines, line = [], ''
        for k, item in enumerate(items):  # lines break after a delimiter, never inside a string
            piece = item + (';' if k + 1 == len(items) else ',')
            if len(line) + len(piece) > 72:
                glines.append(line)
                line = ''
            line += piece
        glines.append(line)
        out += ['%-72sG%7d' % (l, i + 1) for i, l in enumerate(glines)]
        for i, (etype, start, count, form, status) in enumerate(self.d):
            de = 2 * i + 1
            out.append('%8d%8d%8d%8d%8d%8d%8d%8d%8sD%7d' % (etype, start, 0, 0, 0, 0, 0, 0, status, de))
            out.append('%8d%8d%8d%8d%8d%8s%8s%8s%8dD%7d' % (etype, 0, 0, count, form, '', '', '', 0, de + 1))
        for i, l in enumerate(self.p):
            out.append('%sP%7d' % (l, i + 1))
        out.append('S%7dG%7dD%7dP%7d%40sT%7d' % (1, len(glines), 2 * len(self.d), len(self.p), '', 1))
        return '\n'.join(out) + '\n'


w = Writer()
apex = (0.026, 0.015, 10.0)  # 0.03 off the axis, off the plane of the boundary lines too
axis = w.add(110, [fmt(v) for v in (0, 0, 0, 0, 0, 1)], status='00010000')
generatrix = w.add(110, [fmt(v) for v in (5, 0, 0) + apex], status='00010000')
surface = w.add(120, [str(axis), str(generatrix), fmt(0.0), fmt(2 * math.pi)], status='00010000')
# Half circle from angle 0 to pi: rational quadratic with two 90-degree spans.
r = 5.0
s = math.sqrt(0.5)
knots = [0, 0, 0, 1, 1, 2, 2, 2]
cps = [(r, 0, 0), (r, r, 0), (0, r, 0), (-r, r, 0), (-r, 0, 0)]
weights = [1, s, 1, s, 1]
arc = w.add(126, ['4', '2', '1', '0', '0', '0'] + [fmt(k) for k in knots] + [fmt(x) for x in weights] +
            [fmt(c) for p in cps for c in p] + [fmt(0), fmt(2), fmt(0), fmt(0), fmt(1)], status='00010000')
line = w.add(110, [fmt(v) for v in (-r, 0, 0) + apex], status='00010000')
back = w.add(110, [fmt(v) for v in apex + (r, 0, 0)], status='00010000')
boundary = w.add(102, ['3', str(arc), str(line), str(back)], status='00010000')
cos = w.add(142, ['0', str(surface), '0', str(boundary), '2'], status='00010500')
w.add(144, [str(surface), '1', '0', str(cos)])
print(w.text(), end='')
