#!/usr/bin/env python3
"""Include arrows between the folders of the program, counted by folder.

The folders stand on floors, lowest first:

    platform < core < params < engine < commandfacets < pictures < render, terrain
             < calc, editor, gisio, webservices < windows
             < commands, toolwindows < mainwindow < apps

A file includes from its own floor or below. An arrow runs up when a folder
includes one on a higher floor; two folders of one floor may include each
other in one direction only. The arrows that still break this are listed, with
their number of include lines, in tools/include-floors-allowed.txt; this check
fails on an arrow that is not listed there and on one that has grown. When an
arrow has shrunk or gone, it says so, and the list is lowered by hand (or with
--write, which writes the arrows as they stand).

    tools/check-include-floors.py                 # check the tree
    tools/check-include-floors.py --list          # every arrow against the floors, with its files
    tools/check-include-floors.py --write         # write the allowed list as the tree stands
"""
import collections
import pathlib
import re
import sys

FLOORS = [
    ["platform"],
    ["core"],
    ["params"],
    ["engine"],
    ["commandfacets"],
    ["pictures"],
    ["render", "terrain"],
    ["calc", "editor", "gisio", "webservices"],
    ["windows"],
    ["commands", "toolwindows"],
    ["mainwindow"],
    ["apps"],
]
FLOOR = {folder: number for number, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')
ROOT = pathlib.Path(__file__).resolve().parent.parent
ALLOWED = ROOT / "tools" / "include-floors-allowed.txt"


def arrows(root):
    """(from, to) -> the files of `from` that include from `to`, one entry a line."""
    found = collections.defaultdict(list)
    for folder in FLOOR:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                match = INCLUDE.match(line)
                if match and match.group(1) in FLOOR and match.group(1) != folder:
                    found[(folder, match.group(1))].append(path.relative_to(root).as_posix())
    return found


def against_floors(found):
    """The arrows that run up, and both arrows of a pair on one floor that include each other."""
    wrong = {}
    for (source, target), files in found.items():
        up = FLOOR[target] > FLOOR[source]
        both_ways = FLOOR[target] == FLOOR[source] and (target, source) in found
        if up or both_ways:
            wrong[(source, target)] = files
    return wrong


def read_allowed():
    allowed = {}
    if not ALLOWED.exists():
        return allowed
    for line in ALLOWED.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        source, arrow, target, count = line.split()
        if arrow != "->":
            raise SystemExit(f"{ALLOWED.name}: cannot read the line {line!r}")
        allowed[(source, target)] = int(count)
    return allowed


def write_allowed(wrong):
    lines = [
        "# Include arrows that still run against the floors of tools/check-include-floors.py:",
        "# from -> to, and the number of include lines. Lower a count when an arrow",
        "# shrinks; never raise one.",
    ]
    lines += [f"{s} -> {t} {len(files)}" for (s, t), files in sorted(wrong.items())]
    ALLOWED.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main(argv):
    found = arrows(ROOT)
    wrong = against_floors(found)
    if "--write" in argv:
        write_allowed(wrong)
        return 0
    if "--list" in argv:
        for (source, target), files in sorted(wrong.items()):
            print(f"{source} -> {target}: {len(files)} lines")
            for name, count in sorted(collections.Counter(files).items()):
                print(f"    {name}" + (f" ({count})" if count > 1 else ""))
    allowed = read_allowed()
    failed = False
    for (source, target), files in sorted(wrong.items()):
        limit = allowed.get((source, target), 0)
        if len(files) > limit:
            failed = True
            print(f"{source} -> {target}: {len(files)} include lines, allowed {limit}:")
            for name in sorted(set(files)):
                print(f"    {name}")
    for (source, target), limit in sorted(allowed.items()):
        now = len(wrong.get((source, target), []))
        if now < limit:
            print(f"{source} -> {target} has shrunk from {limit} to {now} lines: lower it in {ALLOWED.name}")
    up = sum(1 for (s, t) in wrong if FLOOR[t] > FLOOR[s])
    pairs = {frozenset(pair) for pair in found if (pair[1], pair[0]) in found}
    print(f"{up} folder arrows run up, {len(pairs)} folder pairs include each other")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
