#!/usr/bin/env python3
"""Writes the IGES fixtures of faces on closed surfaces bounded in model space only (no
parameter-space curves), on surfaces of revolution (120) about the z axis:

  seam_crossings.igs  faces whose boundaries run round the surface or across its seam: a band of a
                      cylinder between two circles, a window across the cylinder's seam, the band
                      round such a window, a band of a sphere round a hole across its seam, and a
                      band of a torus. Open CASCADE makes the same faces.
  pole_caps.igs       faces bounded by one circle round a surface with a collapsed side: a cone up
                      to its apex, a sphere's caps on either side of the circle (the one its
                      boundary has on its left), and a cap round a hole across the seam on the
                      side the boundary has on its right (the hole decides). Their areas are known
                      in closed form; Open CASCADE makes faces of no area of them.
  torus_seams.igs     faces of a torus of revolution between two circles round its axis, one of them
                      on the seam of the torus's profile: a quarter of the torus and the three
                      quarters round it (the circles' senses decide), the half between the outer
                      and the inner equator, and a window across the profile's seam. Open CASCADE
                      makes the same faces.

usage: make_closed_surfaces.py [folder]   (default: the folder of this script)
"""
import math
import os
import sys

from make_fixtures import IgesFile


def arc(f, radius, z, a0=0.0, a1=2.0 * math.pi):
    """An arc (100) of the circle of that radius about the z axis at height z, counter-clockwise."""
    start = (radius * math.cos(a0), radius * math.sin(a0))
    end = start if abs(a1 - a0 - 2.0 * math.pi) < 1e-12 else (radius * math.cos(a1), radius * math.sin(a1))
    return f.add(100, [z, 0., 0., *start, *end])


def boundary(f, surface, curves):
    """A boundary (141) of model-space curves, each given with its sense (1 as it runs, 2 reversed)."""
    values = [0, 0, surface, len(curves)]
    for curve, sense in curves:
        values += [curve, sense, 0]
    return f.add(141, values)


def bounded(f, surface, boundaries):
    return f.add(143, [0, surface, len(boundaries), *[boundary(f, surface, b) for b in boundaries]])


def revolution(f, generatrix):
    return f.add(120, [f.line((0., 0., 0.), (0., 0., 1.)), generatrix, 0., 2. * math.pi])


def in_xz_plane(f):
    """The matrix (124) turning the xy plane into the xz plane (y to z)."""
    return f.add(124, [1., 0., 0., 0., 0., 0., -1., 0., 0., 1., 0., 0.])


def sphere(f, radius):
    """A sphere of revolution: the half circle from the south pole to the north pole."""
    return revolution(f, f.add(100, [0., 0., 0., 0., -radius, 0., radius], transformation=in_xz_plane(f)))


def window(f, radius, a0, a1, z0, z1):
    """The boundary of the part of a cylinder between angles a0 and a1 and heights z0 and z1."""
    point = lambda a, z: (radius * math.cos(a), radius * math.sin(a), z)
    return [(arc(f, radius, z0, a0, a1), 1), (f.line(point(a1, z0), point(a1, z1)), 1),
            (arc(f, radius, z1, a0, a1), 2), (f.line(point(a0, z1), point(a0, z0)), 1)]


def hole_across_the_seam(f, radius, x):
    """The circle where the plane at x cuts the sphere about the origin: round the seam's meridian."""
    to_x = f.add(124, [0., 0., 1., x, 0., 1., 0., 0., -1., 0., 0., 0.])
    r = math.sqrt(radius * radius - x * x)
    return f.add(100, [0., 0., 0., r, 0., r, 0.], transformation=to_x)


def seam_crossings():
    f = IgesFile()
    # A cylinder of radius 10, 20 high: the band between heights 5 and 15, 200 pi.
    cylinder = revolution(f, f.line((10., 0., 0.), (10., 0., 20.)))
    bounded(f, cylinder, [[(arc(f, 10., 5.), 1)], [(arc(f, 10., 15.), 2)]])
    # The window between angles -0.5 and 0.5 and heights 8 and 12 across the seam at angle 0: 40.
    bounded(f, cylinder, [window(f, 10., -0.5, 0.5, 8., 12.)])
    # The band round that window: 200 pi - 40.
    bounded(f, cylinder, [[(arc(f, 10., 5.), 1)], [(arc(f, 10., 15.), 2)], window(f, 10., -0.5, 0.5, 8., 12.)])
    # A sphere of radius 10 between heights -6 and 6 round the cap x >= 8.5 (which the seam runs
    # across): 2 pi 10 12 - 2 pi 10 1.5 = 210 pi.
    ball = sphere(f, 10.)
    bounded(f, ball, [[(arc(f, 8., -6.), 1)], [(arc(f, 8., 6.), 2)], [(hole_across_the_seam(f, 10., 8.5), 1)]])
    # A torus (tube of radius 5 round the circle of radius 20) between the circles of radius 24 at
    # heights -3 and 3: the part inside them, 4 pi^2 100 - 10 pi (20 2 asin(0.6) + 5 1.2).
    torus = revolution(f, f.add(100, [0., 20., 0., 25., 0., 25., 0.], transformation=in_xz_plane(f)))
    bounded(f, torus, [[(arc(f, 24., -3.), 1)], [(arc(f, 24., 3.), 2)]])
    return f


def about_z(f, a):
    """The matrix (124) turning the xy plane into the plane through the z axis at angle a."""
    c, n = math.cos(a), math.sin(a)
    return f.add(124, [c, 0., n, 0., n, 0., -c, 0., 0., 1., 0., 0.])


def torus(f):
    """A torus about the z axis: a tube of radius 5 round the circle of radius 20, its profile's
    seam on the outer equator (radius 25, height 0)."""
    return revolution(f, f.add(100, [0., 20., 0., 25., 0., 25., 0.], transformation=in_xz_plane(f)))


def torus_seams():
    f = IgesFile()
    # Between the outer equator and the top circle (radius 20, height 5): the quarter on the
    # outside, 2 pi 5 (20 pi / 2 + 5) = 100 pi^2 + 50 pi; the circles run the other way round:
    # the rest of the torus, 300 pi^2 - 50 pi.
    for sense in (1, 2):
        bounded(f, torus(f), [[(arc(f, 25., 0.), 3 - sense)], [(arc(f, 20., 5.), sense)]])
    # Between the outer and the inner equator: the upper half, 2 pi 5 20 pi = 200 pi^2.
    bounded(f, torus(f), [[(arc(f, 25., 0.), 2)], [(arc(f, 15., 0.), 1)]])
    # Between the circles of radius 24 at heights 3 and -3, running so that the outside of the tube
    # is on their left: 10 pi (20 2 asin(0.6) + 5 1.2).
    bounded(f, torus(f), [[(arc(f, 24., -3.), 2)], [(arc(f, 24., 3.), 1)]])
    # The window over angles -0.5 to 0.5 between those circles, across both seams:
    # 5 (20 2 asin(0.6) + 5 1.2).
    t = torus(f)
    a0, a1, s = -0.5, 0.5, math.asin(0.6)
    meridian = lambda a, sense: (f.add(100, [0., 20., 0., 20. + 5. * math.cos(-s), 5. * math.sin(-s),
                                             20. + 5. * math.cos(s), 5. * math.sin(s)],
                                       transformation=about_z(f, a)), sense)
    bounded(f, t, [[(arc(f, 24., -3., a0, a1), 1), meridian(a1, 1), (arc(f, 24., 3., a0, a1), 2), meridian(a0, 2)]])
    return f


def pole_caps():
    f = IgesFile()
    # A cone from the circle of radius 5 at height 0 up to its apex at height 10, bounded by the
    # circle of radius 3 at height 4: the cone above it, pi 3 sqrt(45) = 63.22.
    cone = revolution(f, f.line((5., 0., 0.), (0., 0., 10.)))
    bounded(f, cone, [[(arc(f, 3., 4.), 1)]])
    # A sphere of radius 10 bounded by the circle at height 6, counter-clockwise seen from above:
    # its left about the sphere's normal (u x v, along the profile and then round the axis: inward)
    # is the part below, 2 pi 10 16 = 320 pi; clockwise: the cap above, 2 pi 10 4 = 80 pi.
    for sense in (1, 2):
        bounded(f, sphere(f, 10.), [[(arc(f, 8., 6.), sense)]])
    # Bounded by the circle at height -6 counter-clockwise (the cap below on its left) with the
    # hole x >= 8.5 above it: the part above round the hole, 2 pi 10 16 - 2 pi 10 1.5 = 290 pi.
    ball = sphere(f, 10.)
    bounded(f, ball, [[(arc(f, 8., -6.), 1)], [(hole_across_the_seam(f, 10., 8.5), 1)]])
    return f


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in (("seam_crossings.igs", seam_crossings), ("pole_caps.igs", pole_caps),
                       ("torus_seams.igs", torus_seams)):
        with open(os.path.join(folder, name), "w", newline="\n") as out:
            out.write(make().text(name))


if __name__ == "__main__":
    main()
