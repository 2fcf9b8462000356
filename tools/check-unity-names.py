#!/usr/bin/env python3
"""Names defined at file scope in more than one source of a target.

A unity build compiles several .cpp files of a target as one translation
unit, so two files of one target must not define the same file-scope name,
not even in an anonymous namespace or as static: the second definition is a
compile error, or, worse, an overload that a call of the other file may
pick. The CMake build lists the sources of every unity-built target in one
file, one target per line ("target: source source ..."); this check reads
it and names each clash.

    tools/check-unity-names.py build/unity-sources.txt

Names are found by the layout the code keeps: a file-scope definition starts
in the first column (the bodies of namespaces are not indented).
"""
import collections
import re
import sys

DEFINITION = re.compile(
    r"^(?:(?:static|inline|constexpr|const|extern)\s+|template\s*<[^>]*>\s*)*"
    r"(?:(?:struct|class|union|enum(?:\s+class)?)\s+(?P<type>[A-Za-z_]\w*)\b(?!\s*;)"
    r"|using\s+(?P<alias>[A-Za-z_]\w*)\s*="
    r"|[A-Za-z_][\w:<>,\s*&]*?[\s*&](?P<name>[A-Za-z_]\w*)\s*(?:\(|=|\{|\[|;))")
# Lines that define nothing of their own: a using-declaration or directive
# may stand in several files, a declaration defines nothing.
NOT_DEFINITIONS = ("namespace", "TEST", "return", "Q_", "extern", "using namespace", "friend")
# Overloads of the same name for different types are what these names are for.
OVERLOADED = {"main", "operator", "PrintTo", "qHash"}


def names_of(path):
    found = set()
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            if not line.strip() or line[0] in " \t#/{}" or line.startswith(NOT_DEFINITIONS):
                continue
            match = DEFINITION.match(line)
            if not match or (line.startswith("using") and not match.group("alias")):
                continue
            kind = "type" if match.group("type") else "alias" if match.group("alias") else "name"
            name = match.group(kind)
            if name in OVERLOADED or line[:match.start(kind)].endswith("::"):
                continue  # an overload set, or a member defined outside its class
            found.add(name)
    return found


def main():
    clashes = 0
    with open(sys.argv[1]) as listing:
        for line in listing:
            target, _, sources = line.partition(":")
            files_of = collections.defaultdict(list)
            for path in sources.split():
                if path.endswith(".cpp"):
                    for name in names_of(path):
                        files_of[name].append(path)
            for name, paths in sorted(files_of.items()):
                if len(paths) > 1:
                    clashes += 1
                    print(f"{target}: '{name}' is defined in {' and '.join(sorted(paths))}")
    if clashes:
        print(f"{clashes} names clash in unity builds: give each its file's own name, or share one definition")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
