#!/usr/bin/env python3
"""Peer of bench/pointredraw_timing: matplotlib (Agg) drawing the same points
as an unfilled square marker of the same pixel size into a picture of the same
size. Prints the median milliseconds of fig.canvas.draw().

Run by pointredraw_timing: points-file xmin ymin xmax ymax width height
marker-side repeats (the points file: x, y pairs of float64)."""
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def main():
    path = sys.argv[1]
    xmin, ymin, xmax, ymax = map(float, sys.argv[2:6])
    width, height, side, repeats = map(int, sys.argv[6:10])
    xy = np.fromfile(path, dtype=np.float64).reshape(-1, 2)
    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    ax.set_xlim(xmin, xmax)
    ax.set_ylim(ymin, ymax)
    # Marker size in points: side pixels at this dpi.
    ax.plot(xy[:, 0], xy[:, 1], linestyle="none", marker="s", markersize=side * 72.0 / dpi,
            markerfacecolor="none", markeredgecolor="green", markeredgewidth=72.0 / dpi, antialiased=False)
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        fig.canvas.draw()
        times.append((time.perf_counter() - start) * 1000.0)
    print(f"{statistics.median(times):.3f}")


if __name__ == "__main__":
    main()
