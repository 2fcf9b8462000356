#!/usr/bin/env python3
"""A point file made without any of the project's code, for the benchmark
of "Dobbeltpkt." (bench/doublepoints_timing): points over a square of 3 km,
one in 7 a vertex of a line of four vertices (a line, then 24 lone points,
then the next line), written from the record-line layout alone.

The layout says where a line's vertices lie:
  long   anywhere on the square, so that its pieces cross the map
  short  within 3 m of its first vertex
Every other point is a lone point (code 4100.0) at random, but every 10th
of them lies exactly on a point before it (a double), and every 11th 2 mm
beside one (no double). Lines have code 4200 (geometry digit 1, the last
vertex 9). Positions are written to the millimetre, at UTM magnitudes (east
~ 560 km, north ~ 6170 km), north first; no two points lie within a
millimetre of each other unless they lie on each other.

The lone points are drawn from a random source of their own, the same in
both layouts for the same seed; the vertices from another.

Beside the file it prints how many points "Dobbeltpkt." selects with its
defaults (distance 0.001 in the plane, the first of two left unselected):
of each group of points on one position, all but the first.

Run: independent_double_points.py long|short points file.pkt [seed]
Prints: points written, points to be selected."""
import random
import sys

EAST, NORTH = 560000.0, 6170000.0
SIDE = 3000.0
SHORT = 3.0
VERTICES = 4


def line(number, code, east_mm, north_mm):
    east, north = EAST + east_mm / 1000.0, NORTH + north_mm / 1000.0
    return (f" 6 {number:<12} {code:<10} {north:12.3f}  {east:12.3f}  {10.0:12.3f} {'GPS':<10}"
            f" {0.01:10.3f} {0.01:10.3f} {0.0:10.3f} {0:10d} {0:10d} {0:10d} {0.0:10.3f}\n")


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("long", "short"):
        sys.exit(__doc__)
    layout, count, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 20261131
    lone = random.Random(seed)
    vertex = random.Random(seed + 1 if layout == "long" else seed + 2)
    side_mm = int(SIDE * 1000)
    taken = {}  # position in mm -> how many points lie there
    placed = []  # positions in list order

    def free(at):
        x, y = at
        return all((x + dx, y + dy) not in taken for dx in (-1, 0, 1) for dy in (-1, 0, 1))

    def anywhere(rng):
        while True:
            at = (rng.randrange(side_mm), rng.randrange(side_mm))
            if free(at):
                return at

    def near(rng, first):
        while True:
            at = (min(max(first[0] + rng.randrange(-3000, 3001), 0), side_mm - 1),
                  min(max(first[1] + rng.randrange(-3000, 3001), 0), side_mm - 1))
            if free(at):
                return at

    with open(name, "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(" 8 Dobbeltpunkter, lavet af independent_double_points.py\n")
        first_vertex = None
        for i in range(count):
            k = i % (7 * VERTICES)
            if k < VERTICES:
                if k == 0 or layout == "long":
                    at = anywhere(vertex)
                else:
                    at = near(vertex, first_vertex)
                if k == 0:
                    first_vertex = at
                code = "4200.9" if k == VERTICES - 1 or i == count - 1 else "4200.1"
            else:
                code = "4100.0"
                if i % 10 == 0 and placed:
                    at = placed[lone.randrange(len(placed))]
                elif i % 11 == 0 and placed:
                    on = placed[lone.randrange(len(placed))]
                    at = (on[0] + 2 if on[0] + 2 < side_mm else on[0] - 2, on[1])
                    if not free(at) and at not in taken:
                        at = anywhere(lone)
                else:
                    at = anywhere(lone)
            taken[at] = taken.get(at, 0) + 1
            placed.append(at)
            pkt.write(line(i + 1, code, at[0], at[1]))
    selected = sum(n - 1 for n in taken.values())
    print(count, selected)


if __name__ == "__main__":
    main()
