#!/usr/bin/env python3
"""Include cycles between the files of one folder.

A file's header and source count as one unit (render/ezline.h and
render/ezline.cpp are "ezline"); a unit that includes another unit of the
same folder, directly or through others, and is included back by it, is in a
cycle. Includes are read as the compiler finds them: "folder/name.h" from
the tree's root and "name.h" beside the including file.

    tools/check-include-cycles.py render          # exit 1 when render/ has a cycle
    tools/check-include-cycles.py --list core ... # print the cycles, exit 0

The tree is the folder above tools/, or --root.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".cpp")


def units_of(root, folder):
    """unit -> the units of the same folder it includes."""
    base = root / folder
    graph = {}
    for path in sorted(base.iterdir()):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        unit = path.stem
        arrows = graph.setdefault(unit, set())
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            m = INCLUDE.match(line)
            if not m:
                continue
            target = (path.parent / m.group(1)).resolve()
            if not target.exists():
                target = (root / m.group(1)).resolve()
            if target.parent == base.resolve() and target.suffix in SOURCES and target.stem != unit:
                arrows.add(target.stem)
    return graph


def cycles(graph):
    """The strongly connected groups of more than one unit (Tarjan), sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(start):
        # Iterative, so that a long chain of includes needs no deep recursion.
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, arrows = work[-1]
            nxt = next(arrows, None)
            if nxt is not None:
                if nxt not in graph:
                    continue
                if nxt not in index:
                    index[nxt] = low[nxt] = len(index)
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                elif nxt in on_stack:
                    low[unit] = min(low[unit], index[nxt])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                if len(group) > 1:
                    found.append(sorted(group))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folders", nargs="+")
    parser.add_argument("--list", action="store_true", help="print the cycles and exit 0")
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[1])
    args = parser.parse_args()
    bad = 0
    for folder in args.folders:
        if not (args.root / folder).is_dir():
            print(f"{folder}: no such folder under {args.root}", file=sys.stderr)
            return 2
        for group in cycles(units_of(args.root, folder)):
            bad += 1
            print(f"{folder}: include cycle: {' <-> '.join(group)}")
    if bad == 0:
        print(f"no include cycle in {', '.join(args.folders)}")
    return 0 if args.list or bad == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
