#!/usr/bin/env python3
"""tools/check-own-includes.py on files planted beside the tree: a file
that uses a Qt class whose header only the precompiled headers or its unity
batch gave it is named; with the include it passes. Where a C++ compiler is
installed, it says of each planted file of the member table whether the
file compiles alone, and the check must agree with it."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools" / "check-own-includes.py"
QT = pathlib.Path("/usr/include/x86_64-linux-gnu/qt6")
COMPILER = shutil.which("g++") or shutil.which("clang++")


def plant(folder, files):
    """Writes the files ({name: text}) into the folder; the first one's path."""
    paths = []
    for name, text in files.items():
        path = pathlib.Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        paths.append(str(path))
    return paths[0]


def check_all(cases):
    """What the check says of each case ({name: text} planted in a folder of
    its own, the first file checked), in one run: its starting of the Qt
    headers and the tree is most of the time a run takes. A list of the
    problems named for each case's first file, empty where it passes."""
    with tempfile.TemporaryDirectory() as top:
        firsts = [plant(pathlib.Path(top) / f"case{i}", files) for i, files in enumerate(cases)]
        run = subprocess.run([sys.executable, str(SCRIPT), "--root", str(ROOT)] + firsts, capture_output=True,
                             text=True)
        said = run.stdout + run.stderr
        problems = {first: [] for first in firsts}
        current = None
        for line in run.stdout.splitlines():
            if line.endswith(":") and line[:-1] in problems:
                current = line[:-1]
            elif line.startswith("    ") and current:
                problems[current].append(line.strip())
            else:
                current = None
        named = sum(1 for found in problems.values() if found)
        if run.returncode != (1 if named else 0) or f"{len(firsts)} files read, {named} use" not in said:
            raise AssertionError(f"the check's run does not add up: {said}")
        return [problems[first] for first in firsts]


def compiles(files):
    """Whether the compiler takes the first of the planted files alone, and what it said."""
    with tempfile.TemporaryDirectory() as folder:
        first = plant(folder, files)
        qt = [f"-isystem{QT}"] + [f"-isystem{QT / module}" for module in ("QtCore", "QtGui", "QtWidgets")]
        run = subprocess.run([COMPILER, "-std=c++20", "-fPIC", "-fsyntax-only", f"-I{ROOT}"] + qt + [first],
                             capture_output=True, text=True)
        return run.returncode == 0, run.stderr


class OwnIncludes(unittest.TestCase):
    def test_the_sketch_save_without_its_qdir_include(self):
        # The save of a sketch names no QDir, but QFileInfo::dir() returns
        # one, which <QFileInfo> only declares.
        real = (ROOT / "commands" / "imagery" / "sketchcommands.cpp").read_text(encoding="utf-8")
        self.assertIn("#include <QDir>\n", real)
        whole, without = check_all([{"sketchcommands.cpp": real},
                                    {"sketchcommands.cpp": real.replace("#include <QDir>\n", "")}])
        self.assertEqual(whole, [])
        self.assertTrue(any("dir() of qfileinfo.h returns a QDir" in problem for problem in without), without)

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
        said = check_all([{"planted.cpp": text} for text, _ in cases])
        for (text, passes), problems in zip(cases, said):
            with self.subTest(text=text):
                self.assertEqual(not problems, passes, problems)

    def test_members_reached_through_a_pointer(self):
        # A header that holds pointers to classes it only declares: a file
        # that reaches a member through one needs the class's own header.
        holder = ("#pragma once\n#include <QString>\nclass QDir;\nclass Folder;\n"
                  "struct Holder {\n    QDir *dir = nullptr;\n    QDir *place() const;\n"
                  "    Folder *folder = nullptr;\n};\n")
        folder = "#pragma once\n#include <QString>\nclass Folder {\npublic:\n    QString name() const;\n};\n"
        cases = [
            # (text of the file, passes)
            ('#include "holder.h"\nQString f(const Holder &h) { return h.dir->path(); }\n', False),
            ('#include "holder.h"\n#include <QDir>\nQString f(const Holder &h) { return h.dir->path(); }\n', True),
            ('#include "holder.h"\nQString f(const Holder &h) { return h.place()->path(); }\n', False),
            ('#include "holder.h"\n#include <QDir>\nQString f(const Holder &h) { return h.place()->path(); }\n', True),
            ('#include "holder.h"\nQString f(const QDir &d) { return d.path(); }\n', False),
            ('#include "holder.h"\nQString f(const Holder &h) { return h.folder->name(); }\n', False),
            ('#include "holder.h"\n#include "folder.h"\nQString f(const Holder &h) { return h.folder->name(); }\n',
             True),
            # Only handing the pointer on needs no definition.
            ('#include "holder.h"\nQDir *f(const Holder &h) { return h.dir; }\n', True),
            # QObject::thread() returns a QThread *, which <QObject> only declares.
            ("#include <QObject>\nvoid f(QObject *o) { o->thread()->quit(); }\n", False),
            ("#include <QObject>\n#include <QThread>\nvoid f(QObject *o) { o->thread()->quit(); }\n", True),
        ]
        planted = [{"planted.cpp": text, "holder.h": holder, "folder.h": folder} for text, _ in cases]
        for (text, passes), files, problems in zip(cases, planted, check_all(planted)):
            with self.subTest(text=text):
                if COMPILER:
                    compiled, said = compiles(files)
                    self.assertEqual(compiled, passes, said)
                self.assertEqual(not problems, passes, problems)


if __name__ == "__main__":
    unittest.main()
