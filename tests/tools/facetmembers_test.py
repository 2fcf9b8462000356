#!/usr/bin/env python3
"""tools/facet-members.py on small trees of its own: a facet header, a
command context and a few window files; each case says which facet members
the check must name as called by no window."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "facet-members.py"

FACETS = """#pragma once
class CommandFrame {
public:
    virtual ~CommandFrame() = default;
    // The end of the command.
    virtual void endCommand() = 0;
};
class MapView {
public:
    virtual ~MapView() = default;
    virtual void redrawMap() = 0;
    virtual QSize mapSize() = 0;
};
class WindowChrome {
public:
    virtual ~WindowChrome() = default;
    virtual QWidget *dialogParent() = 0;
};
class CommandFacets : public CommandFrame, public MapView, public WindowChrome {};
"""

CONTEXT = """#pragma once
class CommandMachine {
public:
    virtual ~CommandMachine() = default;
    virtual void prompt(const QString &text) = 0;
};
"""

CALLS_ALL = ("void Form::ok() { m_facets.endCommand(); m_facets.redrawMap(); "
             "resize(m_facets.mapSize()); new QDialog(m_facets.dialogParent()); }\n"
             "Form::Form(CommandFacets &facets) : m_facets(facets) {}\n")

CASES = [
    # (name, {file: text}, the members named)
    ("each called", {"windows/form.cpp": CALLS_ALL}, []),
    ("through a pointer", {"pictures/a.cpp": "void f(MapView *view) { view->redrawMap(); view->mapSize(); }\n",
                           "windows/b.cpp": "void g(CommandFacets &f) { f.endCommand(); f.dialogParent(); }\n"}, []),
    ("one left", {"windows/form.cpp": CALLS_ALL.replace("m_facets.redrawMap(); ", "")},
     ["MapView::redrawMap"]),
    # A command's call is no window's.
    ("from commands", {"windows/form.cpp": CALLS_ALL.replace("m_facets.endCommand(); ", ""),
                       "commands/c.cpp": "void c(CommandFacets &f) { f.endCommand(); }\n"},
     ["CommandFrame::endCommand"]),
    # A file that names no facet calls a routine of its own name.
    ("another class", {"windows/form.cpp": CALLS_ALL.replace("m_facets.endCommand(); ", ""),
                       "windows/other.cpp": "void o(Task &t) { t.endCommand(); }\n"},
     ["CommandFrame::endCommand"]),
    ("in a comment", {"windows/form.cpp": CALLS_ALL.replace("m_facets.mapSize()", "QSize()")
                      + "// m_facets.mapSize() was the size\n"},
     ["MapView::mapSize"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in {"commandfacets/commandfacets.h": FACETS, "commands/commandcontext.h": CONTEXT,
                           **files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), "--check"],
                              capture_output=True, text=True)


class FacetMembers(unittest.TestCase):
    def test_each_member_no_window_calls_is_named_and_fails_the_check(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                result = run(files)
                named = [line.split(": ")[0] for line in result.stdout.splitlines() if "no window calls it" in line]
                self.assertEqual(named, expected, result.stdout + result.stderr)
                self.assertEqual(result.returncode, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
