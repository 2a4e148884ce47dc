#!/usr/bin/env python3
"""Writes the IGES drawings of this folder: small hand-made drawings for the 2-D IGES reader's tests.

Each drawing below is a list of entities (type, parameters, and directory fields); this script only lays
them out in 80-column records (Start, Global, Directory, Parameter and Terminate sections). Run it again
after changing a drawing: python3 make_fixtures.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

DEPENDENT = "00010000"


def entity(type_, parameters, form=0, level=0, color=0, status="00000000", matrix=0):
    return dict(type=type_, parameters=parameters, form=form, level=level, color=color, status=status,
                matrix=matrix)


def parameter_lines(record, width=64):
    lines = []
    while len(record) > width:
        cut = max(record.rfind(",", 0, width), record.rfind(";", 0, width))
        cut = width if cut < 0 else cut + 1
        lines.append(record[:cut])
        record = record[cut:]
    lines.append(record)
    return lines


def layout(title, entities):
    start = [title]
    name = title.split()[0] + ".igs"
    glob = parameter_lines(
        "1H,,1H;,7HWYRTEST,%dH%s,7HWYRTEST,3H1.0,32,38,6,308,15,7HWYRTEST,1.,2,2HMM,1,1.,"
        "15H20250101.120000,1.E-06,1000.,6HTESTER,7HWYRTEST,11,0,15H20250101.120000;" % (len(name), name), 72)
    directory, parameter = [], []
    for i, e in enumerate(entities):
        de = 2 * i + 1
        lines = parameter_lines("%d,%s;" % (e["type"], e["parameters"]))
        first = len(parameter) + 1
        for data in lines:
            parameter.append("%-64s %7d" % (data, de))
        directory.append("%8d%8d%8d%8d%8d%8d%8d%8d%8s" % (e["type"], first, 0, 0, e["level"], 0, e["matrix"], 0,
                                                            e["status"]))
        directory.append("%8d%8d%8d%8d%8d%16s%8s%8d" % (e["type"], 0, e["color"], len(lines), e["form"], "", "",
                                                          0))
    out = []
    for letter, lines in (("S", start), ("G", glob), ("D", directory), ("P", parameter)):
        for n, line in enumerate(lines, 1):
            out.append("%-72s%s%7d" % (line, letter, n))
    out.append("%-72s%s%7d" % ("S%7dG%7dD%7dP%7d" % (len(start), len(glob), len(directory), len(parameter)), "T", 1))
    return "\n".join(out) + "\n"


def pointer(index):
    """Directory pointer of the entity at this position of a drawing's list."""
    return 2 * index + 1


# Lines, arcs and points on three levels in several colours; a frame of lines, a full circle, a
# quarter arc, points, and a line whose numbers use double-precision exponents.
lines_arcs = [
    entity(110, "0.,0.,0.,200.,0.,0.", level=1, color=1),
    entity(110, "200.,0.,0.,200.,100.,0.", level=1, color=1),
    entity(110, "200.,100.,0.,0.,100.,0.", level=1, color=1),
    entity(110, "0.,100.,0.,0.,0.,0.", level=1, color=1),
    entity(100, "0.,50.,50.,70.,50.,70.,50.", level=2, color=2),
    entity(100, "0.,150.,50.,170.,50.,150.,70.", level=2, color=3),
    entity(116, "50.,50.,0.,0", level=3, color=4),
    entity(116, "150.,50.,0.,0", level=3, color=4),
    entity(110, "1.0D1,2.5D1,0.0D0,1.9D2,2.5D1,0.0D0", level=1, color=5),
]

# Conics and splines: an ellipse arc, a parabola, a parametric spline of one segment, a rational
# B-spline quarter circle and a polyline of copious data at z 5.
conics_splines = [
    entity(104, "0.01,0.,0.04,0.,0.,-1.,0.,10.,0.,0.,5.", form=1, level=10, color=2),
    entity(104, "0.,0.,1.,-8.,0.,0.,0.,2.,-4.,2.,4.", form=3, level=10, color=3),
    entity(112, "3,1,3,1,0.,1.,0.,10.,0.,0.,0.,0.,5.,0.,0.,0.,0.,0.,10.,10.,0.,0.,5.,5.,0.,0.,0.,0.,0.,0.",
           level=11, color=4),
    entity(126, "2,2,1,0,0,0,0.,0.,0.,1.,1.,1.,1.,0.70710678118654757,1.,20.,0.,0.,20.,20.,0.,0.,20.,0.,"
                "0.,1.", level=11, color=6),
    entity(106, "1,4,5.,0.,0.,10.,0.,10.,10.,0.,10.", form=11, level=12, color=7),
]

# A composite curve (a line and an arc drawn only through it), a general note of two strings, a
# leader, and a linear dimension with its note, two leaders and two witness lines.
notes = [
    entity(110, "0.,0.,0.,40.,0.,0.", status=DEPENDENT, level=20),                     # 0
    entity(100, "0.,40.,10.,40.,0.,50.,10.", status=DEPENDENT, level=20),               # 1
    entity(102, "2,%d,%d" % (pointer(0), pointer(1)), level=20, color=1),               # 2
    entity(212, "2,8,24.,3.5,1,0.,0.,0,0,0.,30.,0.,8HR5, TYP.,4,8.,3.5,1,0.,0.,0,0,0.,25.,0.,4H45$C",
           level=21, color=1),                                                          # 3
    entity(214, "2,2.,1.,0.,50.,10.,60.,20.,70.,20.", form=1, level=21, color=2),                # 4
    entity(212, "1,5,10.,2.5,1,0.,0.,0,0,95.,-12.,0.,5H100.0", status=DEPENDENT, level=22),  # 5
    entity(214, "1,2.,1.,0.,80.,-10.,93.,-10.", form=1, status=DEPENDENT, level=22),            # 6
    entity(214, "1,2.,1.,0.,120.,-10.,107.,-10.", form=1, status=DEPENDENT, level=22),          # 7
    entity(106, "1,3,0.,80.,0.,80.,-2.,80.,-12.", form=40, status=DEPENDENT, level=22),  # 8
    entity(106, "1,3,0.,120.,0.,120.,-2.,120.,-12.", form=40, status=DEPENDENT, level=22),  # 9
    entity(216, "%d,%d,%d,%d,%d" % (pointer(5), pointer(6), pointer(7), pointer(8), pointer(9)), level=22,
           color=3),                                                                    # 10
]

# Subfigures and transformation matrices: a line turned by a matrix, a subfigure of a square and a
# circle placed once (scaled), as a 2 x 2 rectangular array and as a circular array of three.
subfigures = [
    entity(124, "0.,-1.,0.,100.,1.,0.,0.,0.,0.,0.,1.,0."),                               # 0
    entity(110, "0.,0.,0.,10.,0.,0.", matrix=pointer(0), level=30, color=2),              # 1
    entity(110, "0.,0.,0.,4.,0.,0.", status=DEPENDENT, level=31),                         # 2
    entity(110, "4.,0.,0.,4.,4.,0.", status=DEPENDENT, level=31),                         # 3
    entity(100, "0.,2.,2.,3.,2.,3.,2.", status=DEPENDENT, level=31, color=2),              # 4
    entity(308, "0,4HPART,3,%d,%d,%d" % (pointer(2), pointer(3), pointer(4)), status="00000200"),  # 5
    entity(408, "%d,50.,0.,0.,2." % pointer(5), level=32),                                 # 6
    entity(412, "%d,1.,0.,50.,0.,2,2,10.,10.,0.,0,0" % pointer(5), level=32),              # 7
    entity(414, "%d,3,150.,50.,0.,20.,0.,2.0943951023931953,0,0" % pointer(5), level=32),  # 8
]

# Surfaces: a bicubic B-spline patch (written as a mesh), a ruled surface between a line and an arc,
# a tabulated cylinder, and a trimmed surface whose outer boundary is a curve on the surface.
patch_points = []
for j in range(4):
    for i in range(4):
        patch_points.append("%d.,%d.,%d." % (10 * i, 10 * j, (i % 3 != 0) * (j % 3 != 0) * 5))
patch = ("3,3,3,3,0,0,1,0,0,0.,0.,0.,0.,1.,1.,1.,1.,0.,0.,0.,0.,1.,1.,1.,1.," + ",".join(["1."] * 16) + "," +
         ",".join(patch_points) + ",0.,1.,0.,1.")
surfaces = [
    entity(128, patch, level=40, color=4),                                                # 0
    entity(110, "50.,0.,0.,80.,0.,0.", status=DEPENDENT, level=41),                       # 1
    entity(100, "10.,65.,0.,80.,0.,50.,0.", status=DEPENDENT, level=41),                   # 2
    entity(118, "%d,%d,0,0" % (pointer(1), pointer(2)), level=41, color=2),                # 3
    entity(110, "100.,0.,0.,120.,0.,0.", status=DEPENDENT, level=42),                      # 4
    entity(122, "%d,100.,0.,25." % pointer(4), level=42, color=3),                          # 5
    entity(110, "0.,0.,0.,30.,0.,0.", status=DEPENDENT, level=43),                          # 6
    entity(110, "30.,0.,0.,30.,30.,5.", status=DEPENDENT, level=43),                        # 7
    entity(110, "30.,30.,5.,0.,0.,0.", status=DEPENDENT, level=43),                         # 8
    entity(102, "3,%d,%d,%d" % (pointer(6), pointer(7), pointer(8)), status=DEPENDENT, level=43),  # 9
    entity(142, "1,%d,0,%d,2" % (pointer(0), pointer(9)), status=DEPENDENT, level=43),      # 10
    entity(144, "%d,1,0,%d" % (pointer(0), pointer(10)), level=43, color=6),                # 11
]

DRAWINGS = {
    "lines_arcs.igs": ("lines_arcs drawing: frame, circle, arc, points", lines_arcs),
    "conics_splines.igs": ("conics_splines drawing: ellipse, parabola, splines", conics_splines),
    "notes_dimensions.igs": ("notes_dimensions drawing: composite curve, notes, leader, dimension", notes),
    "subfigures.igs": ("subfigures drawing: matrix, singular and array instances", subfigures),
    "surfaces.igs": ("surfaces drawing: B-spline patch, ruled, tabulated, trimmed", surfaces),
}

if __name__ == "__main__":
    for name, (title, entities) in DRAWINGS.items():
        with open(os.path.join(HERE, name), "w", newline="\n") as f:
            f.write(layout(title, entities))
