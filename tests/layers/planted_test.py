#!/usr/bin/env python3
"""The include check catches planted upward includes, direct or through a
chain of headers: the source tree is copied to a temporary folder once; each
case plants files or includes there, runs check_layers.py on the copy and
takes them out again.

Usage: planted_test.py SRC_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "check_layers.py")

# (what is planted, file, text appended, the check passes?); the file may be
# a list of (file, text appended) with the text None.
CASES = [
    ("nothing", None, None, True),
    ("the storage includes a screen", "db/GameDb.cpp", '#include "ui/view/frame/AlertView.h"\n', False),
    ("the storage includes the toolkit's scheduler", "db/GameDbInternal.cpp",
     '#include "kit/core/managers/TimerManager.h"\n', False),
    ("the object pool includes App", "dragon/core/DgObjectPool.cpp", '#include "App.h"\n', False),
    ("game logic includes an alert screen", "mod/items/Material.cpp", '#include "ui/view/frame/AlertView.h"\n', False),
    ("game logic includes the shell", "mod/core/Global.cpp", '#include "handleKeys.h"\n', False),
    ("the toolkit includes game logic", "kit/core/components/Label.cpp", '#include "mod/core/Global.h"\n', False),
    ("a tween includes the storage", "motion/Tween.cpp", '#include "db/GameDb.h"\n', False),
    ("the runtime includes the toolkit", "rt/core/Event.cpp", '#include "App.h"\n', False),
    ("a new toolkit folder includes game logic", "kit/newpart/Widget.cpp", '#include "mod/log/Pop.h"\n', False),
    ("a new logic folder includes the toolkit and storage", "mod/newpart/Logic.cpp",
     '#include "App.h"\n#include "db/GameDb.h"\n#include "mod/core/Global.h"\n', True),
    ("a new top-level folder", "newtop/Thing.cpp", '#include "rt/core/Value.h"\n', False),
    ("a relative include reaching up", "kit/core/utils/Extra.h", '#include "../../../ui/SUIHelp.h"\n', False),
    # Through headers: each include is allowed, the chain is not.
    ("the storage reaches the toolkit through the toast component", "db/GameDbInternal.cpp",
     '#include "mod/log/Pop.h"\n', False),
    ("the storage reaches the toolkit through two new logic headers", [
        ("mod/newpart/Outer.h", '#pragma once\n#include "mod/newpart/Inner.h"\n'),
        ("mod/newpart/Inner.h", '#pragma once\n#include "kit/core/components/Label.h"\n'),
        ("db/GameDb.cpp", '#include "mod/newpart/Outer.h"\n'),
    ], None, False),
    ("base reaches the crypto library through a base header", [
        ("dragon/core/Extra.h", '#pragma once\n#include "com/vessik/crypto/Crypto.h"\n'),
        ("dragon/core/DgCache.cpp", '#include "dragon/core/Extra.h"\n'),
    ], None, True),
    ("the storage includes the toolkit-free toast", "db/GameDbInternal.cpp", '#include "mod/log/Toast.h"\n', True),
]


def plant(tree, rel, text):
    """Appends text to a file of the tree (a new file when there is none)
    and gives back a function that undoes it."""
    path = os.path.join(tree, rel)
    made = []
    d = os.path.dirname(path)
    while not os.path.isdir(d):
        made.append(d)
        d = os.path.dirname(d)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write((old or "") + text)

    def undo():
        if old is None:
            os.remove(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(old)
        for m in made:  # innermost first
            os.rmdir(m)
    return undo


def copy_sources(src, dst):
    for dirpath, _, files in os.walk(src):
        rel = os.path.relpath(dirpath, src)
        for name in files:
            if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                os.makedirs(os.path.join(dst, rel), exist_ok=True)
                shutil.copyfile(os.path.join(dirpath, name), os.path.join(dst, rel, name))


def main(argv):
    src = argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as base:
        # One copy of the tree; each case plants its files and takes them
        # out again.
        tree = os.path.join(base, "src")
        copy_sources(src, tree)
        for what, rel, text, passes in CASES:
            # One planted file, or a list of (file, text) whose last file is
            # the one the refusal must name.
            planted = rel if isinstance(rel, list) else ([(rel, text)] if rel else [])
            undos = [plant(tree, prel, ptext) for prel, ptext in planted]
            r = subprocess.run([sys.executable, CHECKER, tree], capture_output=True, text=True)
            for undo in reversed(undos):
                undo()
            ok = (r.returncode == 0) == passes
            # A refusal must name the planted file.
            if ok and not passes and planted[-1][0] + ":" not in r.stdout:
                ok = False
            print(f"{'ok  ' if ok else 'FAIL'} {what}: exit {r.returncode}")
            if not ok:
                failures += 1
                print(r.stdout + r.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
