#!/usr/bin/env python3
"""tools/check-include-cycles.py on small trees of its own: each case is a
folder of a few files and says which cycles the check must name."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-include-cycles.py"

CASES = [
    # (name, {file: text}, the cycles expected)
    ("none", {"a.h": '#include "render/b.h"\n', "b.h": "", "b.cpp": '#include "render/b.h"\n'}, []),
    # The painter's source includes the canvas, the canvas's source the painter.
    ("through sources", {"ezline.h": "", "ezline.cpp": '#include "render/canvas.h"\n',
                         "canvas.h": "", "canvas.cpp": '#include "render/ezline.h"\n'},
     ["render: include cycle: canvas <-> ezline"]),
    ("beside the file", {"a.h": '#include "b.h"\n', "b.h": '#include "a.h"\n'}, ["render: include cycle: a <-> b"]),
    ("relative", {"a.h": '#include "../render/b.h"\n', "b.h": '#include "render/c.h"\n',
                  "c.cpp": '#include "a.h"\n', "c.h": ""},
     ["render: include cycle: a <-> b <-> c"]),
    # An include of another folder's file of the same name is no arrow.
    ("other folder", {"a.h": '#include "core/b.h"\n', "b.h": '#include "render/a.h"\n'}, []),
    ("two groups", {"a.h": '#include "render/b.h"\n', "b.cpp": '#include "render/a.h"\n',
                    "c.h": '#include "render/d.h"\n', "d.h": '#include "render/c.h"\n', "b.h": ""},
     ["render: include cycle: a <-> b", "render: include cycle: c <-> d"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "render").mkdir()
        (root / "core").mkdir()
        (root / "core" / "b.h").write_text('#include "render/a.h"\n', encoding="utf-8")
        for name, text in files.items():
            (root / "render" / name).write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), "render"],
                              capture_output=True, text=True)


class IncludeCycles(unittest.TestCase):
    def test_each_cycle_is_named_and_fails_the_check(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                result = run(files)
                named = [line for line in result.stdout.splitlines() if ": include cycle: " in line]
                self.assertEqual(named, expected, result.stdout + result.stderr)
                self.assertEqual(result.returncode, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
