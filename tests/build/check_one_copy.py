#!/usr/bin/env python3
"""Checks that each function and variable of the project exists once in a
program built with shared libraries (docs/decisions/build.md, "Shared and
static libraries").

A static library linked into a shared library and again into a program (or
into two shared libraries) gives two copies of its code and of its statics:
a clock set through one is not the clock the other reads. The sign of it is
a symbol that two of these files define strongly. Header statics (inline
static members, statics of inline functions) and templates are defined
weakly or uniquely in every file that uses them and are joined by the
dynamic linker, so they are not counted; nor is a library's variable that a
program holds through a copy relocation (the library then uses the
program's).

Usage: check_one_copy.py BUILD_DIR
Reads every shared library under BUILD_DIR and every program that loads one
of them; prints one line per symbol defined twice and exits 1, exits 0 when
there is none (or when the build has no shared libraries).
"""
import os
import subprocess
import sys
from collections import defaultdict

# nm's types of strong definitions: text, data, bss, read-only data.
STRONG = set("TDBR")


def defined(path, dynamic):
    """{mangled name: demangled name} of the C++ symbols path defines
    strongly with external linkage."""
    args = ["nm", "--defined-only", "--extern-only"] + (["-D"] if dynamic else []) + [path]
    out = subprocess.run(args, capture_output=True, text=True).stdout
    names = [line.split()[-1] for line in out.splitlines()
             if len(line.split()) >= 3 and line.split()[-2] in STRONG]
    # Only the project's C++ names; the C names every file has (_init,
    # _edata, main) are not copies of anything.
    names = [n for n in names if n.startswith("_Z")]
    if not names:
        return {}
    demangled = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout.split("\n")
    return dict(zip(names, demangled))


def copied(path):
    """The symbols a program has copied from a shared library (copy
    relocations): the program holds the one copy and the library uses it."""
    out = subprocess.run(["readelf", "-rW", path], capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 5 and parts[2].endswith("_COPY"):
            names.add(parts[4].split("@")[0])
    return names


def needed(path):
    """The shared libraries a file names (DT_NEEDED), or None when it is no
    ELF file."""
    r = subprocess.run(["readelf", "-d", path], capture_output=True, text=True)
    if r.returncode != 0:
        return None
    libs = []
    for line in r.stdout.splitlines():
        if "(NEEDED)" in line and "[" in line:
            libs.append(line[line.index("[") + 1:line.rindex("]")])
    return libs


def files_of(build_dir):
    """(shared libraries, programs that load one of them) under build_dir."""
    libs, programs = [], []
    for dirpath, dirnames, files in os.walk(build_dir):
        dirnames[:] = [d for d in dirnames if d != "CMakeFiles" and not d.startswith("_deps")]
        for name in files:
            path = os.path.join(dirpath, name)
            # A link is another name of a file read already (a library's
            # run-time name, a test entry's name for its shared program).
            if os.path.islink(path):
                continue
            if name.endswith(".so") or ".so." in name:
                libs.append(path)
            elif os.access(path, os.X_OK) and not name.endswith((".py", ".sh")):
                programs.append(path)
    lib_names = {os.path.basename(p) for p in libs}
    loading = []
    for p in programs:
        n = needed(p)
        if n and lib_names.intersection(n):
            loading.append(p)
    return sorted(libs), sorted(loading)


def check(build_dir):
    libs, programs = files_of(build_dir)
    owners = defaultdict(list)
    names = {}
    for lib in libs:
        for sym, text in defined(lib, True).items():
            owners[sym].append(lib)
            names[sym] = text
    problems = []
    # Within the libraries: any symbol two of them define.
    for sym in sorted(owners):
        if len(owners[sym]) > 1:
            where = ", ".join(os.path.relpath(p, build_dir) for p in owners[sym])
            problems.append(f"{names[sym]} is defined in {where}")
    # A program that defines what a library defines has its own copy.
    for prog in programs:
        copies = copied(prog)
        for sym, text in defined(prog, False).items():
            if sym in owners and sym not in copies:
                where = ", ".join(os.path.relpath(p, build_dir) for p in owners[sym])
                problems.append(f"{text} is defined in {os.path.relpath(prog, build_dir)} and in {where}")
    return libs, problems


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_one_copy.py BUILD_DIR", file=sys.stderr)
        return 2
    libs, problems = check(argv[1])
    if not libs:
        print("no shared libraries: every program has its own single copy")
        return 0
    # Many symbols of one misplaced library: the first few tell the story.
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"{len(problems)} symbol(s) defined more than once", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
