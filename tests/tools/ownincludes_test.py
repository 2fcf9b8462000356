#!/usr/bin/env python3
"""tools/check-own-includes.py on files planted beside the tree: a file
that uses a Qt class whose header only the precompiled headers or its unity
batch gave it is named; with the include it passes."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools" / "check-own-includes.py"


def check(files):
    """The exit status and output of the check on the planted files ({name: text}),
    their quoted includes found in the tree."""
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for name, text in files.items():
            path = pathlib.Path(folder) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
            paths.append(str(path))
        run = subprocess.run([sys.executable, str(SCRIPT), "--root", str(ROOT)] + paths[:1], capture_output=True,
                             text=True)
        return run.returncode, run.stdout + run.stderr


class OwnIncludes(unittest.TestCase):
    def test_the_sketch_save_without_its_qdir_include(self):
        # The save of a sketch names no QDir, but QFileInfo::dir() returns
        # one, which <QFileInfo> only declares.
        real = (ROOT / "commands" / "imagery" / "sketchcommands.cpp").read_text(encoding="utf-8")
        self.assertIn("#include <QDir>\n", real)
        status, output = check({"sketchcommands.cpp": real})
        self.assertEqual(status, 0, output)
        status, output = check({"sketchcommands.cpp": real.replace("#include <QDir>\n", "")})
        self.assertEqual(status, 1, output)
        self.assertIn("dir() of qfileinfo.h returns a QDir", output)

    def test_classes_named(self):
        cases = [
            # (text of the file, passes)
            ("#include <QFileInfo>\nQString f(const QString &s) { return QFileInfo(s).dir().path(); }\n", False),
            ("#include <QDir>\n#include <QFileInfo>\nQString f(const QString &s) { return QFileInfo(s).dir().path(); }\n",
             True),
            ("#include <QString>\nvoid f() { QTimer timer; }\n", False),
            ("#include <QTimer>\nvoid f() { QTimer timer; }\n", True),
            # Through a header of the tree that includes it.
            ('#include "core/records.h"\n#include <QDir>\nvoid f() { QDir here; }\n', True),
            # Only declared, and named as a pointer: enough.
            ("#include <QString>\nclass QTimer;\nvoid start(QTimer *timer);\n", True),
            # Named in a comment or a text only.
            ('#include <QString>\n// QTimer\nconst char *name = "QTimer";\n', True),
        ]
        for text, passes in cases:
            with self.subTest(text=text):
                status, output = check({"planted.cpp": text})
                self.assertEqual(status == 0, passes, output)


if __name__ == "__main__":
    unittest.main()
