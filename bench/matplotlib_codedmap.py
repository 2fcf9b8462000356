#!/usr/bin/env python3
"""Peer of the code-table redraw of bench/redraw_timing: matplotlib (Agg)
drawing the same map into a picture of the same size: every line and area
outline as a LineCollection per pen (its colour, its width in pixels and
its dash pattern, anti-aliased), the area fills as a PolyCollection, the
markers of the points as unfilled squares of the same pixel size, and the
texts at their pixel height. Prints the milliseconds of the first
fig.canvas.draw(), the median of the repeats after it, and the pixels that
are not white.

The dash patterns are those of the line painter in pixels (render's
ezlinerows.cpp shapes the pen's share along the line with sines): a dash
of 11.2 on and 1.3 off; dots of pi on and pi off; dash-dot of 3 pi, pi
off, a dot of pi, pi off; dash-dot-dot of 4 pi, 2 off, a dot of pi, pi
off, a dot of pi, pi - 2 off.

Run by redraw_timing: folder repeats (the folder holds the files that
bench/benchcodedmap.h writes)."""
import math
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import LineCollection, PolyCollection  # noqa: E402

PI = math.pi
DASHES = {
    1: [11.23, 1.34],
    2: [PI, PI],
    3: [3 * PI, PI, PI, PI],
    4: [4 * PI, 2.0, PI, PI, PI, PI - 2.0],
}


def main():
    folder, repeats = sys.argv[1], int(sys.argv[2])
    pens, markers, texts = {}, {}, []
    window = None
    with open(f"{folder}/codedmap.txt", encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields[0] == "window":
                window = [float(v) for v in fields[1:5]] + [int(fields[5]), int(fields[6])]
            elif fields[0] == "pen":
                fill = None if fields[5] == "-" else (fields[5], int(fields[6]))
                pens[int(fields[1])] = (fields[2], int(fields[3]), int(fields[4]), fill)
            elif fields[0] == "marker":
                markers[int(fields[1])] = (fields[2], int(fields[3]), int(fields[4]))
            elif fields[0] == "text":
                parts = line.rstrip("\n").split(" ", 6)
                texts.append((float(parts[1]), float(parts[2]), parts[3], float(parts[4]), float(parts[5]), parts[6]))
    xmin, ymin, xmax, ymax, width, height = window
    xy = np.fromfile(f"{folder}/lines.xy", dtype=np.float64).reshape(-1, 2)
    counts = np.fromfile(f"{folder}/lines.counts", dtype=np.int32)
    kinds = np.fromfile(f"{folder}/lines.kinds", dtype=np.int32)
    marker_xy = np.fromfile(f"{folder}/markers.xy", dtype=np.float64).reshape(-1, 2)
    marker_kinds = np.fromfile(f"{folder}/markers.kinds", dtype=np.int32)

    dpi = 100
    points = 72.0 / dpi  # points per pixel
    plt.rcParams["lines.scale_dashes"] = False
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    # Pixel x grows as map x falls.
    ax.set_xlim(xmax, xmin)
    ax.set_ylim(ymin, ymax)
    shapes = np.split(xy, np.cumsum(counts)[:-1]) if len(counts) else []
    by_kind = {}
    for shape, kind in zip(shapes, kinds):
        by_kind.setdefault(int(kind), []).append(shape)
    # In the redraw's order of codes: fills first, each pen's lines after.
    for kind in sorted(by_kind):
        color, pen_width, style, fill = pens[kind]
        group = by_kind[kind]
        closed = kind % 3 == 1
        if closed and fill is not None:
            rgb, translucency = fill
            ax.add_collection(PolyCollection(group, facecolors=rgb, edgecolors="none",
                                             alpha=1.0 - translucency / 100.0, antialiaseds=False))
        if color == "-":
            continue
        if closed:
            group = [np.vstack([g, g[:1]]) for g in group]
        linestyle = (0, [d * points for d in DASHES[style]]) if style in DASHES else "solid"
        ax.add_collection(LineCollection(group, linewidths=pen_width * points, colors=color, linestyles=linestyle,
                                         antialiaseds=True))
    for kind in sorted(set(int(k) for k in marker_kinds)):
        color, side, pen_width = markers[kind]
        chosen = marker_xy[marker_kinds == kind]
        ax.plot(chosen[:, 0], chosen[:, 1], linestyle="none", marker="s", markersize=side * points,
                markerfacecolor="none", markeredgecolor=color, markeredgewidth=pen_width * points, antialiased=False)
    for x, y, color, pixel_height, rotation, text in texts:
        ax.text(x, y, text, color=color, fontsize=pixel_height * points, rotation=rotation, family="DejaVu Sans")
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
