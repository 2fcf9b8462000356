#!/usr/bin/env python3
"""Names the files that install an event filter on the application itself.

Every filter that sees all the program's events takes its place in one
written order (platform/applicationfilters.h, installApplicationFilter),
the tests' own looks included; one installed on the application past that
would meet the events wherever its install happened to fall. This reads the
sources (it does not compile them), so it is a net, not a proof: it names
an installEventFilter called on qApp, qGuiApp, the application's instance()
or a variable named app or application.

Usage: tools/application-filters.py [source root]
Exits 1 and names each file and line when it finds one.
"""

import os
import re
import sys

FOLDERS = ('platform core params engine commandfacets pictures render terrain calc editor gisio webservices '
           'windows commands toolwindows mainwindow apps tests bench fuzz').split()

# The one place that installs its filter on the application.
THE_PLACE = os.path.join('platform', 'applicationfilters.cpp')

ON_THE_APPLICATION = re.compile(
    r'(\bqApp\b|\bqGuiApp\b|\bQ(Core|Gui)?Application::instance\(\)|\bapp(lication)?\b)\s*->\s*installEventFilter\(')


def findings(root):
    found = []
    for folder in FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(base, name)
                relative = os.path.relpath(path, root)
                if relative == THE_PLACE:
                    continue
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        if ON_THE_APPLICATION.search(line):
                            found.append(f'{relative}:{number}: {line.strip()}')
    return sorted(found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = findings(root)
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} install(s) on the application past platform/applicationfilters.h')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
