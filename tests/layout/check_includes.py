#!/usr/bin/env python3
"""The project's floor plan, checked on its includes.

Every library is included by its name ("calc/receipt.h"); each library includes
only the libraries below it; the engine's own parts (calc/items/) are included
from calc/ and the engine's tests alone; the engine, the catalogue, the texts,
the requests and the reader know no Qt. Prints every breach and fails on any.
"""
import os
import re
import sys

ROOT = sys.argv[1]
# Who may include whom: a library and the libraries it builds on.
ALLOWED = {
    'calc': {'calc'},
    'catalogue': {'catalogue', 'calc'},
    'texts': {'texts', 'calc'},
    'requests': {'requests', 'texts', 'catalogue', 'calc'},
    'reading': {'reading', 'calc'},
    'ui': {'ui', 'requests', 'texts', 'catalogue', 'calc', 'reading'},
    'cli': {'cli', 'requests', 'texts', 'catalogue', 'calc', 'reading'},
    'app': {'app', 'ui'},
    'web': {'web', 'requests', 'texts', 'catalogue', 'calc'},
}
NO_QT = {'calc', 'catalogue', 'texts', 'requests', 'reading', 'cli', 'web'}
PRIVATE = {'items.h', 'run.h', 'support.h', 'bases.h'}  # calc/items/

include = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)
public = {}
for lib in ALLOWED:
    folder = os.path.join(ROOT, lib)
    for name in os.listdir(folder) if os.path.isdir(folder) else []:
        if name.endswith('.h'):
            public[name] = lib

breaches = []
for top in list(ALLOWED) + ['tests', 'bench']:
    for dirpath, dirs, files in os.walk(os.path.join(ROOT, top)):
        for f in files:
            if not f.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, ROOT)
            here = rel.split(os.sep)[0]
            text = open(path, encoding='utf-8').read()
            for kind, name in include.findall(text):
                if kind == '<':
                    if here in NO_QT and re.match(r'Q[A-Za-z]*($|/)|Qt', name):
                        breaches.append(f'{rel}: {here}/ knows no Qt, yet includes <{name}>')
                    continue
                base = os.path.basename(name)
                if base in PRIVATE or name.startswith('calc/items/'):
                    if not (rel.startswith('calc' + os.sep) or rel.startswith(os.path.join('tests', 'calc'))):
                        breaches.append(f'{rel}: includes the engine\'s own "{name}"')
                    continue
                if '/' not in name:
                    if base in public and not os.path.exists(os.path.join(dirpath, name)):
                        breaches.append(f'{rel}: includes "{name}" without naming its library ({public[base]}/)')
                    continue
                lib = name.split('/')[0]
                if here in ALLOWED and lib in ALLOWED and lib not in ALLOWED[here]:
                    breaches.append(f'{rel}: {here}/ may not include {lib}/ ("{name}")')

for b in breaches:
    print(b)
sys.exit(1 if breaches else 0)
