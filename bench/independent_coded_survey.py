#!/usr/bin/env python3
"""A survey in the codes of the sample project (sample/demo.kod), as a user's
own file of a town's roads, made without any of the project's code, for the
code-table redraw of bench/redraw_timing. The lines are written from the
record-line layouts alone, CR LF, Windows-1252: a type-6 line per point
(point number, code, north, east, height, origin, three extra values, three
integers, a fourth extra value) and a type-10 line per text (code, north,
east, rotation, size, justification, text).

Of N points, over a square whose side grows with the root of N (5 x 5 km at
a million points, so that the survey is as dense at every size):
  55 %  road centres "2200" (dash-dot), lines of 40 vertices 10 m apart
  12 %  other lines: boundaries "1000", road edges "2100", streams "3100",
        fences "7000" and triangle sides "TRK" (each line style and width
        the table gives lines), 20 vertices 8 m apart
   6 %  areas: buildings "2000", sheds "2010", lakes "3000" and fields
        "8000", rings of 4 to 6 vertices
  27 %  lone points: boundary points "1100", trees "4000", lamp posts
        "4100" and spot heights "5000"
and a place or road name ("6000", "6100") every 500 points.

Run: independent_coded_survey.py N file.pkt [seed]
Prints the number of point lines and of text lines written."""
import math
import random
import sys

NORTH0, EAST0 = 6168000.0, 718000.0

LINES = (("1000", 3), ("2100", 4), ("3100", 2), ("7000", 2), ("TRK", 1))
AREAS = (("2000", 5), ("2010", 2), ("3000", 1), ("8000", 1))
POINTS = (("1100", 4), ("4000", 3), ("4100", 2), ("5000", 5))
NAMES = ("Skovsø", "Kirkeby", "Nørremark", "Vestervej", "Kirkestien", "Åvej", "Møllegade")


class Writer:
    def __init__(self, out):
        self.out = out
        self.points = 0
        self.texts = 0

    def point(self, code, north, east, height=25.0, origin="GNSS"):
        self.points += 1
        number = str(self.points)
        self.out.write(f" 6 {number:<12} {code:<10} {north:12.3f}  {east:12.3f}  {height:12.3f} {origin:<10}"
                       f" ---------- ---------- ----------          0          0          0 ----------\n")

    def text(self, code, north, east, rotation, size, text):
        self.texts += 1
        self.out.write(f"10 {code:<10} {north:12.3f} {east:12.3f} {rotation:3d} {size:5d}  2 {text}\n")


def pick(rng, table):
    return rng.choices([t[0] for t in table], [t[1] for t in table])[0]


def line(w, rng, side, code, vertices, step):
    n, e = NORTH0 + rng.uniform(0.0, side), EAST0 + rng.uniform(0.0, side)
    heading = rng.uniform(0.0, 2.0 * math.pi)
    for k in range(vertices):
        w.point(f"{code}.{'9' if k == vertices - 1 else '1'}", n, e)
        heading += rng.uniform(-0.3, 0.3)
        n = min(max(n + step * math.sin(heading), NORTH0), NORTH0 + side)
        e = min(max(e + step * math.cos(heading), EAST0), EAST0 + side)


def area(w, rng, side, code, vertices):
    n0, e0 = NORTH0 + rng.uniform(0.0, side), EAST0 + rng.uniform(0.0, side)
    r = rng.uniform(4.0, 25.0)
    turn = rng.uniform(0.0, 2.0 * math.pi)
    for k in range(vertices):
        a = turn + 2.0 * math.pi * k / vertices
        w.point(f"{code}.{'8' if k == vertices - 1 else '1'}", n0 + r * math.sin(a), e0 + r * math.cos(a))


def survey(w, count, rng):
    side = 5000.0 * math.sqrt(count / 1e6)
    kinds = ("road", "line", "area", "point")
    weights = (55, 12, 6, 27)
    next_text = 0
    while w.points < count:
        left = count - w.points
        kind = rng.choices(kinds, weights)[0]
        if kind == "road" and left >= 40:
            line(w, rng, side, "2200", 40, 10.0)
        elif kind == "line" and left >= 20:
            line(w, rng, side, pick(rng, LINES), 20, 8.0)
        elif kind == "area" and left >= 6:
            area(w, rng, side, pick(rng, AREAS), rng.randint(4, 6))
        else:
            w.point(f"{pick(rng, POINTS)}.0", NORTH0 + rng.uniform(0.0, side), EAST0 + rng.uniform(0.0, side),
                    20.0 + rng.uniform(0.0, 10.0))
        while next_text <= w.points:
            code = "6000" if rng.random() < 0.3 else "6100"
            w.text(code, NORTH0 + rng.uniform(0.0, side), EAST0 + rng.uniform(0.0, side),
                   rng.choice((0, 90, 180)), 1500 if code == "6000" else 600, rng.choice(NAMES))
            next_text += 500


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count, name = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261218)
    with open(name, "w", encoding="cp1252", newline="\r\n") as pkt:
        pkt.write(f" 8 En opmaaling i demoens koder: {count} punkter, lavet af independent_coded_survey.py\n")
        w = Writer(pkt)
        survey(w, count, rng)
    print(w.points, w.texts)


if __name__ == "__main__":
    main()
