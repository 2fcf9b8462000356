#!/usr/bin/env python3
"""tools/application-filters.py on small trees of its own: each case plants
one line in a source file and says whether the check names it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "application-filters.py"


def check(planted, in_file="core/keys.cpp"):
    """The exit status and output of the check on a tree with the line planted."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / in_file).parent.mkdir(parents=True, exist_ok=True)
        (root / in_file).write_text(f'#include "core/keys.h"\n{planted}\n', encoding="utf-8")
        run = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)
        return run.returncode, run.stdout


class ApplicationFilters(unittest.TestCase):
    def test_an_install_on_the_application_is_named(self):
        for line in ("    qApp->installEventFilter(this);",
                     "    QCoreApplication::instance()->installEventFilter(keys);",
                     "    QApplication::instance()->installEventFilter(&gate);",
                     "        app->installEventFilter(new KeypadFilter(this));"):
            with self.subTest(line=line):
                status, output = check(line)
                self.assertEqual(status, 1, output)
                self.assertIn("core/keys.cpp:2:", output)

    def test_a_test_is_read_too(self):
        status, output = check("    qApp->installEventFilter(this);", in_file="tests/core/keys_test.cpp")
        self.assertEqual(status, 1, output)

    def test_the_one_place_and_filters_on_widgets_pass(self):
        for in_file, line in (("platform/applicationfilters.cpp", "        application->installEventFilter(order);"),
                              ("core/keys.cpp", "    edit->installEventFilter(this);"),
                              ("core/keys.cpp", "    mapper->installEventFilter(this);"),
                              ("core/keys.cpp", "    platform::installApplicationFilter(ApplicationFilter::Letters, *keys);")):
            with self.subTest(line=line):
                status, output = check(line, in_file)
                self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
