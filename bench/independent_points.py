#!/usr/bin/env python3
"""A point file made without any of the project's code, for the load
benchmark (bench/pointfilepeers_timing): its lines are written here from the
record-line layout alone, so that the reader is timed on input that the C++
generator of bench/benchpointfile.h did not shape.

Every point line is the long form of a type-6 line, 155 characters and CR LF
(157 bytes): point number (12), code (10), north and east (12 each, three
decimals), height (12), origin (10), three extra values, three integers and
a fourth extra value (10 each). Codes are numeric ("4100.1": object code,
then the geometry digit; ".0" a lone point, ".1" a vertex, ".9" the end of a
line, ".8" the end of an area), objects have 1 to 12 vertices. Every extra
value and integer is given: the extras as a survey gives them, two
accuracies and an instrument height out of a few values each and a fourth
value out of a few more, the integers (rotation, group, photo) at random.
With --distinct-values every point gets extra values of its own instead. A
header comment, and a station line with a comment before every 500th point
(an info block), come between the points.

Beside it a CSV of the same points with every field of their lines, the
code column numeric:
pktnr,kode,north,east,z,oprind,r1,r2,r3,rot,grp,photo,r4

Run: independent_points.py [--distinct-values] points file.pkt file.csv [seed]
Prints the number of point lines written."""
import random
import sys

ORIGINS = ("GPS", "TS", "NIV", "DIGI", "LASER")
ACCURACIES = (0.005, 0.010, 0.015, 0.020, 0.030, 0.050)
INSTRUMENT_HEIGHTS = (0.0, 1.5, 1.6, 1.75, 1.8, 2.0)
OBJECT_CODES = tuple(str(c) for c in range(4100, 4400, 10))
POINTS_PER_BLOCK = 500


def vertices(rng, count):
    """(code, geometry digit) for count points, object by object."""
    made = 0
    while made < count:
        code = rng.choice(OBJECT_CODES)
        length = min(rng.randint(1, 12), count - made)
        if length == 1:
            yield code, "0"
        else:
            end = rng.choice("89")
            for k in range(length):
                yield code, end if k == length - 1 else "1"
        made += length


def main():
    args = sys.argv[1:]
    distinct = "--distinct-values" in args
    if distinct:
        args.remove("--distinct-values")
    if len(args) < 3:
        sys.exit(__doc__)
    count = int(args[0])
    pkt_name, csv_name = args[1], args[2]
    rng = random.Random(int(args[3]) if len(args) > 3 else 20261214)
    with open(pkt_name, "w", encoding="cp1252", newline="\r\n") as pkt, open(
        csv_name, "w", encoding="ascii", newline="\n"
    ) as csv:
        pkt.write(" 8 Punkter til indlaesning, lavet af independent_points.py\n")
        csv.write("pktnr,kode,north,east,z,oprind,r1,r2,r3,rot,grp,photo,r4\n")
        north, east = 6170000.0, 560000.0
        for i, (code, digit) in enumerate(vertices(rng, count)):
            number = str(100001 + i)
            if i % POINTS_PER_BLOCK == 0:
                pkt.write(f" 2 {number:<12} {'STA':<10} {1.6:12.3f} 0 0 0 0\n")
                pkt.write(f" 8 Opstilling ved {number}\n")
            north += rng.uniform(-2.0, 2.0)
            east += rng.uniform(-2.0, 2.0)
            z = rng.uniform(5.0, 80.0)
            origin = rng.choice(ORIGINS)
            if distinct:
                r1, r2, r3, r4 = (rng.uniform(0.0, 0.05), rng.uniform(0.0, 0.05), rng.uniform(0.0, 2.0),
                                  rng.uniform(-10.0, 10.0))
            else:
                r1, r2, r3 = rng.choice(ACCURACIES), rng.choice(ACCURACIES), rng.choice(INSTRUMENT_HEIGHTS)
                r4 = rng.randrange(-20, 21) * 0.5
            rot, grp, photo = rng.randrange(3600), rng.randrange(10), rng.randrange(3)
            kode = f"{code}.{digit}"
            pkt.write(f" 6 {number:<12} {kode:<10} {north:12.3f}  {east:12.3f}  {z:12.3f} {origin:<10}"
                      f" {r1:10.3f} {r2:10.3f} {r3:10.3f} {rot:10d} {grp:10d} {photo:10d} {r4:10.3f}\n")
            csv.write(f"{number},{kode},{north:.3f},{east:.3f},{z:.3f},{origin},{r1:.3f},{r2:.3f},{r3:.3f},"
                      f"{rot},{grp},{photo},{r4:.3f}\n")
    print(count)


if __name__ == "__main__":
    main()
