#!/usr/bin/env python3
"""A point file of long lines made without any of the project's code, for
bench/linesredraw_timing: lines of ten vertices whose vertices lie anywhere
on a square of 5 x 5 km, so that every segment runs for kilometres, with a
lone point after every tenth line. The lines are written here from the
record-line layout alone (a type-6 line: point number, code, north, east,
height, origin, three extra values, three integers, a fourth extra value),
in the codes K11 ... K30 of the bench's code table ("K11.1" a vertex,
"K11.9" the end of a line, "K11.0" a lone point).

Run: independent_lines.py points file.pkt [seed]
Prints the number of point lines written."""
import random
import sys

SIDE = 5000.0
VERTICES = 10


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261215)
    north0, east0 = 6170000.0, 560000.0
    written = 0
    line = 0
    with open(sys.argv[2], "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(" 8 Lange linjer, lavet af independent_lines.py\n")
        while written < count:
            code = f"K{11 + line % 20}"
            if line % 10 == 9:
                digits = ["0"]
            else:
                n = min(VERTICES, count - written)
                digits = ["1"] * (n - 1) + ["9"] if n > 1 else ["0"]
            for digit in digits:
                number = str(1 + written)
                north = north0 + rng.uniform(0.0, SIDE)
                east = east0 + rng.uniform(0.0, SIDE)
                kode = f"{code}.{digit}"
                pkt.write(f" 6 {number:<12} {kode:<10} {north:12.3f}  {east:12.3f}  {20.0:12.3f} {'GPS':<10}"
                          f" ---------- ---------- ----------          0          0          0 ----------\n")
                written += 1
            line += 1
    print(written)


if __name__ == "__main__":
    main()
