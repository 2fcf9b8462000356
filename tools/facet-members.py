#!/usr/bin/env python3
"""Which members of the command facets the windows call.

The facets of commandfacets/commandfacets.h (CommandFrame, MapView,
WindowChrome) are what the folders below commands/ see of the main window;
the command machine's own parts (CommandMachine, commands/commandcontext.h)
only commands/ and the floors above. For each facet this prints its members,
and for each member the files below commands/ that call it: a file that
names one of the facet classes and calls the member through `.` or `->`.

    tools/facet-members.py           # a line per member: facet, member, callers
    tools/facet-members.py --counts  # members per class, and how many are called
    tools/facet-members.py --check   # exit 1 when a facet holds a member no window calls

The tree is the folder above tools/, or --root.
"""
import argparse
import pathlib
import re
import sys

FACETS = ("CommandFrame", "MapView", "WindowChrome")
MACHINE = "CommandMachine"
# The folders that see the facets and not the command context: every floor
# below commands/.
WINDOW_FOLDERS = ("platform", "core", "params", "engine", "pictures", "render", "terrain",
                  "calc", "editor", "gisio", "webservices", "windows")
MEMBER = re.compile(r"virtual\s+[^;{}()~]*?\b(\w+)\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def class_members(text, name):
    m = re.search(r"\bclass\s+%s\b[^{;]*\{" % name, text)
    if not m:
        sys.exit("no class %s" % name)
    depth, i = 1, m.end()
    while depth:
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    body = COMMENT.sub("", text[m.end():i - 1])
    return [n for n in MEMBER.findall(body) if not n.startswith("~")]


def callers(root, members):
    named = re.compile(r"\b(%s|CommandFacets)\b" % "|".join(FACETS))
    found = {m: [] for m in members}
    for folder in WINDOW_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = COMMENT.sub("", path.read_text(encoding="utf-8", errors="replace"))
            if not named.search(text):
                continue
            for m in members:
                if re.search(r"(\.|->)\s*%s\s*\(" % m, text):
                    found[m].append(str(path.relative_to(root)))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--counts", action="store_true")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    facets = (args.root / "commandfacets/commandfacets.h").read_text(encoding="utf-8")
    context = (args.root / "commands/commandcontext.h").read_text(encoding="utf-8")
    members = {f: class_members(facets, f) for f in FACETS}
    members[MACHINE] = class_members(context, MACHINE)
    used = callers(args.root, [m for f in FACETS for m in members[f]])
    unused = [(f, m) for f in FACETS for m in members[f] if not used[m]]
    if args.counts:
        for f in FACETS:
            print("%-15s %3d members, %3d called by a window"
                  % (f, len(members[f]), sum(1 for m in members[f] if used[m])))
        print("%-15s %3d members" % (MACHINE, len(members[MACHINE])))
    elif not args.check:
        for f in FACETS:
            for m in members[f]:
                print("%-13s %-22s %s" % (f, m, " ".join(used[m]) or "-"))
    if args.check and unused:
        for f, m in unused:
            print("%s::%s: no window calls it; it belongs to %s" % (f, m, MACHINE))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
