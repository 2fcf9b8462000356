#!/usr/bin/env python3
"""Peer of bench/bandpainting_timing: matplotlib (Agg) drawing the circular
arcs of a point file as one PathCollection of arc paths (Path.arc), one
pixel wide and anti-aliased, into a picture of the given size, where the
map placed them. The point file is read here from the record-line layout
alone: an arc is three vertices whose geometry digits are 3, 3 and then any
(start, a point on the arc, end). Prints the milliseconds of the first
fig.canvas.draw(), the median of the repeats after it, and the pixels that
are not white.

The placing comes from the map: its plane values (x0, y0) of the first
point of the file (the file's two values, in either order, either one
negated as the project's axis order has it),
the pixel (col0, row0) of that point, and the pixels per unit of x and of
y (dcol/dx, drow/dx, dcol/dy, drow/dy).

Run: matplotlib_arcs.py file.pkt width height repeats x0 y0 col0 row0
     dcol/dx drow/dx dcol/dy drow/dy"""
import math
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import PathCollection  # noqa: E402
from matplotlib.path import Path  # noqa: E402


def vertices(name):
    """(digit, first value, second value) of every point line of the file."""
    with open(name, encoding="cp1252") as pkt:
        for line in pkt:
            fields = line.split()
            if len(fields) < 5 or fields[0] != "6":
                continue
            code = fields[2]
            digit = code.rsplit(".", 1)[1] if "." in code else "0"
            yield digit, float(fields[3]), float(fields[4])


def circle(p1, p2, p3):
    """Centre and radius of the circle through three points, or None."""
    (ax, ay), (bx, by), (cx, cy) = p1, p2, p3
    d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    if abs(d) < 1e-12:
        return None
    a2, b2, c2 = ax * ax + ay * ay, bx * bx + by * by, cx * cx + cy * cy
    ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d
    uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d
    return ux, uy, math.hypot(ax - ux, ay - uy)


def arc_paths(name, placing):
    """The arcs as paths in pixels (rows downwards)."""
    x0, y0, col0, row0, cx, rx, cy, ry = placing
    points = list(vertices(name))
    if not points:
        return []
    # The map's x and y are the file's two values, in either order, either
    # of them negated (as the project's axis order has it): the one way that
    # gives the first point.
    first = points[0][1:]
    ways = [(i, sx, sy) for i in (0, 1) for sx in (1.0, -1.0) for sy in (1.0, -1.0)
            if abs(sx * first[i] - x0) < 1e-3 and abs(sy * first[1 - i] - y0) < 1e-3]
    if not ways:
        sys.exit(f"the first point {first} is not the map's {x0} {y0}")
    i, sx, sy = ways[0]

    def pixel(a, b):
        v = (a, b)
        x, y = sx * v[i], sy * v[1 - i]
        return col0 + cx * (x - x0) + cy * (y - y0), row0 + rx * (x - x0) + ry * (y - y0)
    points = [(d, *pixel(a, b)) for d, a, b in points]
    paths = []
    i = 0
    while i + 2 < len(points):
        if points[i][0] == "3" and points[i + 1][0] == "3":
            p1, p2, p3 = (points[k][1:] for k in range(i, i + 3))
            found = circle(p1, p2, p3)
            if found:
                ux, uy, r = found
                a1 = math.degrees(math.atan2(p1[1] - uy, p1[0] - ux))
                a2 = math.degrees(math.atan2(p2[1] - uy, p2[0] - ux))
                a3 = math.degrees(math.atan2(p3[1] - uy, p3[0] - ux))
                # Angles are taken in pixels with rows downwards, as drawn.
                # Counter-clockwise from a1 to a3 when a2 lies between them
                # that way, else from a3 to a1.
                ccw = (a2 - a1) % 360.0 < (a3 - a1) % 360.0
                t1, t2 = (a1, a3) if ccw else (a3, a1)
                if t2 <= t1:
                    t2 += 360.0
                unit = Path.arc(t1, t2)
                paths.append(Path(unit.vertices * r + (ux, uy), unit.codes))
            i += 3
        else:
            i += 1
    return paths


def main():
    name = sys.argv[1]
    width, height, repeats = map(int, sys.argv[2:5])
    paths = arc_paths(name, tuple(map(float, sys.argv[5:13])))
    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.set_xlim(0, width)
    ax.set_ylim(height, 0)
    ax.add_collection(PathCollection(paths, facecolors="none", edgecolors="black", linewidths=72.0 / dpi,
                                     antialiaseds=True))
    times = []
    for _ in range(repeats + 1):
        start = time.perf_counter()
        fig.canvas.draw()
        times.append((time.perf_counter() - start) * 1000.0)
    rgba = np.asarray(fig.canvas.buffer_rgba())
    drawn = int(np.count_nonzero(np.any(rgba[:, :, :3] != 255, axis=2)))
    print(f"{times[0]:.3f} {statistics.median(times[1:]):.3f} {drawn}")


if __name__ == "__main__":
    main()
