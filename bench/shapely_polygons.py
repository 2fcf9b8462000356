#!/usr/bin/env python3
"""The shapely peer of bench/polygonops_timing: reads two polygons (the
layout of bench/independent_polygons.py), then runs the operations named on
its standard input one line at a time, so that the benchmark alternates its
own runs with these in one run, and answers each with the milliseconds of
the operation alone (not the start of python, the import or the reading).

Commands (one a line):
  union | intersection | difference | xor   the first with the second
  mitre QUADSEGS DISTANCE | round QUADSEGS DISTANCE   the first buffered
  save FILE   writes the last result's rings (the same layout: each polygon
              its outer ring and holes) for the comparison of the results
  quit

Run (Debian's python3 with python3-shapely): shapely_polygons.py file
It prints "ready" when the polygons are read."""
import struct
import sys
import time

import numpy as np
from shapely.geometry import Polygon


def read(path):
    data = open(path, "rb").read()
    at = 0

    def take_int():
        nonlocal at
        value = struct.unpack_from("<i", data, at)[0]
        at += 4
        return value

    polygons = []
    for _ in range(take_int()):
        rings = []
        for _ in range(take_int()):
            n = take_int()
            rings.append(np.frombuffer(data, dtype="<f8", count=2 * n, offset=at).reshape(n, 2))
            at += 16 * n
        polygons.append(Polygon(rings[0], rings[1:]))
    return polygons


def polygons_of(geometry):
    if geometry.is_empty:
        return []
    if geometry.geom_type == "Polygon":
        return [geometry]
    if hasattr(geometry, "geoms"):
        return [p for g in geometry.geoms for p in polygons_of(g)]
    return []


def save(geometry, path):
    polygons = polygons_of(geometry)
    with open(path, "wb") as out:
        out.write(struct.pack("<i", len(polygons)))
        for polygon in polygons:
            rings = [polygon.exterior] + list(polygon.interiors)
            out.write(struct.pack("<i", len(rings)))
            for ring in rings:
                xy = np.asarray(ring.coords, dtype="<f8")[:-1, :2]
                out.write(struct.pack("<i", len(xy)))
                out.write(np.ascontiguousarray(xy).tobytes())


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    first, second = read(sys.argv[1])[:2]
    print("ready", flush=True)
    result = None
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command = words[0]
        if command == "quit":
            break
        if command == "save":
            save(result, words[1])
            print("saved", flush=True)
            continue
        start = time.perf_counter()
        if command == "union":
            result = first.union(second)
        elif command == "intersection":
            result = first.intersection(second)
        elif command == "difference":
            result = first.difference(second)
        elif command == "xor":
            result = first.symmetric_difference(second)
        elif command in ("mitre", "round"):
            result = first.buffer(float(words[2]), resolution=int(words[1]),
                                  join_style=2 if command == "mitre" else 1, mitre_limit=2.0)
        else:
            print("unknown", flush=True)
            continue
        print("%.3f" % ((time.perf_counter() - start) * 1000.0), flush=True)


if __name__ == "__main__":
    main()
