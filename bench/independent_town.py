#!/usr/bin/env python3
"""A point file of a town in the codes of the sample project (sample/demo.kod),
made without any of the project's code, for bench/firstmap_timing: six in ten
points are the vertices of road centre lines, code 2200 ("Vejmidte"), the
rest lone points of boundary points (1100), trees (4000), lamp posts (4100)
and spot heights (5000) by turns, each a few metres to tens of metres from
the road measured just before it, as a survey holds them.

The roads are those of bench/independent_roads.py: on a grid of about 120 m,
each wandering a few metres off its line, a vertex every 6 to 10 m, measured
as short lines of 2 to 12 vertices one after the other. The town is as large
as the count asks (about square). The lines are written from the record-line
layout alone (a type-6 line: point number, code, north, east, height,
origin, three extra values, three integers, a fourth extra value):
"2200.1" a vertex, "2200.9" the end of a line, "<code>.0" a lone point.

Run: independent_town.py points file.pkt [seed]
Prints the number of point lines written, then the number of road vertices."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from independent_roads import GRID, road  # noqa: E402

ROAD_SHARE = 0.6
POINT_CODES = ("1100", "4000", "4100", "5000")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261218)
    road_vertices = int(count * ROAD_SHARE)
    # Vertices per road of side L: about L / 8; roads: 2 L / GRID.
    side = math.sqrt(max(road_vertices, 1) * 8.0 * GRID / 2.0)
    roads = max(1, int(side / GRID))
    north0, east0 = 6170000.0, 560000.0
    written = 0
    on_roads = 0
    lone = 0

    def line(pkt, code, x, y, height):
        nonlocal written
        written += 1
        number = str(written)
        pkt.write(f" 6 {number:<12} {code:<10} {north0 + y:12.3f}  {east0 + x:12.3f}  {height:12.3f}"
                  f" {'GPS':<10} ---------- ---------- ----------          0          0          0"
                  f" ----------\n")

    with open(sys.argv[2], "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(" 8 En by i demoens koder, lavet af independent_town.py\n")
        r = 0
        while written < count:
            along_east = r % 2 == 0
            across = GRID * (r // 2 % roads) + GRID * 0.5 * (r // (2 * roads))
            points = road(rng, side, across, along_east)
            i = 0
            while i < len(points) - 1 and written < count:
                n = min(rng.randint(2, 12), len(points) - i)
                if on_roads + n > road_vertices:
                    n = 0
                for k in range(n):
                    x, y = points[i + k]
                    line(pkt, f"2200.{'9' if k == n - 1 else '1'}", x, y, 20.0)
                on_roads += n
                # The lone points measured along this stretch of road, so
                # that they keep their share of the count as it goes.
                x0, y0 = points[i]
                want = int(round((on_roads + 1) / ROAD_SHARE * (1.0 - ROAD_SHARE))) if n else count
                while lone < want and written < count:
                    a = rng.uniform(0.0, 2.0 * math.pi)
                    d = rng.uniform(4.0, 40.0)
                    code = POINT_CODES[lone % len(POINT_CODES)]
                    line(pkt, f"{code}.0", x0 + d * math.cos(a), y0 + d * math.sin(a), 20.0 + rng.uniform(0, 5))
                    lone += 1
                i += max(n - 1, 1)
            r += 1
    print(written)
    print(on_roads)


if __name__ == "__main__":
    main()
