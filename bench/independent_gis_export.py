#!/usr/bin/env python3
"""Input for the GIS export benchmark (bench/gisexport_timing), made without
any of the project's code: a point file of one object code, and beside it the
same features as a CSV with a WKT column, the input ogr2ogr writes the same
GeoPackage from.

  points: count lone points of code 4100 ("4100.0"), scattered over a
  few kilometres at UTM magnitudes (east ~ 560 km, north ~ 6170 km).
  areas: count areas of code 4200, each an irregular outer ring of 6 to 14
  vertices ("4200.1", the last "4200.8") around a hole of 4 to 8 vertices
  that comes first ("4200.1", the last "4200.6"): 10 to 22 vertices an area.

Every point line is a type-6 line of point number, code,
north, east, height, origin. The CSV has one line a feature:
WKT,pnr,kode,opr,z with the geometry as X = east, Y = north and Z = height
(an area's rings closed, the outer ring first), the point number, code,
origin and height of the feature's last vertex, as the export writes them.

Run: independent_gis_export.py points|areas count file.pkt file.csv [seed]
Prints the number of features written."""
import math
import random
import sys

ORIGINS = ("GPS", "TS", "NIV", "DIGI", "LASER")
EAST, NORTH = 560000.0, 6170000.0


def ring(rng, cx, cy, radius, count):
    """count vertices of an irregular ring around (cx, cy), counter-clockwise."""
    points = []
    for k in range(count):
        t = 2 * math.pi * (k + rng.uniform(-0.3, 0.3)) / count
        r = radius * rng.uniform(0.8, 1.2)
        points.append((round(cx + r * math.cos(t), 3), round(cy + r * math.sin(t), 3)))
    return points


def main():
    args = sys.argv[1:]
    if len(args) < 4 or args[0] not in ("points", "areas"):
        sys.exit(__doc__)
    kind, count, pkt_name, csv_name = args[0], int(args[1]), args[2], args[3]
    rng = random.Random(int(args[4]) if len(args) > 4 else 20261216)
    side = max(1, int(math.sqrt(count)))
    number = 100000
    with open(pkt_name, "w", encoding="cp1252", newline="\r\n") as pkt, open(
        csv_name, "w", encoding="ascii", newline="\n"
    ) as csv:
        pkt.write(" 8 Data til GIS-eksport, lavet af independent_gis_export.py\n")
        csv.write("WKT,pnr,kode,opr,z\n")

        def line(kode, east, north, z, origin):
            nonlocal number
            number += 1
            pkt.write(f" 6 {number:<12} {kode:<10} {north:12.3f}  {east:12.3f}  {z:12.3f} {origin:<10}\n")
            return str(number)

        for i in range(count):
            origin = rng.choice(ORIGINS)
            z = round(rng.uniform(5.0, 80.0), 3)
            if kind == "points":
                east = round(EAST + rng.uniform(0.0, 3000.0), 3)
                north = round(NORTH + rng.uniform(0.0, 3000.0), 3)
                pnr = line("4100.0", east, north, z, origin)
                csv.write(f"POINT Z ({east:.3f} {north:.3f} {z:.3f}),{pnr},4100,{origin},{z:.3f}\n")
                continue
            # Areas on a grid 40 m apart, each about 15 m across.
            cx = EAST + (i % side) * 40.0 + rng.uniform(-3.0, 3.0)
            cy = NORTH + (i // side) * 40.0 + rng.uniform(-3.0, 3.0)
            hole = ring(rng, cx, cy, 3.0, rng.randint(4, 8))
            outer = ring(rng, cx, cy, 15.0, rng.randint(6, 14))
            for k, (east, north) in enumerate(hole):
                line("4200.6" if k == len(hole) - 1 else "4200.1", east, north, z, origin)
            for k, (east, north) in enumerate(outer):
                pnr = line("4200.8" if k == len(outer) - 1 else "4200.1", east, north, z, origin)

            def wkt(points):
                closed = points + points[:1]
                return "(" + ", ".join(f"{e:.3f} {n:.3f}" for e, n in closed) + ")"

            csv.write(f"\"POLYGON ({wkt(outer)}, {wkt(hole)})\",{pnr},4200,{origin},{z:.3f}\n")
    print(count)


if __name__ == "__main__":
    main()
