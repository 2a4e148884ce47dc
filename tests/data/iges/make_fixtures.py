#!/usr/bin/env python3
"""Writes the IGES fixtures of the trimmed-surface and B-rep faults found in real files:

  unbounded_plane_caps.igs  trimmed (144) and bounded (143) surfaces on unbounded planes (108 of
                            form 0, or of form 1 without a bounding curve), one plane placed by
                            its own transformation matrix, one with a normal that is not unit
  spline_ranges.igs         B-spline curves and surfaces (126, 128) whose parameter ranges lie
                            inside their knots, and a surface given as pieces (an inner knot
                            repeated degree + 1 times)
  lone_face.igs             a face (510) that no shell uses, and a curve on a surface (142) that
                            no trimmed surface uses
  loose_boundaries.igs      boundaries a writer left loose: a B-spline curve in two pieces a little
                            apart, model-space curves further apart than the face's tolerance allows
                            with a short curve at a corner
  offset_surfaces.igs       trimmed surfaces (144) on offset surfaces (140) of a surface of
                            revolution and of a plane patch
  parameter_curves.igs      curves on surfaces (142): given in parameter space only (by parametric
                            splines, 112, and across the seam of a closed surface), with a
                            model-space curve away from the surface where the parameter curve is
                            preferred, and on a surface of its own that no trimmed surface uses
  uneven_directrix.igs      a tabulated cylinder (122) whose directrix runs at very different
                            speeds piece by piece, trimmed in model space only by a straight line
                            running across the pieces
  spline_surfaces.igs       parametric spline surfaces (114) of bicubic patches and of patches of
                            lower degree, each followed by the same surface as a B-spline surface (128)
  seam_solids.igs           solids (186) on spheres of revolution (120) whose edges have no
                            parameter curves: a whole sphere bounded by its seam meridian, used
                            once each way, and a half sphere from the seam meridian to the one
                            half a turn on

usage: make_fixtures.py [folder]   (default: the folder of this script)
"""
import math
import os
import sys

GLOBAL = ("1H,,1H;,7HFIXTURE,{name},4HWyrT,3H1.0,32,38,6,308,15,7HFIXTURE,1.0,2,2HMM,1,0.1,"
          "13H20240101.1200,0.0001,200.0,6HTester,4HWyrT,11,0;")


def n(x):
    """A real written the short way IGES files do (always with a point)."""
    text = repr(float(x))
    return text[:-2] + "." if text.endswith(".0") else text


class IgesFile:
    def __init__(self):
        self.entities = []  # (type, parameters, form, transformation pointer)

    def add(self, type_number, values, form=0, transformation=0):
        """Adds an entity from its parameter values; returns its directory pointer."""
        text = ",".join(v if isinstance(v, str) else (str(v) if isinstance(v, int) else n(v)) for v in values)
        self.entities.append((type_number, text + ";", form, transformation))
        return 2 * len(self.entities) - 1

    # Entities --------------------------------------------------------------------------------
    def line(self, a, b):
        return self.add(110, [*a, *b])

    def circle(self, centre, radius, z):
        start = (centre[0] + radius, centre[1])
        return self.add(100, [z, *centre, *start, *start])

    def composite(self, curves):
        return self.add(102, [len(curves), *curves])

    def polygon(self, points):
        """A closed composite curve of lines through the points."""
        return self.composite([self.line(points[i], points[(i + 1) % len(points)]) for i in range(len(points))])

    def bspline_curve(self, degree, knots, points, v0, v1, weights=None):
        k = len(points) - 1
        rational = weights is not None
        values = [k, degree, 0, 0, 0 if rational else 1, 0, *knots, *(weights or [1.0] * len(points))]
        for p in points:
            values += list(p)
        return self.add(126, values + [v0, v1, 0., 0., 1.])

    def bspline_surface(self, degrees, knots, net, ranges):
        """net[i][j]: point i along u, j along v; ranges (u0, u1, v0, v1)."""
        k1, k2 = len(net) - 1, len(net[0]) - 1
        values = [k1, k2, degrees[0], degrees[1], 0, 0, 1, 0, 0, *knots[0], *knots[1]]
        values += [1.0] * ((k1 + 1) * (k2 + 1))
        for j in range(k2 + 1):
            for i in range(k1 + 1):
                values += list(net[i][j])
        return self.add(128, values + list(ranges))

    def bilinear_patch(self, x0, x1, y0, y1, u_knots=(0., 0., 1., 1.), u_range=(0., 1.)):
        return self.bspline_surface((1, 1), (u_knots, (0., 0., 1., 1.)),
                                    [[(x0, y0, 0.), (x0, y1, 0.)], [(x1, y0, 0.), (x1, y1, 0.)]],
                                    (*u_range, 0., 1.))

    def curve_on_surface(self, surface, curve3d, pcurve=0, preference=0):
        return self.add(142, [0, surface, pcurve, curve3d, preference])

    def spline_line(self, a, b):
        """A parametric spline (112) of one planar segment, the line from a to b over [0, 1]."""
        coefficients = [a[0], b[0] - a[0], 0., 0., a[1], b[1] - a[1], 0., 0., 0., 0., 0., 0.]
        terminal = [b[0], b[0] - a[0], 0., 0., b[1], b[1] - a[1], 0., 0., 0., 0., 0., 0.]
        return self.add(112, [3, 0, 2, 1, 0., 1., *coefficients, *terminal])

    def trimmed_surface(self, surface, outer, inner=()):
        return self.add(144, [surface, 1, len(inner), outer, *inner])

    # Writing ---------------------------------------------------------------------------------
    def text(self, name):
        def record(columns, section, sequence):
            return "%-72.72s%c%7d\n" % (columns, section, sequence)

        global_text = GLOBAL.format(name="%dH%s" % (len(name), name))
        lines = [record("Fixture of the IGES import's tests (tests/data/iges/make_fixtures.py)", "S", 1)]
        g = 0
        for piece in split(global_text, 72):
            g += 1
            lines.append(record(piece, "G", g))
        parameter_lines, first_line, counts = [], [], []
        for index, (type_number, parameters, _, _) in enumerate(self.entities):
            first_line.append(len(parameter_lines) + 1)
            chunks = split(str(type_number) + "," + parameters, 64)
            counts.append(len(chunks))
            parameter_lines += ["%-64s%8d" % (chunk, 2 * index + 1) for chunk in chunks]
        d = 0
        for index, (type_number, _, form, transformation) in enumerate(self.entities):
            d += 1
            lines.append(record("%8d%8d%8d%8d%8d%8d%8d%8d%08d" % (type_number, first_line[index], 0, 0, 0, 0,
                                                                   transformation, 0, 0), "D", d))
            d += 1
            lines.append(record("%8d%8d%8d%8d%8d%8s%8s%-8.8s%8d" % (type_number, 0, 0, counts[index], form, "", "",
                                                                     "", 0), "D", d))
        for p, line in enumerate(parameter_lines, 1):
            lines.append(record(line, "P", p))
        lines.append(record("S%07dG%07dD%07dP%07d" % (1, g, d, len(parameter_lines)), "T", 1))
        return "".join(lines)


def split(data, width):
    """Cuts a record into pieces of at most width characters, after a delimiter where one is near."""
    pieces, begin = [], 0
    while begin < len(data):
        end = min(len(data), begin + width)
        if end < len(data):
            cut = max(data.rfind(",", begin, end), data.rfind(";", begin, end))
            if cut >= begin and cut + 1 - begin > width // 2:
                end = cut + 1
        pieces.append(data[begin:end])
        begin = end
    return pieces


def unbounded_plane_caps():
    f = IgesFile()
    # A disk of radius 5 with a square hole of side 2 on the plane z = 3: 25 pi - 4.
    plane = f.add(108, [0., 0., 1., 3., 0, 0., 0., 0., 0.], form=0)
    outer = f.curve_on_surface(plane, f.circle((0., 0.), 5., 3.))
    hole = f.polygon([(-1., -1., 3.), (-1., 1., 3.), (1., 1., 3.), (1., -1., 3.)])
    f.trimmed_surface(plane, outer, [f.curve_on_surface(plane, hole)])
    # The plane x = 0 turned by its matrix onto z = 20 (x to z, z to -x, then up 20); on it a disk
    # of radius 4 about (10, 0, 20): 16 pi.
    matrix = f.add(124, [0., 0., -1., 0., 0., 1., 0., 0., 1., 0., 0., 20.])
    turned = f.add(108, [1., 0., 0., 0., 0, 0., 0., 0., 0.], form=0, transformation=matrix)
    f.trimmed_surface(turned, f.curve_on_surface(turned, f.circle((10., 0.), 4., 20.)))
    # A bounded surface (143) on the plane 2 z = -4 of form 1 without bounding curve: a disk of
    # radius 3 about (-10, 0, -2): 9 pi.
    level = f.add(108, [0., 0., 2., -4., 0, 0., 0., 0., 0.], form=1)
    boundary = f.add(141, [0, 0, level, 1, f.circle((-10., 0.), 3., -2.), 1, 0])
    f.add(143, [0, level, 1, boundary])
    return f


def spline_ranges():
    f = IgesFile()
    # The square [0, 10] x [0, 10] whose lower side is the middle half of a cubic running from
    # x = -5 to x = 15 (parameters 0.25 to 0.75 of [0, 1]): 100.
    patch = f.bilinear_patch(-1., 11., -1., 11.)
    cubic = f.bspline_curve(3, [0., 0., 0., 0., 1., 1., 1., 1.],
                            [(-5. + 20. * i / 3., 0., 0.) for i in range(4)], 0.25, 0.75)
    sides = [cubic, f.line((10., 0., 0.), (10., 10., 0.)), f.line((10., 10., 0.), (0., 10., 0.)),
             f.line((0., 10., 0.), (0., 0., 0.))]
    f.trimmed_surface(patch, f.curve_on_surface(patch, f.composite(sides)))
    # A patch whose knots [0, 2] span x from -10 to 10 and whose range u in [1, 2] is the part
    # x in [0, 10]; trimmed along that part's sides with parameter-space curves too: 100.
    half = f.bilinear_patch(-10., 10., 20., 30., u_knots=(0., 0., 2., 2.), u_range=(1., 2.))
    square3d = f.polygon([(0., 20., 0.), (10., 20., 0.), (10., 30., 0.), (0., 30., 0.)])
    square2d = f.polygon([(1., 0., 0.), (2., 0., 0.), (2., 1., 0.), (1., 1., 0.)])
    f.trimmed_surface(half, f.curve_on_surface(half, square3d, square2d))
    # A patch of two pieces side by side (the knot 1 twice in a degree-1 direction, the rows at
    # x = 5 given twice), trimmed to its own outline: 100.
    pieces = f.bspline_surface((1, 1), ((0., 0., 1., 1., 2., 2.), (0., 0., 1., 1.)),
                               [[(x, 40., 0.), (x, 50., 0.)] for x in (0., 5., 5., 10.)], (0., 2., 0., 1.))
    outline = f.polygon([(0., 40., 0.), (10., 40., 0.), (10., 50., 0.), (0., 50., 0.)])
    f.trimmed_surface(pieces, f.curve_on_surface(pieces, outline))
    return f


def lone_face():
    f = IgesFile()
    # A face of a triangle (0, 0), (8, 0), (0, 6) on a plane patch, in no shell: 24.
    patch = f.bilinear_patch(-1., 11., -1., 11.)
    corners = [(0., 0., 0.), (8., 0., 0.), (0., 6., 0.)]
    vertices = f.add(502, [3, *[c for p in corners for c in p]], form=1)
    sides = [f.line(corners[i], corners[(i + 1) % 3]) for i in range(3)]
    edge_values = [3]
    for i, side in enumerate(sides):
        edge_values += [side, vertices, i + 1, vertices, (i + 1) % 3 + 1]
    edges = f.add(504, edge_values, form=1)
    loop_values = [3]
    for i in range(3):
        loop_values += [0, edges, i + 1, 1, 0]
    loop = f.add(508, loop_values, form=1)
    f.add(510, [patch, 1, 1, loop], form=1)
    # A curve on that surface that no trimmed surface uses.
    f.curve_on_surface(patch, f.line((2., 8., 0.), (9., 8., 0.)))
    return f


def loose_boundaries():
    f = IgesFile()
    # The square [0, 10] x [0, 10] on a plane patch whose lower side is a cubic given as two pieces
    # (the knot 1 four times) that a writer left 0.001 apart along the side: 100.
    patch = f.bilinear_patch(-1., 11., -1., 11.)
    pieces = f.bspline_curve(3, [0., 0., 0., 0., 1., 1., 1., 1., 2., 2., 2., 2.],
                             [(5. * i / 3., 0., 0.) for i in range(4)] +
                             [(5.001 + 4.999 * i / 3., 0., 0.) for i in range(4)], 0., 2.)
    sides = [pieces, f.line((10., 0., 0.), (10., 10., 0.)), f.line((10., 10., 0.), (0., 10., 0.)),
             f.line((0., 10., 0.), (0., 0., 0.))]
    f.trimmed_surface(patch, f.curve_on_surface(patch, f.composite(sides)))
    # The square [20, 30] x [0, 10] whose model-space boundary is loose: its corners (20, 0) and
    # (30, 0) 0.1 apart, a curve of 0.05 in the side at x = 30, the side at x = 20 ending in curves
    # of 0.03 and 0.05 (the shortest bounds the tolerance below the gaps); its parameter-space
    # boundary is closed: 100.
    other = f.bilinear_patch(19., 31., -1., 11.)
    corners3d = [((20., 0.), (30., 0.)), ((30., 0.1), (30., 5.)), ((30., 5.), (30., 5.05)), ((30., 5.05), (30., 10.)),
                 ((30., 10.), (20., 10.)), ((20., 10.), (20., 0.08)), ((20., 0.08), (20., 0.05)),
                 ((20., 0.05), (20., 0.))]
    corners2d = [((20., 0.), (30., 0.)), ((30., 0.), (30., 5.)), ((30., 5.), (30., 5.05)), ((30., 5.05), (30., 10.)),
                 ((30., 10.), (20., 10.)), ((20., 10.), (20., 0.08)), ((20., 0.08), (20., 0.05)),
                 ((20., 0.05), (20., 0.))]
    loop3d = f.composite([f.line((*a, 0.), (*b, 0.)) for a, b in corners3d])
    to_uv = lambda p: ((p[0] - 19.) / 12., (p[1] + 1.) / 12., 0.)
    loop2d = f.composite([f.line(to_uv(a), to_uv(b)) for a, b in corners2d])
    f.trimmed_surface(other, f.curve_on_surface(other, loop3d, loop2d))
    return f


def offset_surfaces():
    f = IgesFile()
    # A cylinder of radius 10 about z, 20 long, as a surface of revolution (120) whose normal points
    # in; its offset (140) by 2 is the cylinder of radius 8, trimmed in model space to its half
    # y >= 0: 160 pi.
    axis = f.line((0., 0., 0.), (0., 0., 1.))
    cylinder = f.add(120, [axis, f.line((10., 0., 0.), (10., 0., 20.)), 0., 2. * math.pi])
    inner = f.add(140, [0., 0., -1., 2., cylinder])
    w = math.sqrt(0.5)
    top = f.bspline_curve(2, [0., 0., 0., .5, .5, 1., 1., 1.],
                          [(-8., 0., 20.), (-8., 8., 20.), (0., 8., 20.), (8., 8., 20.), (8., 0., 20.)], 0., 1.,
                          weights=[1., w, 1., w, 1.])
    bottom = f.add(100, [0., 0., 0., 8., 0., -8., 0.])  # counter-clockwise from (8, 0) to (-8, 0)
    half = f.composite([bottom,
                        f.line((-8., 0., 0.), (-8., 0., 20.)), top, f.line((8., 0., 20.), (8., 0., 0.))])
    f.trimmed_surface(inner, f.curve_on_surface(inner, half))
    # A plane patch of the plane z = 0 (normal up) offset by 3 onto z = 3, trimmed to the triangle
    # (0, 0), (8, 0), (0, 6) there: 24.
    patch = f.bilinear_patch(-1., 11., -1., 11.)
    raised = f.add(140, [0., 0., 1., 3., patch])
    triangle = f.polygon([(0., 0., 3.), (8., 0., 3.), (0., 6., 3.)])
    f.trimmed_surface(raised, f.curve_on_surface(raised, triangle))
    return f


def parameter_curves():
    f = IgesFile()
    # The square [2, 8] x [2, 8] given in parameter space only, by parametric splines (112): 36.
    patch = f.bilinear_patch(0., 10., 0., 10.)
    square = [(0.2, 0.2), (0.8, 0.2), (0.8, 0.8), (0.2, 0.8)]
    splines = f.composite([f.spline_line(square[i], square[(i + 1) % 4]) for i in range(4)])
    f.trimmed_surface(patch, f.curve_on_surface(patch, 0, splines))
    # The square [41, 46] x [1, 6] by its parameter-space curve, which the entity prefers; its
    # model-space curve lies 5 above the patch: 25.
    patch = f.bilinear_patch(40., 50., 0., 10.)
    above = f.polygon([(41., 1., 5.), (46., 1., 5.), (46., 6., 5.), (41., 6., 5.)])
    below = f.polygon([(0.1, 0.1, 0.), (0.6, 0.1, 0.), (0.6, 0.6, 0.), (0.1, 0.6, 0.)])
    f.trimmed_surface(patch, f.curve_on_surface(patch, above, below, preference=1))
    # A square tube of side 10 round the line x = 85, y = 5, closed at u = 0 (u in [0, 4], one side
    # each), 10 high (v in [0, 1]); the rectangle u in [-0.5, 0.5], v in [0.2, 0.8] across its seam
    # in parameter space only, over half of the last side and half of the first: 60.
    ring = [(80., 0.), (90., 0.), (90., 10.), (80., 10.), (80., 0.)]
    tube = f.bspline_surface((1, 1), ((0., 0., 1., 2., 3., 4., 4.), (0., 0., 1., 1.)),
                             [[(x, y, 0.), (x, y, 10.)] for x, y in ring], (0., 4., 0., 1.))
    across = [(-0.5, 0.2), (0.5, 0.2), (0.5, 0.8), (-0.5, 0.8)]
    sides = f.composite([f.line((*across[i], 0.), (*across[(i + 1) % 4], 0.)) for i in range(4)])
    f.trimmed_surface(tube, f.curve_on_surface(tube, 0, sides))
    # A curve on a surface of its own that no trimmed surface uses: the surface gives no face.
    patch = f.bilinear_patch(60., 70., 0., 10.)
    f.curve_on_surface(patch, f.line((61., 5., 0.), (69., 5., 0.)), f.line((0.1, 0.5, 0.), (0.9, 0.5, 0.)))
    return f


def uneven_directrix():
    f = IgesFile()
    # The rectangle x in [0, 40], y in [0, 100] as a tabulated cylinder whose directrix runs along y
    # in four pieces of parameter length 1 but 45, 5, 45 and 5 long; trimmed by lines only (no
    # parameter-space curves), one side running straight across the pieces from (20, 0) to
    # (24, 100): a trapezoid of 2200.
    directrix = f.bspline_curve(1, [0., 0., 1., 2., 3., 4., 4.],
                                [(0., y, 0.) for y in (0., 45., 50., 95., 100.)], 0., 4.)
    cylinder = f.add(122, [directrix, 40., 0., 0.])
    outline = f.polygon([(0., 0., 0.), (20., 0., 0.), (24., 100., 0.), (0., 100., 0.)])
    f.trimmed_surface(cylinder, f.curve_on_surface(cylinder, outline))
    return f


def bezier_to_power(b, h):
    """The power coefficients a[p] (of s^p, s in [0, h]) of the Bezier polynomial b[0..d]."""
    d = len(b) - 1
    return [math.comb(d, p) * sum((-1) ** (p - k) * math.comb(p, k) * b[k] for k in range(p + 1)) / h ** p
            for p in range(d + 1)]


def spline_surface_from_bezier(f, degrees, breaks, net):
    """A parametric spline surface (114) of the piecewise Bezier surface whose net joins its patches at
    the break points (net[i][j], i along u; patch (a, b) uses rows a * degree .. (a + 1) * degree).
    Coefficients of powers above the degrees are 0."""
    du, dv = degrees
    m, n = len(breaks[0]) - 1, len(breaks[1]) - 1
    values = [3, 1, m, n, *breaks[0], *breaks[1]]
    for a in range(m):
        h = breaks[0][a + 1] - breaks[0][a]
        for b in range(n):
            g = breaks[1][b + 1] - breaks[1][b]
            for c in range(3):
                # along t for each row of the patch, then along s for each power of t
                rows = [bezier_to_power([net[a * du + k][b * dv + l][c] for l in range(dv + 1)], g)
                        for k in range(du + 1)]
                coefficients = [[0.0] * 4 for _ in range(4)]  # [q][p]
                for q in range(dv + 1):
                    along_s = bezier_to_power([rows[k][q] for k in range(du + 1)], h)
                    for p in range(du + 1):
                        coefficients[q][p] = along_s[p]
                values += [coefficients[q][p] for q in range(4) for p in range(4)]
        values += [0.0] * 48  # the unused patch that closes the row
    values += [0.0] * (48 * (n + 1))  # the unused last row
    return f.add(114, values)


def bezier_knots(degree, breaks):
    """The IGES knots of a spline whose pieces join at the break points with multiplicity degree."""
    return [breaks[0]] + [t for t in breaks for _ in range(degree)] + [breaks[-1]]


def spline_surfaces():
    f = IgesFile()
    # A bicubic surface of 2 x 2 patches over u in [0, 1, 2.5] and v in [0, 2, 3], every coordinate of
    # full degree in both directions (a twisted, curved sheet about 25 x 30).
    breaks = ([0., 1., 2.5], [0., 2., 3.])
    net = [[(10. * i + 0.3 * j * j, 5. * j + 0.2 * i * j, 2. * math.sin(0.7 * i) * math.cos(0.5 * j) + 0.1 * i * j)
            for j in range(7)] for i in range(7)]
    spline_surface_from_bezier(f, (3, 3), breaks, net)
    f.bspline_surface((3, 3), (bezier_knots(3, breaks[0]), bezier_knots(3, breaks[1])), net,
                      (breaks[0][0], breaks[0][-1], breaks[1][0], breaks[1][-1]))
    # Patches of degree 2 in u and 1 in v (2 x 1 patches over u in [0, 1, 3] and v in [0, 2]), beside it.
    breaks = ([0., 1., 3.], [0., 2.])
    net = [[(40. + 6. * i, 10. * j + 0.5 * i * i, 0.8 * i * (4 - i) + 0.3 * j * i) for j in range(2)]
           for i in range(5)]
    spline_surface_from_bezier(f, (2, 1), breaks, net)
    f.bspline_surface((2, 1), (bezier_knots(2, breaks[0]), bezier_knots(1, breaks[1])), net,
                      (breaks[0][0], breaks[0][-1], breaks[1][0], breaks[1][-1]))
    return f


def meridian(f, centre, radius, angle):
    """The half circle from the south to the north pole of a sphere about a vertical axis through
    centre, in the plane at angle round that axis: an arc (100) placed by its matrix (124)."""
    c, s = math.cos(angle), math.sin(angle)
    placement = f.add(124, [c, 0., s, centre[0], s, 0., -c, centre[1], 0., 1., 0., centre[2]])
    return f.add(100, [0., 0., 0., 0., -radius, 0., radius], transformation=placement)


def sphere_solid(f, centre, radius, edge_angles):
    """A solid of one face on a sphere of revolution whose loop runs up the meridian at the first
    angle and down the one at the last angle (the same edge for one angle), with no parameter
    curves; the poles are its vertices."""
    axis = f.line(centre, (centre[0], centre[1], centre[2] + 1.))
    sphere = f.add(120, [axis, meridian(f, centre, radius, 0.), 0., 2. * math.pi])
    poles = [(centre[0], centre[1], centre[2] - radius), (centre[0], centre[1], centre[2] + radius)]
    vertices = f.add(502, [2, *[c for p in poles for c in p]], form=1)
    edge_values = [len(edge_angles)]
    for angle in edge_angles:
        edge_values += [meridian(f, centre, radius, angle), vertices, 1, vertices, 2]
    edges = f.add(504, edge_values, form=1)
    loop = f.add(508, [2, 0, edges, 1, 1, 0, 0, edges, len(edge_angles), 0, 0], form=1)
    face = f.add(510, [sphere, 1, 1, loop], form=1)
    f.add(186, [f.add(514, [1, face, 1], form=1), 1, 0])


def seam_solids():
    f = IgesFile()
    # A whole sphere of radius 4: 64 pi; a half sphere of radius 3: 18 pi.
    sphere_solid(f, (0., 0., 0.), 4., [0.])
    sphere_solid(f, (10., 0., 0.), 3., [0., math.pi])
    return f


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in (("unbounded_plane_caps.igs", unbounded_plane_caps), ("spline_ranges.igs", spline_ranges),
                       ("lone_face.igs", lone_face), ("loose_boundaries.igs", loose_boundaries),
                       ("offset_surfaces.igs", offset_surfaces), ("parameter_curves.igs", parameter_curves),
                       ("uneven_directrix.igs", uneven_directrix), ("spline_surfaces.igs", spline_surfaces),
                       ("seam_solids.igs", seam_solids)):
        with open(os.path.join(folder, name), "w", newline="\n") as out:
            out.write(make().text(name))


if __name__ == "__main__":
    main()
