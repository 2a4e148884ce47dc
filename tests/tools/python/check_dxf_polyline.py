#!/usr/bin/python3
"""Reads the polylines of a DXF file with ezdxf and measures how far they are from NURBS curves.

usage: check_dxf_polyline.py <file.dxf> [<curves.txt>]

Prints one line per POLYLINE entity (polyface meshes left out):
  polyline <2d|3d> <closed 0/1> <n> x y z ...   (vertices in world coordinates: a 2-D polyline's
                                                 vertices stand at its elevation)
With curves (the i-th curve for the i-th polyline), it then prints for each pair:
  deviation <i> <vertex> <curve>
where <vertex> is the largest distance from a vertex to the curve and <curve> the largest distance
from a point of the curve to the polyline. ezdxf's own B-spline evaluates the curves. The curves
file holds, per curve, "order <k> count <n>", then n lines "x y z w" (weights 1 for a non-rational
curve), then the n + k knots of the full knot vector.
"""
import sys

import ezdxf
import numpy as np
from ezdxf.math import BSpline

SPAN_SAMPLES = 2000


def read_curves(path):
    with open(path) as f:
        words = f.read().split()
    curves = []
    at = 0
    while at < len(words):
        order, count = int(words[at + 1]), int(words[at + 3])
        at += 4
        values = [float(w) for w in words[at:at + 5 * count + order]]
        at += 5 * count + order
        rows = [values[4 * i:4 * i + 4] for i in range(count)]
        knots = values[4 * count:]
        weights = [r[3] for r in rows]
        rational = any(w != 1.0 for w in weights)
        curves.append(BSpline([r[:3] for r in rows], order, knots, weights if rational else None))
    return curves


def sample_parameters(spline):
    """SPAN_SAMPLES parameters on each span, its ends included, so that kinks are samples too."""
    knots = spline.knots()
    spans = sorted(set(knots[spline.order - 1:spline.count + 1]))
    return np.unique(np.concatenate([np.linspace(a, b, SPAN_SAMPLES) for a, b in zip(spans, spans[1:])]))


def distances_to_segments(points, vertices):
    """Distance from each point to the nearest segment of the polyline through vertices."""
    a, b = vertices[:-1], vertices[1:]
    ab = b - a
    length2 = np.einsum("ij,ij->i", ab, ab)
    length2[length2 == 0.0] = 1.0
    best = np.full(len(points), np.inf)
    chunk = max(1, 1000000 // len(a))  # points per step, so that a step holds about a million pairs
    for start in range(0, len(points), chunk):
        p = points[start:start + chunk, None, :]
        s = np.clip(np.einsum("pij,ij->pi", p - a[None], ab) / length2, 0.0, 1.0)
        nearest = a[None] + s[..., None] * ab[None]
        best[start:start + chunk] = np.sqrt(((p - nearest) ** 2).sum(axis=2)).min(axis=1)
    return best


def main(argv):
    try:
        doc = ezdxf.readfile(argv[1])
    except Exception as error:  # noqa: BLE001 - any failure to read is the answer
        print("unreadable:", error)
        return 1
    polylines = []
    for e in doc.modelspace():
        if e.dxftype() != "POLYLINE" or e.is_poly_face_mesh:
            continue
        three_d = e.is_3d_polyline
        elevation = e.dxf.elevation.z
        points = [(v.dxf.location.x, v.dxf.location.y, v.dxf.location.z if three_d else elevation)
                  for v in e.vertices]
        print("polyline", "3d" if three_d else "2d", int(e.is_closed), len(points),
              " ".join(repr(float(c)) for p in points for c in p))
        polylines.append((points, e.is_closed))
    curves = read_curves(argv[2]) if len(argv) > 2 else []
    for i, (spline, (vertices, closed)) in enumerate(zip(curves, polylines)):
        vertices = np.array(vertices + ([vertices[0]] if closed else []))
        curve = np.array([tuple(p) for p in spline.points(sample_parameters(spline))])
        vertex_gap = distances_to_segments(vertices, curve).max()
        curve_gap = distances_to_segments(curve, vertices).max()
        print("deviation", i, repr(float(vertex_gap)), repr(float(curve_gap)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
