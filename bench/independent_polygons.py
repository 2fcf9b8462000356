#!/usr/bin/env python3
"""Two polygons made without any of the project's code, for the polygon
operation benchmark (bench/polygonops_timing): their shapes are drawn here,
so that the operations are timed on input that the C++ generator did not
shape.

The first is an irregular parcel: a closed curve of random harmonics (up to
the 60th, amplitudes falling with the order) with a fine ripple along it, and
three round holes; the second a second such curve, turned and moved so that
it overlaps the first by about half. Vertices lie about half a metre apart
along the curves, at UTM magnitudes (east ~ 560 km, north ~ 6170 km), so the
outline of a 100 000-vertex parcel is some 50 km long. The outer rings run
counter-clockwise, the holes clockwise.

File layout (little-endian): int32 polygon count; for each polygon an int32
ring count; for each ring an int32 vertex count and the vertices as float64
x, y pairs (the first vertex not repeated).

Run: independent_polygons.py vertices file [seed]
Prints the number of vertices written."""
import math
import random
import struct
import sys

EAST, NORTH = 560000.0, 6170000.0
SPACING = 0.5


def curve(rng, count, cx, cy, turn):
    """count vertices of a closed random curve around (cx, cy)."""
    radius = count * SPACING / (2 * math.pi)
    terms = [(k, rng.uniform(0.0, 0.18) / k ** 0.8, rng.uniform(0, 2 * math.pi)) for k in range(2, 61)]
    ripple = rng.randint(count // 400, count // 200) or 1
    points = []
    for i in range(count):
        t = 2 * math.pi * i / count
        r = 1.0 + sum(a * math.sin(k * t + p) for k, a, p in terms)
        r = radius * max(r, 0.3) + 1.5 * math.sin(ripple * t)
        points.append((cx + r * math.cos(t + turn), cy + r * math.sin(t + turn)))
    return points, radius


def circle(count, cx, cy, radius):
    """A clockwise circle."""
    return [(cx + radius * math.cos(-2 * math.pi * i / count), cy + radius * math.sin(-2 * math.pi * i / count))
            for i in range(count)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261215)
    holes = 3
    hole_count = max(count // 50, 8)
    outer_count = count - holes * hole_count
    first, radius = curve(rng, outer_count, EAST, NORTH, 0.0)
    first_rings = [first]
    for h in range(holes):
        angle = 2 * math.pi * h / holes + 0.4
        first_rings.append(circle(hole_count, EAST + 0.35 * radius * math.cos(angle),
                                  NORTH + 0.35 * radius * math.sin(angle), 0.08 * radius))
    second, _ = curve(rng, count, EAST + 0.6 * radius, NORTH + 0.25 * radius, 0.7)
    written = 0
    with open(sys.argv[2], "wb") as out:
        out.write(struct.pack("<i", 2))
        for rings in (first_rings, [second]):
            out.write(struct.pack("<i", len(rings)))
            for ring in rings:
                out.write(struct.pack("<i", len(ring)))
                out.write(struct.pack("<%dd" % (2 * len(ring)), *(c for p in ring for c in p)))
                written += len(ring)
    print(written)


if __name__ == "__main__":
    main()
