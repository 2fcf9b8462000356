#!/usr/bin/env python3
"""Points for the GML import benchmark (bench/gmlimport_timing), made
without any of the project's code: a CSV of survey points with a name, a
height class and an origin, which ogr2ogr then turns into a GML file, so
that the importer is timed on GML that GDAL wrote and not on the layout
that the C++ generator of the benchmark chose.

Columns: x,y,z,navn,klasse,oprind (x east, y north, EPSG:25832 metres,
three decimals; the points wander over a few kilometres at random).

Run: independent_gml_points.py points file.csv [seed]
Prints the number of points written."""
import random
import sys

ORIGINS = ("GPS", "TS", "NIV", "LASER")
CLASSES = ("A", "B", "C", "D", "E")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261215)
    x, y = 560000.0, 6170000.0
    with open(sys.argv[2], "w", encoding="ascii", newline="\n") as csv:
        csv.write("x,y,z,navn,klasse,oprind\n")
        for i in range(count):
            x += rng.uniform(-3.0, 3.0)
            y += rng.uniform(-3.0, 3.0)
            z = rng.uniform(2.0, 120.0)
            csv.write(f"{x:.3f},{y:.3f},{z:.3f},P{200000 + i},{rng.choice(CLASSES)},{rng.choice(ORIGINS)}\n")
    print(count)


if __name__ == "__main__":
    main()
