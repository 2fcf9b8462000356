#!/usr/bin/env python3
"""Lists the source files that describe a number field more than once.

A window describes each number field once (a NumberField it keeps) and
watches, checks and reads it back through that description
(core/numberfield.h). This names the files that do not:

- a read by a description of its own: readNumberField or
  readExpressionField given an edit, a name and a range, or the text of a
  widget read by numberInRange or expressionInRange with a range written
  at the read;
- one field's name written with a range on more than one line (to watch
  it and again to check it).

Usage: tools/number-field-descriptions.py [source root] [--count]
"""

import collections
import glob
import os
import re
import sys

FOLDERS = ('platform params engine commandfacets pictures render terrain calc editor gisio webservices '
           'windows commands toolwindows mainwindow').split()

READ_AGAIN = re.compile(r'read(Number|Expression)Field\(\*|(numberInRange|expressionInRange)\([^;]*(->|\.)(text|currentText)\(\)')
FIELD_NAME = re.compile(r'(QStringLiteral\("[^"]+"\)(?!\s*\+)|coordinateFieldName\(\d+, "[^"]+"\))')
NAMES_RANGE = re.compile(r'Range\b|Range\(|range\b')


def findings(path):
    found = []
    names = collections.Counter()
    with open(path, encoding='utf-8') as source:
        for number, line in enumerate(source, 1):
            if READ_AGAIN.search(line):
                found.append(f'{number}: read by a description of its own')
            if NAMES_RANGE.search(line) and ('{' in line or 'Field' in line):
                for name in set(FIELD_NAME.findall(line)):
                    names[name] += 1
    found += [f'{name} described {count} times' for name, count in names.items() if count > 1]
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    files = sorted(os.path.relpath(p, root) for folder in FOLDERS
                   for p in glob.glob(os.path.join(root, folder, '**', '*.cpp'), recursive=True))
    hits = {f: found for f in files if (found := findings(os.path.join(root, f)))}
    if '--count' in sys.argv:
        print(len(hits))
        return
    for f, found in hits.items():
        for what in found:
            print(f'{f}: {what}')


if __name__ == '__main__':
    main()
