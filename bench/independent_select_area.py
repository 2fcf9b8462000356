#!/usr/bin/env python3
"""A point file made without any of the project's code, for the benchmark of
"Udvaelg i polygon (given)" (bench/selectpolygon_timing): a large area and
many lone points scattered over it, written from the record-line layout
alone, so that the selection and its peer (bench/shapely_contains.py) read
the same file, shaped by neither.

The area comes first: an outer ring of a closed curve of random harmonics
(up to the 40th) with a fine ripple, and five round holes inside it, keyed
as a surveyor keys them: code 4200 with geometry digit 1 along a ring, 6 at
the end of each ring but the last and 8 at the end of the area, the outer
ring counter-clockwise, the holes clockwise, no ring repeating its first
vertex. Then the points (code 4100.0) uniformly at random over the box of
the area; a point that would lie within 0.1 m of a vertex of the area is
drawn again (a position that near a vertex is no inside position for the
selection, and one on the boundary none for shapely either). Positions are
written to the millimetre, at UTM magnitudes (east ~ 560 km, north ~
6170 km), north first.

Run: independent_select_area.py vertices holes points file.pkt [seed]
Prints the number of area vertices and of points written."""
import math
import random
import sys

EAST, NORTH = 560000.0, 6170000.0
NEAR = 0.1


def curve(rng, count, radius):
    """count vertices of a closed random curve around (EAST, NORTH), counter-clockwise."""
    terms = [(k, rng.uniform(0.0, 0.15) / k ** 0.8, rng.uniform(0, 2 * math.pi)) for k in range(2, 41)]
    ripple = max(count // 150, 1)
    points = []
    for i in range(count):
        t = 2 * math.pi * i / count
        r = 1.0 + sum(a * math.sin(k * t + p) for k, a, p in terms)
        r = radius * max(r, 0.55) + 0.004 * radius * math.sin(ripple * t)
        points.append((round(EAST + r * math.cos(t), 3), round(NORTH + r * math.sin(t), 3)))
    return points


def circle(count, cx, cy, radius):
    """A clockwise circle."""
    return [(round(cx + radius * math.cos(-2 * math.pi * i / count), 3),
             round(cy + radius * math.sin(-2 * math.pi * i / count), 3)) for i in range(count)]


def line(number, code, east, north):
    return (f" 6 {number:<12} {code:<10} {north:12.3f}  {east:12.3f}  {10.0:12.3f} {'GPS':<10}"
            f" {0.01:10.3f} {0.01:10.3f} {0.0:10.3f} {0:10d} {0:10d} {0:10d} {0.0:10.3f}\n")


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    vertices, holes, count, name = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    rng = random.Random(int(sys.argv[5]) if len(sys.argv) > 5 else 20261217)
    radius = 500.0
    hole_count = max(vertices // (10 * max(holes, 1)), 8) if holes else 0
    rings = [curve(rng, vertices - holes * hole_count, radius)]
    for h in range(holes):
        angle = 2 * math.pi * h / holes + 0.5
        rings.append(circle(hole_count, EAST + 0.4 * radius * math.cos(angle),
                            NORTH + 0.4 * radius * math.sin(angle), 0.1 * radius))
    # The vertices by cells of NEAR, to keep the points off them.
    cells = {}
    for ring in rings:
        for x, y in ring:
            cells.setdefault((math.floor(x / NEAR), math.floor(y / NEAR)), []).append((x, y))

    def near_vertex(x, y):
        cx, cy = math.floor(x / NEAR), math.floor(y / NEAR)
        for i in (cx - 1, cx, cx + 1):
            for j in (cy - 1, cy, cy + 1):
                for vx, vy in cells.get((i, j), ()):
                    if (x - vx) ** 2 + (y - vy) ** 2 < NEAR * NEAR:
                        return True
        return False

    xs = [x for x, _ in rings[0]]
    ys = [y for _, y in rings[0]]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    number = 100000
    with open(name, "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(" 8 Areal og punkter til udvaelgelse, lavet af independent_select_area.py\n")
        for r, ring in enumerate(rings):
            for k, (x, y) in enumerate(ring):
                number += 1
                digit = "1" if k < len(ring) - 1 else ("8" if r == len(rings) - 1 else "6")
                pkt.write(line(number, "4200." + digit, x, y))
        for _ in range(count):
            while True:
                x = round(rng.uniform(x0, x1), 3)
                y = round(rng.uniform(y0, y1), 3)
                if not near_vertex(x, y):
                    break
            number += 1
            pkt.write(line(number, "4100.0", x, y))
    print(sum(len(ring) for ring in rings), count)


if __name__ == "__main__":
    main()
