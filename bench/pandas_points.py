#!/usr/bin/env python3
"""Peer of bench/pointfilepeers_timing: pandas reading the points of the
point file as CSV (pktnr,kode,north,east,z,oprind with a header line), each
column in the type pandas finds for it (its quickest read), then writing
them as CSV again with the three decimals of the point file.

Run by pointfilepeers_timing: points.csv out.csv
Prints: read seconds, to_csv seconds, peak resident MiB, rows, peak
resident MiB after the read alone."""
import resource
import sys
import time

import pandas as pd


def peak_mib():
    """The resident peak of this program. ru_maxrss would not do: a
    process started by fork and exec keeps the peak of the process it was
    forked from (the timing program, with its points loaded)."""
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0


def main():
    source, target = sys.argv[1], sys.argv[2]
    start = time.perf_counter()
    frame = pd.read_csv(source)
    read = time.perf_counter()
    read_peak = peak_mib()
    frame.to_csv(target, index=False, float_format="%.3f")
    written = time.perf_counter()
    peak = peak_mib()
    print(f"{read - start:.6f} {written - read:.6f} {peak:.1f} {len(frame)} {read_peak:.1f}")


if __name__ == "__main__":
    main()
