#!/usr/bin/env python3
"""The peer of bench/selectpolygon_timing: shapely's prepared contains of the
points of a point file in its area (the file of
bench/independent_select_area.py, read here from the record-line layout).

The area is the object whose code is the code of the file's first point
line: its vertices in file order, a ring ending at geometry digit 6 and the
area at 8, the first ring its shell and the others its holes (shapely's
Polygon, which closes each ring itself). The points are the lone points
(geometry digit 0). Timed, the file already read and the polygon and the
point coordinates built:
  loop        shapely.prepared.prep(polygon) and its contains(Point(x, y))
              for each point in turn, as a python program asks it
  vectorized  shapely.vectorized.contains(polygon, xs, ys): the same
              prepared predicate over numpy arrays, without python between
              the points
The one named, once, as the first work of this process after the reading.

Run: shapely_contains.py file.pkt loop|vectorized
Prints "MS COUNT": the milliseconds and the count of points inside."""
import sys
import time

import numpy
from shapely.geometry import Point, Polygon
from shapely.prepared import prep
import shapely.vectorized


def read(name):
    area_code = None
    rings, ring, xs, ys = [], [], [], []
    with open(name, encoding="cp1252") as pkt:
        for text in pkt:
            fields = text.split()
            if len(fields) < 5 or fields[0] != "6":
                continue
            code, digit = fields[2].rsplit(".", 1)
            north, east = float(fields[3]), float(fields[4])
            if area_code is None:
                area_code = code
            if code == area_code and digit in "168" and rings is not None:
                ring.append((east, north))
                if digit in "68":
                    rings.append(ring)
                    ring = []
                if digit == "8":
                    area, rings = rings, None
            elif digit == "0":
                xs.append(east)
                ys.append(north)
    return Polygon(area[0], area[1:]), numpy.array(xs), numpy.array(ys)


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("loop", "vectorized"):
        sys.exit(__doc__)
    polygon, xs, ys = read(sys.argv[1])
    start = time.perf_counter()
    if sys.argv[2] == "loop":
        prepared = prep(polygon)
        inside = sum(1 for x, y in zip(xs.tolist(), ys.tolist()) if prepared.contains(Point(x, y)))
    else:
        inside = int(numpy.count_nonzero(shapely.vectorized.contains(polygon, xs, ys)))
    print("%.3f %d" % ((time.perf_counter() - start) * 1000, inside))


if __name__ == "__main__":
    main()
