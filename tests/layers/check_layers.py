#!/usr/bin/env python3
"""Checks that every include in src/ points to the file's own layer or one
below it (docs/architecture.md, "Layers"), and that no chain of includes
reaches a layer the including file may not name: a header brings everything
it includes, so storage that includes a logic header which includes the
toolkit reaches the toolkit.

Usage: check_layers.py SRC_DIR
Prints one line per include that breaks the rule (with the chain for an
indirect one) and exits 1; exits 0 when every include is allowed. A file under no layer is an error too, so a new
top-level folder must be placed in the table below; new folders inside a
layer's folders (src/mod/x/, src/kit/y/) join that layer by their path.
"""
import os
import re
import sys
from collections import deque

# Layer -> the paths it holds (a folder ends in "/", other entries are file
# paths without their extension). The longest matching entry decides a
# file's layer.
LAYERS = {
    "runtime": ["rt/"],
    "crypto": ["com/vessik/"],
    "toolkit": ["App", "Config", "kit/", "motion/", "png/", "jpg/"],
    # The save's value codecs live in utl by their package but need only the
    # runtime.
    "base": ["dragon/", "iterface/", "lang/", "com/tarnwick/", "com/adsqv/", "so/", "TapSDK/", "GdtAne/", "utl/DBValueHelp", "utl/SaltedCodec",
             "utl/XDBValueHelp", "utl/X2DBValueHelp"],
    "storage": ["db/"],
    "logic": ["utl/", "mod/", "x2mod/"],
    # The generated layout classes stand with the screens that extend them.
    "screens": ["ui/", "game/"],
    "shell": ["handleKeys", "MorvaneNet", "GameHooks"],
}

# Layer -> the layers its files may include (their own is always allowed).
# The storage and the logic are one layer (the save's tables and upgrades
# read game tables and the day key, the logic writes the save); the storage
# alone stays off the toolkit, so it reaches the scheduler through a hook.
ALLOWED = {
    "runtime": [],
    "crypto": ["runtime"],
    "toolkit": ["runtime"],
    "base": ["runtime", "crypto"],
    "storage": ["runtime", "crypto", "base", "logic"],
    "logic": ["runtime", "crypto", "toolkit", "base", "storage"],
    "screens": ["runtime", "crypto", "toolkit", "base", "storage", "logic"],
    "shell": ["runtime", "crypto", "toolkit", "base", "storage", "logic", "screens"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(rel):
    """The layer of a path relative to src (None when it has none)."""
    stem = os.path.splitext(rel)[0]
    best, best_len = None, -1
    for layer, entries in LAYERS.items():
        for e in entries:
            hit = rel.startswith(e) if e.endswith("/") else stem == e
            if hit and len(e) > best_len:
                best, best_len = layer, len(e)
    return best


def includes_of(src):
    """{file: [(line, included file)]} for every source and header of src,
    with only the includes that name a file of src (paths relative to src)."""
    graph = {}
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            edges = []
            with open(path, encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quote, inc = m.groups()
                    # Project headers are named from src; a quoted name may
                    # also be beside the file.
                    target = None
                    if os.path.isfile(os.path.join(src, inc)):
                        target = os.path.normpath(inc).replace(os.sep, "/")
                    elif quote == '"' and os.path.isfile(os.path.join(dirpath, inc)):
                        target = os.path.relpath(os.path.join(dirpath, inc), src).replace(os.sep, "/")
                    if target is not None:
                        edges.append((lineno, target))  # else a system or library header
            graph[rel] = edges
    return graph


def allowed(own, to):
    return to is not None and (to == own or to in ALLOWED[own])


def first_forbidden(graph, own, start):
    """The shortest include chain from `start` (a file of src) to a file
    whose layer `own` may not include, or None. A header a file includes
    brings everything it includes, so the rule holds for the whole chain."""
    prev = {start: None}
    queue = deque([start])
    while queue:
        f = queue.popleft()
        if not allowed(own, layer_of(f)):
            chain = [f]
            while prev[chain[-1]] is not None:
                chain.append(prev[chain[-1]])
            return list(reversed(chain))
        for _, g in graph.get(f, []):
            if g not in prev:
                prev[g] = f
                queue.append(g)
    return None


def check(src):
    graph = includes_of(src)
    chains = {}  # (layer, header) -> first_forbidden, as many files share headers
    problems = []
    for rel in sorted(graph):
        own = layer_of(rel)
        if own is None:
            problems.append(f"{rel}: in no layer (place its folder in tests/layers/check_layers.py)")
            continue
        for lineno, target in graph[rel]:
            to = layer_of(target)
            if not allowed(own, to):
                problems.append(f"{rel}:{lineno}: {own} includes {target} ({to or 'no layer'})")
                continue
            if (own, target) not in chains:
                chains[(own, target)] = first_forbidden(graph, own, target)
            chain = chains[(own, target)]
            if chain:
                bad = chain[-1]
                problems.append(f"{rel}:{lineno}: {own} reaches {bad} ({layer_of(bad) or 'no layer'}) through "
                                + " -> ".join(chain))
    return problems


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_layers.py SRC_DIR", file=sys.stderr)
        return 2
    problems = check(argv[1])
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
