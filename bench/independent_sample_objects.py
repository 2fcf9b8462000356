#!/usr/bin/env python3
"""Point files in the codes of the sample project (sample/demo.kod), made
without any of the project's code, for bench/bandpainting_timing. The lines
are written from the record-line layout alone (a type-6 line: point number,
code, north, east, height, origin, three extra values, three integers, a
fourth extra value), CR LF, Windows-1252.

Kinds:
  triangles N  a jittered grid of N points (trees "4000.0" and spot heights
               "5000.0" by turns) and the two triangles of every grid cell
               as areas of their own in the building code ("2000.1",
               "2000.1", "2000.8"), as a triangulation of the points gives
               them: 100 x 100 points make 19 602 triangles.
  arcs N       N circular arcs in the road-edge code, each three vertices
               ("2100.3", "2100.3", "2100.9": start, a point on the arc,
               end), spread over 2 x 2 km with radii of 2 to 40 m.
  mixed N      N points of the sample's kinds in its proportions: spot
               heights, boundary points, trees, lamp posts, fences, road
               edges and centres, lakes, streams, fields, parcels and
               buildings (areas of 4 to 6 vertices), over 5 x 5 km.

Run: independent_sample_objects.py kind N file.pkt [seed]
Prints the number of point lines written."""
import math
import random
import sys

NORTH0, EAST0 = 6168000.0, 718000.0


class Writer:
    def __init__(self, out):
        self.out = out
        self.written = 0

    def point(self, code, north, east, height=25.0, origin="GNSS"):
        self.written += 1
        number = str(self.written)
        self.out.write(f" 6 {number:<12} {code:<10} {north:12.3f}  {east:12.3f}  {height:12.3f} {origin:<10}"
                       f" ---------- ---------- ----------          0          0          0 ----------\n")


def triangles(w, count, rng):
    side = max(2, int(round(math.sqrt(count))))
    step = 5.0
    grid = []
    for row in range(side):
        for col in range(side):
            north = NORTH0 + row * step + rng.uniform(-1.5, 1.5)
            east = EAST0 + col * step + rng.uniform(-1.5, 1.5)
            grid.append((north, east))
            w.point("4000.0" if (row + col) % 2 == 0 else "5000.0", north, east, 20.0 + rng.uniform(0, 5))
    for row in range(side - 1):
        for col in range(side - 1):
            a = grid[row * side + col]
            b = grid[row * side + col + 1]
            c = grid[(row + 1) * side + col]
            d = grid[(row + 1) * side + col + 1]
            for tri in ((a, b, d), (a, d, c)):
                for k, (north, east) in enumerate(tri):
                    w.point("2000.8" if k == 2 else "2000.1", north, east)


def arcs(w, count, rng):
    for _ in range(count):
        cn = NORTH0 + rng.uniform(0.0, 2000.0)
        ce = EAST0 + rng.uniform(0.0, 2000.0)
        r = rng.uniform(2.0, 40.0)
        start = rng.uniform(0.0, 2.0 * math.pi)
        sweep = rng.uniform(0.3, 1.6 * math.pi)
        for k, digit in enumerate("339"):
            a = start + sweep * k / 2.0
            w.point(f"2100.{digit}", cn + r * math.sin(a), ce + r * math.cos(a))


# (code, weight, vertices: 0 a lone point, else a line ".9" or area ".8")
MIXED = (
    ("5000", 169, 0), ("1100", 84, 0), ("4000", 70, 0), ("4100", 12, 0),
    ("2000", 105, -4), ("2010", 35, -5), ("8000", 10, -6), ("3000", 18, -6),
    ("1000", 42, 6), ("2100", 40, 10), ("2200", 20, 10), ("3100", 6, 8), ("7000", 2, 8),
)


def mixed(w, count, rng):
    codes = [m[0] for m in MIXED]
    weights = [m[1] for m in MIXED]
    kinds = {m[0]: m[2] for m in MIXED}
    while w.written < count:
        code = rng.choices(codes, weights)[0]
        n0 = NORTH0 + rng.uniform(0.0, 5000.0)
        e0 = EAST0 + rng.uniform(0.0, 5000.0)
        kind = kinds[code]
        vertices = min(abs(kind), count - w.written)
        if kind == 0 or vertices < 3:
            w.point(f"{code}.0", n0, e0, 20.0 + rng.uniform(0, 10))
            continue
        if kind < 0:
            # A ring round (n0, e0) of a few metres to tens of metres.
            r = rng.uniform(3.0, 30.0)
            for k in range(vertices):
                a = 2.0 * math.pi * k / vertices
                digit = "8" if k == vertices - 1 else "1"
                w.point(f"{code}.{digit}", n0 + r * math.sin(a), e0 + r * math.cos(a))
        else:
            heading = rng.uniform(0.0, 2.0 * math.pi)
            n, e = n0, e0
            for k in range(vertices):
                digit = "9" if k == vertices - 1 else "1"
                w.point(f"{code}.{digit}", n, e)
                heading += rng.uniform(-0.4, 0.4)
                n += 20.0 * math.sin(heading)
                e += 20.0 * math.cos(heading)


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("triangles", "arcs", "mixed"):
        sys.exit(__doc__)
    kind, count, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20261216)
    with open(name, "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(f" 8 Objekter i demoens koder: {kind} {count}, lavet af independent_sample_objects.py\n")
        w = Writer(pkt)
        {"triangles": triangles, "arcs": arcs, "mixed": mixed}[kind](w, count, rng)
    print(w.written)


if __name__ == "__main__":
    main()
