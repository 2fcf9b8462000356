#!/usr/bin/env python3
"""Point layers for the benchmark of a GIS import of many layers
(bench/gislayers_timing), made without any of the project's code: one CSV
per layer in a folder, which ogr2ogr then turns into one GeoPackage of as
many point layers, so that the import is timed on a file GDAL wrote.

Each CSV (lag_001.csv, lag_002.csv, ...) holds the points of one surveyed
theme: x,y,z,navn (x east, y north, EPSG:25832 metres, three decimals; a
theme's points wander over a few hundred metres of its own at random).

Run: independent_gis_layers.py layers points-per-layer folder [seed]
Prints the number of points written."""
import os
import random
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    layers, per_layer, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20261217)
    os.makedirs(folder, exist_ok=True)
    written = 0
    for layer in range(1, layers + 1):
        x = 560000.0 + rng.uniform(0.0, 20000.0)
        y = 6170000.0 + rng.uniform(0.0, 20000.0)
        name = os.path.join(folder, f"lag_{layer:03d}.csv")
        with open(name, "w", encoding="ascii", newline="\n") as csv:
            csv.write("x,y,z,navn\n")
            for i in range(per_layer):
                x += rng.uniform(-2.0, 2.0)
                y += rng.uniform(-2.0, 2.0)
                z = rng.uniform(5.0, 80.0)
                csv.write(f"{x:.3f},{y:.3f},{z:.3f},L{layer}P{i + 1}\n")
                written += 1
    print(written)


if __name__ == "__main__":
    main()
