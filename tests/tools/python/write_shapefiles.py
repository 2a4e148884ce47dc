"""Writes the shapefiles that the shapefile reader's tests read, with pyshp (an independent writer).

usage: write_shapefiles.py <folder>
Each file holds the shapes listed below; the tests expect exactly these coordinates.
"""
import os
import sys

import shapefile


def write(folder, name, shape_type, add_shapes):
    w = shapefile.Writer(os.path.join(folder, name), shapeType=shape_type)
    w.field("id", "N")
    add_shapes(w)
    w.close()


def roads(w):
    # three polylines of one part each
    w.line([[[0, 0], [10, 0]]])
    w.record(1)
    w.line([[[1, 1], [2, 2], [3, 1]]])
    w.record(2)
    w.line([[[-5.5, 4.25], [6.125, -7]]])
    w.record(3)


def lake(w):
    # an outer ring (clockwise) and one hole (counter-clockwise)
    w.poly([[[0, 0], [0, 10], [10, 10], [10, 0], [0, 0]], [[2, 2], [4, 2], [4, 4], [2, 4], [2, 2]]])
    w.record(1)


def wells(w):
    w.multipoint([[1, 2], [3, 4], [5, 6], [7, 8], [9, 10]])
    w.record(1)


def survey(w):
    w.pointz(1.5, 2.5, 3.5)
    w.record(1)
    w.pointz(-1, -2, -3)
    w.record(2)


def tracks(w):
    # a polyline Z, a null shape, then a polyline Z of two parts
    w.linez([[[0, 0, 1], [1, 0, 2]]])
    w.record(1)
    w.null()
    w.record(2)
    w.linez([[[5, 5, 5], [6, 6, 6]], [[7, 7, 7], [8, 8, 8], [9, 9, 9]]])
    w.record(3)


def measured(w):
    # a polyline M: no z, measures not read
    w.linem([[[0, 0, 100], [3, 4, 200]]])
    w.record(1)


def building(w):
    # a multipatch of one triangle strip
    w.multipatch([[[0, 0, 0], [1, 0, 0], [0, 1, 1], [1, 1, 1]]], partTypes=[shapefile.TRIANGLE_STRIP])
    w.record(1)


def roof(w):
    # a multipatch of a triangle strip of five points, a triangle fan of five points and a ring
    w.multipatch([[[0, 0, 0], [1, 0, 0], [0, 1, 1], [1, 1, 1], [0, 2, 2]],
                  [[5, 5, 0], [6, 5, 0], [6, 6, 0], [5, 6, 0], [4, 5.5, 0]],
                  [[10, 0, 0], [11, 0, 0], [11, 1, 0], [10, 1, 3], [10, 0, 0]]],
                 partTypes=[shapefile.TRIANGLE_STRIP, shapefile.TRIANGLE_FAN, shapefile.RING])
    w.record(1)


def main():
    folder = sys.argv[1]
    write(folder, "roads", shapefile.POLYLINE, roads)
    write(folder, "lake", shapefile.POLYGON, lake)
    write(folder, "wells", shapefile.MULTIPOINT, wells)
    write(folder, "survey", shapefile.POINTZ, survey)
    write(folder, "tracks", shapefile.POLYLINEZ, tracks)
    write(folder, "measured", shapefile.POLYLINEM, measured)
    write(folder, "building", shapefile.MULTIPATCH, building)
    write(folder, "roof", shapefile.MULTIPATCH, roof)


main()
