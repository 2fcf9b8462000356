#!/usr/bin/env python3
"""Writes the worked examples of README.md out as files, so that the build
compiles them and the tests run them: a fenced block right after a line
`<!-- file: <path> -->` is the whole of that file.

    tools/readme-examples.py README.md <folder>

A file is written only when its text changed, so that a build after an
edit of the README's prose compiles nothing again. Lists the files written
out, one a line. A marker that no fenced block follows is an error."""

import pathlib
import re
import sys

MARKER = re.compile(r"^<!-- file: (\S+) -->\s*$")


def examples(readme: pathlib.Path):
    lines = readme.read_text(encoding="utf-8").splitlines()
    found = {}
    i = 0
    while i < len(lines):
        marker = MARKER.match(lines[i])
        i += 1
        if not marker:
            continue
        path = marker.group(1)
        if i >= len(lines) or not lines[i].startswith("```"):
            sys.exit(f"{readme}:{i}: no fenced block follows the file marker of {path}")
        fence = lines[i][: len(lines[i]) - len(lines[i].lstrip("`"))]
        i += 1
        start = i
        while i < len(lines) and lines[i].rstrip() != fence:
            i += 1
        if i >= len(lines):
            sys.exit(f"{readme}:{start}: the block of {path} is not closed")
        if path in found:
            sys.exit(f"{readme}:{start}: {path} is given twice")
        found[path] = "\n".join(lines[start:i]) + "\n"
        i += 1
    return found


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    readme, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    for path, text in examples(readme).items():
        target = out / path
        if ".." in pathlib.PurePosixPath(path).parts or pathlib.PurePosixPath(path).is_absolute():
            sys.exit(f"{readme}: {path} leaves the examples' folder")
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
        print(path)


if __name__ == "__main__":
    main()
