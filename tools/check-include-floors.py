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

An include is read as the compiler finds it: a quoted name from the folder of
the file that includes it first, then from the top of the tree (the one
include folder of our sources); a name in angle brackets from the top only.
So "../commands/commandtable.h" in a file of windows/ is an arrow to
commands/, and "sub/x.h" in a folder that has sub/ stays in that folder.

A forward declaration names a type as surely as an include does: `class
CommandTable;` in a file of windows/ is one line of the arrow to commands/,
where a header defines the type. A name that headers of several folders
define counts as the lowest one's, and as none when the declaring folder
defines it itself; a name no header of ours defines (Qt's) counts as none.

    tools/check-include-floors.py                 # check the tree
    tools/check-include-floors.py --list          # every arrow against the floors, with its files
    tools/check-include-floors.py --write         # write the allowed list as the tree stands
"""
import collections
import os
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
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# `class X;`, `struct X;`, `enum class X : int;` alone on a line (not a
# friend, not a template's parameter).
FORWARD = re.compile(r'^\s*(?:class|struct|enum\s+class|enum\s+struct|enum)\s+(\w+)\s*(?::\s*[\w:]+\s*)?;')
# A type's definition in a header: its name, then its bases or underlying
# type, then its body.
DEFINITION = re.compile(r'\b(?:class|struct|enum\s+class|enum\s+struct|enum)\s+(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?\{')
ROOT = pathlib.Path(__file__).resolve().parent.parent
ALLOWED_NAME = pathlib.Path("tools") / "include-floors-allowed.txt"


def included_folder(root, path, bracket, name):
    """The top folder of the tree that holds the file an include line names,
    as the compiler resolves the name; None outside the tree or not found."""
    places = [path.parent, root] if bracket == '"' else [root]
    for place in places:
        candidate = pathlib.Path(os.path.normpath(place / name))
        if candidate.is_file():
            try:
                return candidate.relative_to(root).parts[0]
            except ValueError:
                return None
    # A file that is not there (made by the build): named from the top.
    first = pathlib.PurePosixPath(name).parts[0] if name else None
    return first if (root / first).is_dir() and first not in ("..", ".") else None


def sources(root):
    """(folder, path, text) of every source file of the floors' folders."""
    for folder in FLOOR:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                yield folder, path, path.read_text(encoding="utf-8", errors="replace")


def defining_folders(root):
    """Type name -> the folders whose headers define it."""
    defined = collections.defaultdict(set)
    for folder, path, text in sources(root):
        if path.suffix == ".h":
            for name in DEFINITION.findall(text):
                defined[name].add(folder)
    return defined


def arrows(root):
    """(from, to) -> the files of `from` that include from `to` or declare a
    type of `to` ahead, one entry a line."""
    found = collections.defaultdict(list)
    defined = defining_folders(root)
    for folder, path, text in sources(root):
        name = path.relative_to(root).as_posix()
        for line in text.splitlines():
            match = INCLUDE.match(line)
            if match:
                target = included_folder(root, path, match.group(1), match.group(2))
            else:
                declared = FORWARD.match(line)
                homes = defined.get(declared.group(1)) if declared else None
                target = min(homes, key=lambda home: FLOOR[home]) if homes and folder not in homes else None
            if target in FLOOR and target != folder:
                found[(folder, target)].append(name)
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


def read_allowed(allowed_file):
    allowed = {}
    if not allowed_file.exists():
        return allowed
    for line in allowed_file.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        source, arrow, target, count = line.split()
        if arrow != "->":
            raise SystemExit(f"{allowed_file.name}: cannot read the line {line!r}")
        allowed[(source, target)] = int(count)
    return allowed


def write_allowed(wrong, allowed_file):
    lines = [
        "# Include arrows that still run against the floors of tools/check-include-floors.py:",
        "# from -> to, and the number of include lines. Lower a count when an arrow",
        "# shrinks; never raise one.",
    ]
    lines += [f"{s} -> {t} {len(files)}" for (s, t), files in sorted(wrong.items())]
    allowed_file.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main(argv):
    root = ROOT
    allowed_file = root / ALLOWED_NAME
    found = arrows(root)
    wrong = against_floors(found)
    if "--write" in argv:
        write_allowed(wrong, allowed_file)
        return 0
    if "--list" in argv:
        for (source, target), files in sorted(wrong.items()):
            print(f"{source} -> {target}: {len(files)} lines")
            for name, count in sorted(collections.Counter(files).items()):
                print(f"    {name}" + (f" ({count})" if count > 1 else ""))
    allowed = read_allowed(allowed_file)
    failed = False
    for (source, target), files in sorted(wrong.items()):
        limit = allowed.get((source, target), 0)
        if len(files) > limit:
            failed = True
            print(f"{source} -> {target}: {len(files)} lines (includes and forward declarations), allowed {limit}:")
            for name in sorted(set(files)):
                print(f"    {name}")
    for (source, target), limit in sorted(allowed.items()):
        now = len(wrong.get((source, target), []))
        if now < limit:
            print(f"{source} -> {target} has shrunk from {limit} to {now} lines: lower it in {allowed_file.name}")
    up = sum(1 for (s, t) in wrong if FLOOR[t] > FLOOR[s])
    pairs = {frozenset(pair) for pair in found if (pair[1], pair[0]) in found}
    print(f"{up} folder arrows run up, {len(pairs)} folder pairs include each other")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
