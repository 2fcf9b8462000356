#!/usr/bin/env python3
"""Names the files that reach the keyboard past its one door.

- The keyboard goes to a window through platform/keyboardhandover.h
  (returnKeyboardTo, showWithKeyboard, handKeyboardOver): this names an
  activateWindow() called anywhere else in the program's own sources (the
  tests and benchmarks drive windows as they need and are not read for it).
- Every filter that sees all the program's events takes its place in one
  written order (platform/applicationfilters.h, installApplicationFilter),
  the tests' own looks included: this names an installEventFilter called on
  qApp, qGuiApp, the application's instance() or a variable named app or
  application, in the program or its tests; the filters of the window
  system's own events likewise (installNativeFilter): this names an
  installNativeEventFilter called anywhere else.

It reads the sources (it does not compile them), so it is a net, not a
proof.

Usage: tools/keyboard-doors.py [source root]
Exits 1 and names each file and line when it finds one.
"""

import os
import re
import sys

PROGRAM = ('platform core params engine commandfacets pictures render terrain calc editor gisio webservices '
           'windows commands toolwindows mainwindow apps').split()
TESTS = 'tests bench fuzz'.split()

# The doors themselves.
KEYBOARD_DOOR = os.path.join('platform', 'keyboardhandover.cpp')
FILTER_DOOR = os.path.join('platform', 'applicationfilters.cpp')

ACTIVATES = re.compile(r'\bactivateWindow\(\)')
ON_THE_APPLICATION = re.compile(
    r'(\bqApp\b|\bqGuiApp\b|\bQ(Core|Gui)?Application::instance\(\)|\bapp(lication)?\b)\s*->\s*installEventFilter\(')
NATIVE = re.compile(r'\binstallNativeEventFilter\(')


def sources(root, folders):
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(('.cpp', '.h')):
                    path = os.path.join(base, name)
                    yield path, os.path.relpath(path, root)


def findings(root):
    found = []
    for path, relative in sources(root, PROGRAM + TESTS):
        in_program = relative.split(os.sep)[0] in PROGRAM
        with open(path, encoding='utf-8', errors='replace') as source:
            for number, line in enumerate(source, 1):
                code = line.split('//', 1)[0]
                if in_program and relative != KEYBOARD_DOOR and ACTIVATES.search(code):
                    found.append(f'{relative}:{number}: the keyboard past keyboardhandover: {line.strip()}')
                if relative != FILTER_DOOR and (ON_THE_APPLICATION.search(code) or NATIVE.search(code)):
                    found.append(f'{relative}:{number}: a filter past applicationfilters: {line.strip()}')
    return sorted(found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = findings(root)
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} way(s) to the keyboard past its door')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
