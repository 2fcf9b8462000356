#!/usr/bin/env python3
"""Peer of bench/linesredraw_timing: matplotlib (Agg) drawing the same lines
as one LineCollection, one pixel wide and anti-aliased, into a picture of
the same size. Prints the milliseconds of the first fig.canvas.draw(), the
median of the repeats after it, and the pixels that are not white.

Run by linesredraw_timing: xy-file counts-file xmin ymin xmax ymax width
height repeats (xy-file: x, y pairs of float64; counts-file: the vertex
count of every line, int32)."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import LineCollection  # noqa: E402


def main():
    xy = np.fromfile(sys.argv[1], dtype=np.float64).reshape(-1, 2)
    counts = np.fromfile(sys.argv[2], dtype=np.int32)
    xmin, ymin, xmax, ymax = map(float, sys.argv[3:7])
    width, height, repeats = map(int, sys.argv[7:10])
    lines = np.split(xy, np.cumsum(counts)[:-1])
    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.set_xlim(xmin, xmax)
    ax.set_ylim(ymin, ymax)
    ax.add_collection(LineCollection(lines, linewidths=72.0 / dpi, colors="black", antialiaseds=True))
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
