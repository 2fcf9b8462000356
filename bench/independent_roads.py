#!/usr/bin/env python3
"""A point file of road centre lines made without any of the project's code,
for the buffer benchmark (bench/buffer_timing): a town's roads as a survey
holds them, code 2200 ("Vejmidte"), so that the buffer is timed on input the
C++ code did not shape.

The roads run east-west and north-south on a grid of about 120 m, each road
wandering a few metres off its line (two slow waves and a little noise), with
a vertex every 6 to 10 m. Each road is measured as short lines of 2 to 12
vertices, one after the other, each line beginning where the last one ended,
as a road is measured from one junction or bend to the next. The grid is as
large as the count asks (about square). The lines are written from the
record-line layout alone (a type-6 line: point number, code, north, east,
height, origin, three extra values, three integers, a fourth extra value):
"2200.1" a vertex, "2200.9" the end of a line.

Run: independent_roads.py points file.pkt [seed]
Prints the number of point lines written."""
import math
import random
import sys

GRID = 120.0
STEP = (6.0, 10.0)


def road(rng, length, across, along_east):
    """The vertices of one road of the given length at `across` from the origin."""
    waves = [(rng.uniform(2.0, 6.0), rng.uniform(300.0, 900.0), rng.uniform(0, 2 * math.pi)) for _ in range(2)]
    points = []
    t = 0.0
    while t <= length:
        off = sum(a * math.sin(2 * math.pi * t / w + p) for a, w, p in waves) + rng.uniform(-0.3, 0.3)
        points.append((t, across + off) if along_east else (across + off, t))
        t += rng.uniform(*STEP)
    return points


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261216)
    # Vertices per road of side L: about L / 8; roads: 2 L / GRID.
    side = math.sqrt(count * 8.0 * GRID / 2.0)
    roads = max(1, int(side / GRID))
    north0, east0 = 6170000.0, 560000.0
    written = 0
    with open(sys.argv[2], "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(" 8 Vejmidter, lavet af independent_roads.py\n")
        r = 0
        while written < count:
            along_east = r % 2 == 0
            across = GRID * (r // 2 % roads) + GRID * 0.5 * (r // (2 * roads))
            points = road(rng, side, across, along_east)
            i = 0
            while i < len(points) - 1 and written < count:
                n = min(rng.randint(2, 12), len(points) - i, count - written)
                # The last point of the count, when one is left, is a lone one.
                for k in range(n):
                    x, y = points[i + k]
                    digit = "0" if n == 1 else "9" if k == n - 1 else "1"
                    number = str(1 + written)
                    kode = f"2200.{digit}"
                    pkt.write(f" 6 {number:<12} {kode:<10} {north0 + y:12.3f}  {east0 + x:12.3f}  {20.0:12.3f}"
                              f" {'GPS':<10} ---------- ---------- ----------          0          0          0"
                              f" ----------\n")
                    written += 1
                i += n - 1
            r += 1
    print(written)


if __name__ == "__main__":
    main()
