#!/usr/bin/env python3
"""tools/check-include-floors.py on small trees of its own: each case plants
one include line or forward declaration in a file of windows/ and says
whether the check passes.
The script is copied into the tree, so that it checks that tree."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-include-floors.py"

# The files every planted tree holds besides the planted line.
TREE = {
    "core/records.h": "#pragma once\nstruct punkttype {\n    int nr;\n};\nstruct Marker {};\n",
    "commands/commandtable.h": (
        "#pragma once\n"
        "enum class MapPopup : int { None };\n"
        "class CommandTable final\n    : public Base {\n};\n"
        "struct Marker {};\n"
    ),
    "windows/waitform.h": "#pragma once\nclass TWaitForm {\n};\n",
    # A folder of windows/ whose name is that of a folder of the tree.
    "windows/commands/buttons.h": "#pragma once\n",
}


def check(planted, in_file="windows/waitform.cpp"):
    """The exit status and output of the check on a tree with the line planted."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in TREE.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        (root / in_file).parent.mkdir(parents=True, exist_ok=True)
        (root / in_file).write_text(f'#include "windows/waitform.h"\n{planted}\n', encoding="utf-8")
        (root / "tools").mkdir()
        shutil.copy(SCRIPT, root / "tools" / SCRIPT.name)
        run = subprocess.run([sys.executable, str(root / "tools" / SCRIPT.name)], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class IncludeFloors(unittest.TestCase):
    def test_includes_read_as_the_compiler_finds_them(self):
        cases = [
            # (planted line, file it is planted in, passes)
            ('#include "core/records.h"', "windows/waitform.cpp", True),
            ('#include "commands/commandtable.h"', "windows/waitform.cpp", False),
            # From the including file's folder up to commands/.
            ('#include "../commands/commandtable.h"', "windows/waitform.cpp", False),
            ('#include "../../commands/commandtable.h"', "windows/sub/form.cpp", False),
            ('#include "./../commands/commandtable.h"', "windows/waitform.cpp", False),
            ('#  include   "../commands/commandtable.h"', "windows/waitform.cpp", False),
            ('#include <commands/commandtable.h>', "windows/waitform.cpp", False),
            # Down to core/ is allowed, however it is written.
            ('#include "../core/records.h"', "windows/waitform.cpp", True),
            # The folder of the including file comes first: windows/commands/.
            ('#include "commands/buttons.h"', "windows/waitform.cpp", True),
            # Angle brackets do not look there: the top's commands/ (not
            # there, but named so).
            ('#include <commands/buttons.h>', "windows/waitform.cpp", False),
        ]
        for planted, in_file, passes in cases:
            with self.subTest(planted=planted, in_file=in_file):
                status, output = check(planted, in_file)
                self.assertEqual(status == 0, passes, output)
                if not passes:
                    self.assertIn("windows -> commands", output)
                    self.assertIn(in_file, output)

    def test_forward_declarations_count_as_arrows(self):
        cases = [
            # (planted line, passes)
            ("class CommandTable;", False),
            ("  class   CommandTable ;", False),
            ("enum class MapPopup;", False),
            ("enum class MapPopup : int;", False),
            # A type of core/ below, of windows/ itself, or of Qt.
            ("struct punkttype;", True),
            ("class TWaitForm;", True),
            ("class QWidget;", True),
            # Defined in core/ too: the lower one counts.
            ("struct Marker;", True),
            # Not a forward declaration.
            ("    friend class CommandTable;", True),
            ("// class CommandTable;", True),
        ]
        for planted, passes in cases:
            with self.subTest(planted=planted):
                status, output = check(planted)
                self.assertEqual(status == 0, passes, output)
                if not passes:
                    self.assertIn("windows -> commands", output)


if __name__ == "__main__":
    unittest.main()
