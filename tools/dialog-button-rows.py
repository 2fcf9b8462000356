#!/usr/bin/env python3
"""Counts the dialogs that take their OK/cancel buttons from the shared row
(addOkCancelButtons, core/dialogbuttons.h) and those that still build their
own: an OK, "&Afbryd", "&Luk" or "Annuller" push button made by hand, a
QDialogButtonBox, or a cancel mark set by hand (markCancelsWindow)."""
import pathlib, re, sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
skip = {'tests', 'bench', 'fuzz', 'build', 'tools', 'cmake'}
own_button = re.compile(r'(QPushButton\(|[bB]utton\(|Btn\(|addButton\().*"(&OK|&Afbryd|&Luk|&?Annuller)"')
own_mark = re.compile(r'markCancelsWindow\(|QDialogButtonBox\b')
shared, own = [], []
for path in sorted(root.rglob('*.cpp')):
    rel = path.relative_to(root)
    if rel.parts[0] in skip or rel.as_posix() in ('core/dialogbuttons.cpp', 'core/numberfieldwatch.cpp'):
        continue
    lines = [l for l in path.read_text(encoding='utf-8', errors='replace').splitlines()
             if not l.lstrip().startswith('//')]
    hits = [l.strip() for l in lines if own_button.search(l) or own_mark.search(l)]
    if any('addOkCancelButtons(' in l for l in lines):
        shared.append(rel.as_posix())
    if hits:
        own.append((rel.as_posix(), hits))
print(f'on the shared row: {len(shared)} files')
print(f'own OK/cancel buttons or cancel marks: {len(own)} files')
if '-v' in sys.argv:
    for name, hits in own:
        print(f'  {name}')
        for h in hits:
            print(f'      {h}')
