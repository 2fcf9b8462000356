#!/usr/bin/env python3
"""Names defined at file scope in more than one source of a target.

A unity build compiles several .cpp files of a target as one translation
unit, so a name that a file keeps to itself (in an anonymous namespace or
as static) must not be defined by another file of the target: the second
definition is a compile error, or, worse, an overload that a call of the
other file may pick. The CMake build lists the sources of every unity-built target in one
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
    """name -> whether the file keeps it to itself (anonymous namespace or
    static); a name the file exports is declared in a header, which every
    file that uses it includes anyway."""
    found = {}
    local = False
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            if re.match(r"namespace\s*\{", line):
                local = True
            elif re.match(r"\}\s*//\s*(anonymous\s+)?namespace\s*$", line):
                local = False
            if not line.strip() or line[0] in " \t#/{}" or line.startswith(NOT_DEFINITIONS):
                continue
            match = DEFINITION.match(line)
            if not match or (line.startswith("using") and not match.group("alias")):
                continue
            kind = "type" if match.group("type") else "alias" if match.group("alias") else "name"
            name = match.group(kind)
            if name in OVERLOADED or line[:match.start(kind)].endswith("::"):
                continue  # an overload set, or a member defined outside its class
            found[name] = found.get(name, False) or local or line.startswith("static ")
    return found


def main():
    clashes = 0
    with open(sys.argv[1]) as listing:
        for line in listing:
            target, _, sources = line.partition(":")
            files_of = collections.defaultdict(list)
            kept_to_itself = set()
            for path in sources.split():
                if path.endswith(".cpp"):
                    for name, local in names_of(path).items():
                        files_of[name].append(path)
                        if local:
                            kept_to_itself.add(name)
            for name, paths in sorted(files_of.items()):
                # Two exported definitions of one name are overloads that
                # the headers declare, or a link error in any build.
                if len(paths) > 1 and name in kept_to_itself:
                    clashes += 1
                    print(f"{target}: '{name}' is defined in {' and '.join(sorted(paths))}")
    if clashes:
        print(f"{clashes} names clash in unity builds: give each its file's own name, or share one definition")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
