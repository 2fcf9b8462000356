#!/usr/bin/env python3
"""Peer of bench/bandpainting_timing: matplotlib (Agg) drawing the circular
arcs of a point file as one PathCollection of arc paths (Path.arc), one
pixel wide and anti-aliased, into a picture of the given size and view.
The point file is read here from the record-line layout alone: an arc is
three vertices whose geometry digits are 3, 3 and then any (start, a point
on the arc, end); x is east, y north. Prints the milliseconds of the first
fig.canvas.draw(), the median of the repeats after it, and the pixels that
are not white.

Run: matplotlib_arcs.py file.pkt xmin ymin xmax ymax width height repeats"""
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
    """(digit, x, y) of every point line of the file."""
    with open(name, encoding="cp1252") as pkt:
        for line in pkt:
            fields = line.split()
            if len(fields) < 5 or fields[0] != "6":
                continue
            code = fields[2]
            digit = code.rsplit(".", 1)[1] if "." in code else "0"
            yield digit, float(fields[4]), float(fields[3])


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


def arc_paths(name):
    points = list(vertices(name))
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
    xmin, ymin, xmax, ymax = map(float, sys.argv[2:6])
    width, height, repeats = map(int, sys.argv[6:9])
    paths = arc_paths(name)
    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.set_xlim(xmin, xmax)
    ax.set_ylim(ymin, ymax)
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
