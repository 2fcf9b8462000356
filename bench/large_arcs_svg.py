#!/usr/bin/env python3
"""Writes an SVG drawing of one long path of large stroked arcs, the kind
of drawing whose rendering grows with its number of arcs (bench/
svgdrawing_timing). The arcs are elliptical ("A" commands) with radii of a
hundred to a thousand user units on a 2000 x 2000 drawing, drawn
with a wide stroke and no fill; a seeded random walk places them, so the
same count gives the same file.

Run: large_arcs_svg.py out.svg [arcs]   (arcs default 52000, about 1.9 MB)"""
import random
import sys


def main():
    out = sys.argv[1]
    arcs = int(sys.argv[2]) if len(sys.argv) > 2 else 52000
    walk = random.Random(132)
    x, y = 1000.0, 1000.0
    parts = ["M %.1f %.1f" % (x, y)]
    for _ in range(arcs):
        x = min(1990.0, max(10.0, x + walk.uniform(-300, 300)))
        y = min(1990.0, max(10.0, y + walk.uniform(-300, 300)))
        rx = walk.uniform(100, 1000)
        ry = walk.uniform(100, 1000)
        parts.append("A %.1f %.1f %d %d %d %.1f %.1f" % (rx, ry, walk.randrange(360), walk.randrange(2),
                                                          walk.randrange(2), x, y))
    with open(out, "w", encoding="ascii") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="2000" viewBox="0 0 2000 2000">\n')
        f.write('<path fill="none" stroke="#204080" stroke-width="12" d="')
        f.write("\n".join(parts))
        f.write('"/>\n</svg>\n')


if __name__ == "__main__":
    main()
