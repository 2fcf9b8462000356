#!/usr/bin/env python3
"""tools/keyboard-doors.py on small trees of its own: each case plants one
line in a source file and says whether the check names it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "keyboard-doors.py"


def check(planted, in_file="core/keys.cpp"):
    """The exit status and output of the check on a tree with the line planted."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / in_file).parent.mkdir(parents=True, exist_ok=True)
        (root / in_file).write_text(f'#include "core/keys.h"\n{planted}\n', encoding="utf-8")
        run = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)
        return run.returncode, run.stdout


class KeyboardDoors(unittest.TestCase):
    def test_an_install_on_the_application_is_named_in_the_program_and_its_tests(self):
        for in_file, line in (("core/keys.cpp", "    qApp->installEventFilter(this);"),
                              ("core/keys.cpp", "    QCoreApplication::instance()->installEventFilter(keys);"),
                              ("mainwindow/keys.cpp", "    QApplication::instance()->installEventFilter(&gate);"),
                              ("core/keys.cpp", "        app->installEventFilter(new KeypadFilter(this));"),
                              ("tests/core/keys_test.cpp", "    qApp->installEventFilter(this);"),
                              ("platform/escapewatch.cpp",
                               "        QCoreApplication::instance()->installNativeEventFilter(this);"),
                              ("tests/platform/keys_test.cpp", "    dispatcher->installNativeEventFilter(&watch);")):
            with self.subTest(line=line):
                status, output = check(line, in_file)
                self.assertEqual(status, 1, output)
                self.assertIn(f"{in_file}:2: a filter past applicationfilters", output)

    def test_an_activation_past_the_door_is_named_in_the_program(self):
        for line in ("    window->activateWindow();", "    mainWindow().activateWindow();", "    activateWindow();"):
            with self.subTest(line=line):
                status, output = check(line, "toolwindows/keys.cpp")
                self.assertEqual(status, 1, output)
                self.assertIn("toolwindows/keys.cpp:2: the keyboard past keyboardhandover", output)

    def test_the_doors_themselves_tests_comments_and_widgets_pass(self):
        for in_file, line in (("platform/applicationfilters.cpp", "        application->installEventFilter(order);"),
                              ("platform/applicationfilters.cpp",
                               "        application->installNativeEventFilter(nativeOrder);"),
                              ("platform/keyboardhandover.cpp", "        top->activateWindow();"),
                              ("tests/core/keys_test.cpp", "    main.activateWindow();"),
                              ("bench/keys_timing.cpp", "    form->activateWindow();"),
                              ("core/keys.cpp", "    // never through activateWindow() by hand"),
                              ("core/keys.cpp", "    edit->installEventFilter(this);"),
                              ("core/keys.cpp", "    mapper->installEventFilter(this);"),
                              ("core/keys.cpp", "    platform::returnKeyboardTo(main);")):
            with self.subTest(line=line):
                status, output = check(line, in_file)
                self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
